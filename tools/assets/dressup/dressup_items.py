"""The sixty things the fawn can wear, from five parametrised generators (one per kind):
horns and antlers, glasses, necklaces, flowers and front-leg things, twelve of each.

Everything is drawn in the fawn's own drawing space (characters.fawn_rig: y down, the head's
middle at x = 228), so a worn picture baked over its kind's BOX sits exactly where it was
drawn once the character file places the slot at that box. All twelve pictures of a kind
share the box, since the slot keeps its size when its picture changes. The right horn is
the left one mirrored about the head's middle.
"""

import math

import palette as P
import style as S
from style import circle, ellipse, g, path

MID = 228            # the head's middle (mirror axis of the horns and glasses)
EYES = ((188, 138), (268, 138))

# kind: picture box (x0, y0, x1, y1) in the fawn's drawing space
BOX = {
    "horn": (104, -54, 236, 100),
    "glasses": (126, 88, 330, 190),
    "necklace": (172, 222, 304, 322),
    "flower": (74, 204, 196, 320),
    "leg": (236, 356, 326, 444),
}
SMALL = 88           # grid pictures are SMALL x SMALL


def _f(v):
    return S.fmt(float(v))


def _pts(points):
    return " ".join("%s %s" % (_f(x), _f(y)) for x, y in points)


def _poly(points, **kw):
    return path("M " + _pts(points[:1]) + " L " + _pts(points[1:]) + " Z", **kw)


def stroked(d, fill, width, edge=None, edge_width=5):
    """A soft cartoon line: a darker outline stroke under the coloured one."""
    edge = edge or P.darker(fill, 0.4)
    return [path(d, fill="none", stroke=edge, stroke_width=width + edge_width, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")]


def sparkle(x, y, r, color="#FFFFFF"):
    d = "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (
        x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r))
    return path(d, fill=color, stroke=P.darker(color, 0.2), stroke_width=1)


def star(x, y, r, color, rot=-90):
    return path(S.star_path(x, y, r, r * 0.48, 5, rot), fill=color, stroke=P.darker(color, 0.4), stroke_width=2.5,
                stroke_linejoin="round")


def heart(x, y, s, color):
    return path(S.heart_path(x, y, s), fill=color, stroke=P.darker(color, 0.4), stroke_width=2.5,
                stroke_linejoin="round")


def blossom(x, y, r, color, centre="#FFE066", petals=5):
    out = [circle(x + r * 0.62 * math.cos(2 * math.pi * i / petals - math.pi / 2),
                  y + r * 0.62 * math.sin(2 * math.pi * i / petals - math.pi / 2), r * 0.5, fill=color,
                  stroke=P.darker(color, 0.35), stroke_width=1.8) for i in range(petals)]
    return out + [circle(x, y, r * 0.34, fill=centre, stroke=P.darker(centre, 0.35), stroke_width=1.5)]


def leaf(x, y, length, angle, color="#7BC95A"):
    a = math.radians(angle)
    tx, ty = x + length * math.cos(a), y + length * math.sin(a)
    nx, ny = -math.sin(a) * length * 0.32, math.cos(a) * length * 0.32
    mx, my = (x + tx) / 2, (y + ty) / 2
    d = "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (
        x, y, mx + nx, my + ny, tx, ty, mx - nx, my - ny, x, y))
    return [path(d, fill=color, stroke=P.darker(color, 0.4), stroke_width=2.2, stroke_linejoin="round"),
            path("M %s %s L %s %s" % (_f(x), _f(y), _f(mx), _f(my)), stroke=P.darker(color, 0.3), stroke_width=1.5)]


# ---- horns and antlers (the left one; base on the head near (198, 78)) --------------------

BASE = (200, 80)


def _bezier(p0, p1, p2, t):
    return ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])


def _tapered(centre, w0, w1):
    """Left and right edges of a band along the centre points, w0 wide at the base, w1 at the tip."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        a, b = centre[max(i - 1, 0)], centre[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        w = (w0 + (w1 - w0) * i / (n - 1.0)) / 2
        left.append((x - dy / ln * w, y + dx / ln * w))
        right.append((x + dy / ln * w, y - dx / ln * w))
    return left, right


def _curve_horn(design):
    """A horn along a bent or spiral line, solid or in bands of colour."""
    if design.get("shape") == "spiral":
        c = []
        for i in range(26):
            t = i / 25.0
            ang = math.radians(-60 - 330 * t)
            r = 46 * (1 - 0.62 * t)
            c.append((BASE[0] - 30 + r * math.cos(ang) * 1.05, BASE[1] - 28 + r * math.sin(ang)))
        c[0] = (BASE[0] - 4, BASE[1])
    else:
        bend = design.get("bend", (-34, -66))
        tip = design.get("tip", (-52, -118))
        c = [_bezier(BASE, (BASE[0] + bend[0], BASE[1] + bend[1]), (BASE[0] + tip[0], BASE[1] + tip[1]), i / 20.0)
             for i in range(21)]
    left, right = _tapered(c, design.get("w", 30), design.get("tipw", 3))
    colors = design["colors"]
    out = []
    outline = design.get("edge", P.darker(colors[0], 0.42))
    whole = _poly(left + right[::-1])
    out.append(path(whole.split('"')[1], fill=outline, stroke=outline, stroke_width=7, stroke_linejoin="round"))
    bands = design.get("bands", 1)
    step = (len(c) - 1) / float(bands)
    for k in range(bands):
        a, b = int(round(k * step)), int(round((k + 1) * step))
        seg = left[a:b + 1] + right[a:b + 1][::-1]
        out.append(_poly(seg, fill=colors[k % len(colors)]))
    # a light streak along the horn
    hi = [((l[0] * 0.7 + r[0] * 0.3), (l[1] * 0.7 + r[1] * 0.3)) for l, r in zip(left, right)][1:-3]
    out.append(path("M " + _pts(hi[:1]) + " L " + _pts(hi[1:]), fill="none", stroke="#FFFFFF", stroke_width=3,
                    stroke_linecap="round", opacity=0.45))
    return out, c


def _antler(design):
    """A branched antler: a beam with tines, drawn as soft thick strokes."""
    col, w = design["colors"][0], design.get("w", 13)
    beam = [BASE, (BASE[0] - 18, BASE[1] - 44), (BASE[0] - 30, BASE[1] - 92), (BASE[0] - 22, BASE[1] - 126)]
    d = "M %s %s C %s %s, %s %s, %s %s" % tuple(_f(v) for p in beam for v in p)
    lines = [d]
    for t, dx, dy in design.get("tines", ((0.35, -44, -18), (0.62, -40, -30), (0.8, 22, -26))):
        x, y = _cubic(beam, t)
        lines.append("M %s %s Q %s %s %s %s" % tuple(_f(v) for v in (x, y, x + dx * 0.5, y + dy * 0.2, x + dx, y + dy)))
    edge = design.get("edge", P.darker(col, 0.45))
    out = [path(l, fill="none", stroke=edge, stroke_width=w + 6, stroke_linecap="round") for l in lines]
    out += [path(l, fill="none", stroke=col, stroke_width=w, stroke_linecap="round") for l in lines]
    out.append(path(d, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.35,
                    transform="translate(-3 0)"))
    tips = [_cubic(beam, 1.0)] + [(_cubic(beam, t)[0] + dx, _cubic(beam, t)[1] + dy)
                                  for t, dx, dy in design.get("tines", ((0.35, -44, -18), (0.62, -40, -30), (0.8, 22, -26)))]
    return out, tips


def _cubic(p, t):
    u = 1 - t
    return (u ** 3 * p[0][0] + 3 * u * u * t * p[1][0] + 3 * u * t * t * p[2][0] + t ** 3 * p[3][0],
            u ** 3 * p[0][1] + 3 * u * u * t * p[1][1] + 3 * u * t * t * p[2][1] + t ** 3 * p[3][1])


def _decorate(kind, points):
    out = []
    if kind == "sparkles":
        for i, (x, y) in enumerate(points):
            out.append(sparkle(x + 6, y - 4, 9 if i % 2 else 6, "#FFF7C2"))
    elif kind == "blossoms":
        for i, (x, y) in enumerate(points):
            out += blossom(x, y, 13, "#FFB3D1" if i % 2 else "#FFFFFF", "#FFD34D")
    elif kind == "stars":
        for x, y in points:
            out.append(star(x, y, 12, "#FFE066"))
    elif kind == "hearts":
        for i, (x, y) in enumerate(points):
            out.append(heart(x, y, 8 if i % 2 else 10, "#FF5E8E"))
    elif kind == "snow":
        for x, y in points:
            out.append(ellipse(x, y - 2, 10, 6, fill="#FFFFFF", stroke="#BFD8EE", stroke_width=2))
    elif kind == "leaves":
        for i, (x, y) in enumerate(points):
            out += leaf(x, y, 26, (200, 300, 250, 160)[i % 4], ("#7BC95A", "#A3D96A")[i % 2])
    elif kind == "butterfly":
        x, y = points[0]
        out += [ellipse(x - 10, y - 4, 11, 8, fill="#9CC9FF", stroke="#4E7FB8", stroke_width=2, transform="rotate(-20 %s %s)" % (x, y)),
                ellipse(x + 10, y - 4, 11, 8, fill="#9CC9FF", stroke="#4E7FB8", stroke_width=2, transform="rotate(20 %s %s)" % (x, y)),
                ellipse(x - 7, y + 7, 7, 5, fill="#C9A6FF", stroke="#6E55A8", stroke_width=2),
                ellipse(x + 7, y + 7, 7, 5, fill="#C9A6FF", stroke="#6E55A8", stroke_width=2),
                ellipse(x, y + 1, 2.5, 9, fill="#4B2E22")]
    return out


HORNS = [
    {"type": "antler", "colors": ["#B98452"]},                                            # classic antler
    {"type": "antler", "colors": ["#F2C23A"], "deco": "sparkles", "edge": "#B3841A"},       # golden
    {"type": "curve", "colors": ["#FFFFFF", "#F0465A"], "bands": 7, "edge": "#A83246"},    # candy cane
    {"type": "antler", "colors": ["#D9A877"], "deco": "blossoms",
     "tines": ((0.4, -40, -16), (0.75, 26, -22))},                                        # in blossom
    {"type": "curve", "shape": "spiral", "colors": ["#C9A6FF", "#B08BE8"], "bands": 6, "w": 32},  # ram curl
    {"type": "curve", "colors": ["#BDEBFF", "#E8F8FF"], "bands": 4, "w": 26, "tip": (-20, -128), "bend": (-8, -60),
     "deco": "sparkles", "edge": "#5FA8D8"},                                               # ice crystal
    {"type": "curve", "colors": ["#FF7A7A", "#FFB04A", "#FFE066", "#7BD65A", "#68C2F5", "#B79CF5"], "bands": 6},  # rainbow
    {"type": "antler", "colors": ["#8A6A3E"], "deco": "leaves", "w": 10,
     "tines": ((0.3, -36, -10), (0.55, 30, -20), (0.8, -30, -24))},                       # leafy twig
    {"type": "antler", "colors": ["#B79CF5"], "deco": "stars", "edge": "#6E55A8",
     "tines": ((0.45, -42, -22), (0.75, 26, -20))},                                        # magic, star tips
    {"type": "antler", "colors": ["#D6E9F5"], "deco": "snow", "edge": "#6F98B8", "w": 15},  # frosty, snow caps
    {"type": "curve", "colors": ["#FF9EC2"], "deco": "hearts", "w": 28, "bend": (-46, -40), "tip": (-30, -112)},  # pink, hearts
    {"type": "antler", "colors": ["#F4F0EA"], "deco": "butterfly", "edge": "#A8A090",
     "tines": ((0.4, -40, -20), (0.72, 24, -24))},                                         # white, butterfly
]


def horn(design):
    def draw(svg):
        if design["type"] == "antler":
            out, tips = _antler(design)
            pts = tips
        else:
            out, c = _curve_horn(design)
            pts = [c[6], c[12], c[18]]
        deco = design.get("deco")
        if deco == "butterfly":
            pts = [tips[0]]
        elif deco == "snow":
            pts = tips
        # a little furry cup where the horn meets the head
        cup = [ellipse(BASE[0] - 2, BASE[1] + 4, 16, 8, fill=P.FAWN["fur_light"], stroke=P.FAWN["outline"],
                       stroke_width=4)]
        return out + cup + _decorate(deco, pts)
    return draw


def right_horn(design):
    left = horn(design)

    def draw(svg):
        return [g(left(svg), transform="translate(%d 0) scale(-1 1)" % (2 * MID))]
    return draw


def horn_pair(design):
    left, right = horn(design), right_horn(design)
    return lambda svg: left(svg) + right(svg)


def horn_nub(right=False):
    """What the fawn has before it wears any: two little furry buds."""
    def draw(svg):
        x, y = BASE
        out = [ellipse(x - 4, y - 8, 11, 15, fill=P.FAWN["fur_light"], stroke=P.FAWN["outline"], stroke_width=4),
               ellipse(x - 6, y - 13, 4, 6, fill="#FFFFFF", opacity=0.35)]
        return [g(out, transform="translate(%d 0) scale(-1 1)" % (2 * MID))] if right else out
    return draw


# ---- glasses ------------------------------------------------------------------------------

def _lens_d(shape, cx, cy, r):
    if shape == "round":
        return S.ellipse_d(cx, cy, r, r)
    if shape == "oval":
        return S.ellipse_d(cx, cy, r * 1.12, r * 0.82)
    if shape == "square":
        return S.round_rect_d(cx - r, cy - r * 0.85, 2 * r, 1.7 * r, r * 0.35)
    if shape == "heart":
        return S.heart_path(cx, cy + 2, r * 1.08)
    if shape == "star":
        return S.star_path(cx, cy + 2, r * 1.25, r * 0.7, 5)
    if shape == "hexagon":
        return "M " + " L ".join("%s %s" % (_f(cx + r * 1.05 * math.cos(math.radians(60 * i))),
                                            _f(cy + r * 1.05 * math.sin(math.radians(60 * i))))
                                 for i in range(6)) + " Z"
    if shape == "flower":
        pts = []
        for i in range(40):
            a = 2 * math.pi * i / 40
            k = r * (1 + 0.16 * math.cos(6 * a))
            pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
        return S.smooth_closed(pts)
    if shape == "cateye":
        return "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (
            cx - r * 1.1, cy - r * 0.5, cx, cy - r * 0.9, cx + r * 1.2, cy - r * 0.95,
            cx + r * 1.05, cy + r * 0.95, cx, cy + r * 0.85, cx - r * 1.1, cy + r * 0.4, cx - r * 1.1, cy - r * 0.5))
    if shape == "drop":
        return "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (
            cx - r * 1.05, cy - r * 0.7, cx, cy - r * 0.95, cx + r * 1.05, cy - r * 0.7,
            cx + r * 1.1, cy + r * 1.1, cx, cy + r * 0.95, cx - r * 1.0, cy + r * 0.3, cx - r * 1.05, cy - r * 0.7))
    raise ValueError(shape)


GLASSES = [
    {"shape": "round", "frame": "#F0465A"},
    {"shape": "heart", "frame": "#FF6FA5", "tint": "#FFB3D1", "tint_op": 0.45},
    {"shape": "star", "frame": "#FFC53A", "tint": "#FFF3B0", "tint_op": 0.4},
    {"shape": "square", "frame": "#3E7FD6", "width": 8},
    {"shape": "cateye", "frame": "#9B6BE0", "deco": "gems"},
    {"shape": "drop", "frame": "#333A48", "tint": "#2A3140", "tint_op": 0.85, "width": 5},   # sunglasses
    {"shape": "flower", "frame": "#FF9A3C", "tint": "#FFE2B8", "tint_op": 0.35},
    {"shape": "hexagon", "frame": "#4FB85A"},
    {"shape": "round", "frame": "rainbow", "width": 7},
    {"shape": "oval", "frame": "#2FB7A8", "tint": "#B8F2EA", "tint_op": 0.5, "strap": True, "width": 8},  # goggles
    {"shape": "oval", "frame": "#D6A629", "width": 3.5, "r": 26},                                        # thin gold
    {"shape": "square", "frame": "#FFFFFF", "tint": "#FF8FB4", "tint_op": 0.55, "deco": "dots", "width": 8},
]


def glasses(design):
    def draw(svg):
        r = design.get("r", 31)
        w = design.get("width", 6)
        frame = design["frame"]
        edge = P.darker("#FF7A7A" if frame == "rainbow" else frame, 0.45) if frame != "#FFFFFF" else "#B9A0B0"
        out = []
        (lx, ly), (rx, ry) = EYES
        # temples to the sides of the head, then the bridge
        arms = "M %s %s L %s %s M %s %s L %s %s" % tuple(_f(v) for v in (
            lx - r, ly - 6, lx - r - 20, ly - 12, rx + r, ry - 6, rx + r + 20, ry - 12))
        bridge = "M %s %s Q %s %s %s %s" % tuple(_f(v) for v in (lx + r * 0.8, ly - 8, MID, ly - 22, rx - r * 0.8, ry - 8))
        if design.get("strap"):
            out += stroked("M %s %s L %s %s M %s %s L %s %s" % tuple(_f(v) for v in (
                lx - r, ly, 130, ly - 4, rx + r, ry, 326, ry - 4)), frame, 10, edge)
        else:
            out += stroked(arms, frame if frame != "rainbow" else "#B79CF5", 5, edge, 4)
        out += stroked(bridge, frame if frame != "rainbow" else "#FFB04A", 5, edge, 4)
        for cx, cy in EYES:
            d = _lens_d(design["shape"], cx, cy, r)
            out.append(path(d, fill=design.get("tint", "#E6F6FF"), opacity=design.get("tint_op", 0.22)))
            if frame == "rainbow":
                for i, col in enumerate(("#FF7A7A", "#FFB04A", "#FFE066", "#7BD65A", "#68C2F5", "#B79CF5")):
                    out.append(path(_lens_d("round", cx, cy, r + 4 - i * 1.6), fill="none", stroke=col, stroke_width=2.2))
                out.append(path(_lens_d("round", cx, cy, r + 5.5), fill="none", stroke=edge, stroke_width=2))
            else:
                out.append(path(d, fill="none", stroke=edge, stroke_width=w + 4, stroke_linejoin="round"))
                out.append(path(d, fill="none", stroke=frame, stroke_width=w, stroke_linejoin="round"))
            out.append(path("M %s %s Q %s %s %s %s" % tuple(_f(v) for v in (
                cx - r * 0.55, cy - r * 0.2, cx - r * 0.4, cy - r * 0.6, cx - r * 0.05, cy - r * 0.65)),
                fill="none", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.75))
            if design.get("deco") == "gems":
                out += [circle(cx + s * r * 0.95, cy - r * 0.75, 4.5, fill="#FFFFFF", stroke="#9B6BE0", stroke_width=1.5)
                        for s in (-1, 1)]
            if design.get("deco") == "dots":
                for a in range(0, 360, 45):
                    out.append(circle(cx + (r + 1) * math.cos(math.radians(a)) * 0.92,
                                      cy + (r + 1) * 0.8 * math.sin(math.radians(a)) * 0.92, 2.6, fill="#FF5E8E"))
        return out
    return draw


# ---- necklaces (round the bottom of the neck, pendant on the chest) ----------------------

def _chain(n, sag=16, x0=198, x1=278, y=244):
    """n points along a hanging string from (x0, y) to (x1, y)."""
    out = []
    for i in range(n):
        t = i / (n - 1.0)
        out.append((x0 + (x1 - x0) * t, y + sag * math.sin(math.pi * t) + 4 * t))
    return out


def _pendant(kind, x, y, color):
    if kind == "heart":
        return [heart(x, y + 12, 13, color)]
    if kind == "star":
        return [circle(x, y + 16, 17, fill="#FFD34D", stroke="#B3841A", stroke_width=3), star(x, y + 16, 11, "#FFF1A6")]
    if kind == "bell":
        return [path("M %s %s C %s %s, %s %s, %s %s L %s %s C %s %s, %s %s, %s %s Z" % tuple(_f(v) for v in (
            x - 14, y + 24, x - 14, y + 4, x + 14, y + 4, x + 14, y + 24, x + 17, y + 28,
            x + 6, y + 31, x - 6, y + 31, x - 17, y + 28)), fill="#FFCF3F", stroke="#A8791A", stroke_width=3),
                circle(x, y + 31, 4, fill="#A8791A"), ellipse(x - 5, y + 12, 3, 6, fill="#FFFFFF", opacity=0.6)]
    if kind == "gem":
        return [path("M %s %s L %s %s L %s %s L %s %s Z" % tuple(_f(v) for v in (
            x, y + 2, x + 12, y + 14, x, y + 32, x - 12, y + 14)), fill=color, stroke=P.darker(color, 0.45),
            stroke_width=3, stroke_linejoin="round"),
                path("M %s %s L %s %s L %s %s Z" % tuple(_f(v) for v in (x, y + 5, x + 6, y + 14, x, y + 14)),
                     fill="#FFFFFF", opacity=0.6)]
    if kind == "clover":
        out = [circle(x + dx, y + 14 + dy, 7, fill="#5DBB4E", stroke="#2F7A2E", stroke_width=2)
               for dx, dy in ((-6, -6), (6, -6), (-6, 6), (6, 6))]
        return out + [circle(x, y + 14, 3, fill="#8EDB6A")]
    return []


NECKLACES = [
    {"beads": ["#FFFFFF"], "n": 11, "r": 6.8, "string": "#B8A0A8", "shape": "pearl"},         # pearls
    {"beads": ["#FF7A7A", "#FFB04A", "#FFE066", "#7BD65A", "#68C2F5", "#B79CF5"], "n": 11, "r": 6.5},
    {"chain": "#E8B53A", "pendant": "heart", "color": "#F0465A"},
    {"ribbon": "#4F8EE0", "pendant": "star"},                                                 # medal
    {"collar": "#E8394A", "pendant": "bell"},
    {"lei": ["#FF8FB4", "#FFE066", "#FFFFFF", "#FFB04A"]},
    {"bowtie": "#9B6BE0"},
    {"scarf": ["#F0465A", "#FFFFFF"]},
    {"beads": ["#FFC2DA", "#C2F0E0", "#FFF1A6", "#D8CCFF"], "n": 9, "r": 8, "shape": "candy"},
    {"chain": "#C8CED8", "pendant": "gem", "color": "#4FA8F0"},
    {"shells": True},
    {"chain": "#6FBF5A", "pendant": "clover", "color": "#5DBB4E", "leaves": True},
]


def necklace(design):
    def draw(svg):
        out = []
        pts = _chain(13)
        line = "M " + _pts(pts[:1]) + " L " + _pts(pts[1:])
        mid = pts[6]
        if "beads" in design:
            bp = _chain(design["n"])
            out += stroked("M " + _pts(bp[:1]) + " L " + _pts(bp[1:]), design.get("string", "#B8A898"), 2, "#8A7A6A", 2)
            for i, (x, y) in enumerate(bp):
                col = design["beads"][i % len(design["beads"])]
                r = design["r"]
                if design.get("shape") == "candy":
                    out.append(path(S.round_rect_d(x - r, y - r * 0.75, 2 * r, 1.5 * r, r * 0.6), fill=col,
                                    stroke=P.darker(col, 0.35), stroke_width=2))
                elif design.get("shape") == "pearl":
                    out += _pearl(svg, x, y, r)
                    continue
                else:
                    out.append(circle(x, y, r, fill=col, stroke=P.darker(col, 0.3), stroke_width=2))
                out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#FFFFFF", opacity=0.8))
        if "chain" in design:
            out += stroked(line, design["chain"], 3.5, P.darker(design["chain"], 0.4), 2.5)
            for x, y in pts[1:-1:2]:
                out.append(circle(x, y, 2.2, fill=P.lighter(design["chain"], 0.5)))
            if design.get("leaves"):
                for i, (x, y) in enumerate(pts[1:-1:3]):
                    out += leaf(x, y, 14, 120 if i % 2 else 60, "#7BC95A")
            out += _pendant(design["pendant"], mid[0], mid[1], design["color"])
        if "ribbon" in design:
            col = design["ribbon"]
            out += stroked("M 200 240 L %s %s L 276 240" % (_f(mid[0]), _f(mid[1] + 4)), col, 9, P.darker(col, 0.4), 4)
            out += _pendant("star", mid[0], mid[1] + 2, col)
        if "collar" in design:
            col = design["collar"]
            out += stroked(line, col, 11, P.darker(col, 0.4), 4)
            out.append(path(line, fill="none", stroke="#FFFFFF", stroke_width=2, opacity=0.5, stroke_dasharray="2 8"))
            out += _pendant("bell", mid[0], mid[1] + 2, col)
        if "lei" in design:
            for i, (x, y) in enumerate(_chain(8, 18, 196, 280)):
                out += leaf(x, y, 12, 90 + 40 * (i % 2), "#6FBF5A")
            for i, (x, y) in enumerate(_chain(8, 18, 196, 280)):
                out += blossom(x, y, 12, design["lei"][i % 4], "#FFFFFF" if design["lei"][i % 4] != "#FFFFFF" else "#FFD34D")
        if "bowtie" in design:
            col = design["bowtie"]
            x, y = mid[0], mid[1] - 2
            wing = "M %s %s L %s %s Q %s %s %s %s Z"
            for s in (-1, 1):
                out.append(path(wing % tuple(_f(v) for v in (x, y, x + s * 30, y - 18, x + s * 36, y, x + s * 30, y + 18)),
                                fill=col, stroke=P.darker(col, 0.4), stroke_width=3.5, stroke_linejoin="round"))
                out += [circle(x + s * 20, y - 5, 3, fill="#FFFFFF"), circle(x + s * 24, y + 7, 3, fill="#FFFFFF")]
            out.append(path(S.round_rect_d(x - 7, y - 9, 14, 18, 5), fill=P.lighter(col, 0.2), stroke=P.darker(col, 0.4),
                            stroke_width=3))
        if "scarf" in design:
            a, b = design["scarf"]
            band = "M 194 236 Q 238 270 282 236 L 284 252 Q 238 288 192 252 Z"
            out.append(path(band, fill=a, stroke=P.darker(a, 0.4), stroke_width=4, stroke_linejoin="round"))
            for x in range(204, 276, 14):
                out.append(path("M %d 244 L %d 262" % (x, x + 4), stroke=b, stroke_width=5, opacity=0.9))
            tail = "M 250 258 L 268 306 L 252 312 L 238 262 Z"
            out.append(path(tail, fill=a, stroke=P.darker(a, 0.4), stroke_width=4, stroke_linejoin="round"))
            out += [path("M 246 276 L 262 272 M 250 292 L 266 288", stroke=b, stroke_width=5),
                    path("M 254 310 L 252 318 M 260 308 L 260 316 M 266 306 L 268 314", stroke=P.darker(a, 0.4),
                         stroke_width=3, stroke_linecap="round")]
        if design.get("shells"):
            out += stroked(line, "#3FB5A8", 2.5, "#2A7F76", 2)
            for i, (x, y) in enumerate(pts[1:-1:2]):
                col = ("#FFD7C2", "#FFF1D6", "#FFC2D6")[i % 3]
                fan = "M %s %s L %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (x, y - 2, x - 9, y + 10, x, y + 18, x + 9, y + 10))
                out.append(path(fan, fill=col, stroke="#B07A60", stroke_width=2, stroke_linejoin="round"))
                out.append(path("M %s %s L %s %s M %s %s L %s %s" % tuple(_f(v) for v in (
                    x, y, x - 4, y + 12, x, y, x + 4, y + 12)), stroke="#B07A60", stroke_width=1.2))
        return out
    return draw


# ---- flowers (tucked on the fawn's back) ----------------------------------------------------

FLOWER_AT = (134, 262)


def _petal_d(shape, length, width):
    """One petal pointing up from the origin."""
    L, W = length, width
    if shape == "round":
        return "M 0 0 C %s %s, %s %s, 0 %s C %s %s, %s %s, 0 0 Z" % tuple(_f(v) for v in (
            -W, -L * 0.3, -W, -L * 1.05, -L, W, -L * 1.05, W, -L * 0.3))
    if shape == "pointed":
        return "M 0 0 C %s %s, %s %s, 0 %s C %s %s, %s %s, 0 0 Z" % tuple(_f(v) for v in (
            -W, -L * 0.3, -W * 0.5, -L * 0.8, -L, W * 0.5, -L * 0.8, W, -L * 0.3))
    if shape == "notched":
        return "M 0 0 C %s %s, %s %s, %s %s L 0 %s L %s %s C %s %s, %s %s, 0 0 Z" % tuple(_f(v) for v in (
            -W, -L * 0.3, -W, -L * 0.9, -W * 0.4, -L, -L * 0.85, W * 0.4, -L, W, -L * 0.9, W, -L * 0.3))
    if shape == "thin":
        return "M 0 0 C %s %s, %s %s, 0 %s C %s %s, %s %s, 0 0 Z" % tuple(_f(v) for v in (
            -W * 0.5, -L * 0.3, -W * 0.5, -L, -L, W * 0.5, -L, W * 0.5, -L * 0.3))
    raise ValueError(shape)


def _ring(cx, cy, n, shape, length, width, colors, rot=0):
    out = []
    for i in range(n):
        col = colors[i % len(colors)]
        out.append(path(_petal_d(shape, length, width), fill=col, stroke=P.darker(col, 0.35), stroke_width=2.2,
                        stroke_linejoin="round",
                        transform="translate(%s %s) rotate(%s)" % (_f(cx), _f(cy), _f(rot + 360.0 * i / n))))
    return out


FLOWERS = [
    {"rings": [(12, "thin", 38, 16, ["#FFFFFF"])], "centre": ("#FFD34D", 12)},                              # daisy
    {"rings": [(16, "pointed", 40, 14, ["#FFC533"]), (16, "pointed", 30, 12, ["#FFD95C"])], "centre": ("#8A5A2E", 16)},
    {"rose": "#E8394A"},
    {"tulip": "#FF7FAE"},
    {"rings": [(5, "round", 36, 24, ["#8E6BE0", "#A98AF0", "#C9A6FF", "#A98AF0", "#8E6BE0"])], "centre": ("#FFE066", 8),
     "face": "#4A2E7A"},                                                                               # pansy
    {"rings": [(5, "round", 42, 26, ["#FF6A3D"])], "centre": ("#FFE066", 7), "stamen": True},            # hibiscus
    {"rings": [(5, "notched", 36, 20, ["#FFC2D6"])], "centre": ("#FF8FB4", 8), "dots": True},             # blossom
    {"rings": [(10, "pointed", 36, 12, ["#4F7FE8"]), (8, "pointed", 24, 10, ["#7FA8FF"])], "centre": ("#2A3F8A", 8)},
    {"rings": [(8, "pointed", 42, 18, ["#FFB3CF"]), (6, "pointed", 30, 15, ["#FF8FB4"])], "centre": ("#FFE066", 8),
     "rot": 22},                                                                                        # lotus
    {"lavender": "#A98AF0"},
    {"rings": [(5, "round", 38, 26, ["#F0465A"])], "centre": ("#2E1C14", 11), "dots": False, "ring_dots": True},  # poppy
    {"rings": [(7, "round", 36, 18, ["#FF7A7A", "#FFB04A", "#FFE066", "#7BD65A", "#68C2F5", "#9C8CF5", "#E08CF5"])],
     "centre": ("#FFFFFF", 11)},                                                                        # rainbow
]


def flower(design):
    def draw(svg):
        cx, cy = FLOWER_AT
        out = leaf(cx - 8, cy + 14, 44, 160) + leaf(cx + 8, cy + 14, 40, 20, "#A3D96A")
        if "rings" in design:
            for n, shape, length, width, cols in design["rings"]:
                out += _ring(cx, cy, n, shape, length, width, cols, design.get("rot", 0) + (180.0 / n if cols is not design["rings"][0][4] else 0))
            if design.get("face"):
                out += [path(_petal_d("round", 16, 9), fill=design["face"], opacity=0.6,
                             transform="translate(%s %s) rotate(%d)" % (cx, cy, a)) for a in (144, 216, 180)]
            col, r = design["centre"]
            out.append(circle(cx, cy, r, fill=col, stroke=P.darker(col, 0.35) if col != "#FFFFFF" else "#D8C8D0",
                              stroke_width=2.5))
            if design.get("stamen"):
                out += stroked("M %s %s Q %s %s %s %s" % (cx, cy, cx + 14, cy - 18, cx + 10, cy - 34), "#FFE066", 3,
                               "#C7962A", 2) + [circle(cx + 10, cy - 36, 5, fill="#F0465A")]
            if design.get("dots"):
                out += [circle(cx + 12 * math.cos(a), cy + 12 * math.sin(a), 2.5, fill="#C24F78")
                        for a in [2 * math.pi * i / 5 for i in range(5)]]
            if design.get("ring_dots"):
                out += [circle(cx + 7 * math.cos(a), cy + 7 * math.sin(a), 2, fill="#FFE066")
                        for a in [2 * math.pi * i / 8 for i in range(8)]]
            if col not in ("#2E1C14",):
                out.append(circle(cx - r * 0.3, cy - r * 0.35, r * 0.3, fill="#FFFFFF", opacity=0.6))
        if "rose" in design:
            col = design["rose"]
            for k, r in enumerate((34, 26, 18, 10)):
                shade = P.lighter(col, 0.1 * k) if k % 2 else P.darker(col, 0.05 * k)
                out.append(path(S.blob_path(cx, cy, r, r * 0.92, 5, 0.12, k * 0.7), fill=shade,
                                stroke=P.darker(col, 0.4), stroke_width=2.5, stroke_linejoin="round"))
            out.append(path("M %s %s q 6 -6 10 2 q -2 8 -10 6" % (cx - 5, cy), fill="none", stroke=P.darker(col, 0.4),
                            stroke_width=2.5, stroke_linecap="round"))
        if "tulip" in design:
            col = design["tulip"]
            for dx, rot, sh in ((-14, -18, P.darker(col, 0.08)), (14, 18, P.darker(col, 0.08)), (0, 0, col)):
                out.append(path(_petal_d("round", 54, 18), fill=sh, stroke=P.darker(col, 0.4), stroke_width=2.5,
                                transform="translate(%s %s) rotate(%d)" % (cx + dx * 0.5, cy + 24, rot)))
            out.append(ellipse(cx - 5, cy - 8, 4, 10, fill="#FFFFFF", opacity=0.5))
        if "lavender" in design:
            col = design["lavender"]
            for stem, ang in ((-18, -24), (0, 0), (18, 24)):
                bx, by = cx + stem * 0.4, cy + 26
                out += stroked("M %s %s L %s %s" % (_f(bx), _f(by), _f(bx + stem), _f(by - 62)), "#6FAF55", 3, "#3F7A35", 2)
                for k in range(6):
                    t = 0.35 + k * 0.12
                    x, y = bx + stem * t, by - 62 * t
                    for s in (-1, 1):
                        out.append(ellipse(x + s * 5, y, 5, 7, fill=P.lighter(col, 0.1 * (k % 2)), stroke=P.darker(col, 0.35),
                                           stroke_width=1.5, transform="rotate(%d %s %s)" % (s * 25 + ang, _f(x + s * 5), _f(y))))
        return out
    return draw


# ---- front-leg things (round the near front leg) -----------------------------------------

LEG = (262, 300, 402)     # the leg's left edge, right edge, and the height of a band
# the near front leg's two edges (characters.fawn_leg_near: cubics from the knee down)
LEG_LEFT = ((264, 344), (262, 380), (266, 402), (266, 432))
LEG_RIGHT = ((298, 344), (300, 380), (296, 402), (296, 432))
HOOF_BOTTOM = 446


def leg_edges(y):
    """The near leg's left and right edge at height y of the drawing."""
    out = []
    for edge in (LEG_LEFT, LEG_RIGHT):
        pts = [_cubic(edge, k / 40.0) for k in range(41)]
        x = pts[-1][0]
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            if ya <= y <= yb:
                x = xa + (xb - xa) * (y - ya) / float(yb - ya)
                break
        out.append(x)
    return tuple(out)


def _round_leg(top, bottom, puff, sag=5, steps=6):
    """The outline of something wrapped round the leg from `top` to `bottom`: its sides follow
    the leg `puff` outside it, its top and bottom edges curve down like a ring seen from the
    front (`sag`), so it reads as round, not as a flat box."""
    ys = [top + (bottom - top) * k / float(steps) for k in range(steps + 1)]
    left = [(leg_edges(y)[0] - puff, y) for y in ys]
    right = [(leg_edges(y)[1] + puff, y) for y in ys]
    (lx0, _), (rx0, _) = left[0], right[0]
    (lxb, _), (rxb, _) = left[-1], right[-1]
    return ("M " + _pts(left[:1]) + " Q %s %s %s %s" % (_f((lx0 + rx0) / 2), _f(top + 2 * sag), _f(rx0), _f(top))
            + " L " + _pts(right[1:]) + " Q %s %s %s %s" % (_f((lxb + rxb) / 2), _f(bottom + 2 * sag), _f(lxb), _f(bottom))
            + " L " + _pts(list(reversed(left[1:-1]))) + " Z")


def _ring_line(y, puff, sag=5):
    """A line round the leg at height y (a stripe, a cuff's edge), curved like _round_leg's."""
    l, r = leg_edges(y)
    return "M %s %s Q %s %s %s %s" % (_f(l - puff), _f(y), _f((l + r) / 2), _f(y + 2 * sag), _f(r + puff), _f(y))


def _pearl(svg, x, y, r):
    """A pearl that shows on white: a warm sheen from a light top to a rosy grey edge, with a
    clear outline and a bright glint."""
    fill = svg.radial([(0, "#FFFFFF"), (0.55, "#F4E9E4"), (1, "#C9B3B8")], cx=0.35, cy=0.3, r=0.75)
    return [circle(x, y, r, fill=fill, stroke="#8E7480", stroke_width=2.2),
            circle(x - r * 0.35, y - r * 0.38, r * 0.28, fill="#FFFFFF")]


def _band(y, h, color, edge=None):
    x0, x1 = LEG[0] - 2, LEG[1] + 2
    d = "M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (
        x0, y - h / 2, (x0 + x1) / 2, y - h / 2 + 5, x1, y - h / 2, x1, y + h / 2, (x0 + x1) / 2, y + h / 2 + 5,
        x0, y + h / 2))
    return path(d, fill=color, stroke=edge or P.darker(color, 0.4), stroke_width=3.5, stroke_linejoin="round")


LEGS = [
    {"band": "#F2C23A", "h": 10, "shine": True},                                           # gold bangle
    {"warmer": ["#FF8FB4", "#FFFFFF"]},                                                    # striped leg warmer
    {"band": "#E8394A", "h": 10, "bells": 3},                                              # bell anklet
    {"band": "#4F8EE0", "h": 8, "bow": "#68C2F5"},                                         # ribbon bow
    {"band": "#8A5A2E", "h": 9, "watch": True},                                            # a watch
    {"pearls": "#FFFFFF"},                                                                 # pearl bracelet
    {"band": "#6FBF5A", "h": 6, "blossoms": ["#FFE066", "#FF8FB4", "#FFFFFF"]},            # flower bracelet
    {"band": "#7E5BD0", "h": 14, "stars": True},                                           # star band
    {"band": "#C8CED8", "h": 5, "charm": "heart"},                                         # heart charm
    {"sock": "#6FCF7A", "dots": "#FFFFFF"},                                                # polka sock
    {"rainbow": True},                                                                     # sweatband
    {"band": "#2FB7A8", "h": 9, "gems": ["#FF7FAE", "#FFE066", "#9CC9FF"]},                 # gem bracelet
]


def leg_item(design):
    def draw(svg):
        out = []
        y = LEG[2]
        cx = (LEG[0] + LEG[1]) / 2.0
        if "band" in design:
            out.append(_band(y, design["h"] * 1.6, design["band"]))
            if design.get("shine"):
                out += [path("M %s %s L %s %s" % (LEG[0] + 4, y - 3, LEG[1] - 6, y - 2), stroke="#FFF3B0", stroke_width=3,
                             stroke_linecap="round"), sparkle(LEG[1] + 4, y - 12, 7, "#FFF7C2")]
            for k in range(design.get("bells", 0)):
                bx = LEG[0] + 6 + k * 13
                out += [circle(bx, y + 13, 6.5, fill="#FFCF3F", stroke="#A8791A", stroke_width=2.5),
                        path("M %s %s L %s %s" % (bx - 3, y + 15, bx + 3, y + 15), stroke="#A8791A", stroke_width=2)]
            if design.get("bow"):
                col = design["bow"]
                for s in (-1, 1):
                    out.append(path("M %s %s L %s %s Q %s %s %s %s Z" % tuple(_f(v) for v in (
                        LEG[1], y, LEG[1] + s * 0 + 18 * s + (10 if s < 0 else 0), y - 14, LEG[1] + 24 * s + (10 if s < 0 else 0),
                        y, LEG[1] + 18 * s + (10 if s < 0 else 0), y + 14)), fill=col, stroke=P.darker(col, 0.4),
                        stroke_width=3, stroke_linejoin="round"))
                out += [circle(LEG[1] + 2, y, 6, fill=col, stroke=P.darker(col, 0.4), stroke_width=3),
                        path("M %s %s L %s %s M %s %s L %s %s" % (LEG[1], y + 4, LEG[1] - 6, y + 22, LEG[1] + 4, y + 4,
                                                              LEG[1] + 10, y + 22), stroke=P.darker(col, 0.1),
                             stroke_width=5, stroke_linecap="round")]
            if design.get("watch"):
                out += [circle(cx + 2, y, 13, fill="#FFFFFF", stroke="#C7962A", stroke_width=4),
                        path("M %s %s L %s %s L %s %s" % (cx + 2, y - 8, cx + 2, y, cx + 8, y + 3), fill="none",
                             stroke="#3A2A40", stroke_width=2.5, stroke_linecap="round")]
            if design.get("blossoms"):
                for k, col in enumerate(design["blossoms"]):
                    out += blossom(LEG[0] + 4 + k * 15, y, 10, col, "#FF9A3C" if col == "#FFE066" else "#FFE066")
            if design.get("stars"):
                out += [star(LEG[0] + 8 + k * 12, y, 6, "#FFE066") for k in range(3)]
            if design.get("charm"):
                out += stroked("M %s %s L %s %s" % (cx, y + 4, cx, y + 12), "#C8CED8", 2, "#7A8090", 2)
                out.append(heart(cx, y + 20, 10, "#F0465A"))
            for k, col in enumerate(design.get("gems", [])):
                gx = LEG[0] + 7 + k * 12
                out.append(path("M %s %s L %s %s L %s %s L %s %s Z" % tuple(_f(v) for v in (
                    gx, y - 7, gx + 6, y, gx, y + 7, gx - 6, y)), fill=col, stroke=P.darker(col, 0.45), stroke_width=2))
        if "warmer" in design:
            # a knitted tube round the leg: puffy sides that follow it, curved stripes, a
            # rolled cuff on top and a ribbed edge below
            a, b = design["warmer"]
            top, bot = y - 26, y + 20
            edge = P.darker(a, 0.4)
            body = _round_leg(top, bot, 4)
            out.append(path(body, fill=svg.linear([(0, P.darker(a, 0.08)), (0.45, P.lighter(a, 0.2)), (1, P.darker(a, 0.12))],
                                                  x2=1, y2=0), stroke=edge, stroke_width=3.5, stroke_linejoin="round"))
            clip = svg.clip(path(body))
            out.append(g([path(_ring_line(yy, 6), fill="none", stroke=b, stroke_width=4.5)
                          for yy in range(int(top) + 12, int(bot) - 6, 10)], clip_path=clip))
            out.append(g([path("M %s %s L %s %s" % (_f(x), _f(bot - 6), _f(x), _f(bot + 8)), stroke=edge, stroke_width=1.5,
                               opacity=0.5) for x in range(LEG[0], LEG[1] + 4, 5)], clip_path=clip))
            out.append(path(_round_leg(top - 5, top + 5, 6, steps=1), fill=P.lighter(a, 0.35), stroke=edge,
                            stroke_width=3, stroke_linejoin="round"))
        if "pearls" in design:
            # pearls round the leg, lower in the middle, as a ring seen from the front
            l, r = leg_edges(y)
            for k in range(5):
                t = k / 4.0
                px = l + (r - l) * t
                out += _pearl(svg, px, y + 8 * t * (1 - t) * 2, 6.2)
        if "sock" in design:
            # a sock over the hoof: its sides follow the leg, its toe rounds over the hoof, a
            # curved white cuff on top
            col = design["sock"]
            edge = P.darker(col, 0.4)
            top, toe = y - 16, HOOF_BOTTOM - 3
            l, r = leg_edges(426)
            d = (_round_leg(top, 426, 3, steps=5).rsplit(" Q ", 1)[0]
                 + " C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s Z" % tuple(_f(v) for v in (
                     r + 6, 434, r + 4, toe, (l + r) / 2, toe, l - 4, toe, l - 6, 434, l - 3, 426)))
            out.append(path(d, fill=svg.linear([(0, P.darker(col, 0.08)), (0.45, P.lighter(col, 0.2)),
                                                (1, P.darker(col, 0.12))], x2=1, y2=0),
                            stroke=edge, stroke_width=3.5, stroke_linejoin="round"))
            clip = svg.clip(path(d))
            dots = [(0.2, -4), (0.7, 2), (0.35, 12), (0.85, 18), (0.5, 30)]
            out.append(g([circle(leg_edges(y + dy)[0] + (leg_edges(y + dy)[1] - leg_edges(y + dy)[0]) * t, y + dy, 3.5,
                                 fill=design["dots"]) for t, dy in dots], clip_path=clip))
            out.append(path(_round_leg(top - 6, top + 4, 5, steps=1), fill="#FFFFFF", stroke=edge, stroke_width=3,
                            stroke_linejoin="round"))
        if design.get("rainbow"):
            cols = ("#FF7A7A", "#FFB04A", "#FFE066", "#7BD65A", "#68C2F5")
            for k, col in enumerate(cols):
                out.append(_band(y - 14 + k * 6.5, 6, col, P.darker(col, 0.3)))
        return out
    return draw


KINDS = [  # category order of the game: horns, glasses, necklace, flower, front leg
    ("horn", [horn(s) for s in HORNS]),
    ("glasses", [glasses(s) for s in GLASSES]),
    ("necklace", [necklace(s) for s in NECKLACES]),
    ("flower", [flower(s) for s in FLOWERS]),
    ("leg", [leg_item(s) for s in LEGS]),
]
RIGHT_HORNS = [right_horn(s) for s in HORNS]
HORN_PAIRS = [horn_pair(s) for s in HORNS]
RIGHT_BOX = (2 * MID - BOX["horn"][2], BOX["horn"][1], 2 * MID - BOX["horn"][0], BOX["horn"][3])
PAIR_BOX = (BOX["horn"][0], BOX["horn"][1], RIGHT_BOX[2], BOX["horn"][3])
