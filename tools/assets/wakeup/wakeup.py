"""The wake-up scene: "awake.csb" (the bedroom, every tool, target, emitter and the main
timeline), "awakeBtns.csb" (the task bar) and, through wakeup_deer, the character files.

The main timeline runs at 30 frames a second (one frame per game frame) and tells the
morning in order: the alarm rings, the fawn wakes and hops onto the sofa, music, then the
camera zooms in on the bed for the care steps, back out for the painting and the basket.
The game holds some frames while a tool is held (HELD): every track must give the right
picture there, so animations only key inside their own ranges, keep the state they start
from, and held poses are keyed on the held frame alone (the frames beside it give the
normal state back). check.py verifies the layout rules below.
"""

import math

import scenefile as sf
import wakeup_deer
import wakeup_props as WP
import wakeup_room as R
import wakeup_scenery as WS
import wakeup_tools as WT
from scenefile import Node, Timeline, include, node, panel_root, particle, sprite

FPS = 30
FACE = "deer/MainBone/BodyBone/FaceBone"
MOUTH = "characters/fawn/mouth%s.png"

# ---- layout (design units, y up, the root's space) -----------------------------------------

HOME = {  # where each tool rests and is flown back to
    "brush": (510, 103), "glass": (349, 162), "eRemover": (904, 378), "cRemover": (904, 378),
    "soap": (333, 128), "shower": (521, 59), "towel": (673, 120),
    "pencil1": (454, 247), "pencil2": (454, 167), "pencil3": (454, 87),
}
HINT = {  # where the game shows the pointing hand while a tool is held
    "brush": (586, 279), "glass": (586, 279), "eRemover": (453, 389), "cRemover": (501, 324),
    "soap": (581, 338), "shower": (581, 338), "towel": (581, 338),
    "pencil1": (338, 133), "pencil2": (327, 186), "pencil3": (340, 242), "item": (168, 233), "tape": (211, 390),
}
ZONES = {  # drop zones: centre, size
    "dummyTeeth": ((574, 216), (110, 72)), "dummyEar": ((452, 356), (100, 90)),
    "dummyCirlce": ((572, 268), (176, 58)), "dummyFace": ((572, 300), (210, 170)),
    "dummyColor1": ((320, 80), (140, 54)), "dummyColor2": ((320, 133), (140, 48)),
    "dummyColor3": ((320, 188), (140, 50)),
}
TOOL_ZONE = {"brush": "dummyTeeth", "glass": "dummyTeeth", "eRemover": "dummyEar", "cRemover": "dummyCirlce",
             "soap": "dummyFace", "shower": "dummyFace", "towel": "dummyFace",
             "pencil1": "dummyColor1", "pencil2": "dummyColor2", "pencil3": "dummyColor3"}
EMITTERS = {  # node: (plist, position)
    "particlePaste": ("pasteFoam", (574, 214)), "particleEar": ("earDust", (450, 356)),
    "particleCircle": ("circleSparkle", (572, 268)), "bubbles": ("soapBubbles", (572, 320)),
    "particleGuggle": ("guggle", (574, 226)), "paintStar": ("paintStar", (300, 140)),
}
ITEM_HOME = {1: (455, 82), 2: (565, 80), 3: (675, 80), 4: (785, 84)}
BASKET = (162, 150)
BOARD = ((295, 140), 1.0)             # the picture on the easel
WALL_PIC = ((770, 470), 0.5)          # the picture on the wall
EASEL = (295, 135)
PENCIL_BOARD = (530, 167)
TRAY = (520, 80)
PASTE = (676, 72)
BAR = (556, 606)
BTN_Y = [486, 414, 342, 270, 198]     # task bar buttons, x = 904
BTN_X = 904
GIRL_ROOM = ((100, 20), 0.5)
GIRL_CLOSE = ((120, 15), 0.6)
GIRL_BASKET = ((315, 20), 0.5)
SOFA = ((750, 132), 0.55)
ROOM = {  # things of the room that zoom with it: room position and scale
    "bg": ((480, 320), 1.0), "tape": ((205, 336), 0.5), "clock": ((390, 346.5), 0.45),
    "scenery": WALL_PIC, "blanket": (R.to_room((R.BLANKET_TOP[0], R.BLANKET_TOP[1] - R.BLANKET_SIZE[1]))[0], 0.5),
    "deer": (R.to_room((526.4, -66.4))[0], 0.6),
}
ASLEEP = (ROOM["deer"][0][0], ROOM["deer"][0][1] - 12)
CBG_ROOM = R.to_room((480, 320), 1.0)
OFF_RIGHT = 1150
OFF_DOWN = 260                        # how far below its place the tray and its things wait
ZZZ = (445, 255)

# ---- frames --------------------------------------------------------------------------------

ANIMS = [
    ("clockAni", 0, 130), ("deerWakEUP", 140, 215), ("MusicAni", 220, 250), ("tableCome", 255, 300),
    ("pasteCome", 305, 325), ("pasteAni", 330, 350), ("dropPaste", 355, 400), ("brushAni", 405, 435),
    ("guggle", 545, 575), ("soapScreenCome", 600, 640), ("soapAni", 645, 675), ("showerAni", 770, 800),
    ("towelAni", 820, 850), ("deerGoBack", 870, 915), ("zoomInScreenCome", 920, 955),
    ("pencilAni1", 960, 990), ("pencilAni2", 1020, 1050), ("pencilAni3", 1070, 1100),
    ("sceneryDone", 1120, 1190), ("basketCome", 1200, 1240), ("itemAni1", 1250, 1280),
    ("itemMove1", 1320, 1345), ("itemAni2", 1350, 1380), ("itemMove2", 1420, 1445), ("itemAni3", 1450, 1480),
    ("itemMove3", 1520, 1545), ("itemAni4", 1550, 1580), ("itemMove4", 1620, 1645), ("basketGo", 1650, 1690),
]
RANGE = {n: (a, b) for n, a, b in ANIMS}
LOOPS = ["MusicAni", "pasteAni", "brushAni", "soapAni", "showerAni", "towelAni", "pencilAni1", "pencilAni2",
         "pencilAni3", "itemAni1", "itemAni2", "itemAni3", "itemAni4"]
HELD = {"brush": 540, "soap": 760, "shower": 810, "towel": 860, "pencil1": 1010, "pencil2": 1060, "pencil3": 1110,
        "item1": 1310, "item2": 1410, "item3": 1510, "item4": 1610}
BTNS_REST = (0, 50)


# ---- the tree ------------------------------------------------------------------------------

def dummy(name):
    (x, y), (w, h) = ZONES[name]
    return Node("Node", name, position=(x, y), anchor=(0.5, 0.5), size=(w, h))


def tool(name):
    x, y = HOME[name]
    s = sprite(name, "wakeUp/%s.png" % name, (x, y))
    if name in WT.TOOL_ANCHORS:
        s.set(anchor=WT.TOOL_ANCHORS[name])
    return s


def tree():
    root = panel_root("awake")
    root.add(sprite("bg", "wakeUp/room.png", (480, 320)))
    root.add(include("deerSofa", "awake_SkDeer_0.csb", SOFA[0], scale=SOFA[1], visible=False))
    root.add(sprite("cbg", "wakeUp/roomClose.png", CBG_ROOM[0], scale=CBG_ROOM[1], opacity=0))
    clock = root.add(sprite("clock", "wakeUp/clock.png", ROOM["clock"][0], scale=ROOM["clock"][1]))
    clock.add(sprite("rings", "wakeUp/clockRings.png", (78, 150), opacity=0))
    clock.add(sprite("bellL", "wakeUp/clockBell.png", (40, 146), anchor=(0.5, 0.2)))
    clock.add(sprite("bellR", "wakeUp/clockBell.png", (116, 146), anchor=(0.5, 0.2)))
    tape = root.add(sprite("tape", "wakeUp/tape.png", ROOM["tape"][0], scale=ROOM["tape"][1]))
    tape.add(sprite("reelL", "wakeUp/tapeReel.png", (95, 63)))
    tape.add(sprite("reelR", "wakeUp/tapeReel.png", (113, 63)))
    for i, (x, y) in enumerate(((44, 120), (164, 120), (104, 130))):
        tape.add(sprite("note%d" % (i + 1), "wakeUp/note%d.png" % (i + 1), (x, y), opacity=0))
    scenery = root.add(node("scenery", WALL_PIC[0], scale=WALL_PIC[1]))
    for name in ("paper", "color1", "color2", "color3", "color4", "finish", "lines", "guide1", "guide2", "guide3"):
        faded = name.startswith(("color", "guide")) or name == "finish"
        scenery.add(sprite(name, "wakeUp/scenery/%s.png" % name, (0, 0), opacity=0 if faded else None))
    root.add(include("deer", "awake_SkDeer.csb", ASLEEP, scale=ROOM["deer"][1]))
    root.add(sprite("zzz", "wakeUp/zzz.png", ZZZ, scale=0.8))
    root.add(sprite("blanket", "wakeUp/blanket.png", ROOM["blanket"][0], scale=ROOM["blanket"][1], anchor=(0.5, 0)))
    root.add(include("girl", "awake_MainCh0.csb", GIRL_ROOM[0], scale=GIRL_ROOM[1]))
    root.add(sprite("table", "wakeUp/tray.png", (TRAY[0], TRAY[1] - OFF_DOWN)))
    root.add(sprite("easel", "wakeUp/easel.png", (-250, EASEL[1])))
    # the painting needs the picture above the easel: move it up the drawing order
    root.children.remove(scenery)
    root.add(scenery)
    root.add(sprite("pencilBoard", "wakeUp/pencilBoard.png", (OFF_RIGHT + 76, PENCIL_BOARD[1])))
    for name in ("glass", "brush", "soap", "towel", "shower", "pencil1", "pencil2", "pencil3"):
        root.add(tool(name))
    brush = root.find("brush")
    brush.add(sprite("pasteBlob", "wakeUp/pasteBlob.png", (6, 46), anchor=(0, 0.5), scale=(0, 1)))
    shower = root.find("shower")
    shower.add(particle("shwerParticle", "particles/wakeUp/showerSpray.plist", (34, 35)))
    root.add(sprite("paste", "wakeUp/paste.png", (OFF_RIGHT, PASTE[1])))
    basket = root.add(sprite("basket", "wakeUp/basket.png", (-200, BASKET[1])))
    basket.add(sprite("glow", "wakeUp/basketGlow.png", (98, 70), z=-1, opacity=0))
    for i, x in enumerate((52, 80, 116, 146)):
        basket.add(sprite("in%d" % (i + 1), "wakeUp/item%d.png" % (i + 1), (x, 96), scale=0))
    basket.add(sprite("front", "wakeUp/basketFront.png", (98, 46)))
    for i in range(1, 5):
        root.add(sprite("item%d" % i, "wakeUp/item%d.png" % i, ITEM_HOME[i], scale=0))
    for name in ZONES:
        root.add(dummy(name))
    for name, (plist, pos) in EMITTERS.items():
        root.add(particle(name, "particles/wakeUp/%s.plist" % plist, pos))
    root.add(include("btns", "awakeBtns.csb", (160, 0)))
    for name in ("eRemover", "cRemover"):
        root.add(tool(name).set(visible=False))
    bar = root.add(sprite("bar", "wakeUp/barFrame.png", BAR, visible=False))
    bar.add(sprite("bar1", "wakeUp/barFill.png", WP.FILL_AT, anchor=(0, 0.5), scale=(0, 1)))
    root.add(sprite("moreApps", "ui/btnMoreGames.png", (890, 584), scale=0.8))
    for name in ("glass", "brush"):
        x, y = HOME[name]
        root.find(name).set(position=(x, y - OFF_DOWN))
    for name in ("soap", "towel", "shower", "pencil1", "pencil2", "pencil3"):
        root.find(name).set(position=(OFF_RIGHT, HOME[name][1]))
    return root


# ---- the main timeline ---------------------------------------------------------------------

class Story:
    def __init__(self):
        self.tl = Timeline(FPS)
        for name, a, b in ANIMS:
            self.tl.anim(name, a, b)

    def keys(self, path, prop, pairs, ease=None):
        self.tl.keys(path, prop, pairs, ease)

    def move(self, path, prop, a, b, v0, v1, ease="cubicInOut"):
        self.tl.key(path, prop, a, v0, ease)
        self.tl.key(path, prop, b, v1)

    def held(self, path, prop, frame, value, normal):
        """A pose shown only on a held frame: the frames either side give the normal value."""
        ease = "constant" if prop in ("visible", "picture") else None
        for f, v in ((frame - 1, normal), (frame, value), (frame + 1, normal)):
            self.tl.key(path, prop, f, v, ease)


def S2(s):
    return [s, s] if not isinstance(s, (list, tuple)) else list(s)


def zoom(st, a, b, inward):
    """The camera into the bed (inward) or back out to the room, a to b."""
    for name, (p, s) in ROOM.items():
        cp, cs = R.to_close(p, s)
        v0, v1 = ((p, s), (cp, cs)) if inward else ((cp, cs), (p, s))
        st.move(name, "position", a, b, list(v0[0]), list(v1[0]))
        st.move(name, "scale", a, b, S2(v0[1]), S2(v1[1]))
    c0, c1 = (CBG_ROOM, ((480, 320), 1.0)) if inward else (((480, 320), 1.0), CBG_ROOM)
    st.move("cbg", "position", a, b, list(c0[0]), list(c1[0]))
    st.move("cbg", "scale", a, b, S2(c0[1]), S2(c1[1]))
    third = (b - a) // 3
    if inward:
        st.keys("cbg", "opacity", [(a, 0), (a + third, 0), (b, 255)])
    else:
        st.keys("cbg", "opacity", [(a, 255), (b - third, 0), (b, 0)])


def hop(st, path, a, b, p0, s0, p1, s1, height=170):
    """A jump along an arc from p0 to p1, growing or shrinking from s0 to s1."""
    n = 6
    pos, sc = [], []
    for i in range(n + 1):
        t = i / float(n)
        x = p0[0] + (p1[0] - p0[0]) * t
        y = p0[1] + (p1[1] - p0[1]) * t + height * 4 * t * (1 - t)
        pos.append((a + (b - a) * i // n, [round(x, 2), round(y, 2)]))
        s = s0 + (s1 - s0) * t
        sc.append((a + (b - a) * i // n, [s, s]))
    st.keys(path, "position", pos)
    st.keys(path, "scale", sc)


def swap_to_sofa(st, f):
    st.keys("deer", "visible", [(f, False)])
    st.keys("deerSofa", "visible", [(f, True)])
    s = SOFA[1]
    st.keys("deerSofa", "scale", [(f, [s * 1.1, s * 0.88]), (f + 3, [s * 0.96, s * 1.04]), (f + 5, [s, s])])


def bed_pose():
    return ROOM["deer"]


def intro(st):
    # clockAni: three bursts of ringing; the Zzz floats off; the sleepy ears twitch
    a, b = RANGE["clockAni"]
    rot, bells, rings, jig = [(a, 0)], [], [(a, 0)], [(a, list(ROOM["clock"][0]))]
    for s0, s1 in ((2, 40), (50, 88), (98, 126)):
        for i, f in enumerate(range(a + s0, a + s1, 2)):
            rot.append((f, 6 if i % 2 else -6))
            bells.append((f, 14 if i % 2 else -14))
        rot.append((a + s1, 0))
        bells.append((a + s1, 0))
        rings += [(a + s0 - 1, 0), (a + s0 + 2, 255), (a + s1 - 2, 255), (a + s1 + 1, 0)]
        x, y = ROOM["clock"][0]
        jig += [(a + s0, [x, y]), (a + s0 + 4, [x, y + 4]), (a + s1 - 4, [x, y + 4]), (a + s1, [x, y])]
    rot.append((b, 0))
    st.keys("clock", "rotation", rot)
    st.keys("clock", "position", jig)
    st.keys("clock/bellL", "rotation", [(a, 0)] + bells + [(b, 0)])
    st.keys("clock/bellR", "rotation", [(a, 0)] + [(f, -v) for f, v in bells] + [(b, 0)])
    st.keys("clock/rings", "opacity", rings + [(b, 0)])
    st.keys("clock/rings", "scale", [(a, [1.2, 1.2])] + [(f, [1.3 + 0.14 * (i % 2), 1.3 + 0.14 * (i % 2)])
                                                           for i, f in enumerate(range(a + 2, a + 126, 6))] + [(b, [1.2, 1.2])])
    st.keys("zzz", "opacity", [(a, 255), (a + 6, 255), (a + 24, 0)])
    st.keys("zzz", "position", [(a, list(ZZZ)), (a + 24, [ZZZ[0] + 30, ZZZ[1] + 50])])
    st.keys("zzz", "scale", [(a, [0.8, 0.8]), (a + 8, [1.0, 1.0]), (a + 24, [0.6, 0.6])])
    for ear, sign in (("leftEarBone", -1), ("earR", 1)):
        st.keys(FACE + "/" + ear, "rotation", [(a, 0), (a + 56, 0), (a + 60, sign * 14), (a + 64, 0),
                                               (a + 68, sign * 10), (a + 72, 0), (b, 0)])
    # deerWakEUP: eyes open, head up, a big yawn and a stretch, then a hop onto the sofa
    a, b = RANGE["deerWakEUP"]
    st.keys(FACE + "/eyes", "visible", [(0, False), (a + 8, True), (a + 36, False), (a + 40, True)])
    st.keys(FACE + "/eyesClosed", "visible", [(0, True), (a + 8, False), (a + 36, True), (a + 40, False)])
    st.keys(FACE, "rotation", [(0, wakeup_deer.SLEEP_TILT), (a, wakeup_deer.SLEEP_TILT), (a + 16, -4), (a + 22, 0)])
    st.keys(FACE + "/mouth", "picture", [(0, MOUTH % "_closed"), (a + 12, MOUTH % "_open"), (a + 30, MOUTH % "")])
    p, s = bed_pose()
    st.keys("deer", "position", [(a, list(ASLEEP)), (a + 20, list(p))], "cubicOut")
    st.keys("deer", "scale", [(a, S2(s)), (a + 20, S2(s)), (a + 26, [s * 0.94, s * 1.1]), (a + 32, S2(s)),
                              (a + 40, S2(s)), (a + 44, [s * 1.05, s * 0.92])])
    hop(st, "deer", a + 46, a + 70, p, s * 1.0, SOFA[0], SOFA[1])
    st.keys("blanket", "scale", [(a, S2(0.5)), (a + 48, S2(0.5)), (a + 56, [0.5, 0.42])])
    swap_to_sofa(st, a + 70)
    st.keys("deer", "visible", [(0, True)])
    st.keys("deerSofa", "visible", [(0, False)])
    st.keys("deerSofa", "scale", [(0, S2(SOFA[1]))])
    # MusicAni: reels turn, the player bounces to the beat, notes float up
    a, b = RANGE["MusicAni"]
    st.keys("tape/reelL", "rotation", [(a, 0), (b, 360)])
    st.keys("tape/reelR", "rotation", [(a, 0), (b, 360)])
    s = ROOM["tape"][1]
    st.keys("tape", "scale", [(a, S2(s)), (a + 4, [s * 1.06, s * 0.94]), (a + 8, S2(s)), (a + 15, S2(s)),
                              (a + 19, [s * 1.06, s * 0.94]), (a + 23, S2(s)), (b, S2(s))])
    for i, ((x0, y0), (x1, y1), phase) in enumerate(((((44, 120), (10, 250), 0)), (((164, 120), (200, 260), 15)),
                                                     (((104, 140), (120, 270), 8)))):
        n = "tape/note%d" % (i + 1)
        if phase == 0:   # (the loop never shows its end frame: it wraps there)
            st.keys(n, "position", [(a, [x0, y0]), (b - 1, [x1, y1]), (b, [x0, y0])])
            st.keys(n, "opacity", [(a, 0), (a + 5, 255), (b - 8, 255), (b - 1, 0), (b, 0)])
        else:
            cut = a + (b - a) - phase          # where it wraps round to the start
            mid = lambda t: [x0 + (x1 - x0) * t, y0 + (y1 - y0) * t]
            t0 = phase / float(b - a)
            st.keys(n, "position", [(a, mid(t0)), (cut, [x1, y1]), (cut + 1, [x0, y0]), (b, mid(t0))])
            st.keys(n, "opacity", [(a, 255), (cut - 6, 255), (cut, 0), (cut + 1, 0), (cut + 5, 255), (b, 255)])
            st.keys(n, "opacity", [(0, 0), (RANGE["deerWakEUP"][1], 0)])


def care(st):
    # tableCome: the fawn hops back into bed, the camera moves in, the tray and the task bar arrive
    a, b = RANGE["tableCome"]
    p, s = bed_pose()
    for i in range(3):   # the music has stopped: no notes left in the air
        st.keys("tape/note%d" % (i + 1), "opacity", [(a, 0)])
    st.keys("deerSofa", "visible", [(a, False)])
    st.keys("deer", "visible", [(a, True)])
    hop(st, "deer", a, a + 18, SOFA[0], SOFA[1], p, s)
    st.keys("deer", "scale", [(a + 20, [s * 1.05, s * 0.92]), (a + 23, S2(s))])
    st.keys("blanket", "scale", [(a + 16, [0.5, 0.42]), (a + 20, S2(0.52)), (a + 22, S2(0.5))])
    zoom(st, a + 24, a + 42, True)
    st.move("girl", "position", a + 24, a + 42, list(GIRL_ROOM[0]), list(GIRL_CLOSE[0]))
    st.move("girl", "scale", a + 24, a + 42, S2(GIRL_ROOM[1]), S2(GIRL_CLOSE[1]))
    st.move("table", "position", a + 30, b, [TRAY[0], TRAY[1] - OFF_DOWN], list(TRAY), "cubicOut")
    for name in ("brush", "glass"):
        x, y = HOME[name]
        st.move(name, "position", a + 30, b, [x, y - OFF_DOWN], [x, y], "cubicOut")
    st.move("btns", "position", a + 33, b, [160, 0], [0, 0], "cubicOut")
    # the toothpaste slides in, wiggles, squeezes a ribbon onto the brush and leaves
    a, b = RANGE["pasteCome"]
    st.keys("paste", "position", [(a, [OFF_RIGHT, PASTE[1]]), (b - 4, [PASTE[0] - 12, PASTE[1]]), (b, list(PASTE))],
            "cubicOut")
    st.keys("paste", "rotation", [(a, 25), (b - 4, -6), (b, 0)])
    a, b = RANGE["pasteAni"]
    st.keys("paste", "scale", [(a, [1, 1]), (a + 5, [1.1, 0.92]), (a + 10, [1, 1]), (a + 15, [1.06, 0.96]),
                               (b, [1, 1])])
    st.keys("paste", "rotation", [(a, 0), (a + 5, -5), (a + 12, 5), (b, 0)])
    a, b = RANGE["dropPaste"]
    over = [560, 212]
    st.keys("paste", "position", [(a, list(PASTE)), (a + 12, over), (a + 30, [600, 214]), (b, [OFF_RIGHT, 330])],
            "cubicInOut")
    st.keys("paste", "rotation", [(a, 0), (a + 12, -60), (a + 30, -60), (b, -20)])
    st.keys("paste", "scale", [(a, [1, 1]), (a + 14, [1, 1]), (a + 18, [0.9, 0.86]), (a + 22, [1, 1]),
                               (a + 26, [0.9, 0.86]), (a + 30, [1, 1]), (b, [1, 1])])
    st.keys("brush/pasteBlob", "scale", [(a, [0, 1]), (a + 14, [0, 1]), (a + 29, [1, 1])])
    a, b = RANGE["brushAni"]
    st.keys("brush", "rotation", [(a, 0), (a + 7, -8), (a + 15, 6), (a + 22, -4), (b, 0)])
    st.keys("brush", "scale", [(a, [1, 1]), (a + 15, [1.08, 1.08]), (b, [1, 1])])
    st.held(FACE + "/mouth", "picture", HELD["brush"], MOUTH % "_teeth", MOUTH % "")
    # guggle: the glass tips at the mouth and is emptied
    a, b = RANGE["guggle"]
    st.keys("glass", "rotation", [(a, 0), (a + 8, -32), (a + 20, -32), (b, -10)])
    st.keys("glass", "opacity", [(a, 255), (a + 16, 255), (b, 0)])
    st.keys("glass", "scale", [(a, [1, 1]), (b, [0.9, 0.9])])
    # bath things come onto the tray; the brush is put away
    a, b = RANGE["soapScreenCome"]
    bx, by = HOME["brush"]
    st.move("brush", "position", a, a + 15, [bx, by], [-200, by], "cubicInOut")
    for i, name in enumerate(("soap", "shower", "towel")):
        x, y = HOME[name]
        s0 = a + 6 + i * 6
        st.keys(name, "position", [(s0, [OFF_RIGHT, y]), (s0 + 16, [x - 10, y]), (s0 + 20, [x, y])], "cubicOut")
    for name, (a, b) in (("soap", RANGE["soapAni"]), ("shower", RANGE["showerAni"]), ("towel", RANGE["towelAni"])):
        st.keys(name, "scale", [(a, [1, 1]), (a + 6, [1.12, 0.92]), (a + 12, [0.96, 1.05]), (a + 18, [1, 1]),
                                (b, [1, 1])])
        st.keys(name, "rotation", [(a, 0), (a + 8, -6), (a + 16, 6), (a + 22, 0), (b, 0)])
    for name in ("soap", "shower", "towel"):
        f = HELD[name]
        st.held(FACE + "/eyes", "visible", f, False, True)
        st.held(FACE + "/eyesClosed", "visible", f, True, False)
    st.held(FACE + "/mouth", "picture", HELD["shower"], MOUTH % "_closed", MOUTH % "")
    # a tool put back offers itself again: its loop undoes the held pose
    for loop in ("brushAni", "soapAni", "showerAni", "towelAni"):
        a, b = RANGE[loop]
        st.keys(FACE + "/mouth", "picture", [(a, MOUTH % ""), (b, MOUTH % "")])
        if loop != "brushAni":
            st.keys(FACE + "/eyes", "visible", [(a, True), (b, True)])
            st.keys(FACE + "/eyesClosed", "visible", [(a, False), (b, False)])
    # deerGoBack: the tray goes, the camera backs out, the fawn hops back to the sofa
    a, b = RANGE["deerGoBack"]
    st.move("table", "position", a, a + 12, list(TRAY), [TRAY[0], TRAY[1] - OFF_DOWN], "cubicInOut")
    for name in ("soap", "shower", "towel"):
        x, y = HOME[name]
        st.move(name, "position", a, a + 12, [x, y], [x, y - OFF_DOWN], "cubicInOut")
    zoom(st, a + 6, a + 24, False)
    st.move("girl", "position", a + 6, a + 24, list(GIRL_CLOSE[0]), list(GIRL_ROOM[0]))
    st.move("girl", "scale", a + 6, a + 24, S2(GIRL_CLOSE[1]), S2(GIRL_ROOM[1]))
    p, s = bed_pose()
    st.keys("deer", "scale", [(a + 25, S2(s)), (a + 27, [s * 1.05, s * 0.92])])
    hop(st, "deer", a + 28, a + 38, p, s, SOFA[0], SOFA[1])
    st.keys("blanket", "scale", [(a + 25, S2(0.5)), (a + 32, [0.5, 0.42])])
    swap_to_sofa(st, a + 38)


def painting(st):
    a, b = RANGE["zoomInScreenCome"]
    st.move("btns", "position", a, a + 10, [0, 0], [160, 0], "cubicInOut")
    st.keys("easel", "position", [(a + 2, [-250, EASEL[1]]), (a + 18, [EASEL[0] + 8, EASEL[1]]), (a + 22, list(EASEL))],
            "cubicOut")
    st.move("scenery", "position", a + 10, a + 30, list(WALL_PIC[0]), list(BOARD[0]))
    st.keys("scenery", "scale", [(a + 10, S2(WALL_PIC[1])), (a + 26, S2(BOARD[1] * 1.05)), (a + 30, S2(BOARD[1]))],
            "cubicInOut")
    bx, by = PENCIL_BOARD
    st.move("pencilBoard", "position", a + 14, a + 30, [OFF_RIGHT + 76, by], [bx, by], "cubicOut")
    for i in range(3):
        n = "pencil%d" % (i + 1)
        x, y = HOME[n]
        st.move(n, "position", a + 16 + i * 3, a + 29 + i * 3, [OFF_RIGHT, y], [x, y], "cubicOut")
    for i in range(3):
        n = "pencil%d" % (i + 1)
        a, b = RANGE["pencilAni%d" % (i + 1)]
        st.keys(n, "rotation", [(a, 0), (a + 6, -7), (a + 13, 5), (a + 19, 0), (b, 0)])
        st.keys(n, "scale", [(a, [1, 1]), (a + 8, [1.1, 1.1]), (a + 18, [1, 1]), (b, [1, 1])])
        st.held("scenery/guide%d" % (i + 1), "opacity", HELD[n], 255, 0)
    for loop in ("pencilAni1", "pencilAni2", "pencilAni3", "sceneryDone"):
        a, b = RANGE[loop]
        for j in range(1, 4):   # whatever pencil was held last, its guide goes out
            st.keys("scenery/guide%d" % j, "opacity", [(a, 0), (b, 0)])
    a, b = RANGE["sceneryDone"]
    st.keys("scenery/finish", "opacity", [(a, 0), (a + 15, 255)])
    st.keys("scenery", "scale", [(a + 12, S2(1)), (a + 18, S2(1.08)), (a + 24, S2(0.98)), (a + 28, S2(1)),
                                 (a + 30, S2(1)), (a + 52, S2(WALL_PIC[1]))], "cubicInOut")
    st.move("scenery", "position", a + 30, a + 52, list(BOARD[0]), list(WALL_PIC[0]))
    st.move("easel", "position", a + 36, a + 56, list(EASEL), [-250, EASEL[1]], "cubicInOut")
    st.move("pencilBoard", "position", a + 30, a + 50, [bx, by], [OFF_RIGHT + 76, by], "cubicInOut")
    for i in range(3):
        n = "pencil%d" % (i + 1)
        x, y = HOME[n]
        st.move(n, "position", a + 30, a + 48, [x, y], [OFF_RIGHT, y], "cubicInOut")


def basket(st):
    a, b = RANGE["basketCome"]
    bx, by = BASKET
    st.keys("basket", "position", [(a, [-200, by]), (a + 18, [bx, by])], "cubicOut")
    st.keys("basket", "scale", [(a + 18, [1, 1]), (a + 21, [1.08, 0.9]), (a + 25, [0.97, 1.04]), (a + 28, [1, 1])])
    (gx, gy), _ = GIRL_ROOM
    (tx, ty), _ = GIRL_BASKET
    steps = [(a + k * 4, [gx + (tx - gx) * k / 6.0, gy + (10 if k % 2 else 0)]) for k in range(7)]
    st.keys("girl", "position", steps)
    for i in range(1, 5):
        s0 = a + 10 + i * 4
        st.keys("item%d" % i, "scale", [(s0, [0, 0]), (s0 + 6, [1.15, 1.15]), (s0 + 10, [1, 1])])
    for i in range(1, 5):
        a, b = RANGE["itemAni%d" % i]
        n = "item%d" % i
        st.keys(n, "scale", [(a, [1, 1]), (a + 6, [1.14, 1.14]), (a + 12, [1, 1]), (a + 16, [1.06, 1.06]),
                             (a + 20, [1, 1]), (b, [1, 1])])
        st.keys(n, "rotation", [(a, 0), (a + 6, -8), (a + 12, 8), (a + 18, 0), (b, 0)])
        st.held("basket/glow", "opacity", HELD[n], 255, 0)
        st.keys("basket/glow", "opacity", [(a, 0), (b, 0)])
        a, b = RANGE["itemMove%d" % i]
        st.keys("basket/glow", "opacity", [(a, 0), (b, 0)])
        st.keys(n, "scale", [(a, [1, 1]), (a + 4, [1.15, 1.15]), (a + 16, [0.25, 0.25])])
        st.keys(n, "opacity", [(a, 255), (a + 10, 255), (a + 16, 0)])
        st.keys(n, "visible", [(a, True), (a + 17, False)])
        st.keys("basket/in%d" % i, "scale", [(a, [0, 0]), (a + 12, [0, 0]), (a + 18, [0.62, 0.62]),
                                             (a + 22, [0.5, 0.5]), (b, [0.5, 0.5])])
        st.keys("basket", "scale", [(a + 12, [1, 1]), (a + 18, [1.05, 0.94]), (a + 22, [1, 1])])
    a, b = RANGE["basketGo"]
    st.keys("basket", "scale", [(a, [1, 1]), (a + 5, [1.08, 0.9]), (a + 10, [0.96, 1.05]), (a + 14, [1, 1])])
    st.keys("basket", "position", [(a, [bx, by]), (a + 10, [bx + 10, by + 30]), (b, [-260, by])], "cubicInOut")


def timeline():
    st = Story()
    intro(st)
    care(st)
    painting(st)
    basket(st)
    return st.tl


# ---- the task bar --------------------------------------------------------------------------

def task_bar():
    root = panel_root("awakeBtns")
    root.add(sprite("board", "wakeUp/btnBoard.png", (BTN_X, 342)))
    for i, y in enumerate(BTN_Y):
        b = root.add(sprite("btn%d" % (i + 1), "wakeUp/btn%d.png" % (i + 1), (BTN_X, y)))
        b.add(sprite("glow", "wakeUp/basketGlow.png", (38, 40), scale=0.42, z=-1, opacity=0))
        b.add(sprite("item", "wakeUp/icon%d.png" % (i + 1), (38, 40)))
    tl = Timeline()
    tl.anim("btnsCome", 60, 130)
    for i in range(5):
        s = 60 + i * 10
        n = "btn%d" % (i + 1)
        tl.keys(n, "scale", [(s, [1, 1]), (s + 8, [1.22, 1.22]), (s + 14, [0.94, 0.94]), (s + 20, [1, 1])])
        tl.keys(n + "/item", "rotation", [(s, 0), (s + 8, -14), (s + 14, 10), (s + 20, 0)])
    for i in range(5):
        a = 140 + i * 50
        b = a + 40
        n = "btn%d" % (i + 1)
        tl.anim("btnAni%d" % (i + 1), a, b)
        tl.keys(n, "scale", [(a, [1, 1]), (a + 10, [1.16, 1.16]), (a + 20, [1, 1]), (a + 28, [1.08, 1.08]),
                             (a + 36, [1, 1]), (b, [1, 1])])
        tl.keys(n + "/item", "rotation", [(a, 0), (a + 10, -12), (a + 20, 10), (a + 30, 0), (b, 0)])
        tl.keys(n + "/glow", "opacity", [(a, 0), (a + 10, 255), (a + 30, 160), (b, 0)])
    return sf.save("scenes/awakeBtns.csb", root, tl)


def build(pool):
    import wakeup_sounds
    for mod in (R, WP, WT, WS):
        mod.build(pool)
    wakeup_deer.build(pool)
    task_bar()
    sf.save("scenes/awake.csb", tree(), timeline())
    wakeup_sounds.build(pool)
