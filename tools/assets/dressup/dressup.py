"""The dress-up scene: "DressUp.csb" (the boutique room, the fawn, the item grid with its
page arrows, the five category buttons, the drop targets, the carried item, the sparkle and
the main timeline's "ButtonAni"), "DressUpCh.csb" (the fawn standing, with a slot for each
kind of thing to wear), "DressUpHandIndi.csb" (the hand that shows where to drop), the sixty
worn and sixty small pictures with the twelve right horns (dressup_items), and the sounds.

Layout: the root is a panel root (960 x 640 at the origin), so the root's space is the
layer's. The grid's own space starts at its bottom-left corner; its four slots stand at the
positions the game puts the small pictures at (SLOTS).
"""

import bake
import characters as C
import dressup_items as I
import dressup_sounds
import palette as P
import particles
import scenefile as sf
import style as S
import ui
from scenefile import Node, Timeline, include, panel_root, particle, sprite
from style import Svg, circle, ellipse, g, path, rect

DEER_AT = (480, 92)         # where the fawn's feet stand
GROUND = (190, 452)         # the fawn's ground point in its drawing space
GRID_AT = (18, 84)
GRID_SIZE = (137, 500)
SLOTS = [(68.38, 389.44), (68.38, 288.07), (68.38, 186.69), (68.38, 85.32)]
ARROWS = {"gridbtn1": (68.5, 0), "gridbtn2": (68.5, 478)}    # next (down), previous (up)
BTN_X = 884
BTN_Y = [480, 385, 290, 195, 100]
MORE_APPS = (884, 578)
COLORS = [P.UI["orange"], P.UI["blue"], P.UI["pink"], P.UI["green"], P.UI["purple"]]
FOLDERS = ["DressUp/Applieditem%d/" % (c + 1) for c in range(5)]
# category: the slot's bone path in the fawn, the drop target's centre and size (design units)
FACE = "MainBone/BodyBone/NeckBone/FaceBone"
SLOT_PATH = [FACE + "/horn1", FACE + "/glasses", "MainBone/BodyBone/NeckBone/Neckle", "MainBone/BodyBone/flower",
             "MainBone/BodyBone/legfrontBone1/item"]
BONE_PIVOT = {"FaceBone": (228, 222), "NeckBone": (238, 256), "BodyBone": (190, 446), "legfrontBone1": (282, 334)}


def to_design(p):
    """A point of the fawn's drawing space in the scene (the fawn unscaled at DEER_AT)."""
    return (DEER_AT[0] + p[0] - GROUND[0], DEER_AT[1] + GROUND[1] - p[1])


def _centre(box):
    return ((box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0)


TARGETS = {
    0: (to_design((228, 16)), (156, 104)),
    1: (to_design((228, 138)), (176, 66)),
    2: (to_design((238, 262)), (100, 46)),
    3: (to_design(I.FLOWER_AT), (90, 72)),
    4: (to_design((281, 402)), (58, 60)),
}


# ---- pictures ----------------------------------------------------------------------------

def _bake_box(rel, draw, box):
    x0, y0, x1, y1 = box
    svg = Svg(x1 - x0, y1 - y0)
    svg.add(draw(svg))
    bake.render(svg.text(viewbox=(x0, y0, x1 - x0, y1 - y0)), bake.out_path(rel), x1 - x0, y1 - y0)


ICON_BOX = {"horn": (128, -52, 328, 98), "glasses": (136, 100, 320, 180), "necklace": (188, 230, 290, 316),
            "flower": (78, 206, 192, 318), "leg": (246, 368, 318, 446)}


def _fitted(draw, box, cx, cy, size):
    bw, bh = box[2] - box[0], box[3] - box[1]
    k = size / float(max(bw, bh))
    mx, my = _centre(box)
    return lambda svg: [g(draw(svg), transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        S.fmt(float(cx)), S.fmt(float(cy)), S.fmt(round(k, 4)), S.fmt(-mx), S.fmt(-my)))]


def small_picture(draw, kind, color):
    """The grid's picture of a thing: on a round tile in its category's colour."""
    n = I.SMALL
    svg = Svg(n, n)
    edge = P.darker(color, 0.3)
    svg.add(S.shadow(svg, lambda c: path(S.round_rect_d(5, 5, n - 10, n - 10, 22), fill=c), dy=3, blur=2, opacity=0.25))
    svg.add(path(S.round_rect_d(5, 4, n - 10, n - 10, 22), fill=svg.linear([(0, "#FFFFFF"), (1, P.lighter(color, 0.7))]),
                 stroke=edge, stroke_width=4))
    svg.add(_fitted(draw, ICON_BOX[kind], n / 2.0, n / 2.0 - 1, n - 20)(svg))
    return svg


def item_pictures(pool):
    for c, (kind, draws) in enumerate(I.KINDS):
        for i, draw in enumerate(draws):
            n = i + 1
            pool.submit(_bake_box, FOLDERS[c] + "%d.png" % n, draw, I.BOX[kind])
            shown = I.HORN_PAIRS[i] if kind == "horn" else draw
            pool.submit(bake.picture, FOLDERS[c] + "Small/%d.png" % n, small_picture(shown, kind, COLORS[c]))
    for i, draw in enumerate(I.RIGHT_HORNS):
        pool.submit(_bake_box, "DressUp/RightHorns/%d.png" % (i + 1), draw, I.RIGHT_BOX)
    pool.submit(_bake_box, "DressUp/hornBudL.png", I.horn_nub(False), I.BOX["horn"])
    pool.submit(_bake_box, "DressUp/hornBudR.png", I.horn_nub(True), I.RIGHT_BOX)
    pool.wait()


def category_button(c):
    kind, draws = I.KINDS[c]
    size = 92
    svg = Svg(size, size)
    r = size * 0.42
    svg.add(S.disc_button(svg, size / 2.0, size / 2.0 - 3, r, COLORS[c]))
    svg.add(circle(size / 2.0, size / 2.0 - 1, r * 0.7, fill="#FFFFFF", opacity=0.92))
    shown = I.HORN_PAIRS[0] if kind == "horn" else draws[(0, 0, 2, 0, 3)[c]]
    svg.add(_fitted(shown, ICON_BOX[kind], size / 2.0, size / 2.0 - 1, r * 1.22)(svg))
    return svg


def arrow_button(down):
    size = 60
    svg = Svg(size, size)
    svg.add(S.disc_button(svg, size / 2.0, size / 2.0 - 2, size * 0.42, P.UI["yellow"]))
    d = "M 16 24 L 44 24 L 30 42 Z" if down else "M 16 36 L 44 36 L 30 18 Z"
    edge = P.darker(P.UI["yellow"], 0.32)
    svg.add(path(d, fill="#FFFFFF", stroke=edge, stroke_width=5, stroke_linejoin="round", paint_order="stroke"))
    return svg


def grid_board():
    w, h = 137, 430
    svg = Svg(w, h)
    svg.add(S.panel(svg, 4, 4, w - 8, h - 14, r=30, rim=10))
    for x, y in SLOTS:
        cy = h - (y - 22)     # grid y (up) -> picture y (down); the board's bottom stands at grid y 22
        svg.add(circle(x, cy - 6, 40, fill="#F6E4CC", opacity=0.8))
    return svg


BOARD_Y = 22


def background():
    svg = Svg(960, 640)
    wall = svg.linear([(0, "#F9D9EC"), (1, "#FCEBF4")])
    svg.add(rect(0, 0, 960, 640, fill=wall))
    for x in range(0, 960, 64):
        svg.add(rect(x, 0, 32, 470, fill="#FFFFFF", opacity=0.28))
    for k, x in enumerate(range(32, 960, 64)):
        for y in (90, 220, 350):
            yy = y + (k % 2) * 65
            svg.add(path(S.heart_path(x + 16, yy, 7), fill="#F7B8D6", opacity=0.55))
    # wainscot and floor
    svg.add(rect(0, 450, 960, 28, fill="#FFF3F8", stroke="#E7B7CF", stroke_width=4))
    svg.add(rect(0, 476, 960, 164, fill=svg.linear([(0, "#E9BE92"), (1, "#D9A373")])))
    for y in (510, 552, 600):
        svg.add(path("M 0 %d L 960 %d" % (y, y), stroke="#C68E5E", stroke_width=3, opacity=0.6))
    for k, y in enumerate((476, 510, 552, 600)):
        for x in range(60 + 70 * (k % 2), 960, 140):
            svg.add(path("M %d %d L %d %d" % (x, y, x - 6, y + 40), stroke="#C68E5E", stroke_width=2.5, opacity=0.5))
    # the round rug the fawn stands on
    cx, cy = DEER_AT[0] - 10, 640 - DEER_AT[1] + 6
    svg.add(ellipse(cx, cy + 6, 250, 52, fill="#3A2A40", opacity=0.12))
    svg.add(ellipse(cx, cy, 244, 48, fill="#B79CF5", stroke="#8E72D8", stroke_width=5))
    svg.add(ellipse(cx, cy, 206, 36, fill="none", stroke="#FFFFFF", stroke_width=4, stroke_dasharray="10 10", opacity=0.8))
    svg.add(ellipse(cx, cy, 170, 26, fill="#D2BFFF"))
    # bunting along the top
    cols = [P.UI["yellow"], P.UI["pink"], P.UI["blue"], P.UI["green"], P.UI["purple"], P.UI["orange"]]
    svg.add(path("M 170 44 Q 480 104 800 44", fill="none", stroke="#C9A27A", stroke_width=3))
    for k in range(11):
        t = (k + 0.5) / 11.0
        x = 170 + 630 * t
        y = 44 + 60 * 4 * t * (1 - t) * 0.98
        col = cols[k % len(cols)]
        svg.add(path("M %s %s L %s %s L %s %s Z" % tuple(S.fmt(v) for v in (x - 20, y - 2, x + 20, y - 2, x, y + 36)),
                     fill=col, stroke=P.darker(col, 0.3), stroke_width=3, stroke_linejoin="round"))
    # a mirror-bright window of light behind the fawn
    svg.add(ellipse(cx + 20, 300, 200, 170, fill="#FFFFFF", opacity=0.25))
    return svg


# ---- scene files -------------------------------------------------------------------------

def deer_file(pool):
    r = C.fawn_rig()
    r.bake(pool)
    extras = {}

    def slot(name, bone, box, file, visible=True, z=0):
        cx, cy = _centre(box)
        px, py = BONE_PIVOT[bone]
        s = sprite(name, file, (cx - px, py - cy))
        if not visible:
            s.set(visible=False)
        if z:
            s.set(z=z)
        extras.setdefault(bone, []).append(s)

    # the fawn starts with two little buds; any horn replaces both
    slot("horn1", "FaceBone", I.BOX["horn"], "DressUp/hornBudL.png", z=-1)
    slot("horn2", "FaceBone", I.RIGHT_BOX, "DressUp/hornBudR.png", z=-1)
    slot("glasses", "FaceBone", I.BOX["glasses"], FOLDERS[1] + "1.png", visible=False)
    slot("Neckle", "NeckBone", I.BOX["necklace"], FOLDERS[2] + "1.png", visible=False)
    slot("flower", "BodyBone", I.BOX["flower"], FOLDERS[3] + "1.png", visible=False)
    slot("item", "legfrontBone1", I.BOX["leg"], FOLDERS[4] + "1.png", visible=False)
    tl = Timeline()
    C.breathing(tl)
    C.fawn_happy(tl)
    sf.save("scenes/DressUpCh.csb", r.tree(extras=extras, root_name="DressUpCh"), tl)


HAND_TIP = ui.HAND_TIP   # the hand is anchored at its fingertip
HAND_ANI = [(10 + c * 60, 50 + c * 60) for c in range(5)]
HAND_EMPTY = [(320 + c * 40, 320 + c * 40 + 20) for c in range(5)]


def hand_pointing(c):
    """Where the fingertip points for category c, the way it comes from and its turn: down onto
    each drop place, but from the right, finger to the left, onto the horns (a hand above them
    would stand past the top edge)."""
    (tx, ty), (w, h) = TARGETS[c]
    if c == 0:
        return (tx + w * 0.3, ty), (26, 0), 90
    return (tx, ty), (0, 26), 0


def hand_file():
    root = panel_root("DressUpHandIndi")
    root.add(sprite("hand", "hand-XS.png", (480, 320), anchor=HAND_TIP, visible=False))
    tl = Timeline()
    for c in range(5):
        at, (dx, dy), turn = hand_pointing(c)
        back = (at[0] + dx, at[1] + dy)
        a, b = HAND_ANI[c]
        tl.anim("HandAni%d" % c, a, b)
        tl.keys("hand", "position", [(a, list(back)), (a + 20, list(at)), (b, list(back))], "cubicInOut")
        tl.key("hand", "rotation", a, turn, "constant")
        tl.keys("hand", "visible", [(a, True)])
        tl.keys("hand", "opacity", [(a, 255)])
        a, b = HAND_EMPTY[c]
        tl.anim("HandEmpty%d" % c, a, b)
        tl.keys("hand", "position", [(a, list(at)), (b, list(back))])
        tl.key("hand", "rotation", a, turn, "constant")
        tl.keys("hand", "opacity", [(a, 255), (b, 0)])
        tl.keys("hand", "visible", [(a, True), (b, False)])
    # frame 0 is the rest pose: hidden
    tl.keys("hand", "visible", [(0, False)])
    tl.key("hand", "rotation", 0, 0, "constant")
    for prop in ("visible", "rotation"):
        tl.tracks[("hand", prop)].sort(key=lambda k: k["frame"])
    sf.save("scenes/DressUpHandIndi.csb", root, tl)


BUTTON_ANI = (0, 120)


def scene_file():
    root = panel_root("DressUp")
    root.add(sprite("bg", "DressUp/bg.png", (480, 320)))
    root.add(include("Deer", "DressUpCh.csb", DEER_AT))
    for c in range(5):
        (x, y), (w, h) = TARGETS[c]
        root.add(Node("Node", "applyitem%d" % c, position=(x, y), anchor=(0.5, 0.5), size=(w, h)))
    grid = root.add(Node("Node", "grid", position=GRID_AT, anchor=(0, 0), size=GRID_SIZE, visible=False))
    grid.add(sprite("gridBg", "DressUp/gridBoard.png", (68.5, BOARD_Y + 215)))
    grid.add(sprite("gridbtn1", "DressUp/arrowDown.png", ARROWS["gridbtn1"], z=3))
    grid.add(sprite("gridbtn2", "DressUp/arrowUp.png", ARROWS["gridbtn2"], z=3))
    for c in range(5):
        root.add(sprite("btn%d" % c, "DressUp/btn%d.png" % c, (BTN_X, BTN_Y[c])))
    root.add(sprite("apppromotionbtn", "ui/btnMoreGames.png", MORE_APPS, scale=0.72))
    root.add(include("handPointer", "DressUpHandIndi.csb", (0, 0)))
    root.add(sprite("itemMove", FOLDERS[0] + "Small/1.png", (480, 320), visible=False))
    root.add(particle("shinestar", "particles/dressUp/shinestar.plist", (480, 320)))
    tl = Timeline()
    a, b = BUTTON_ANI
    tl.anim("ButtonAni", a, b)
    for c in range(5):
        s = a + c * 12
        tl.keys("btn%d" % c, "scale", [(a, 1), (s, 1), (s + 12, 1.14), (s + 26, 0.96), (s + 36, 1), (b, 1)], "cubicInOut")
    sf.save("scenes/DressUp.csb", root, tl)


SHINE = particles.emitter("star", "#FFF3A6", maxParticles=70, duration=0.45, emissionRate=150.0, particleLifespan=0.9,
                          particleLifespanVariance=0.3, speed=150.0, speedVariance=60.0, gravityy=-120.0,
                          startParticleSize=30.0, startParticleSizeVariance=12.0, finishParticleSize=6.0,
                          startColorVarianceRed=0.1, startColorVarianceGreen=0.3, startColorVarianceBlue=0.6,
                          sourcePositionVariancex=26.0, sourcePositionVariancey=20.0)


def build(pool):
    item_pictures(pool)
    pool.submit(bake.picture, "DressUp/bg.png", background())
    pool.submit(bake.picture, "DressUp/gridBoard.png", grid_board())
    pool.submit(bake.picture, "DressUp/arrowDown.png", arrow_button(True))
    pool.submit(bake.picture, "DressUp/arrowUp.png", arrow_button(False))
    for c in range(5):
        pool.submit(bake.picture, "DressUp/btn%d.png" % c, category_button(c))
    pool.wait()
    particles.write_plist("particles/dressUp/shinestar.plist", SHINE)
    deer_file(pool)
    hand_file()
    scene_file()
    dressup_sounds.build(pool)
