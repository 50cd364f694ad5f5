"""The colouring picture of the wake-up room: a framed line drawing of a little house in a
meadow, four colour layers the pencils fade in ("color1" green: hills, meadow and tree;
"color2" red: roof, door and flowers; "color3" blue: the sky; "color4" blue: the pond), a
finishing layer shown when the picture is done (sun, trunk, walls, path) and three soft
guides that light up the region a held pencil colours.

All layers share one canvas (PIC_SIZE), centred on the "scenery" node.
"""

import bake
import palette as P
import style as S
from style import Svg, circle, ellipse, g, path, rect

PIC_SIZE = (264, 214)
INK = "#6B5A50"
X0, Y0, X1, Y1 = 14, 14, 250, 200          # the paper inside the frame

HILLS = "C 50 92, 110 90, 150 112 C 180 100, 220 92, 250 104"
GROUND = "M 14 118 %s L 250 200 L 14 200 Z" % HILLS
SKY = "M 14 14 H 250 V 104 C 220 92, 180 100, 150 112 C 110 90, 50 92, 14 118 Z"
SUN = (52, 46, 18)
CLOUDS = [(122, 44, 50, 22), (206, 60, 40, 18)]
WALLS = S.round_rect_d(150, 108, 54, 40, 3)
ROOF = "M 140 112 L 177 76 L 214 112 Z"
DOOR = "M 170 148 V 130 C 170 122, 184 122, 184 130 V 148 Z"
WINDOW = (194, 122, 6)
TRUNK = S.round_rect_d(57, 100, 10, 44, 3)
CROWN = S.blob_path(62, 86, 25, 22, 5, 0.1, 0.3)
POND = (78, 172, 38, 12)
PATH = "M 170 148 C 166 166, 146 180, 140 200 L 168 200 C 172 182, 186 168, 184 148 Z"
FLOWERS = [(128, 158), (220, 166), (236, 186), (120, 190)]


def _circle_d(cx, cy, r):
    return S.ellipse_d(cx, cy, r, r)


def _cloud_d(cx, cy, w, h):
    return " ".join(_circle_d(x, y, r) for x, y, r in S.cloud_circles(cx, cy, w, h)) + \
        " " + S.round_rect_d(cx - w * 0.42, cy + h * 0.05, w * 0.84, h * 0.4, h * 0.2)


def _crown_d():
    return CROWN


def _flower_d(x, y, k=1.0):
    return " ".join(_circle_d(x + dx * k, y + dy * k, 4.2 * k) for dx, dy in ((0, -5), (5, -1.5), (3, 4.5), (-3, 4.5), (-5, -1.5)))


def _crayon(svg, region, color, holes=()):
    """A region filled the way a child colours: a fairly even fill with pencil strokes.
    holes are shapes left uncoloured (cut out with a mask, so they may stick out)."""
    mid = svg.uid("mk")
    svg.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s%s</mask>' % (
        mid, PIC_SIZE[0], PIC_SIZE[1], path(region, fill="#FFFFFF"), "".join(path(h, fill="#000000") for h in holes)))
    strokes = []
    for i in range(-30, 60):
        x = i * 6
        strokes.append(path("M %d -20 L %d 240" % (x, x + 150), stroke=P.darker(color, 0.2), stroke_width=2.2,
                            opacity=0.28))
    return g([rect(0, 0, PIC_SIZE[0], PIC_SIZE[1], fill=color, opacity=0.92), g(strokes)], mask="url(#%s)" % mid)


def _layer(draw):
    svg = Svg(*PIC_SIZE)
    svg.add(draw(svg))
    return svg


def color1(svg):
    holes = [TRUNK, S.ellipse_d(*POND), PATH, WALLS] + [_flower_d(x, y) for x, y in FLOWERS]
    return [_crayon(svg, GROUND, "#8ED26A", holes), _crayon(svg, _crown_d(), "#6FC24E")]


def color2(svg):
    return [_crayon(svg, ROOF, "#FF7070"), _crayon(svg, DOOR, "#E85A5A"),
            _crayon(svg, " ".join(_flower_d(x, y) for x, y in FLOWERS), "#FF8FB4")]


def color3(svg):
    holes = [_circle_d(*SUN), ROOF, WALLS, _crown_d()] + [_cloud_d(*c) for c in CLOUDS]
    return [_crayon(svg, SKY, "#8FCFF5", holes)]


def color4(svg):
    return [_crayon(svg, S.ellipse_d(*POND), "#5FB4EC")]


def finish(svg):
    sx, sy, sr = SUN
    return [_crayon(svg, _circle_d(sx, sy, sr), "#FFD84D"),
            _crayon(svg, TRUNK, "#B07A4E", [CROWN]),
            _crayon(svg, WALLS, "#FFF0C2"),
            _crayon(svg, _circle_d(*WINDOW), "#BFE6FF"),
            _crayon(svg, PATH, "#F3D6A6"),
            g([circle(x, y, 2.6, fill="#FFD34D") for x, y in FLOWERS])]


def lines(svg):
    sx, sy, sr = SUN
    import math
    rays = []
    for i in range(8):
        a = math.radians(i * 45 + 10)
        rays.append("M %s %s L %s %s" % tuple(S.fmt(v) for v in (
            sx + math.cos(a) * (sr + 5), sy + math.sin(a) * (sr + 5), sx + math.cos(a) * (sr + 12), sy + math.sin(a) * (sr + 12))))
    ink = dict(fill="none", stroke=INK, stroke_width=3, stroke_linejoin="round", stroke_linecap="round")
    out = [path("M 14 118 " + HILLS, **ink),
           path(" ".join(rays), **ink), circle(sx, sy, sr, **ink),
           path("M %d %d Q %d %d %d %d" % (sx - 7, sy + 4, sx, sy + 10, sx + 7, sy + 4), **ink),
           circle(sx - 6, sy - 4, 1.8, fill=INK), circle(sx + 6, sy - 4, 1.8, fill=INK)]
    for c in CLOUDS:   # white clouds with one outline round the whole puff
        base = rect(c[0] - c[2] * 0.42, c[1] + c[3] * 0.05, c[2] * 0.84, c[3] * 0.4, c[3] * 0.2)
        out.append(g(S.puffy(S.cloud_circles(*c), "#FFFFFF", INK, 1.5, [base])))
    out += [path("M 57 104 V 141 C 57 143, 58 144, 60 144 H 64 C 66 144, 67 143, 67 141 V 104", **ink)]
    out += [path(CROWN, **ink)]
    out += [path(S.ellipse_d(*POND), **ink),
            path("M 60 172 q 8 -4 16 0 M 84 176 q 8 -4 16 0", fill="none", stroke=INK, stroke_width=2, opacity=0.6,
                 stroke_linecap="round"),
            path(PATH, **ink), path(WALLS, **ink), path(ROOF, **ink), path(DOOR, **ink), circle(*WINDOW, **ink),
            path("M %d %d H %d M %d %d V %d" % (WINDOW[0] - 6, WINDOW[1], WINDOW[0] + 6, WINDOW[0], WINDOW[1] - 6,
                                                 WINDOW[1] + 6), stroke=INK, stroke_width=2),
            circle(181, 139, 1.6, fill=INK)]
    for x, y in FLOWERS:
        out += [path(_flower_d(x, y), fill="none", stroke=INK, stroke_width=2), circle(x, y, 2.6, fill="none",
                                                                                      stroke=INK, stroke_width=1.5),
                path("M %s %s q 1 6 0 10" % (S.fmt(x), S.fmt(y + 5)), fill="none", stroke=INK, stroke_width=2)]
    out += [path("M 30 140 q 2 -6 4 0 M 36 146 q 2 -6 4 0 M 226 134 q 2 -6 4 0 M 100 150 q 2 -6 4 0", fill="none",
                 stroke=INK, stroke_width=2, stroke_linecap="round"),
            path("M 100 30 q 5 -5 10 0 q 5 -5 10 0", fill="none", stroke=INK, stroke_width=2, stroke_linecap="round")]
    return out


def paper(svg):
    w, h = PIC_SIZE
    wood = "#F2C48D"
    return [
        S.shadow(svg, lambda c: path(S.round_rect_d(2, 2, w - 4, h - 4, 14), fill=c), dy=4, blur=3, opacity=0.25),
        path(S.round_rect_d(2, 2, w - 4, h - 8, 14), fill=S.soft_fill(svg, wood, 0.3, 0.12, cx=0.5, cy=0.1),
             stroke="#B9804A", stroke_width=4),
        rect(X0, Y0, X1 - X0, Y1 - Y0, 4, fill="#FFFFFF", stroke="#D9B48C", stroke_width=2.5),
        circle(w / 2.0, 8, 4, fill="#FFD34D", stroke="#C7962A", stroke_width=2),
    ]


def guide(region):
    def draw(svg):
        f = svg.blur(3)
        clip = svg.clip(rect(X0, Y0, X1 - X0, Y1 - Y0))
        return [g([path(region, fill="none", stroke="#FFE066", stroke_width=10, filter=f, opacity=0.95),
                   path(region, fill="#FFF6B0", opacity=0.25),
                   path(region, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_dasharray="8 7",
                        stroke_linecap="round")], clip_path=clip)]
    return draw


GUIDES = {
    1: "M 14 118 %s L 250 200 L 14 200 Z %s" % (HILLS, _crown_d()),
    2: "%s %s" % (ROOF, DOOR),
    3: "%s %s" % (SKY, S.ellipse_d(*POND)),
}

LAYERS = {"paper": paper, "color1": color1, "color2": color2, "color3": color3, "color4": color4,
          "finish": finish, "lines": lines}
LAYERS.update({"guide%d" % n: guide(d) for n, d in GUIDES.items()})


def build(pool):
    for name, draw in LAYERS.items():
        pool.submit(bake.picture, "wakeUp/scenery/%s.png" % name, _layer(draw))
    pool.wait()
