"""Pictures of the eating scene, under assets/eating/: the play room, the long table, the toy
car and its wheels, the frisbee, the ball and the hoop, the item bar (board, five discs,
their icons) and the nine foods with the pictures of their bites (the milk goes down instead).
"""

import bake
import foods
import palette as P
import style as S
import ui
from style import Svg, circle, ellipse, g, path, rect

UI = P.UI
DIR = "eating/"


def _e(c, t=0.32):
    return P.darker(c, t)


# ---- the room ------------------------------------------------------------------------------

def room():
    svg = Svg(960, 640)
    wall = svg.linear([(0, "#FFF1C9"), (1, "#FFE3B0")])
    out = [rect(0, 0, 960, 640, fill=wall)]
    # soft wallpaper dots
    for i in range(14):
        for j in range(5):
            x, y = 40 + i * 68 + (34 if j % 2 else 0), 40 + j * 70
            out.append(circle(x, y, 6, fill="#FFD89A", opacity=0.55))
    # window with a garden view
    wx, wy, ww, wh = 330, 60, 300, 210
    sky = svg.linear([(0, P.SCENE["sky_top"]), (1, P.SCENE["sky_bottom"])])
    out += [path(S.round_rect_d(wx - 14, wy - 14, ww + 28, wh + 28, 26), fill="#FFFFFF", stroke="#D9B48A",
                 stroke_width=6),
            path(S.round_rect_d(wx, wy, ww, wh, 16), fill=sky)]
    out += S.puffy(S.cloud_circles(wx + 90, wy + 62, 96, 40), "#FFFFFF", "#DCEFF9", 3)
    out += S.puffy(S.cloud_circles(wx + 220, wy + 44, 70, 30), "#FFFFFF", "#DCEFF9", 3)
    out += [path("M %d %d Q %d %d %d %d L %d %d L %d %d Z" % (wx, wy + wh - 50, wx + 150, wy + wh - 100, wx + ww,
                                                              wy + wh - 60, wx + ww, wy + wh, wx, wy + wh),
                 fill="#9FD86E"),
            circle(wx + 230, wy + 120, 40, fill="#6FBF4E", stroke="#4E9A36", stroke_width=4),
            rect(wx + 224, wy + 150, 12, 40, 4, fill="#A0703F"),
            rect(wx + ww / 2 - 5, wy, 10, wh, fill="#FFFFFF"),
            rect(wx, wy + wh / 2 - 5, ww, 10, fill="#FFFFFF")]
    # curtains
    for side in (-1, 1):
        x0 = wx - 40 if side < 0 else wx + ww + 40
        x1 = wx + 30 if side < 0 else wx + ww - 30
        out.append(path("M %d 36 L %d 36 C %d 140, %d 220, %d 300 L %d 300 C %d 200, %d 120, %d 36 Z" % (
            x0, x1, x1 - side * 10, x1 + side * 30, x1 + side * 40, x0, x0, x0, x0),
            fill=UI["pink"], stroke=_e(UI["pink"]), stroke_width=5, stroke_linejoin="round"))
    out.append(rect(wx - 60, 28, ww + 120, 12, 6, fill="#C98E5A"))
    # picture frames with a carrot and an apple
    for (x, y, c) in ((120, 110, UI["orange"]), (800, 120, UI["red"])):
        out += [path(S.round_rect_d(x - 50, y - 40, 100, 80, 12), fill="#FFFFFF", stroke="#C98E5A", stroke_width=7),
                circle(x, y, 22, fill=c, stroke=_e(c), stroke_width=4),
                path("M %d %d q 6 -14 16 -14" % (x, y - 20), fill="none", stroke="#6FBF4E", stroke_width=5,
                     stroke_linecap="round")]
    # wainscot and floor
    out += [rect(0, 360, 960, 26, fill="#E9B77C"), rect(0, 384, 960, 8, fill="#C98E5A")]
    floor = svg.linear([(0, "#E8B987"), (1, "#D39A62")])
    out.append(rect(0, 392, 960, 248, fill=floor))
    for i in range(9):
        y = 400 + i * 28
        out.append(path("M 0 %d L 960 %d" % (y, y), stroke="#C78E58", stroke_width=3, opacity=0.6))
    # a round rug under the play
    out.append(ellipse(480, 540, 430, 80, fill="#B9E4F5", stroke="#7FC6E2", stroke_width=8))
    out.append(ellipse(480, 540, 380, 60, fill="none", stroke="#FFFFFF", stroke_width=5, stroke_dasharray="18 14"))
    svg.add(out)
    return svg


def table():
    svg = Svg(860, 170)
    top = "#E0A968"
    out = [S.shadow(svg, lambda c: path(S.round_rect_d(20, 30, 820, 40, 18), fill=c), dy=8, blur=5),
           rect(70, 60, 26, 110, 8, fill="#C98E5A", stroke="#96602F", stroke_width=5),
           rect(764, 60, 26, 110, 8, fill="#C98E5A", stroke="#96602F", stroke_width=5),
           path(S.round_rect_d(40, 60, 780, 70, 16), fill="#FFFFFF", stroke="#E2C6A4", stroke_width=5),
           path(S.round_rect_d(20, 24, 820, 46, 20), fill=S.soft_fill(svg, top), stroke=_e(top), stroke_width=6)]
    # the tablecloth's red checks along the front
    for i in range(13):
        x = 52 + i * 60
        out.append(rect(x, 70, 30, 56, 4, fill=UI["red"], opacity=0.55))
    out.append(rect(40, 30, 780, 8, 4, fill="#FFFFFF", opacity=0.45))
    svg.add(out)
    return svg


# ---- toys ----------------------------------------------------------------------------------

CAR = "#FF7A7A"


def car_body():
    svg = Svg(170, 100)
    out = [S.ground_shadow(svg, 85, 92, 70, 8),
           path("M 18 70 C 14 50, 26 42, 46 40 L 58 18 C 62 12, 70 10, 78 10 L 112 10 C 122 10, 128 14, 132 22 "
                "L 140 40 C 156 42, 162 52, 158 70 Z", fill=S.soft_fill(svg, CAR), stroke=_e(CAR), stroke_width=6,
                stroke_linejoin="round"),
           path("M 66 38 L 74 22 C 76 18, 80 16, 84 16 L 94 16 L 94 38 Z", fill="#CFEFFF", stroke=_e(CAR),
                stroke_width=4, stroke_linejoin="round"),
           path("M 102 38 L 102 16 L 110 16 C 116 16, 120 18, 122 22 L 130 38 Z", fill="#CFEFFF", stroke=_e(CAR),
                stroke_width=4, stroke_linejoin="round"),
           circle(150, 52, 6, fill="#FFF3A0", stroke=_e(CAR), stroke_width=3),
           ellipse(60, 28, 8, 4, fill="#FFFFFF", opacity=0.6),
           rect(30, 46, 110, 6, 3, fill="#FFFFFF", opacity=0.35)]
    svg.add(out)
    return svg


def wheel():
    svg = Svg(40, 40)
    svg.add([circle(20, 20, 16, fill="#4A4A5A", stroke="#2E2E3A", stroke_width=4),
             circle(20, 20, 7, fill="#D8DCE4", stroke="#9AA0AC", stroke_width=2),
             rect(18, 6, 4, 8, 2, fill="#D8DCE4")])
    return svg


def frisbee():
    svg = Svg(135, 66)
    c = UI["yellow"]
    svg.add(g([ellipse(45, 24, 40, 16, fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=5),
             ellipse(45, 21, 24, 8, fill="none", stroke=UI["orange"], stroke_width=4),
             ellipse(34, 16, 10, 3, fill="#FFFFFF", opacity=0.7)], transform="scale(1.5)"))
    return svg


def ball():
    svg = Svg(84, 84)
    cx = cy = 42
    r = 36
    out = [circle(cx, cy, r, fill="#FFFFFF", stroke="#3F7FB8", stroke_width=5)]
    clip = svg.clip(circle(cx, cy, r - 2))
    out.append(g([path("M 6 30 C 30 40, 54 40, 78 30 L 78 54 C 54 64, 30 64, 6 54 Z", fill=UI["blue"]),
                  path("M 30 4 C 40 30, 40 54, 30 80 L 54 80 C 44 54, 44 30, 54 4 Z", fill=UI["red"], opacity=0.9)],
                 clip_path=clip))
    out += [circle(cx, cy, r, fill="none", stroke="#3F7FB8", stroke_width=5),
            ellipse(28, 24, 10, 6, fill="#FFFFFF", opacity=0.75, transform="rotate(-30 28 24)")]
    svg.add(out)
    return svg


def hoop(front):
    """One ring seen from a little above, in two halves: the far one drawn behind the fawn."""
    svg = Svg(300, 110)
    cx, cy, rx, ry = 150, 55, 136, 40
    half = ("M %d %d A %d %d 0 0 0 %d %d" if front else "M %d %d A %d %d 0 0 1 %d %d") % (
        cx - rx, cy, rx, ry, cx + rx, cy)
    c = UI["purple"]
    out = [path(half, fill="none", stroke=_e(c), stroke_width=18, stroke_linecap="round"),
           path(half, fill="none", stroke=c, stroke_width=11, stroke_linecap="round")]
    if front:
        out.append(path(half, fill="none", stroke="#FFFFFF", stroke_width=11, stroke_dasharray="14 26",
                        stroke_linecap="round", opacity=0.8))
    svg.add(out)
    return svg


# ---- the item bar ----------------------------------------------------------------------------

BTN_COLORS = [UI["yellow"], UI["blue"], UI["purple"], UI["red"], UI["green"]]


def btn_glow():
    svg = Svg(110, 110)
    svg.add(circle(55, 55, 52, fill=svg.radial([(0, "#FFF6B0", 0), (0.6, "#FFF6B0", 0), (0.8, "#FFE066", 0.85),
                                                (1, "#FFE066", 0)])))
    return svg


def icon(n):
    """The toys and an apple, small, on white so they read on any disc."""
    svg = Svg(52, 52)
    W = "#FFFFFF"
    if n == 1:
        body = [ellipse(26, 30, 22, 10, fill=UI["yellow"], stroke=W, stroke_width=4),
                ellipse(26, 27, 12, 4, fill="none", stroke=UI["orange"], stroke_width=3)]
    elif n == 2:
        body = [circle(26, 26, 20, fill=W, stroke="#3F7FB8", stroke_width=3),
                path("M 8 20 C 20 26, 32 26, 44 20 L 44 32 C 32 38, 20 38, 8 32 Z", fill=UI["blue"])]
    elif n == 3:
        body = [ellipse(26, 28, 22, 12, fill="none", stroke=W, stroke_width=9),
                ellipse(26, 28, 22, 12, fill="none", stroke=UI["purple"], stroke_width=4)]
    elif n == 4:
        body = [path("M 4 34 C 4 26, 10 24, 16 24 L 20 14 L 34 14 L 38 24 C 46 24, 48 28, 48 34 Z", fill=W,
                     stroke=_e(UI["red"]), stroke_width=3, stroke_linejoin="round"),
                circle(15, 36, 6, fill="#4A4A5A", stroke=W, stroke_width=2),
                circle(38, 36, 6, fill="#4A4A5A", stroke=W, stroke_width=2)]
    else:
        body = [path("M 26 14 C 14 6, 4 18, 8 32 C 12 44, 22 48, 26 44 C 30 48, 40 44, 44 32 C 48 18, 38 6, 26 14 Z",
                     fill=UI["red"], stroke=W, stroke_width=3.5),
                path("M 26 14 C 26 10, 28 6, 31 4", fill="none", stroke="#7A5132", stroke_width=3.5,
                     stroke_linecap="round"),
                path("M 29 9 C 35 2, 43 4, 44 8 C 39 12, 33 12, 29 9 Z", fill=UI["green"], stroke=W, stroke_width=2)]
    svg.add(body)
    return svg


# ---- foods -----------------------------------------------------------------------------------
# Each food is drawn in a 96 x 96 box; BITES lists where the fawn bites it (from the side its
# mouth comes from, the top), the first bite for the first picture, two for the second.

FOOD_SIZE = foods.SIZE
f_apple, f_carrot = foods.apple, foods.carrot



def f_milk(svg, level=1.0):
    glass = S.round_rect_d(22, 14, 52, 78, 12)
    top = 22 + (1 - level) * 62
    out = [path(glass, fill="#D4ECFB", stroke="#7FAACB", stroke_width=5)]
    if level > 0:
        clip = svg.clip(path(glass))
        out.append(g([rect(22, top, 52, 92 - top, fill="#FFFDF6"),
                      ellipse(48, top, 26, 5, fill="#FFFFFF", stroke="#E4DCCB", stroke_width=2)], clip_path=clip))
    out += [path(glass, fill="none", stroke="#7FAACB", stroke_width=5),
            rect(28, 22, 7, 60, 3, fill="#FFFFFF", opacity=0.8),
            path("M 58 6 L 54 60", stroke=UI["pink"], stroke_width=6, stroke_linecap="round"),
            path("M 58 6 L 68 2", stroke=UI["pink"], stroke_width=6, stroke_linecap="round")]
    return out


def f_banana(svg):
    c = "#FFD84D"
    return [path("M 16 30 C 18 66, 46 86, 82 74 C 86 72, 86 66, 82 66 C 54 70, 34 56, 28 26 Z",
                 fill=S.soft_fill(svg, c), stroke=_e(c, 0.38), stroke_width=5, stroke_linejoin="round"),
            path("M 22 30 C 26 58, 46 74, 76 70", fill="none", stroke="#F2B934", stroke_width=4, stroke_linecap="round"),
            path("M 16 30 L 20 16 L 28 18 L 28 26", fill="#8A6A3A", stroke="#6E4E28", stroke_width=3,
                 stroke_linejoin="round")]


def f_strawberry(svg):
    c = "#FF5A6E"
    out = [path("M 48 26 C 24 20, 12 36, 18 54 C 24 72, 40 88, 48 90 C 56 88, 72 72, 78 54 C 84 36, 72 20, 48 26 Z",
                fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=5)]
    for x, y in ((34, 44), (50, 40), (64, 46), (40, 60), (56, 60), (48, 76), (30, 56), (66, 62)):
        out.append(ellipse(x, y, 2.5, 3.5, fill="#FFF3A0"))
    out.append(path("M 30 24 L 40 16 L 48 22 L 56 14 L 66 24 L 56 30 L 48 26 L 40 30 Z", fill=UI["green"],
                    stroke=_e(UI["green"]), stroke_width=3.5, stroke_linejoin="round"))
    return out


def f_grapes(svg):
    c = "#B48CF0"
    out = [path("M 48 18 C 48 10, 52 6, 58 4", fill="none", stroke="#7A5132", stroke_width=5, stroke_linecap="round"),
           path("M 52 14 C 62 6, 76 10, 78 16 C 70 22, 60 22, 52 14 Z", fill=UI["green"], stroke=_e(UI["green"]),
                stroke_width=3)]
    for x, y in ((34, 30), (50, 28), (66, 32), (26, 46), (42, 46), (58, 46), (74, 48), (34, 62), (50, 62),
                 (66, 62), (42, 78), (58, 78)):
        out += [circle(x, y, 11, fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=3.5),
                circle(x - 3, y - 4, 3, fill="#FFFFFF", opacity=0.6)]
    return out


def f_bread(svg):
    c = "#E8B06A"
    return [path("M 14 52 C 8 30, 24 16, 48 16 C 72 16, 88 30, 82 52 L 78 84 C 78 88, 74 90, 70 90 L 26 90 "
                 "C 22 90, 18 88, 18 84 Z", fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=5,
                 stroke_linejoin="round"),
            path("M 24 52 C 20 36, 32 26, 48 26 C 64 26, 76 36, 72 52 L 70 80 L 26 80 Z", fill="#FFF1D6",
                 stroke="#F2CE98", stroke_width=3, stroke_linejoin="round"),
            circle(38, 50, 2.5, fill="#F2CE98"), circle(56, 60, 2.5, fill="#F2CE98"), circle(46, 70, 2.5, fill="#F2CE98")]


def f_watermelon(svg):
    return [path("M 8 36 A 40 40 0 0 0 88 36 Z", fill="#7BD65A", stroke="#4E9A36", stroke_width=5,
                 stroke_linejoin="round"),
            path("M 16 36 A 32 32 0 0 0 80 36 Z", fill="#FFFFFF"),
            path("M 20 36 A 28 28 0 0 0 76 36 Z", fill="#FF6B7E"),
            ellipse(36, 48, 2.5, 4, fill="#3A2A30"), ellipse(48, 56, 2.5, 4, fill="#3A2A30"),
            ellipse(60, 48, 2.5, 4, fill="#3A2A30"), ellipse(48, 42, 2.5, 4, fill="#3A2A30")]


def f_cookie(svg):
    c = "#D9A066"
    out = [circle(48, 52, 36, fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=5)]
    for x, y, r in ((36, 40, 5), (58, 38, 4), (62, 60, 5), (40, 64, 4), (50, 52, 3.5), (28, 54, 3)):
        out.append(circle(x, y, r, fill="#6E4428"))
    out.append(ellipse(36, 30, 9, 4, fill="#FFFFFF", opacity=0.4))
    return out


# (name, draw, bites as (x, y, r) in the 96 box; the milk is drunk)
FOODS = [
    ("apple", f_apple, [(74, 26, 16), (84, 54, 16), (62, 10, 14)]),
    ("carrot", f_carrot, [(52, 96, 14), (44, 78, 16), (56, 84, 12)]),
    ("milk", None, []),
    ("banana", f_banana, [(86, 70, 14), (72, 80, 14), (62, 80, 12)]),
    ("strawberry", f_strawberry, [(74, 30, 16), (82, 56, 14), (58, 22, 12)]),
    ("grapes", f_grapes, [(74, 52, 14), (58, 80, 14), (68, 68, 12)]),
    ("bread", f_bread, [(78, 22, 16), (60, 14, 14), (86, 46, 14)]),
    ("watermelon", f_watermelon, [(84, 40, 16), (66, 60, 14), (70, 40, 12)]),
    ("cookie", f_cookie, [(78, 28, 16), (86, 56, 14), (62, 18, 12)]),
]


def food_svg(n, stage):
    """Food n (1..9) whole (stage 0) or after one or two bites (1, 2)."""
    name, draw, bites = FOODS[n - 1]
    svg = Svg(FOOD_SIZE, FOOD_SIZE)
    if draw is None:
        svg.add(f_milk(svg, (1.0, 0.55, 0.15)[stage]))
        return svg
    body = draw(svg)
    if stage:
        mid = svg.uid("mk")
        holes = "".join(circle(x, y, r, fill="#000000") for x, y, r in
                        (bites[:1] if stage == 1 else bites[1:3] + bites[:1]))
        svg.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="96" height="96">'
                        '<rect x="0" y="0" width="96" height="96" fill="#FFFFFF"/>%s</mask>' % (mid, holes))
        body = g(body, mask="url(#%s)" % mid)
    svg.add(body)
    return svg


def food_file(n, stage=0):
    return DIR + ("food%d.png" % n if stage == 0 else "food%d_%d.png" % (n, stage))


def build(pool):
    jobs = {DIR + "room.png": room(), DIR + "table.png": table(), DIR + "car.png": car_body(),
            DIR + "wheel.png": wheel(), DIR + "frisbee.png": frisbee(), DIR + "ball.png": ball(),
            DIR + "hoopFront.png": hoop(True), DIR + "hoopBack.png": hoop(False),
            DIR + "btnBoard.png": ui.bar_board(), DIR + "btnGlow.png": btn_glow()}
    for i, c in enumerate(BTN_COLORS):
        jobs[DIR + "btn%d.png" % (i + 1)] = ui.bar_disc(c)
        jobs[DIR + "icon%d.png" % (i + 1)] = icon(i + 1)
    for n in range(1, 10):
        for stage in range(3):
            jobs[food_file(n, stage)] = food_svg(n, stage)
    for rel, svg in jobs.items():
        pool.submit(bake.picture, rel, svg)
    pool.wait()
