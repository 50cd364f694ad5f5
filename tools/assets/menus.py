"""Scene files of the menus: the title screen and its parts, the rate-us panel, the activity
selection, the level-up reward and the splash's loading screen."""

import scenefile as sf
from scenefile import Timeline, include, node, panel_root, particle, sprite
import houses as H


def pop(tl, path, start, peak=1.12, end_scale=1.0, length=24, from_scale=0.0):
    """Scale in from nothing with a soft overshoot."""
    tl.keys(path, "scale", [(start, [from_scale, from_scale]), (start + length * 0.6, [peak, peak]),
                            (start + length * 0.8, [end_scale * 0.96, end_scale * 0.96]),
                            (start + length, [end_scale, end_scale])])


def bird(name, position):
    """A little bluebird; its wing flaps by rotation in whatever animation moves it."""
    b = node(name, position)
    b.add(sprite("body", "misc/birdBody.png", (0, 0)))
    b.add(sprite("wing", "misc/birdWing.png", (-4, 8), anchor=(0.15, 0.2)))
    return b


def bird_flight(tl, path, start, end, y, flaps_every=8):
    tl.keys(path, "position", [(start, [-80, y]), (start + (end - start) * 0.25, [180, y + 30]),
                               (start + (end - start) * 0.5, [480, y - 10]),
                               (start + (end - start) * 0.75, [780, y + 25]),
                               (start + (end - start) * 0.9, [1040, y]), (end, [1040, y])])
    keys = []
    f, up = start, True
    while f <= end:
        keys.append((f, -28 if up else 18))
        f += flaps_every
        up = not up
    tl.keys(path + "/wing", "rotation", keys)


def butterfly_wander(tl, name, start, end, points):
    n = len(points)
    keys = [(start + (end - start) * i / float(n), list(p)) for i, p in enumerate(points)]
    keys.append((end, list(points[0])))
    tl.keys(name, "position", keys)


# ---- title screen pieces -------------------------------------------------------------------

def play_button():
    root = node("MainplayBtn", size=(190, 190), anchor=(0.5, 0.5))
    play = root.add(sprite("play", "ui/btnPlay.png", (95, 95)))
    play.add(particle("playexp", "particles/playExp.plist", (95, 95)))
    tl = Timeline()
    tl.anim("inComing", 0, 40)
    pop(tl, "play", 0, 1.15, length=40)
    tl.anim("ani", 50, 110)
    tl.keys("play", "scale", [(50, [1, 1]), (65, [1.08, 1.08]), (80, [1, 1]), (95, [1.05, 1.05]), (110, [1, 1])])
    tl.anim("outGoing", 120, 150)
    tl.keys("play", "scale", [(120, [1, 1]), (130, [1.2, 1.2]), (150, [0, 0])])
    tl.keys("play", "rotation", [(120, 0), (150, 180)])
    tl.keys("play", "rotation", [(0, 0)])
    return sf.save("scenes/MainplayBtn.csb", root, tl)


def more_button():
    root = node("MainmoreFun", size=(104, 104), anchor=(0.5, 0.5))
    root.add(sprite("btn", "ui/btnMoreGames.png", (52, 52)))
    tl = Timeline()
    tl.anim("inComing", 0, 36)
    pop(tl, "btn", 0, 1.18, length=36)
    tl.anim("ani", 50, 170)
    tl.keys("btn", "rotation", [(50, 0), (130, 0), (136, -12), (142, 10), (148, -8), (154, 6), (160, 0),
                                (170, 0)])
    tl.anim("outGoing", 180, 200)
    tl.keys("btn", "scale", [(180, [1, 1]), (200, [0, 0])])
    return sf.save("scenes/MainmoreFun.csb", root, tl)


def title():
    root = node("Maintitle", size=(640, 250), anchor=(0.5, 0.5))
    root.add(sprite("logo", "ui/title.png", (320, 125)))
    tl = Timeline()
    tl.anim("inComing", 0, 50)
    tl.keys("logo", "position", [(0, [320, 560]), (30, [320, 110]), (40, [320, 138]), (50, [320, 125])])
    tl.anim("ani", 60, 180)
    tl.keys("logo", "rotation", [(60, 0), (90, 2), (120, 0), (150, -2), (180, 0)])
    tl.keys("logo", "scale", [(60, [1, 1]), (90, [1.03, 1.03]), (120, [1, 1]), (150, [1.03, 1.03]), (180, [1, 1])])
    tl.anim("outGoing", 190, 220)
    tl.keys("logo", "position", [(190, [320, 125]), (220, [320, 600])])
    tl.anim("touchani", 230, 270)
    tl.keys("logo", "scale", [(230, [1, 1]), (238, [1.14, 0.86]), (246, [0.9, 1.12]), (254, [1.06, 0.95]),
                              (262, [0.98, 1.02]), (270, [1, 1])])
    return sf.save("scenes/Maintitle.csb", root, tl)


def main_menu():
    root = panel_root("mainMenu")
    root.add(sprite("bg", "menus/mainBg.png", (480, 320)))
    root.add(bird("BirdAni", (-80, 560)))
    root.add(include("Ch0", "MainCh0.csb", (232, 92), scale=0.8))
    root.add(include("Ch1", "MainCh1.csb", (722, 90), scale=0.74))
    root.add(sprite("Butterfly0", "butterfly/1.png", (380, 430)))
    root.add(sprite("Butterfly1", "butterfly/1.png", (600, 250), scale=0.8))
    root.add(include("title", "Maintitle.csb", (480, 516)))
    root.add(include("playBtn", "MainplayBtn.csb", (480, 292)))
    root.add(include("moreFun", "MainmoreFun.csb", (884, 566)))
    root.add(sprite("privacybtn", "ui/btnPrivacy.png", (52, 48)))
    root.add(sprite("rateusbtn", "ui/btnRate.png", (134, 50)))
    tl = Timeline()
    tl.anim("BirdAni", 0, 480)
    bird_flight(tl, "BirdAni", 0, 480, 560)
    butterfly_wander(tl, "Butterfly0", 0, 480, [(380, 430), (330, 470), (280, 420), (330, 380)])
    butterfly_wander(tl, "Butterfly1", 0, 480, [(600, 250), (650, 290), (620, 340), (570, 300)])
    return sf.save("scenes/mainMenu.csb", root, tl)


def rate_us():
    root = panel_root("rateusland")
    # The buttons sit below the play button, which the menu tests first.
    root.add(sprite("board", "rate/board.png", (480, 300)))
    root.add(sprite("yes", "ui/btnYes.png", (400, 120)))
    root.add(sprite("no", "ui/btnNo.png", (560, 120)))
    tl = Timeline()
    tl.anim("rateusShow", 0, 30)
    pop(tl, "board", 0, 1.08, length=24)
    pop(tl, "yes", 6, 1.15, length=24)
    pop(tl, "no", 6, 1.15, length=24)
    tl.anim("rateusout", 40, 60)
    for n in ("board", "yes", "no"):
        tl.keys(n, "scale", [(40, [1, 1]), (46, [1.08, 1.08]), (60, [0, 0])])
    return sf.save("scenes/rateusland.csb", root, tl)


# ---- activity selection --------------------------------------------------------------------

BOUNCE = 60  # frames of a house's turn in "ButtonAni"


def selection_scene(order):
    """The selection's tree and timeline for the houses of the order (houses.houses())."""
    root = panel_root("selection")
    root.add(sprite("bg", "selection/bg.png", (480, 320)))
    for h in order:
        root.add(sprite(h.node, h.picture, h.spot.foot, anchor=H.ANCHOR, scale=h.spot.scale))
    root.add(bird("bird", (-80, 560)))
    root.add(sprite("Butterfly0", "butterfly/1.png", (250, 250)))
    root.add(sprite("Butterfly1", "butterfly/1.png", (720, 200), scale=0.8))
    root.add(sprite("apppromotionbtn", "ui/btnMoreGames.png", (888, 570)))
    tl = Timeline()
    # houses take turns to bounce, inviting a tap; the more-games button wiggles at the end
    end = BOUNCE * len(order)
    tl.anim("ButtonAni", 0, end)
    for i, h in enumerate(order):
        s, k = i * BOUNCE, h.spot.scale
        keys = [(0, [1, 1])] if s else []
        keys += [(s, [1, 1]), (s + 8, [1.07, 0.93]), (s + 16, [0.96, 1.06]), (s + 24, [1.02, 0.98]),
                 (s + 30, [1, 1]), (end, [1, 1])]
        tl.keys(h.node, "scale", [(f, [v[0] * k, v[1] * k]) for f, v in keys])
    tl.keys("apppromotionbtn", "rotation", [(0, 0)] + [(end + f, v) for f, v in (
        (-40, 0), (-34, -12), (-28, 10), (-22, -8), (-16, 6), (-10, 0), (0, 0))])
    bird0 = end + 10
    tl.anim("BirdAni", bird0, bird0 + 480)
    bird_flight(tl, "bird", bird0, bird0 + 480, 575)
    butterfly_wander(tl, "Butterfly0", bird0, bird0 + 480, [(250, 250), (300, 200), (240, 160), (190, 210)])
    butterfly_wander(tl, "Butterfly1", bird0, bird0 + 480, [(720, 200), (680, 150), (760, 130), (790, 180)])
    return root, tl


def selection():
    return sf.save("scenes/selection.csb", *selection_scene(H.houses()))


# ---- level-up reward -----------------------------------------------------------------------

def level_up():
    root = panel_root("levelUpMenu")
    root.add(sprite("dim", "ui/dim.png", (480, 320), scale=(60, 40), opacity=0))
    root.add(sprite("rays", "reward/rays.png", (480, 360)))
    root.add(sprite("board", "reward/board.png", (480, 290)))
    root.add(sprite("toy", "reward/trophy.png", (480, 318)))
    root.add(sprite("ribbon", "reward/ribbon.png", (480, 470)))
    for i, x in enumerate((300, 480, 660)):
        root.add(sprite("star%d" % i, "reward/star.png", (x, 560)))
    root.add(sprite("home", "ui/btnHome.png", (340, 168)))
    root.add(sprite("replay", "ui/btnReplay.png", (480, 160)))
    root.add(sprite("next", "ui/btnNext.png", (620, 168)))
    root.add(particle("heart0", "particles/heartBurst.plist", (280, 330)))
    root.add(particle("heart1", "particles/heartBurst.plist", (680, 330)))
    root.add(particle("star", "particles/starBurst.plist", (480, 430)))
    tl = Timeline()
    tl.anim("ToyRewardGiven", 0, 90)
    tl.keys("dim", "opacity", [(0, 0), (12, 150)])
    pop(tl, "board", 0, 1.08, length=20)
    pop(tl, "rays", 10, 1.1, length=30)
    pop(tl, "toy", 18, 1.3, length=32)
    tl.keys("toy", "rotation", [(18, -30), (40, 8), (50, 0)])
    pop(tl, "ribbon", 28, 1.12, length=24)
    for i in range(3):
        pop(tl, "star%d" % i, 40 + i * 8, 1.4, length=20)
        tl.keys("star%d" % i, "position", [(40 + i * 8, [480, 330]), (60 + i * 8, [(395, 480, 565)[i], 484 + (12 if i == 1 else 0)])])
    for i, n in enumerate(("home", "replay", "next")):   # the last pop ends with the animation
        pop(tl, n, 60 + i * 4, 1.18, length=22)
    tl.anim("TextAni", 100, 220)
    tl.keys("ribbon", "scale", [(100, [1, 1]), (130, [1.05, 1.05]), (160, [1, 1]), (190, [1.05, 1.05]), (220, [1, 1])])
    tl.keys("rays", "rotation", [(0, 0), (100, 0), (220, 30)])
    for i in range(3):
        s = 100 + i * 20
        tl.keys("star%d" % i, "rotation", [(0, 0), (s, 0), (s + 10, -15), (s + 20, 12), (s + 30, 0), (220, 0)])
    tl.keys("toy", "scale", [(100, [1, 1]), (115, [1.04, 0.97]), (130, [1, 1]), (220, [1, 1])])
    return sf.save("scenes/levelUpMenu.csb", root, tl)


# ---- splash --------------------------------------------------------------------------------

def loading_screen():
    root = panel_root("loadingSc")
    root.add(sprite("bg", "loading/bg.png", (480, 320)))
    root.add(sprite("logo", "ui/title.png", (480, 470), scale=0.9))
    root.add(include("girl", "MainCh0.csb", (372, 118), scale=0.6))
    root.add(include("fawn", "MainCh1.csb", (586, 116), scale=0.56))
    dots = root.add(node("dots", (480, 62)))
    for i in range(3):
        dots.add(sprite("dot%d" % i, "loading/dot%d.png" % i, (-50 + 50 * i, 0)))
    tl = Timeline()
    tl.anim("loadingAni", 0, 60)
    for i in range(3):
        s = i * 10
        keys = [(0, [-50 + 50 * i, 0])] if s else []
        keys += [(s, [-50 + 50 * i, 0]), (s + 10, [-50 + 50 * i, 22]), (s + 20, [-50 + 50 * i, 0]),
                 (60, [-50 + 50 * i, 0])]
        tl.keys("dots/dot%d" % i, "position", keys)
    tl.keys("logo", "scale", [(0, [0.9, 0.9]), (30, [0.93, 0.93]), (60, [0.9, 0.9])])
    tl.anim("Empty", 70, 90)
    tl.keys("dots", "opacity", [(0, 255), (70, 255), (90, 0)])
    tl.keys("logo", "opacity", [(0, 255), (70, 255), (90, 0)])
    return sf.save("promotion/loadingSc.csb", root, tl)


def build(pool):
    play_button()
    more_button()
    title()
    main_menu()
    rate_us()
    selection()
    level_up()
    loading_screen()
