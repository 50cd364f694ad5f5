"""The wake-up tools (toothbrush, toothpaste, glass, cotton bud, face sponge, soap, shower
head, towel, three pencils), the easel with the pencil board, the basket and its four
items, and the task bar icons (small copies of the tools).

Each drawing is a function of an Svg returning shapes in its own box (TOOL_SIZES), so the
same drawing bakes at full size for the tool and shrunk into a task bar icon.
"""

import bake
import foods
import palette as P
import style as S
from style import Svg, circle, ellipse, g, path, rect

UI = P.UI


def _e(c, t=0.32):
    return P.darker(c, t)


def brush(svg):
    handle = UI["blue"]
    return [
        path("M 48 34 C 48 26, 56 24, 64 25 L 160 28 C 172 28, 176 34, 176 38 C 176 44, 170 48, 160 47 L 64 45 "
             "C 56 45, 48 42, 48 34 Z", fill=S.soft_fill(svg, handle, 0.4, 0.1, cx=0.5, cy=0.2), stroke=_e(handle),
             stroke_width=4.5, stroke_linejoin="round"),
        path(S.round_rect_d(96, 31, 56, 9, 4.5), fill="#FFFFFF", opacity=0.75),
        path(S.star_path(164, 37, 6, 2.8), fill="#FFFFFF"),
        path(S.round_rect_d(6, 32, 58, 16, 8), fill=P.lighter(handle, 0.35), stroke=_e(handle), stroke_width=4),
        g([rect(10 + i * 10, 14, 8, 20, 3, fill="#FFFFFF" if i % 2 else "#CFEAFF", stroke="#8FB7D8", stroke_width=2)
           for i in range(5)]),
    ]


def paste_blob(svg):
    return [path("M 4 14 C 8 4, 16 4, 20 10 C 24 2, 34 2, 38 10 C 42 2, 52 4, 56 12 C 58 18, 50 20, 44 18 "
                 "C 36 22, 26 22, 18 20 C 10 22, 2 20, 4 14 Z", fill="#FFFFFF", stroke="#9ED6E6", stroke_width=3,
                 stroke_linejoin="round"),
            path("M 10 13 C 20 9, 34 9, 50 13", fill="none", stroke="#7FD8C8", stroke_width=4, stroke_linecap="round")]


def paste_tube(svg):
    cap = UI["blue"]
    body = ("M 30 18 C 40 10, 120 8, 136 10 L 152 8 L 152 56 L 136 54 C 120 56, 40 54, 30 46 Z")
    return [
        path(S.round_rect_d(4, 22, 20, 20, 5), fill=S.soft_fill(svg, cap), stroke=_e(cap), stroke_width=4),
        path("M 22 24 L 32 18 L 32 46 L 22 40 Z", fill="#E6F4FF", stroke="#8FB7D8", stroke_width=3.5,
             stroke_linejoin="round"),
        path(body, fill=svg.linear([(0, "#FFFFFF"), (1, "#E6F1FA")]), stroke="#8FB7D8", stroke_width=4,
             stroke_linejoin="round"),
        path("M 44 22 C 80 20, 110 20, 132 22 L 132 42 C 110 44, 80 44, 44 42 Z", fill="#7FD8C8", opacity=0.85),
        path("M 138 12 V 52 M 144 10 V 54", stroke="#8FB7D8", stroke_width=3),
        # a smiling tooth on the label
        path("M 76 24 C 70 24, 68 30, 70 35 C 72 41, 74 44, 77 44 C 79 44, 80 39, 82 39 C 84 39, 85 44, 87 44 "
             "C 90 44, 92 41, 94 35 C 96 30, 94 24, 88 24 C 86 24, 84 26, 82 26 C 80 26, 78 24, 76 24 Z",
             fill="#FFFFFF", stroke="#5FB3A6", stroke_width=2.5),
        path("M 78 32 Q 82 36 86 32", fill="none", stroke="#5FB3A6", stroke_width=2, stroke_linecap="round"),
        ellipse(90, 14, 38, 3, fill="#FFFFFF", opacity=0.8),
    ]


def glass(svg):
    rim = "#9FD6F2"
    cup = "M 8 8 L 56 8 L 50 80 C 50 84, 46 86, 42 86 L 22 86 C 18 86, 14 84, 14 80 Z"
    water = "M 11 32 C 22 36, 42 28, 53 32 L 50 80 C 50 84, 46 86, 42 86 L 22 86 C 18 86, 14 84, 14 80 Z"
    return [
        path(cup, fill="#EAF7FF", opacity=0.75),
        path(water, fill=svg.linear([(0, "#9EDCFA"), (1, "#5FB8EC")]), opacity=0.9),
        path("M 11 32 C 22 36, 42 28, 53 32", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round"),
        path(cup, fill="none", stroke=rim, stroke_width=4.5, stroke_linejoin="round"),
        ellipse(32, 8, 24, 4, fill="#FFFFFF", stroke=rim, stroke_width=3),
        path("M 18 16 L 22 74", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.8),
        circle(36, 56, 3, fill="#FFFFFF", opacity=0.7), circle(42, 46, 2, fill="#FFFFFF", opacity=0.7),
    ]


def cotton_bud(svg):
    stick = "#7FB8F0"
    return [
        path("M 26 22 L 124 22", stroke=_e(stick), stroke_width=13, stroke_linecap="round"),
        path("M 26 22 L 124 22", stroke=P.lighter(stick, 0.45), stroke_width=7, stroke_linecap="round"),
        path("M 40 19 L 110 19", stroke="#FFFFFF", stroke_width=2.5, stroke_linecap="round", opacity=0.8),
        path(S.blob_path(16, 22, 15, 12, 5, 0.08), fill="#FFFFFF", stroke="#A9C4E4", stroke_width=3.5),
        path(S.blob_path(134, 22, 15, 12, 5, 0.08, 0.4), fill="#FFFFFF", stroke="#A9C4E4", stroke_width=3.5),
        ellipse(131, 16, 6, 3.5, fill="#FFFFFF"),
        ellipse(13, 16, 6, 3.5, fill="#FFFFFF"),
    ]


def face_sponge(svg):
    c = "#FFB3CC"
    return [
        path("M 34 16 C 30 4, 44 2, 44 12 C 44 2, 58 4, 54 16", fill="none", stroke="#C24F78", stroke_width=5,
             stroke_linecap="round"),
        path(S.blob_path(44, 44, 38, 28, 9, 0.06), fill=S.soft_fill(svg, c, 0.45, 0.1), stroke=_e(c), stroke_width=4.5),
        circle(30, 40, 3.5, fill=_e(c, 0.15), opacity=0.6), circle(52, 34, 3, fill=_e(c, 0.15), opacity=0.6),
        circle(60, 50, 3.5, fill=_e(c, 0.15), opacity=0.6), circle(40, 56, 2.5, fill=_e(c, 0.15), opacity=0.6),
        path(S.heart_path(44, 44, 7), fill="#FFFFFF", opacity=0.8),
        ellipse(30, 28, 10, 5, fill="#FFFFFF", opacity=0.5),
    ]


def soap_bar(svg):
    c = "#FF9EC2"
    return [
        path(S.round_rect_d(8, 18, 84, 46, 18), fill=P.darker(c, 0.12), stroke=_e(c), stroke_width=4.5),
        path(S.round_rect_d(8, 12, 84, 42, 18), fill=S.soft_fill(svg, c, 0.45, 0.08), stroke=_e(c), stroke_width=4.5),
        path(S.heart_path(50, 33, 11), fill=P.lighter(c, 0.35), stroke=_e(c, 0.18), stroke_width=2.5),
        ellipse(28, 22, 12, 4, fill="#FFFFFF", opacity=0.6),
        circle(84, 12, 8, fill="#FFFFFF", opacity=0.55, stroke="#D6ECFF", stroke_width=2),
        circle(94, 24, 5, fill="#FFFFFF", opacity=0.55, stroke="#D6ECFF", stroke_width=2),
    ]


def shower_head(svg):
    c = "#CFE6F5"
    holes = [circle(34 + dx, 35 + dy, 2.6, fill="#6FA8CC") for dx, dy in
             ((0, 0), (-10, 0), (10, 0), (0, -10), (0, 10), (-7, -7), (7, -7), (-7, 7), (7, 7), (-15, -5), (15, 5))]
    return [
        path("M 56 32 L 150 26 C 158 26, 160 32, 160 35 C 160 38, 158 44, 150 44 L 56 40 Z",
             fill=svg.linear([(0, "#FFFFFF"), (1, c)]), stroke="#7FA9C6", stroke_width=4, stroke_linejoin="round"),
        path(S.round_rect_d(112, 29, 34, 12, 6), fill=UI["blue"], opacity=0.8),
        circle(34, 35, 30, fill=S.soft_fill(svg, c, 0.5, 0.12), stroke="#7FA9C6", stroke_width=4.5),
        circle(34, 35, 21, fill="#F4FAFF", stroke="#A9C9E0", stroke_width=2.5),
        g(holes),
        ellipse(24, 16, 10, 4, fill="#FFFFFF", opacity=0.8),
    ]


def towel(svg):
    c = "#FFD98A"
    e = _e(c)
    return [
        path(S.round_rect_d(6, 26, 106, 44, 14), fill=P.darker(c, 0.1), stroke=e, stroke_width=4.5),
        path(S.round_rect_d(6, 8, 106, 44, 14), fill=S.soft_fill(svg, c, 0.4, 0.08), stroke=e, stroke_width=4.5),
        path("M 6 36 C 40 40, 80 40, 112 36", fill="none", stroke=e, stroke_width=3.5, opacity=0.7),
        path("M 30 10 V 50 M 38 10 V 50", stroke="#FFFFFF", stroke_width=4, opacity=0.85),
        path("M 80 10 V 50 M 88 10 V 50", stroke="#FF9EB0", stroke_width=4, opacity=0.8),
        path("M 12 62 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 q 4 6 8 0 "
             "q 4 6 8 0 q 4 6 8 0 q 4 6 8 0", fill="none", stroke=e, stroke_width=2.5, opacity=0.6),
        ellipse(40, 16, 20, 4, fill="#FFFFFF", opacity=0.55),
    ]


PENCIL_COLORS = ["#6CC94A", "#FF6F6F", "#5BB4F0"]


def pencil(color):
    def draw(svg):
        e = _e(color)
        return [
            path("M 4 17 L 34 4 L 34 30 Z", fill="#F6D7A8", stroke="#B9804A", stroke_width=3.5, stroke_linejoin="round"),
            path("M 4 17 L 15 12.3 L 15 21.7 Z", fill=color, stroke=e, stroke_width=2.5, stroke_linejoin="round"),
            path(S.round_rect_d(32, 4, 118, 26, 6), fill=S.soft_fill(svg, color, 0.35, 0.1, cx=0.5, cy=0.2), stroke=e,
                 stroke_width=4),
            path("M 36 12 H 146", stroke="#FFFFFF", stroke_width=3.5, opacity=0.55, stroke_linecap="round"),
            path("M 36 22 H 146", stroke=e, stroke_width=2, opacity=0.35),
            path(S.round_rect_d(140, 4, 14, 26, 5), fill="#FFE27A", stroke="#C7962A", stroke_width=3.5),
        ]
    return draw


TOOL_SIZES = {
    "brush": (180, 56), "pasteBlob": (60, 24), "paste": (158, 64), "glass": (64, 92), "eRemover": (152, 44),
    "cRemover": (88, 76), "soap": (102, 70), "shower": (164, 70), "towel": (118, 76),
    "pencil1": (158, 34), "pencil2": (158, 34), "pencil3": (158, 34),
}
TOOL_DRAW = {
    "brush": brush, "pasteBlob": paste_blob, "paste": paste_tube, "glass": glass, "eRemover": cotton_bud,
    "cRemover": face_sponge, "soap": soap_bar, "shower": shower_head, "towel": towel,
    "pencil1": pencil(PENCIL_COLORS[0]), "pencil2": pencil(PENCIL_COLORS[1]), "pencil3": pencil(PENCIL_COLORS[2]),
}
# where the finger holds each tool (anchor, y up from the bottom-left); others: the centre
TOOL_ANCHORS = {"brush": (0.19, 0.43), "eRemover": (0.88, 0.5), "shower": (0.207, 0.5),
                "pencil1": (0.03, 0.5), "pencil2": (0.03, 0.5), "pencil3": (0.03, 0.5)}


def tool_svg(name):
    w, h = TOOL_SIZES[name]
    svg = Svg(w, h)
    svg.add(TOOL_DRAW[name](svg))
    return svg


# ---- task bar icons: tools shrunk into a 48 box ---------------------------------------------

def tooth(svg):
    d = ("M 30 8 C 16 8, 10 20, 14 34 C 18 48, 20 58, 27 58 C 32 58, 33 46, 38 46 C 43 46, 44 58, 49 58 "
         "C 56 58, 58 48, 62 34 C 66 20, 60 8, 46 8 C 42 8, 40 12, 38 12 C 36 12, 34 8, 30 8 Z")
    return [path(d, fill=S.soft_fill(svg, "#FFFFFF", 0, 0.06), stroke="#7FA9C6", stroke_width=4),
            ellipse(28, 20, 6, 4, fill="#FFFFFF"), circle(30, 30, 3, fill="#4B2E3A"), circle(46, 30, 3, fill="#4B2E3A"),
            path("M 32 37 Q 38 42 44 37", fill="none", stroke="#4B2E3A", stroke_width=2.5, stroke_linecap="round"),
            circle(24, 38, 3.5, fill="#FF9EB0", opacity=0.7), circle(52, 38, 3.5, fill="#FF9EB0", opacity=0.7)]


def bath_icon(svg):
    return soap_bar(svg) + [circle(20, 8, 7, fill="#FFFFFF", opacity=0.7, stroke="#D6ECFF", stroke_width=2)]


def paint_icon(svg):
    return [g(pencil(PENCIL_COLORS[1])(svg), transform="translate(6 62) rotate(-45) scale(0.62)")]


ICONS = {  # button -> (draw, box w, box h)
    1: (tooth, 76, 66), 2: (cotton_bud, 152, 44), 3: (face_sponge, 88, 76), 4: (bath_icon, 102, 70),
    5: (paint_icon, 76, 76),
}
ICON_SIZE = 50


def icon_svg(n):
    draw, w, h = ICONS[n]
    svg = Svg(ICON_SIZE, ICON_SIZE)
    k = (ICON_SIZE - 4) / float(max(w, h))
    if n == 2:   # the cotton bud, on a slant so it fills the round button
        inner = g(draw(svg), transform="translate(25 25) rotate(-40) scale(0.33) translate(-76 -22)")
    else:
        inner = g(draw(svg), transform="translate(%s %s) scale(%s)" % (
            S.fmt((ICON_SIZE - w * k) / 2.0), S.fmt((ICON_SIZE - h * k) / 2.0), S.fmt(k)))
    svg.add(inner)
    return svg


# ---- easel and pencil board ---------------------------------------------------------------

EASEL_SIZE = (330, 300)
WOOD = "#E2A96E"


def easel():
    svg = Svg(*EASEL_SIZE)
    e = P.darker(WOOD, 0.38)
    legs = [("M 112 14 L 34 296", 16), ("M 218 14 L 296 296", 16)]
    out = [path("M 165 8 L 165 292", stroke=P.darker(WOOD, 0.5), stroke_width=12, stroke_linecap="round"),
           path("M 165 8 L 165 292", stroke=P.darker(WOOD, 0.2), stroke_width=6, stroke_linecap="round")]
    for d, w in legs:
        out += [path(d, stroke=e, stroke_width=w + 6, stroke_linecap="round"),
                path(d, stroke=WOOD, stroke_width=w, stroke_linecap="round")]
    out += [path(S.round_rect_d(20, 248, 290, 18, 8), fill=svg.linear([(0, P.lighter(WOOD, 0.3)), (1, WOOD)]),
                 stroke=e, stroke_width=4.5),
            path(S.round_rect_d(138, 20, 54, 22, 8), fill=WOOD, stroke=e, stroke_width=4.5)]
    svg.add(out)
    return svg


BOARD_SIZE = (176, 250)


def pencil_board():
    svg = Svg(*BOARD_SIZE)
    svg.add(S.panel(svg, 6, 6, 164, 236, r=30, fill="#FFF6E6", edge="#F2C48D", outline="#B9804A", rim=10))
    for y in (44, 124, 204):
        svg.add(path("M 22 %d H 154" % (y + 22), stroke="#E3C39E", stroke_width=4, stroke_linecap="round"))
    return svg


# ---- basket and items ----------------------------------------------------------------------

BASKET_SIZE = (196, 176)
WICKER = "#E0A968"


def basket_back():
    svg = Svg(*BASKET_SIZE)
    e = P.darker(WICKER, 0.4)
    svg.add(
        path("M 36 92 C 36 10, 160 10, 160 92", fill="none", stroke=e, stroke_width=16, stroke_linecap="round"),
        path("M 36 92 C 36 10, 160 10, 160 92", fill="none", stroke=P.lighter(WICKER, 0.2), stroke_width=9,
             stroke_linecap="round"),
        path("M 60 40 C 80 24, 116 24, 136 40", fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.5,
             stroke_linecap="round"),
        ellipse(98, 94, 88, 22, fill=P.darker(WICKER, 0.45), stroke=e, stroke_width=5),
        ellipse(98, 98, 76, 14, fill=P.darker(WICKER, 0.6)),
    )
    return svg


def basket_front():
    svg = Svg(196, 92)
    e = P.darker(WICKER, 0.4)
    body = "M 8 10 C 40 26, 156 26, 188 10 L 172 76 C 168 86, 160 90, 150 90 L 46 90 C 36 90, 28 86, 24 76 Z"
    clip = svg.clip(path(body))
    weave = []
    for row, y in enumerate(range(18, 96, 14)):
        for i, x in enumerate(range(-10, 206, 26)):
            xx = x + (13 if row % 2 else 0)
            weave.append(ellipse(xx, y, 12, 6, fill=P.lighter(WICKER, 0.15), stroke=P.darker(WICKER, 0.18),
                                 stroke_width=2))
    svg.add(
        path(body, fill=WICKER, stroke=e, stroke_width=5, stroke_linejoin="round"),
        g(weave, clip_path=clip),
        path(body, fill="none", stroke=e, stroke_width=5, stroke_linejoin="round"),
        path("M 6 10 C 40 30, 156 30, 190 10", fill="none", stroke=e, stroke_width=13, stroke_linecap="round"),
        path("M 6 10 C 40 30, 156 30, 190 10", fill="none", stroke="#F5C98E", stroke_width=7, stroke_linecap="round"),
        # a gingham bow on the front
        path("M 98 44 C 82 30, 70 36, 74 46 C 70 58, 82 60, 98 44 Z", fill="#FF8FB4", stroke="#C24F78", stroke_width=3),
        path("M 98 44 C 114 30, 126 36, 122 46 C 126 58, 114 60, 98 44 Z", fill="#FF8FB4", stroke="#C24F78", stroke_width=3),
        circle(98, 44, 6, fill="#FF8FB4", stroke="#C24F78", stroke_width=3),
    )
    return svg


def basket_glow():
    svg = Svg(260, 240)
    svg.add(ellipse(130, 130, 118, 100, fill=svg.radial([(0, "#FFF6B0", 0), (0.65, "#FFF6B0", 0.0),
                                                         (0.8, "#FFE066", 0.75), (1, "#FFE066", 0)])))
    return svg


def apple(svg):
    return [g(foods.apple(svg), transform="translate(-4.7 -2.9) scale(0.89)")]


def carrot(svg):
    return [g(foods.carrot(svg), transform="translate(-7 1) scale(0.96)")]


def sandwich(svg):
    return [path("M 8 62 L 44 8 L 80 62 Z", fill="#F2C48D", stroke="#B9804A", stroke_width=4.5, stroke_linejoin="round"),
            path("M 12 58 C 24 52, 32 62, 44 54 C 56 62, 64 52, 76 58", fill="none", stroke="#7BD65A", stroke_width=7,
                 stroke_linecap="round"),
            path("M 16 54 L 44 14 L 72 54 Z", fill="#FFF1DC", stroke="#E8C89A", stroke_width=2.5, stroke_linejoin="round"),
            circle(38, 40, 5, fill="#FF7A7A", opacity=0.85), circle(52, 46, 4, fill="#FFD34D", opacity=0.9),
            path("M 8 62 L 80 62 L 78 70 L 10 70 Z", fill="#E0A968", stroke="#B9804A", stroke_width=4,
                 stroke_linejoin="round")]


def juice(svg):
    c = "#FFB04A"
    return [path(S.round_rect_d(8, 22, 44, 70, 10), fill=S.soft_fill(svg, "#FFFFFF", 0, 0.08), stroke="#C9A27A",
                 stroke_width=4.5),
            path("M 8 22 L 18 8 L 42 8 L 52 22 Z", fill="#FFFFFF", stroke="#C9A27A", stroke_width=4, stroke_linejoin="round"),
            path("M 36 8 L 40 -2 L 50 -6", fill="none", stroke=UI["pink"], stroke_width=4, stroke_linecap="round"),
            path(S.round_rect_d(12, 40, 36, 34, 8), fill=c, stroke=_e(c), stroke_width=3),
            circle(30, 56, 9, fill="#FFD34D", stroke=_e("#FFD34D"), stroke_width=2.5),
            path("M 26 54 l 4 4 l 5 -6", fill="none", stroke="#FFFFFF", stroke_width=2.5, stroke_linecap="round"),
            rect(14, 28, 6, 58, 3, fill="#FFFFFF", opacity=0.6)]


ITEMS = {1: (apple, 76, 82), 2: (carrot, 82, 94), 3: (sandwich, 88, 74), 4: (juice, 60, 96)}


def item_svg(n):
    draw, w, h = ITEMS[n]
    svg = Svg(w, h)
    # the juice straw pokes above its box: draw with a margin on top
    body = draw(svg)
    if n == 4:
        svg.height = h + 8
        svg.add(g(body, transform="translate(0 8)"))
    else:
        svg.add(body)
    return svg


def build(pool):
    for name in TOOL_SIZES:
        pool.submit(bake.picture, "wakeUp/%s.png" % name, tool_svg(name))
    for n in ICONS:
        pool.submit(bake.picture, "wakeUp/icon%d.png" % n, icon_svg(n))
    for n in ITEMS:
        pool.submit(bake.picture, "wakeUp/item%d.png" % n, item_svg(n))
    pool.submit(bake.picture, "wakeUp/easel.png", easel())
    pool.submit(bake.picture, "wakeUp/pencilBoard.png", pencil_board())
    pool.submit(bake.picture, "wakeUp/basket.png", basket_back())
    pool.submit(bake.picture, "wakeUp/basketFront.png", basket_front())
    pool.submit(bake.picture, "wakeUp/basketGlow.png", basket_glow())
    pool.wait()
