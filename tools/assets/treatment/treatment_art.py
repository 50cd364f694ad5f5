"""Pictures of the treatment scene, under assets/treatment/ and assets/houseColours/: the
meadow, the seven wooden house pieces with their ghosts, the painted houses in six colours
and the brushes that carry them, the hoof with its nails, the tool tray and its six tools,
what the tools leave on the fawn, the x-ray board with its bones and trays, the palette.

Sizes are the sizes shown in hand (tools) or on screen; the scene file stretches a tool's
node to its tray size through "size" where the game's scales need a bigger node."""

import random

import bake
import palette as P
import scenery as SC
import style as S
from style import Svg, circle, ellipse, g, path, rect

C = P.SCENE
U = P.UI
WOOD = "#E8C48E"
WOOD_EDGE = "#A8784A"
WOOD_GRAIN = "#C99A62"
DIR = "treatment/"

# The house, in its own box (y down): 340 x 360, placed with its centre at HOUSE_AT.
HOUSE_W, HOUSE_H = 340, 360
# piece: (left, top, width, height) in the house box
PIECES = [
    ("floor", (20, 322, 300, 30)),
    ("wall", (45, 172, 250, 152)),
    ("door", (140, 226, 60, 98)),
    ("windowL", (72, 196, 56, 56)),
    ("windowR", (212, 196, 56, 56)),
    ("roof", (10, 62, 320, 124)),
    ("chimney", (236, 28, 40, 84)),
]
COLOURS = [  # wall, roof: pink, blue, yellow, green, purple, orange
    ("#FFB3CC", "#E8577F"), ("#A8DBFA", "#3F8FD6"), ("#FFE38A", "#F0A62B"),
    ("#B9E79A", "#52A63A"), ("#D5C4FA", "#8A63D8"), ("#FFC98A", "#E8743A"),
]


# ---- the meadow ----------------------------------------------------------------------------

def background():
    rng = random.Random(31)
    svg = Svg(960, 640)
    svg.add(SC.sky(svg))
    svg.add(SC.sun(svg, 820, 90, 38))
    for cx, cy, w, h in ((200, 90, 160, 60), (560, 70, 140, 54)):
        svg.add(S.cloud(svg, cx, cy, w, h))
    svg.add(SC.hills(svg, 260, C["hill_far"], 40, 1.4, 0.8))
    for x, s in ((60, 44), (700, 34), (930, 46)):
        svg.add(SC.tree(svg, x, 262 + rng.uniform(0, 10), s, rng, apples=(x == 700)))
    svg.add(SC.hills(svg, 330, C["hill_mid"], 26, 1.1, 2.4))
    svg.add(SC.hills(svg, 400, C["grass"], 16, 0.8, 0.3, light=C["grass_light"]))
    # the building plot: a soft sandy patch where the house goes up
    svg.add(ellipse(420, 440, 230, 40, fill=C["path"], stroke=C["path_edge"], stroke_width=4))
    # a fence post on the right, where the little bird sits
    post = S.round_rect_d(888, 338, 26, 90, 8)
    svg.add(path(post, fill=C["fence"], stroke=C["fence_outline"], stroke_width=4))
    svg.add(path("M 850 380 H 952 M 850 404 H 952", stroke=C["fence_outline"], stroke_width=10,
                 stroke_linecap="round"))
    svg.add(path("M 850 380 H 952 M 850 404 H 952", stroke=C["fence"], stroke_width=5, stroke_linecap="round"))
    svg.add(SC.bush(svg, 40, 470, 46, C["flower_pink"]))
    svg.add(SC.bush(svg, 790, 430, 40, None))
    svg.add(SC.meadow_flowers(rng, 60, 420, 630, avoid=((420, 440, 250, 60), (480, 560, 300, 90))))
    return svg


# ---- the house -------------------------------------------------------------------------------

def _grain(x, y, w, h, horizontal=True):
    lines = []
    if horizontal:
        n = max(1, int(h // 22))
        for i in range(1, n + 1):
            yy = y + h * i / (n + 1.0)
            lines.append(path("M %s %s C %s %s, %s %s, %s %s" % tuple(S.fmt(v) for v in (
                x + 8, yy, x + w * 0.35, yy - 3, x + w * 0.65, yy + 3, x + w - 8, yy)),
                stroke=WOOD_GRAIN, stroke_width=2, fill="none", stroke_linecap="round", opacity=0.7))
    else:
        n = max(1, int(w // 22))
        for i in range(1, n + 1):
            xx = x + w * i / (n + 1.0)
            lines.append(path("M %s %s L %s %s" % tuple(S.fmt(v) for v in (xx, y + 8, xx, y + h - 8)),
                              stroke=WOOD_GRAIN, stroke_width=2, fill="none", stroke_linecap="round", opacity=0.7))
    return lines


def _roof_d(x, y, w, h):
    return ("M %s %s L %s %s C %s %s, %s %s, %s %s L %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
        x + 6, y + h - 10, x + w / 2 - 12, y + 8, x + w / 2 - 4, y, x + w / 2 + 4, y, x + w / 2 + 12, y + 8,
        x + w - 6, y + h - 10, x + w, y + h, x, y + h, x + 6, y + h - 10)))


def _window(svg, x, y, w, h, frame, glass="#BFE6FF"):
    cx, cy, r = x + w / 2.0, y + h / 2.0, w / 2.0 - 3
    return [circle(cx, cy, r, fill=glass, stroke=frame, stroke_width=6),
            path("M %s %s V %s M %s %s H %s" % tuple(S.fmt(v) for v in (cx, cy - r, cy + r, cx - r, cy, cx + r)),
                 stroke=frame, stroke_width=4),
            ellipse(cx - r * 0.4, cy - r * 0.4, r * 0.25, r * 0.15, fill="#FFFFFF", opacity=0.8)]


def piece_shapes(svg, name, box, wall=WOOD, roof=WOOD, frame=WOOD_EDGE, painted=False):
    """One piece drawn in the house box; plain wood, or painted in a house colour."""
    x, y, w, h = box
    edge = P.darker(wall, 0.35) if painted else WOOD_EDGE
    redge = P.darker(roof, 0.3) if painted else WOOD_EDGE
    grain = [] if painted else None
    if name == "floor":
        out = [path(S.round_rect_d(x, y, w, h, 10), fill=P.darker(wall, 0.12) if painted else "#D9A96E",
                    stroke=edge, stroke_width=5)]
        out += grain if painted else _grain(x, y, w, h)
    elif name == "wall":
        out = [path(S.round_rect_d(x, y, w, h, 14), fill=svg.linear([(0, P.lighter(wall, 0.2)), (1, wall)]),
                    stroke=edge, stroke_width=5)]
        if not painted:
            out += _grain(x, y, w, h)
        else:
            out += [path("M %s %s H %s" % (x + 10, y + h - 24, x + w - 10), stroke="#FFFFFF", stroke_width=5,
                         opacity=0.5, stroke_linecap="round")]
    elif name == "door":
        d = "M %s %s V %s C %s %s, %s %s, %s %s V %s Z" % tuple(S.fmt(v) for v in (
            x, y + h, y + 28, x, y - 4, x + w, y - 4, x + w, y + 28, y + h))
        out = [path(d, fill=P.darker(roof, 0.05) if painted else "#C98E55", stroke=redge if painted else WOOD_EDGE,
                    stroke_width=5, stroke_linejoin="round"),
               circle(x + w - 14, y + h * 0.58, 5, fill="#FFE27A", stroke=WOOD_EDGE, stroke_width=2)]
        if not painted:
            out += _grain(x, y + 10, w, h - 10, horizontal=False)
    elif name in ("windowL", "windowR"):
        out = _window(svg, x, y, w, h, "#FFFFFF" if painted else WOOD_EDGE)
    elif name == "roof":
        out = [path(_roof_d(x, y, w, h), fill=S.soft_fill(svg, roof, 0.35, 0.1, cx=0.5, cy=0.2),
                    stroke=redge, stroke_width=5, stroke_linejoin="round")]
        if not painted:
            out += _grain(x + 40, y + 40, w - 80, h - 40)
        else:
            for i in range(3):
                yy = y + 50 + i * 24
                out.append(path("M %s %s H %s" % (x + 60 - i * 18, yy, x + w - 60 + i * 18), stroke=P.lighter(roof, 0.3),
                                stroke_width=4, stroke_linecap="round", opacity=0.7))
        out.append(path("M %s %s L %s %s" % (x + 40, y + h - 24, x + w / 2 - 10, y + 18), stroke="#FFFFFF",
                        stroke_width=6, stroke_linecap="round", opacity=0.35))
    elif name == "chimney":
        out = [path(S.round_rect_d(x, y, w, h, 6), fill=P.darker(wall, 0.05) if painted else "#D9A96E",
                    stroke=redge if painted else WOOD_EDGE, stroke_width=5),
               path(S.round_rect_d(x - 5, y, w + 10, 14, 5), fill=redge if painted else WOOD_GRAIN,
                    stroke=redge if painted else WOOD_EDGE, stroke_width=4)]
    else:
        raise KeyError(name)
    return out


def piece(name, box):
    x, y, w, h = box
    svg = Svg(w + 12, h + 12)
    svg.add(g(piece_shapes(svg, name, box), transform="translate(%s %s)" % (6 - x, 6 - y)))
    return svg


def ghost(name, box):
    """Where a piece goes: a white dashed outline with a light fill, shown while it is carried."""
    x, y, w, h = box
    svg = Svg(w + 12, h + 12)
    if name == "roof":
        d = _roof_d(x, y, w, h)
    elif name in ("windowL", "windowR"):
        d = S.ellipse_d(x + w / 2.0, y + h / 2.0, w / 2.0 - 3, h / 2.0 - 3)
    else:
        d = S.round_rect_d(x, y, w, h, 10)
    svg.add(g([path(d, fill="#FFFFFF", opacity=0.45),
               path(d, fill="none", stroke="#FFFFFF", stroke_width=5, stroke_dasharray="12 9",
                    stroke_linecap="round")], transform="translate(%s %s)" % (6 - x, 6 - y)))
    return svg


ORDER_DRAWN = ["chimney", "floor", "wall", "door", "windowL", "windowR", "roof"]


def painted_house(n):
    wall, roof = COLOURS[n - 1]
    svg = Svg(HOUSE_W, HOUSE_H)
    boxes = dict(PIECES)
    body = []
    for name in ORDER_DRAWN:
        body += piece_shapes(svg, name, boxes[name], wall, roof, painted=True)
    # flowers in boxes under the windows, a heart over the door: the painted house is a home
    for cx in (100, 240):
        body += [path(S.round_rect_d(cx - 30, 254, 60, 14, 6), fill=P.darker(roof, 0.1), stroke=P.darker(roof, 0.35),
                      stroke_width=3)]
        body += SC.flower(cx - 14, 250, C["flower_yellow"], 5)[1:] + SC.flower(cx + 14, 250, "#FFFFFF", 5)[1:]
    body.append(path(S.heart_path(170, 210, 14), fill="#FF6F91", stroke="#C2485A", stroke_width=3))
    svg.add(g(body))
    return svg


# ---- brushes -------------------------------------------------------------------------------

BRUSH_W, BRUSH_H = 84, 160


def brush(tip):
    svg = Svg(BRUSH_W, BRUSH_H)
    edge = P.darker(tip, 0.35) if tip != "#FFFFFF" else "#BFB5AA"
    handle = S.round_rect_d(32, 6, 20, 88, 10)
    svg.add([
        path(handle, fill=svg.linear([(0, "#F7A35C"), (1, "#D9773A")], x2=1, y2=0), stroke="#A8552A", stroke_width=4),
        path(S.round_rect_d(26, 88, 32, 24, 6), fill="#D6DCE2", stroke="#8D99A6", stroke_width=4),
        path("M 26 110 C 20 130, 28 150, 42 156 C 56 150, 64 130, 58 110 Z", fill=tip, stroke=edge,
             stroke_width=4, stroke_linejoin="round"),
        path("M 36 118 C 34 132, 38 142, 42 148", stroke="#FFFFFF", stroke_width=4, fill="none", opacity=0.55,
             stroke_linecap="round"),
        ellipse(38, 26, 4, 12, fill="#FFFFFF", opacity=0.45),
    ])
    return svg


def palette_cell(col):
    svg = Svg(80, 80)
    svg.add(S.disc_button(svg, 40, 40, 34, col))
    svg.add(path(S.blob_path(40, 42, 18, 14, 7, 0.18), fill=P.lighter(col, 0.35), opacity=0.9))
    return svg


def palette_board():
    svg = Svg(600, 130)
    svg.add(S.panel(svg, 8, 8, 584, 112, r=50))
    return svg


# ---- the hoof and its nails --------------------------------------------------------------------

HOOF_W, HOOF_H = 320, 184


def hoof_panel():
    """A close-up bubble of the fawn's front foot from the front: the spotted leg with its
    cream fringe, ending in the two glossy toes of a cloven hoof; three nails stick in them."""
    F = P.FAWN
    svg = Svg(HOOF_W, HOOF_H)
    svg.add(S.panel(svg, 4, 4, HOOF_W - 8, HOOF_H - 10, r=52, fill="#FFF6E6"))
    face = svg.clip(path(S.round_rect_d(16, 16, HOOF_W - 32, HOOF_H - 34, 40)))
    outline, dark = "#3A2418", F["hoof"]
    leg = "M 116 -10 C 116 30, 112 64, 108 96 L 212 96 C 208 64, 204 30, 204 -10 Z"
    # the cream fringe over the hoof: a row of soft tufts
    tufts = [(100 + 20 * i, 98 + (4 if i % 2 else 0)) for i in range(7)]
    fringe = "M 104 80 L 216 80 L 222 96 " + " ".join(
        "Q %d %d %d %d" % (x + 10, y + 10, x, y) for x, y in reversed(tufts)) + " Z"
    # two toes of a cloven hoof: wide where they meet the leg, round at the tips, a cleft between
    left = "M 158 96 C 118 90, 64 94, 48 118 C 34 140, 48 160, 88 160 C 122 160, 150 154, 157 138 Z"
    right = "M 162 96 C 202 90, 256 94, 272 118 C 286 140, 272 160, 232 160 C 198 160, 170 154, 163 138 Z"
    toe_fill = svg.linear([(0, P.lighter(dark, 0.25)), (0.6, dark), (1, P.darker(dark, 0.3))])
    svg.add(g([
        path(leg, fill=svg.linear([(0, F["fur_light"]), (0.5, F["fur"]), (1, F["fur_shade"])], x2=1, y2=0),
             stroke=F["outline"], stroke_width=6, stroke_linejoin="round"),
        ellipse(146, 40, 9, 6, fill=F["spot"], opacity=0.9), ellipse(176, 58, 7, 5, fill=F["spot"], opacity=0.9),
        path(left, fill=toe_fill, stroke=outline, stroke_width=6, stroke_linejoin="round"),
        path(right, fill=toe_fill, stroke=outline, stroke_width=6, stroke_linejoin="round"),
        path(fringe, fill=F["cream"], stroke=P.darker(F["cream"], 0.25), stroke_width=3, stroke_linejoin="round"),
        # the shine on each toe says "hard and glossy", not wood
        path("M 58 134 C 66 118, 86 112, 104 112", fill="none", stroke="#FFFFFF", stroke_width=6,
             stroke_linecap="round", opacity=0.4),
        path("M 216 112 C 234 112, 254 118, 262 134", fill="none", stroke="#FFFFFF", stroke_width=6,
             stroke_linecap="round", opacity=0.4),
    ], clip_path=face))
    # a drop of worry beside the leg
    svg.add(path("M 244 30 C 238 44, 244 52, 250 52 C 256 52, 262 44, 250 30 Z", fill="#9CD8FF", stroke="#5AA8D8",
                 stroke_width=3))
    return svg


def nail():
    svg = Svg(40, 96)
    svg.add([
        path("M 16 28 L 24 28 L 22 86 L 20 94 L 18 86 Z", fill=svg.linear([(0, "#E6ECF2"), (1, "#9AA6B2")], x2=1, y2=0),
             stroke="#6B7784", stroke_width=3, stroke_linejoin="round"),
        path("M 17 66 L 23 66 L 22 86 L 20 94 L 18 86 Z", fill="#3A2418", opacity=0.45),
        ellipse(20, 22, 16, 7, fill="#C9D2DA", stroke="#6B7784", stroke_width=3),
        ellipse(15, 20, 5, 2.4, fill="#FFFFFF", opacity=0.8),
    ])
    return svg


def nail_dish():
    svg = Svg(190, 80)
    svg.add([
        ellipse(95, 44, 88, 30, fill=svg.linear([(0, "#E3EAF0"), (1, "#AFBCC8")]), stroke="#7D8A97", stroke_width=5),
        ellipse(95, 38, 70, 18, fill="#C5D0DA", stroke="#95A2AE", stroke_width=3),
        ellipse(70, 32, 18, 5, fill="#FFFFFF", opacity=0.6),
    ])
    return svg


def slot_mark():
    svg = Svg(44, 44)
    svg.add(circle(22, 22, 18, fill="#FFFFFF", opacity=0.5, stroke="#FFFFFF", stroke_width=3,
                   stroke_dasharray="6 5"))
    return svg


# ---- the tools -----------------------------------------------------------------------------------

def tool_tray():
    svg = Svg(600, 104)
    svg.add(S.panel(svg, 6, 6, 588, 92, r=40, fill="#FFFFFF", edge="#9FD6F2", outline="#5AA8D8"))
    return svg


def tray_slot():
    svg = Svg(88, 88)
    svg.add(circle(44, 44, 40, fill=svg.radial([(0, "#FFF8C8", 0.95), (1, "#FFE27A", 0)])))
    return svg


def bandage():
    """A roll of soft pink bandage, its end hanging loose (190 shown in hand)."""
    svg = Svg(190, 190)
    col, edge = "#FFC2D4", "#D66F90"
    svg.add([
        path("M 120 130 C 150 150, 170 166, 176 182 L 150 186 C 140 170, 124 156, 100 142 Z", fill=col,
             stroke=edge, stroke_width=5, stroke_linejoin="round"),
        circle(88, 92, 72, fill=S.soft_fill(svg, col), stroke=edge, stroke_width=6),
        circle(88, 92, 52, fill="none", stroke=edge, stroke_width=3, opacity=0.5),
        circle(88, 92, 32, fill="none", stroke=edge, stroke_width=3, opacity=0.5),
        circle(88, 92, 16, fill="#FFFFFF", stroke=edge, stroke_width=4),
        path("M 60 60 C 70 50, 84 46, 98 48", stroke="#FFFFFF", stroke_width=7, fill="none", opacity=0.6,
             stroke_linecap="round"),
    ])
    return svg


def leg_bandage():
    svg = Svg(50, 46)
    col, edge = "#FFC2D4", "#D66F90"
    svg.add([path(S.round_rect_d(4, 6, 42, 34, 10), fill=S.soft_fill(svg, col), stroke=edge, stroke_width=4),
             path("M 6 18 H 44 M 6 28 H 44", stroke=edge, stroke_width=2.5, opacity=0.6),
             path("M 20 14 V 32 M 11 23 H 29", stroke="#FF6F91", stroke_width=5, stroke_linecap="round")])
    return svg


def bp_machine():
    """The blood-pressure machine: a round gauge, a tube and a squeeze bulb (tray button)."""
    svg = Svg(88, 88)
    svg.add(S.disc_button(svg, 44, 44, 38, U["blue"]))
    svg.add([circle(40, 40, 20, fill="#FFFFFF", stroke="#3F6F96", stroke_width=4),
             path("M 40 40 L 50 30", stroke="#FF5A5A", stroke_width=4, stroke_linecap="round"),
             circle(40, 40, 3.5, fill="#3F6F96"),
             path("M 58 52 C 66 60, 66 66, 62 70", stroke="#3F6F96", stroke_width=4, fill="none"),
             ellipse(60, 72, 9, 7, fill="#FF7A7A", stroke="#B84848", stroke_width=3)])
    return svg


def bp_cuff():
    svg = Svg(56, 40)
    svg.add([path(S.round_rect_d(4, 4, 48, 32, 8), fill=S.soft_fill(svg, "#7FB8F0"), stroke="#3F6F96", stroke_width=4),
             path("M 12 12 H 44 M 12 28 H 44", stroke="#FFFFFF", stroke_width=3, opacity=0.6)])
    return svg


def bp_gauge():
    svg = Svg(120, 120)
    svg.add(S.disc_button(svg, 60, 60, 52, U["blue"]))
    svg.add(circle(60, 60, 36, fill="#FFFFFF", stroke="#3F6F96", stroke_width=5))
    for i in range(9):
        a = -220 + i * 32.5
        svg.add(path("M 0 -30 V -24", stroke="#3F6F96", stroke_width=3, stroke_linecap="round",
                     transform="translate(60 60) rotate(%s)" % S.fmt(a + 90)))
    svg.add([path("M 42 76 A 26 26 0 0 1 78 76", stroke="#7BD65A", stroke_width=5, fill="none", opacity=0.6)])
    return svg


def bp_needle():
    svg = Svg(12, 60)
    svg.add([path("M 6 4 L 9 50 L 3 50 Z", fill="#FF5A5A", stroke="#B84848", stroke_width=1.5),
             circle(6, 50, 5.5, fill="#3F6F96")])
    return svg


def bp_bulb():
    svg = Svg(40, 56)
    svg.add([path("M 20 2 V 16", stroke="#3F6F96", stroke_width=5),
             ellipse(20, 34, 16, 19, fill=S.soft_fill(svg, "#FF7A7A"), stroke="#B84848", stroke_width=4)])
    return svg


def xray_camera():
    """The x-ray camera: a plate with a little bone on it (186 shown in hand)."""
    svg = Svg(190, 190)
    svg.add([
        path(S.round_rect_d(12, 30, 166, 130, 24), fill=S.soft_fill(svg, "#B7C4D4"), stroke="#5E6E80", stroke_width=6),
        path(S.round_rect_d(34, 50, 122, 90, 14), fill="#24406A", stroke="#17304F", stroke_width=4),
        path(_bone_d(95, 95, 80, 16), fill="#DDF3FF", stroke="#9CD8FF", stroke_width=3),
        circle(150, 42, 8, fill="#FF7A7A", stroke="#B84848", stroke_width=3),
        path(S.round_rect_d(70, 12, 50, 22, 8), fill="#8E9CAD", stroke="#5E6E80", stroke_width=4),
    ])
    return svg


def _bone_d(cx, cy, length, r):
    """A cartoon bone lying down, with round knobs at both ends."""
    h = length / 2.0
    return ("M %s %s L %s %s C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s L %s %s C %s %s, %s %s, %s %s "
            "C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
                cx - h + r, cy - r * 0.55, cx + h - r, cy - r * 0.55,
                cx + h - r * 0.2, cy - r * 2.2, cx + h + r * 2.0, cy - r * 0.6, cx + h + r * 0.2, cy,
                cx + h + r * 2.0, cy + r * 0.6, cx + h - r * 0.2, cy + r * 2.2, cx + h - r, cy + r * 0.55,
                cx - h + r, cy + r * 0.55,
                cx - h + r * 0.2, cy + r * 2.2, cx - h - r * 2.0, cy + r * 0.6, cx - h - r * 0.2, cy,
                cx - h - r * 2.0, cy - r * 0.6, cx - h + r * 0.2, cy - r * 2.2, cx - h + r, cy - r * 0.55)))


def _vbone(cx, cy, length, r):
    """The same bone standing up: the horizontal outline turned by 90 degrees."""
    d = _bone_d(cx, cy, length, r)
    toks = d.split()
    out, i, xs = [], 0, True
    nums = []
    for t in toks:
        if t.isalpha():
            out.append(t)
            continue
        nums.append(float(t.rstrip(",")))
        if len(nums) == 2:
            x, y = nums
            out.append("%s %s" % (S.fmt(cx - (y - cy)), S.fmt(cy + (x - cx))))
            nums = []
    return " ".join(out)


def syringe():
    """The injection: a friendly syringe with blue medicine (175 shown in hand)."""
    svg = Svg(180, 180)
    svg.add(g([
        path(S.round_rect_d(40, 70, 96, 40, 10), fill="#FFFFFF", stroke="#7D8A97", stroke_width=5),
        path(S.round_rect_d(70, 76, 62, 28, 6), fill="#7FC8F8", opacity=0.85),
        path("M 52 76 V 104 M 64 76 V 104", stroke="#7D8A97", stroke_width=2.5),
        path(S.round_rect_d(10, 80, 34, 20, 6), fill="#FFB04A", stroke="#C07A24", stroke_width=4),
        path(S.round_rect_d(4, 70, 12, 40, 5), fill="#FFB04A", stroke="#C07A24", stroke_width=4),
        path("M 136 84 L 150 86 L 150 94 L 136 96 Z", fill="#D6DCE2", stroke="#7D8A97", stroke_width=3),
        path("M 150 90 L 176 90", stroke="#9AA6B2", stroke_width=4, stroke_linecap="round"),
        ellipse(90, 80, 22, 3, fill="#FFFFFF", opacity=0.7),
    ], transform="rotate(-30 90 90)"))
    return svg


def plaster():
    svg = Svg(44, 30)
    svg.add([path(S.round_rect_d(3, 5, 38, 20, 10), fill="#FFD9B0", stroke="#C99A62", stroke_width=3),
             path(S.round_rect_d(15, 8, 14, 14, 3), fill="#FFF1DC"),
             circle(9, 15, 1.5, fill="#C99A62"), circle(35, 15, 1.5, fill="#C99A62")])
    return svg


def syrup():
    """A bottle of pink syrup with a spoon (130 shown in hand)."""
    svg = Svg(130, 130)
    svg.add([
        path("M 44 36 H 78 V 50 C 96 58, 100 70, 100 84 V 112 C 100 120, 94 124, 86 124 H 36 "
             "C 28 124, 22 120, 22 112 V 84 C 22 70, 26 58, 44 50 Z", fill=svg.linear([(0, "#FFC2D4"), (1, "#FF8FB4")]),
             stroke="#C24F78", stroke_width=5, stroke_linejoin="round"),
        path(S.round_rect_d(40, 14, 42, 24, 6), fill="#FFFFFF", stroke="#C24F78", stroke_width=4),
        path(S.round_rect_d(34, 78, 54, 32, 8), fill="#FFFFFF", opacity=0.9),
        path(S.heart_path(61, 94, 9), fill="#FF6F91"),
        ellipse(40, 70, 5, 10, fill="#FFFFFF", opacity=0.55),
        path("M 96 30 L 122 4", stroke="#9AA6B2", stroke_width=6, stroke_linecap="round"),
        ellipse(92, 36, 12, 8, fill="#D6DCE2", stroke="#7D8A97", stroke_width=3, transform="rotate(-45 92 36)"),
    ])
    return svg


def grid_remover():
    """Ends the tools: a green round button with a white paintbrush (painting comes next).
    Green and a single white brush, so it never looks like the gold four-tile more-games
    button beside the tray."""
    svg = Svg(88, 88)
    color = U["green"]
    edge = P.darker(color, 0.32)
    svg.add(S.disc_button(svg, 44, 44, 38, color))
    handle = [path("M 58 22 L 66 30 L 46 52 L 38 44 Z"),
              path(S.round_rect_d(-7, -5, 14, 10, 3), transform="translate(40 49) rotate(45)")]  # ferrule
    tip = ("M 33 50 C 27 51, 23 56, 22 62 C 21 66, 19 68, 16 70 C 24 71, 32 69, 36 64 "
           "C 39 60, 40 57, 39 55 Z")   # the bristles, dipped in paint
    svg.add(g([g(handle + [path(tip)], fill="none", stroke=edge, stroke_width=8, stroke_linejoin="round"),
               g(handle, fill="#FFFFFF"), path(tip, fill=U["pink"]),
               path("M 57 27 L 61 31 L 48 45", fill="none", stroke=P.lighter(color, 0.6), stroke_width=2.5,
                    stroke_linecap="round", opacity=0.8)], transform="translate(4 -3)"))
    return svg


def flash():
    svg = Svg(64, 64)
    svg.add(rect(0, 0, 64, 64, 0, fill="#FFFFFF"))
    return svg


def puff():
    svg = Svg(90, 70)
    svg.add(S.cloud(svg, 45, 38, 80, 50, fill="#FFFFFF", outline="#DCEFF9"))
    return svg


# ---- the x-ray board -------------------------------------------------------------------------------

BOARD_W, BOARD_H = 520, 300


def xray_board(gaps):
    """A glowing x-ray of two of the fawn's legs; `gaps` (board-local centre, length) are left
    empty where the broken bones go."""
    svg = Svg(BOARD_W + 20, BOARD_H + 20)
    svg.add(path(S.round_rect_d(6, 6, BOARD_W + 8, BOARD_H + 8, 30), fill="#8E9CAD", stroke="#5E6E80", stroke_width=6))
    svg.add(path(S.round_rect_d(22, 22, BOARD_W - 24, BOARD_H - 24, 18), fill=svg.radial(
        [(0, "#2F5A8C"), (1, "#16304F")], cx=0.5, cy=0.45, r=0.7)))
    glow = svg.blur(6)
    for x in (190, 350):
        # the outline of a leg, softly glowing
        svg.add(path(S.round_rect_d(x - 52, 30, 104, 270, 50), fill="#9CD8FF", opacity=0.12, filter=glow))
        svg.add(circle(x, 160, 24, fill="#DDF3FF", stroke="#9CD8FF", stroke_width=3))  # the knee
        svg.add(path("M %s 266 C %s 290, %s 290, %s 266 Z" % (x - 30, x - 30, x + 30, x + 30), fill="#DDF3FF",
                     stroke="#9CD8FF", stroke_width=3))  # the hoof
    for (cx, cy), length in gaps:  # a soft glow where a bone is missing
        svg.add(path(_vbone(cx, cy, length, 18), fill="#FFE27A", opacity=0.18, filter=glow))
    return svg


def bone_piece(length):
    svg = Svg(56, length + 56)
    cx, cy = 28, (length + 56) / 2.0
    svg.add(path(_vbone(cx, cy, length, 14), fill=svg.linear([(0, "#FFFFFF"), (1, "#D2EEFF")], x2=1, y2=0),
                 stroke="#7FC3EC", stroke_width=4, stroke_linejoin="round"))
    svg.add(path("M %s %s V %s" % (cx - 3, cy - length / 2.0 + 10, cy + length / 2.0 - 10), stroke="#FFFFFF",
                 stroke_width=3, opacity=0.8, stroke_linecap="round"))
    # the crack
    svg.add(path("M %s %s L %s %s L %s %s L %s %s" % (cx - 8, cy - 4, cx - 1, cy + 2, cx + 2, cy - 5, cx + 8, cy + 1),
                 stroke="#5AA8D8", stroke_width=2.5, fill="none", stroke_linecap="round"))
    return svg


def bone_gap(length):
    svg = Svg(56, length + 56)
    svg.add(path(_vbone(28, (length + 56) / 2.0, length, 14), fill="#FFF3B8", fill_opacity=0.22, stroke="#FFE27A",
                 stroke_width=4, stroke_dasharray="8 6"))
    return svg


def bone_tray(w):
    svg = Svg(w, 150)
    svg.add(path(S.round_rect_d(6, 6, w - 12, 138, 30), fill=svg.linear([(0, "#F4F8FB"), (1, "#C8D6E2")]),
                 stroke="#7D8A97", stroke_width=5))
    svg.add(path(S.round_rect_d(22, 20, w - 44, 110, 20), fill="#DCE6EE", stroke="#A9B7C4", stroke_width=3))
    return svg


def dim():
    svg = Svg(32, 32)
    svg.add(rect(0, 0, 32, 32, 0, fill="#10203A"))
    return svg


def nurse_cap():
    svg = Svg(84, 50)
    svg.add([path("M 6 40 C 10 14, 30 6, 42 6 C 54 6, 74 14, 78 40 C 60 34, 24 34, 6 40 Z", fill="#FFFFFF",
                  stroke="#C9C0C8", stroke_width=4, stroke_linejoin="round"),
             path("M 42 14 V 32 M 33 23 H 51", stroke="#FF5A6E", stroke_width=7, stroke_linecap="round")])
    return svg
