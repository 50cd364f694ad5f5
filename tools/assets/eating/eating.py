"""The eating scene: "eating.csb" (the play room, the girl, the fawn, the toy car, the table
with nine foods, the tap and drop areas and the main timeline), "eatingBtns.csb" (the item
bar) and, through eating_chars, the two character files.

The main timeline runs at 30 frames a second (one frame per game frame): the car comes,
drives twice, the table comes (the fawn hops behind it), then each food has a stretch of its
own from frame 370 + 170 x index: the held frame that starts it (the fawn opens its mouth),
"foodMove" n (the food is eaten in bites where it touched the mouth; the milk goes down),
and the next food's "foodAni" call for attention. The timeline never keys what the game
moves itself once the table is there (the foods' places), apart from bringing them in.
"""

import eating_art as A
import eating_chars
import eating_sounds
import scenefile as sf
from scenefile import Node, Timeline, include, panel_root, sprite

FPS = 30
FACE = "deer/MainBone/BodyBone/NeckBone/FaceBone"
MOUTH = "characters/fawn/mouth%s.png"

# ---- layout (design units, y up, the root's space) -----------------------------------------

GIRL = ((150, 160), 0.55)
DEER_PLAY = (690, 90)
DEER_FEED = (493, 142)
DEER_SCALE = (-0.6, 0.6)          # facing the girl
CAR_OFF = (-160, 150)
CAR_ARRIVED = (205, 150)
CAR_RIDDEN = (785, 128)
CAR_GONE = (1150, 128)
TABLE = (480, 85)
TABLE_DROP = 230                  # how far below its place the table (and its food) waits
FOOD_Y = 180
FOOD_HOME = {n: (130 + 87.5 * (n - 1), FOOD_Y) for n in range(1, 10)}
ZONES = {  # centre, size; the tap places reach as far as the things the hint hand points at
    "dummyFace": ((470, 285), (90, 70)),
    "dummyDeer": ((690, 215), (290, 250)),   # the fawn, and the ball and hoop at its feet
    "dummyGirl": ((150, 285), (200, 250)),   # the girl, and the frisbee in her hand
}
BTN_X = 904
BTN_Y = [486, 414, 342, 270, 198]
BAR_AWAY = 170

# ---- frames --------------------------------------------------------------------------------

FOOD_START = [370 + 170 * i for i in range(9)]
ANIMS = [("carComeIn", 10, 45), ("carMove1", 50, 140), ("carMove2", 150, 240), ("tableCome", 250, 278),
         ("foodAni1", 290, 330)]
for _i, _s in enumerate(FOOD_START):
    ANIMS.append(("foodMove%d" % (_i + 1), _s + 10, _s + 40))
    if _i < 8:
        ANIMS.append(("foodAni%d" % (_i + 2), _s + 100, _s + 140))
RANGE = {n: (a, b) for n, a, b in ANIMS}


def dummy(name):
    (x, y), (w, h) = ZONES[name]
    return Node("Node", name, position=(x, y), anchor=(0.5, 0.5), size=(w, h))


def tree():
    root = panel_root("eating")
    root.add(sprite("bg", "eating/room.png", (480, 320)))
    root.add(include("girl", "eating_MainCh0.csb", GIRL[0], scale=GIRL[1]))
    root.add(include("deer", "eating_MainCh1.csb", DEER_PLAY, scale=DEER_SCALE))
    car = root.add(sprite("car", "eating/car.png", CAR_OFF))
    car.add(sprite("wheel1", "eating/wheel.png", (50, 28)))
    car.add(sprite("wheel2", "eating/wheel.png", (122, 28)))
    root.add(sprite("table", "eating/table.png", (TABLE[0], TABLE[1] - TABLE_DROP)))
    for n in range(1, 10):
        x, y = FOOD_HOME[n]
        root.add(sprite("food%d" % n, A.food_file(n), (x, y - TABLE_DROP)))
    for name in ZONES:
        root.add(dummy(name))
    root.add(include("btns", "eatingBtns.csb", (0, 0)))
    root.add(sprite("moreApps", "ui/btnMoreGames.png", (890, 584), scale=0.8))
    return root


# ---- the main timeline ---------------------------------------------------------------------

def _drive(tl, a, b, p0, p1, bumps=2):
    n = bumps * 2
    for i in range(n + 1):
        t = i / float(n)
        x = p0[0] + (p1[0] - p0[0]) * t
        y = p0[1] + (p1[1] - p0[1]) * t + (10 if i % 2 else 0)
        tl.key("car", "position", a + (b - a) * i // n, [round(x, 2), round(y, 2)])


def _wheels(tl, a, b, turns):
    for w in ("car/wheel1", "car/wheel2"):
        tl.keys(w, "rotation", [(a, 0), (b, 360 * turns)])


def car(tl):
    a, b = RANGE["carComeIn"]
    tl.keys("car", "position", [(0, list(CAR_OFF)), (a, list(CAR_OFF)), (b - 6, [CAR_ARRIVED[0] + 14, CAR_ARRIVED[1]]),
                                (b, list(CAR_ARRIVED))], "cubicOut")
    tl.keys("car", "scale", [(a, [1, 1]), (b - 6, [1, 1]), (b - 3, [1.08, 0.9]), (b, [1, 1])])
    _wheels(tl, a, b, 3)
    a, b = RANGE["carMove1"]
    _drive(tl, a, b - 10, CAR_ARRIVED, (CAR_RIDDEN[0] + 10, CAR_RIDDEN[1]), 3)
    tl.keys("car", "position", [(b, list(CAR_RIDDEN))])
    tl.keys("car", "rotation", [(a, 0), (a + 8, -6), (a + 30, 4), (a + 50, -4), (b - 10, 3), (b, 0)])
    _wheels(tl, a, b, 6)
    a, b = RANGE["carMove2"]
    # backs up a little, a hop of joy, and off to the right
    tl.keys("car", "position", [(a, list(CAR_RIDDEN)), (a + 20, [CAR_RIDDEN[0] - 120, CAR_RIDDEN[1]]),
                                (a + 34, [CAR_RIDDEN[0] - 90, CAR_RIDDEN[1] + 50]),
                                (a + 46, [CAR_RIDDEN[0] - 60, CAR_RIDDEN[1]]), (b - 20, list(CAR_GONE)),
                                (b, list(CAR_GONE))], "cubicInOut")
    tl.keys("car", "rotation", [(a, 0), (a + 30, -14), (a + 46, 0), (b, 0)])
    for w in ("car/wheel1", "car/wheel2"):
        tl.keys(w, "rotation", [(a, 0), (a + 20, -360), (a + 46, -360), (b, 720)])


def table(tl):
    a, b = RANGE["tableCome"]
    tl.keys("table", "position", [(a, [TABLE[0], TABLE[1] - TABLE_DROP]), (b - 4, [TABLE[0], TABLE[1] + 8]),
                                  (b, list(TABLE))], "cubicOut")
    for n in range(1, 10):
        x, y = FOOD_HOME[n]
        tl.keys("food%d" % n, "position", [(a, [x, y - TABLE_DROP]), (b - 4, [x, y + 8]), (b, [x, y])], "cubicOut")
    # the fawn hops over to stand behind the table, facing the girl
    for i in range(7):
        t = i / 6.0
        x = DEER_PLAY[0] + (DEER_FEED[0] - DEER_PLAY[0]) * t
        y = DEER_PLAY[1] + (DEER_FEED[1] - DEER_PLAY[1]) * t + 110 * 4 * t * (1 - t)
        tl.key("deer", "position", a + (b - 6 - a) * i // 6, [round(x, 2), round(y, 2)])
    tl.keys("deer", "position", [(0, list(DEER_PLAY)), (b, list(DEER_FEED))])
    sx, sy = DEER_SCALE
    tl.keys("deer", "scale", [(a, [sx, sy]), (b - 6, [sx, sy]), (b - 3, [sx * 1.06, sy * 0.92]), (b, [sx, sy])])


def food_calls(tl, n):
    a, b = RANGE["foodAni%d" % n]
    f = "food%d" % n
    tl.keys(f, "scale", [(a, [1, 1]), (a + 8, [1.18, 1.18]), (a + 16, [1, 1]), (a + 22, [1.1, 1.1]), (a + 28, [1, 1]),
                         (b, [1, 1])])
    tl.keys(f, "rotation", [(a, 0), (a + 8, -10), (a + 16, 8), (a + 24, 0), (b, 0)])
    tl.keys(FACE + "/mouth", "picture", [(a, MOUTH % ""), (b, MOUTH % "")])


def food_eaten(tl, n):
    a, b = RANGE["foodMove%d" % n]
    f = "food%d" % n
    tl.keys(f, "picture", [(a, A.food_file(n)), (a + 6, A.food_file(n, 1)), (a + 13, A.food_file(n, 2))])
    tl.keys(f, "scale", [(a, [1, 1]), (a + 3, [0.88, 0.92]), (a + 6, [1, 1]), (a + 10, [0.88, 0.92]), (a + 13, [1, 1]),
                         (a + 17, [0.85, 0.9]), (a + 20, [0.6, 0.6]), (a + 22, [0.3, 0.3])])
    tl.keys(f, "visible", [(0, True), (a + 22, False)])
    tl.keys(f, "rotation", [(a, 0), (a + 20, 0)])


def feeding(tl):
    food_calls(tl, 1)
    for i, s in enumerate(FOOD_START):
        n = i + 1
        # the held frame: the fawn waits with its mouth open
        for fr, v in ((s - 1, MOUTH % ""), (s, MOUTH % "_open"), (s + 1, MOUTH % "")):
            tl.keys(FACE + "/mouth", "picture", [(fr, v)])
        food_eaten(tl, n)
        if n < 9:
            food_calls(tl, n + 1)


def timeline():
    tl = Timeline(FPS)
    for name, a, b in ANIMS:
        tl.anim(name, a, b)
    car(tl)
    table(tl)
    feeding(tl)
    tl.keys(FACE + "/mouth", "picture", [(0, MOUTH % "")])
    return tl


# ---- the item bar (60 frames a second) -----------------------------------------------------

def item_bar():
    root = panel_root("eatingBtns")
    root.add(sprite("board", "eating/btnBoard.png", (BTN_X, 342)))
    for i, y in enumerate(BTN_Y):
        b = root.add(sprite("btn%d" % (i + 1), "eating/btn%d.png" % (i + 1), (BTN_X, y)))
        b.add(sprite("glow", "eating/btnGlow.png", (38, 40), scale=0.7, z=-1, opacity=0))
        b.add(sprite("item", "eating/icon%d.png" % (i + 1), (38, 40)))
    tl = Timeline()
    # frame 0: the bar waits off the right edge; "btnsCome" slides it in; frame 50 rests in place
    tl.anim("btnsCome", 0, 40)
    tl.keys("board", "position", [(0, [BTN_X + BAR_AWAY, 342]), (20, [BTN_X - 6, 342]), (26, [BTN_X, 342])], "cubicOut")
    for i, y in enumerate(BTN_Y):
        s = 2 + i * 3
        tl.keys("btn%d" % (i + 1), "position", [(0, [BTN_X + BAR_AWAY, y]), (s, [BTN_X + BAR_AWAY, y]),
                                                (s + 20, [BTN_X - 8, y]), (s + 26, [BTN_X, y])], "cubicOut")
    for i in range(5):
        a = 60 + i * 50
        b = a + 40
        n = "btn%d" % (i + 1)
        tl.anim("btnAni%d" % (i + 1), a, b)
        tl.keys(n, "scale", [(a, [1, 1]), (a + 10, [1.18, 1.18]), (a + 20, [1, 1]), (a + 28, [1.08, 1.08]),
                             (a + 36, [1, 1]), (b, [1, 1])])
        tl.keys(n + "/item", "rotation", [(a, 0), (a + 10, -14), (a + 20, 10), (a + 30, 0), (b, 0)])
        tl.keys(n + "/glow", "opacity", [(a, 0), (a + 10, 255), (a + 30, 160), (b, 0)])
    return sf.save("scenes/eatingBtns.csb", root, tl)


def build(pool):
    A.build(pool)
    eating_chars.build(pool)
    item_bar()
    sf.save("scenes/eating.csb", tree(), timeline())
    eating_sounds.build(pool)
