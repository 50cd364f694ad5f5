"""Drawing style shared by every picture: SVG documents, rounded shapes, soft outlines,
drop shadows, gradients, glossy button discs and the white interface icons.

Coordinates are SVG's (y down). Shapes are plain strings so scenes can compose them freely.
"""

import math

import palette as P


def fmt(v):
    """Numbers as short, stable text (no float noise in the SVG)."""
    if isinstance(v, float):
        v = round(v, 2)
        if v == int(v):
            return str(int(v))
        return ("%.2f" % v).rstrip("0").rstrip(".")
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, fmt(v)))
    return " ".join(out)


def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, r=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r if r else None, **kw)


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def line(x1, y1, x2, y2, **kw):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def g(children, **kw):
    if isinstance(children, str):
        children = [children]
    return "<g %s>%s</g>" % (attrs(**kw), "".join(children))


def translate(x, y, s=None, rot=None):
    t = "translate(%s %s)" % (fmt(x), fmt(y))
    if rot:
        t += " rotate(%s)" % fmt(rot)
    if s is not None:
        if isinstance(s, tuple):
            t += " scale(%s %s)" % (fmt(s[0]), fmt(s[1]))
        else:
            t += " scale(%s)" % fmt(s)
    return t


def polygon_points(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"


def heart_path(cx, cy, s):
    """A round heart of width about 2s, centred near (cx, cy)."""
    def p(x, y):
        return "%s %s" % (fmt(cx + x * s), fmt(cy + y * s))
    return ("M %s C %s, %s, %s C %s, %s, %s C %s, %s, %s C %s, %s, %s Z" % (
        p(0, 0.95),
        p(-0.55, 0.55), p(-1.0, 0.15), p(-1.0, -0.3),
        p(-1.0, -0.8), p(-0.35, -1.0), p(0, -0.55),
        p(0.35, -1.0), p(1.0, -0.8), p(1.0, -0.3),
        p(1.0, 0.15), p(0.55, 0.55), p(0, 0.95)))


def blob_path(cx, cy, rx, ry, bumps, amp, phase=0.0):
    """A cloud/bush outline: an ellipse with soft round bumps (smooth cubic segments)."""
    n = bumps * 2
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = 1.0 + (amp if i % 2 == 0 else -amp * 0.3)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts, tension=0.5):
    """Closed Catmull-Rom spline through the points, as cubic Beziers."""
    n = len(pts)
    d = "M %s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C %s %s, %s %s, %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return d + " Z"


class Svg:
    """One SVG document: a body of shapes plus the definitions (gradients, filters) they use.
    Ids are numbered in creation order, so the same drawing gives the same text."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, prefix):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    def add(self, *elems):
        for e in elems:
            if isinstance(e, (list, tuple)):
                self.body.extend(e)
            else:
                self.body.append(e)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("lg")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
            fmt(o), c, fmt(a)) for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" %s>%s</linearGradient>' % (
            gid, attrs(x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self.uid("rg")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
            fmt(o), c, fmt(a)) for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" %s>%s</radialGradient>' % (
            gid, attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units), s))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self.uid("bl")
        self.defs.append(
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(std)))
        return "url(#%s)" % fid

    def drop_shadow(self, dy=5, blur=3, opacity=0.28, color="#3A2A40"):
        """A filter that puts a soft shadow of the whole group below it."""
        fid = self.uid("ds")
        self.defs.append(
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s" result="b"/>'
            '<feOffset in="b" dy="%s" result="o"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/>'
            '<feComposite in2="o" operator="in" result="s"/>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
            '</filter>' % (fid, fmt(blur), fmt(dy), color, fmt(opacity)))
        return "url(#%s)" % fid

    def clip(self, shape):
        cid = self.uid("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def text(self, viewbox=None):
        vb = viewbox or (0, 0, self.width, self.height)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">'
                '<defs>%s</defs>%s</svg>\n' % (
                    fmt(self.width), fmt(self.height), " ".join(fmt(v) for v in vb),
                    "".join(self.defs), "".join(self.body)))


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


# ---- soft shapes -------------------------------------------------------------------------

def shadow(svg, shape, dx=0, dy=6, blur=4, opacity=0.28, color=P.UI["shadow"]):
    """A blurred copy of a shape (given as a function of fill) offset below it."""
    f = svg.blur(blur)
    return g(shape(color), transform=translate(dx, dy), filter=f, opacity=opacity)


def ground_shadow(svg, cx, cy, rx, ry, opacity=0.22):
    f = svg.blur(ry * 0.35)
    return ellipse(cx, cy, rx, ry, fill=P.UI["shadow"], opacity=opacity, filter=f)


def gloss(svg, cx, cy, rx, ry, opacity=0.75):
    """The light top highlight every round tappable thing carries."""
    fill = svg.linear([(0, "#FFFFFF", opacity), (1, "#FFFFFF", 0)])
    return ellipse(cx, cy, rx, ry, fill=fill)


def soft_fill(svg, color, light=0.35, dark=0.18, cx=0.4, cy=0.3):
    """A gentle radial shading: lighter top-left, a little darker at the bottom edge."""
    return svg.radial([(0, P.lighter(color, light)), (0.65, color), (1, P.darker(color, dark))],
                      cx=cx, cy=cy, r=0.75)


def outlined(shape_d, fill, outline, width, **kw):
    return path(shape_d, fill=fill, stroke=outline, stroke_width=width,
                stroke_linejoin="round", stroke_linecap="round", **kw)


def round_rect_d(x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    return ("M %s %s H %s A %s %s 0 0 1 %s %s V %s A %s %s 0 0 1 %s %s H %s "
            "A %s %s 0 0 1 %s %s V %s A %s %s 0 0 1 %s %s Z" % tuple(fmt(v) for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def ellipse_d(cx, cy, rx, ry):
    return ("M %s %s A %s %s 0 1 0 %s %s A %s %s 0 1 0 %s %s Z" % tuple(fmt(v) for v in (
        cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy)))


# ---- buttons -----------------------------------------------------------------------------

def disc_button(svg, cx, cy, r, color, icon_name=None, icon_scale=0.58, icon_color=None):
    """The round button of the game: drop shadow, thick soft outline, shaded disc, top
    highlight and a white icon with a soft dark edge."""
    edge = P.darker(color, 0.32)
    out = [
        shadow(svg, lambda c: circle(cx, cy, r, fill=c), dy=r * 0.1, blur=r * 0.08, opacity=0.3),
        circle(cx, cy, r, fill=soft_fill(svg, color), stroke=edge, stroke_width=r * 0.12),
        # a soft inner rim makes the disc read as a pressable dome
        circle(cx, cy + r * 0.06, r * 0.8, fill="none", stroke=P.darker(color, 0.12),
               stroke_width=r * 0.06, opacity=0.35),
        gloss(svg, cx, cy - r * 0.45, r * 0.62, r * 0.34),
    ]
    if icon_name:
        out.append(icon(icon_name, cx, cy + r * 0.04, r * icon_scale, edge, icon_color))
    return out


def pill_button(svg, x, y, w, h, color, content=()):
    edge = P.darker(color, 0.32)
    d = round_rect_d(x, y, w, h, h / 2.0)
    out = [
        shadow(svg, lambda c: path(d, fill=c), dy=h * 0.08, blur=h * 0.07, opacity=0.3),
        path(d, fill=soft_fill(svg, color, cx=0.5, cy=0.2), stroke=edge, stroke_width=h * 0.1,
             stroke_linejoin="round"),
        gloss(svg, x + w / 2.0, y + h * 0.28, w * 0.42, h * 0.2),
    ]
    out.extend(content)
    return out


# ---- icons: drawn in a -50..50 box, white with a soft edge in the button's dark shade ------

def _icon_group(elems, cx, cy, size):
    return g(elems, transform=translate(cx, cy, size / 50.0))


def icon(name, cx, cy, size, edge, color=None):
    white = color or P.UI["icon"]

    def solid(d, w=9):
        return path(d, fill=white, stroke=edge, stroke_width=w, stroke_linejoin="round",
                    stroke_linecap="round", paint_order="stroke")

    def stroke2(d, w=14):
        return [path(d, fill="none", stroke=edge, stroke_width=w + 9, stroke_linecap="round",
                     stroke_linejoin="round"),
                path(d, fill="none", stroke=white, stroke_width=w, stroke_linecap="round",
                     stroke_linejoin="round")]

    e = []
    if name == "home":
        e.append(solid("M -40 -2 L 0 -38 L 40 -2 L 29 -2 L 29 34 L -29 34 L -29 -2 Z"))
        e.append(path(round_rect_d(-10, 8, 20, 26, 7), fill=edge))
        e.append(rect(17, -36, 10, 18, 2, fill=white, stroke=edge, stroke_width=5))
    elif name == "next":
        e.append(solid("M -32 -13 L 0 -13 L 0 -32 L 36 0 L 0 32 L 0 13 L -32 13 Z", 10))
    elif name == "back":
        e.append(solid("M 32 -13 L 0 -13 L 0 -32 L -36 0 L 0 32 L 0 13 L 32 13 Z", 10))
    elif name == "play":
        e.append(solid("M -20 -32 L 34 0 L -20 32 Z", 14))
    elif name == "camera":
        e.append(solid(round_rect_d(-40, -22, 80, 52, 12), 9))
        e.append(solid(round_rect_d(-16, -34, 32, 16, 5), 7))
        e.append(circle(0, 4, 17, fill=edge))
        e.append(circle(0, 4, 10, fill=white, opacity=0.85))
        e.append(circle(-4, 0, 4, fill="#FFFFFF"))
        e.append(circle(28, -12, 4, fill=edge))
    elif name in ("soundOn", "soundOff"):
        e.append(solid("M -36 -13 L -20 -13 L 0 -31 L 0 31 L -20 13 L -36 13 Z", 9))
        if name == "soundOn":
            e += stroke2("M 13 -13 Q 21 0 13 13", 8)
            e += stroke2("M 24 -25 Q 40 0 24 25", 8)
        else:
            e += stroke2("M 14 -13 L 38 13 M 38 -13 L 14 13", 9)
    elif name == "cross":
        e += stroke2("M -22 -22 L 22 22 M 22 -22 L -22 22", 17)
    elif name == "check":
        e += stroke2("M -28 2 L -8 22 L 28 -20", 17)
    elif name == "star":
        e.append(solid(star_path(0, 2, 40, 18), 9))
    elif name == "heart":
        e.append(solid(heart_path(0, 0, 36), 9))
    elif name == "replay":
        e += stroke2("M 24 -14 A 28 28 0 1 0 28 8", 14)
        e.append(solid("M 12 -26 L 38 -32 L 32 -6 Z", 8))
    elif name == "moreGames":
        for (x, y, c) in ((-18, -18, P.UI["yellow"]), (18, -18, P.UI["pink"]),
                          (-18, 18, P.UI["green"]), (18, 18, P.UI["purple"])):
            e.append(path(round_rect_d(x - 14, y - 14, 28, 28, 8), fill=c, stroke=white,
                          stroke_width=6, paint_order="stroke"))
        e = [path(round_rect_d(-38, -38, 76, 76, 16), fill=edge, opacity=0.5)] + e
    elif name == "lock":
        e += stroke2("M -15 -6 V -16 A 15 15 0 0 1 15 -16 V -6", 9)
        e.append(solid(round_rect_d(-26, -8, 52, 42, 9), 8))
        e.append(circle(0, 10, 6, fill=edge))
        e.append(rect(-2.5, 10, 5, 12, 2, fill=edge))
    elif name == "save":
        e += stroke2("M 0 -34 V 8 M -18 -10 L 0 10 L 18 -10", 13)
        e += stroke2("M -30 14 V 30 H 30 V 14", 11)
    elif name == "paw":
        e.append(solid(ellipse_d(0, 12, 20, 16), 7))
        for (x, y) in ((-24, -8), (-9, -22), (9, -22), (24, -8)):
            e.append(solid(ellipse_d(x, y, 8, 10), 6))
    else:
        raise ValueError("unknown icon " + name)
    return _icon_group(e, cx, cy, size)


# ---- panels ------------------------------------------------------------------------------

def panel(svg, x, y, w, h, r=36, fill=P.UI["panel"], edge=P.UI["panel_edge"],
          outline=P.UI["panel_outline"], rim=14):
    """A soft board: shadow, thick coloured rim with an outline, cream face, top sheen."""
    outer = round_rect_d(x, y, w, h, r)
    inner = round_rect_d(x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(4, r - rim))
    return [
        shadow(svg, lambda c: path(outer, fill=c), dy=10, blur=8, opacity=0.3),
        path(outer, fill=soft_fill(svg, edge, 0.3, 0.1, cx=0.5, cy=0.1), stroke=outline,
             stroke_width=6, stroke_linejoin="round"),
        path(inner, fill=svg.linear([(0, P.lighter(fill, 0.5)), (1, fill)]),
             stroke=P.darker(edge, 0.15), stroke_width=3),
        gloss(svg, x + w / 2.0, y + rim * 0.6, w * 0.42, rim * 0.45, 0.55),
    ]


def puffy(circles, fill, outline=None, width=0, extra=()):
    """A union of circles (and extra shapes) with one outline around the whole: strokes first,
    then every fill on top, so inner edges disappear."""
    shapes = [circle(x, y, r) for x, y, r in circles] + list(extra)
    out = []
    if outline:
        out.append(g(shapes, fill=outline, stroke=outline, stroke_width=width * 2,
                     stroke_linejoin="round"))
    out.append(g(shapes, fill=fill))
    return out


def cloud_circles(cx, cy, w, h):
    """A flat-bottomed sky cloud, w wide and h tall, centred at (cx, cy)."""
    r0 = h * 0.42
    return [(cx - w * 0.3, cy + h * 0.12, r0 * 0.85), (cx - w * 0.08, cy - h * 0.1, r0 * 1.15),
            (cx + w * 0.18, cy - h * 0.02, r0), (cx + w * 0.34, cy + h * 0.16, r0 * 0.72),
            (cx - w * 0.4, cy + h * 0.22, r0 * 0.6), (cx + w * 0.02, cy + h * 0.2, r0 * 0.9)]


def cloud(svg, cx, cy, w, h, fill="#FFFFFF", outline="#DCEFF9", width=4, opacity=1.0):
    base = rect(cx - w * 0.42, cy + h * 0.05, w * 0.84, h * 0.4, h * 0.2)
    return g(puffy(cloud_circles(cx, cy, w, h), fill, outline, width, [base]), opacity=opacity)


def puffy_board(cx, cy, w, h, fill, outline, width, bumps=7):
    """A rounded board whose top and bottom edges are soft bumps (a cloud-shaped sign)."""
    r = h * 0.3
    top, bottom = cy - h / 2.0 + r * 0.75, cy + h / 2.0 - r * 0.75
    circles = []
    for i in range(bumps):
        x = cx - w / 2.0 + r + (w - 2 * r) * i / (bumps - 1.0)
        circles.append((x, top, r))
        circles.append((x, bottom, r))
    body = rect(cx - w / 2.0, top, w, bottom - top, 0)
    return puffy(circles, fill, outline, width, [body])


def soft_fill_flat(color):
    """A plain fill for shapes drawn outside an Svg that could hold a gradient."""
    return color
