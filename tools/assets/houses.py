"""The selection screen's houses: one per activity of assets/activities.json, house n for
activity n. Each house's look and its spot on the meadow come from tables keyed by the
activity's name; an activity the tables do not know gets a spare look and a spare spot in
the front of the meadow, so a new activity has a house without an edit here.

Spots are in the selection scene's space (y up): a house stands on its foot point (the
sprite's position, anchored on its doorstep); the door is where its path ends in the
meadow picture (y down)."""

import collections
import itertools

import activities
import bake
import palette as P
import scenery
import style as S
from style import Svg, circle, ellipse, g, path, rect

C = P.SCENE
SIZE = (230, 250)       # a house's picture
ANCHOR = (0.5, 0.06)    # on its doorstep
SCREEN = (960, 640)

Look = collections.namedtuple("Look", "wall roof door emblem window")
Spot = collections.namedtuple("Spot", "foot door scale")
House = collections.namedtuple("House", "number name node picture look spot")


def spot(foot, door=None, scale=1):
    """A spot; the door defaults to the foot point seen in the meadow picture."""
    return Spot(foot, door or (foot[0], SCREEN[1] - foot[1]), scale)


# ---- emblems (on the gable) and window pictures ----------------------------------------

def _sun_emblem(svg, x, y):
    return scenery.sun(svg, x, y, 17, True)[1:]


def _cross_emblem(svg, x, y):
    return [circle(x, y, 24, fill="#FFFFFF", stroke="#E7A0A8", stroke_width=4),
            path("M %s %s h 10 v 10 h 10 v 10 h -10 v 10 h -10 v -10 h -10 v -10 h 10 Z" % (
                S.fmt(x - 5), S.fmt(y - 15)), fill="#FF6F7F", stroke="#C8485A", stroke_width=3,
                 stroke_linejoin="round")]


def _apple_emblem(svg, x, y):
    return [path("M %s %s C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
                x, y - 12, x - 30, y - 26, x - 30, y + 22, x, y + 20,
                x + 30, y + 22, x + 30, y - 26, x, y - 12)),
                 fill=S.soft_fill(svg, "#FF6B6B"), stroke="#C04040", stroke_width=3.5),
            path("M %s %s q 2 -10 6 -14" % (S.fmt(x), S.fmt(y - 12)), stroke="#7A5132", stroke_width=4,
                 fill="none", stroke_linecap="round"),
            path("M %s %s q 14 -12 22 0 q -12 8 -22 0 Z" % (S.fmt(x + 3), S.fmt(y - 20)), fill="#7BD65A",
                 stroke="#4E9A40", stroke_width=2.5),
            ellipse(x - 10, y - 4, 6, 4, fill="#FFFFFF", opacity=0.6)]


def _bow_emblem(svg, x, y):
    c, e = "#FF7FB0", "#C24F78"
    return [path("M %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
                x, y, x - 34, y - 26, x - 36, y + 22, x, y)), fill=c, stroke=e, stroke_width=3.5),
            path("M %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
                x, y, x + 34, y - 26, x + 36, y + 22, x, y)), fill=c, stroke=e, stroke_width=3.5),
            path("M %s %s l -10 24 M %s %s l 10 24" % (S.fmt(x - 3), S.fmt(y + 4), S.fmt(x + 3), S.fmt(y + 4)),
                 stroke=e, stroke_width=7, stroke_linecap="round"),
            circle(x, y, 8, fill=c, stroke=e, stroke_width=3.5)]


def _star_emblem(svg, x, y):
    return [path(S.star_path(x, y, 27, 13), fill=S.soft_fill(svg, "#FFD34D"), stroke="#D9A93A",
                 stroke_width=3.5, stroke_linejoin="round"),
            ellipse(x - 7, y - 8, 5, 3, fill="#FFFFFF", opacity=0.7)]


def _flower_emblem(svg, x, y):
    return scenery.flower(x, y, "#FF9EC2", 13)[1:]


def _leaf_emblem(svg, x, y):
    return [path("M %s %s C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
                x - 22, y + 18, x - 26, y - 10, x + 4, y - 26, x + 24, y - 22,
                x + 26, y + 2, x + 2, y + 22, x - 22, y + 18)),
                 fill=S.soft_fill(svg, "#7BD65A"), stroke="#4E9A40", stroke_width=3.5, stroke_linejoin="round"),
            path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (x - 18, y + 14, x, y - 2, x + 18, y - 16)),
                 stroke="#4E9A40", stroke_width=3, fill="none", stroke_linecap="round")]


def _note_emblem(svg, x, y):
    c, e = "#B79CF5", "#7E62C2"
    return [path("M %s %s V %s L %s %s V %s" % tuple(S.fmt(v) for v in (
                x - 8, y + 14, y - 18, x + 14, y - 24, y + 8)), stroke=e, stroke_width=5, fill="none",
                 stroke_linecap="round", stroke_linejoin="round"),
            ellipse(x - 14, y + 15, 9, 7, fill=c, stroke=e, stroke_width=3),
            ellipse(x + 8, y + 9, 9, 7, fill=c, stroke=e, stroke_width=3)]


def _win_moon(x, y):
    return [path("M %s %s A 11 11 0 1 0 %s %s A 9 9 0 0 1 %s %s Z" % tuple(S.fmt(v) for v in (
                x + 3, y - 10, x + 3, y + 10, x + 3, y - 10)), fill="#FFE27A", stroke="#D9A93A", stroke_width=2),
            path(S.star_path(x + 9, y - 7, 4, 2), fill="#FFFFFF")]


def _win_heart(x, y):
    return [path(S.heart_path(x, y, 9), fill="#FF7F8F", stroke="#C8485A", stroke_width=2)]


def _win_carrot(x, y):
    return [path("M %s %s L %s %s L %s %s Z" % tuple(S.fmt(v) for v in (x - 6, y - 6, x + 6, y - 6, x, y + 11)),
                 fill="#FFA040", stroke="#C46A1E", stroke_width=2, stroke_linejoin="round"),
            path("M %s %s l -4 -6 M %s %s l 0 -8 M %s %s l 4 -6" % tuple(S.fmt(v) for v in (
                x - 2, y - 6, x, y - 6, x + 2, y - 6)), stroke="#4E9A40", stroke_width=2.5, stroke_linecap="round")]


def _win_dress(x, y):
    return [path("M %s %s L %s %s L %s %s L %s %s Z" % tuple(S.fmt(v) for v in (
                x - 4, y - 9, x + 4, y - 9, x + 10, y + 10, x - 10, y + 10)), fill="#FF8FB4", stroke="#C24F78",
                 stroke_width=2, stroke_linejoin="round"),
            path("M %s %s H %s" % (S.fmt(x - 6), S.fmt(y - 2), S.fmt(x + 6)), stroke="#FFD34D", stroke_width=2.5)]


def _win_star(x, y):
    return [path(S.star_path(x, y, 10, 5), fill="#FFE27A", stroke="#D9A93A", stroke_width=2,
                 stroke_linejoin="round")]


def _win_dots(x, y):
    return [circle(x + dx, y + dy, 3.5, fill=col) for dx, dy, col in (
        (-5, -4, "#FF8FB4"), (5, -4, "#FFD34D"), (0, 5, "#68C2F5"))]


# ---- the tables ------------------------------------------------------------------------

LOOKS = {
    "wakeup": Look("#FFF1B8", "#7CB8F0", "#E59B5B", _sun_emblem, _win_moon),
    "treatment": Look("#FFFFFF", "#FF8A95", "#7CC6E8", _cross_emblem, _win_heart),
    "eating": Look("#FFE1C2", "#86CF66", "#D58A52", _apple_emblem, _win_carrot),
    "dressup": Look("#EBDDFF", "#FF9CC8", "#B98AE8", _bow_emblem, _win_dress),
}

# in turn for the activities LOOKS does not know
SPARE_LOOKS = [
    Look("#DDF6EE", "#5FD3C4", "#FFB04A", _star_emblem, _win_star),
    Look("#FFF0DC", "#FFB04A", "#68C2F5", _flower_emblem, _win_dots),
    Look("#F1FAE6", "#B79CF5", "#7BD65A", _leaf_emblem, _win_star),
    Look("#E6F4FF", "#FFD34D", "#FF8FB4", _note_emblem, _win_dots),
]

SPOTS = {
    "wakeup": spot((140, 220), (140, 420)),
    "treatment": spot((368, 282), (368, 356)),
    "eating": spot((598, 282), (598, 356)),
    "dressup": spot((826, 220), (826, 420)),
}

# Smaller houses in the front of the meadow, in turn for the activities SPOTS does not know;
# the row at the back and the square in the middle stay clear.
SPARE_SPOTS = [
    spot((290, 50), scale=0.62),
    spot((715, 50), scale=0.62),
    spot((120, 40), scale=0.62),
    spot((865, 40), scale=0.62),
]

# The square at the bottom where the paths meet; the frame's home and sound buttons stand on
# it. No house covers it.
KEEP_CLEAR = [(370, 0, 640, 90)]


def houses(entries=None):
    """The houses of the order (activities.json unless given), in house number order."""
    entries = activities.ACTIVITIES if entries is None else entries
    spare_looks, spare_spots = itertools.cycle(SPARE_LOOKS), iter(SPARE_SPOTS)
    out = []
    for e in entries:
        n, name = e["number"], e["name"]
        if name in SPOTS:
            where = SPOTS[name]
        else:
            where = next(spare_spots, None)
            if where is None:
                raise ValueError("houses: no spare spot left for house %d (%s): give it one in houses.SPOTS"
                                 % (n, name))
        look = LOOKS.get(name) or next(spare_looks)
        out.append(House(n, name, "house%d" % n, "selection/house%d.png" % n, look, where))
    return out


def tap_box(house):
    """What a tap finds the house by: its picture's box in the scene (y up)."""
    (x, y), s = house.spot.foot, house.spot.scale
    w, h = SIZE[0] * s, SIZE[1] * s
    return (x - ANCHOR[0] * w, y - ANCHOR[1] * h, x + (1 - ANCHOR[0]) * w, y + (1 - ANCHOR[1]) * h)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# ---- the picture -----------------------------------------------------------------------

def picture(look):
    wall, roof, door = look.wall, look.roof, look.door
    svg = Svg(*SIZE)
    we, re_, de = P.darker(wall, 0.3), P.darker(roof, 0.3), P.darker(door, 0.3)
    parts = [
        ellipse(115, 236, 100, 12, fill=P.UI["shadow"], opacity=0.18),
        path(S.round_rect_d(40, 104, 150, 130, 20), fill=svg.linear([(0, wall), (1, P.darker(wall, 0.06))]),
             stroke=we, stroke_width=5),
        # roof: a soft rounded gable with a thick eave
        path("M 20 118 C 14 112, 16 104, 24 98 L 104 26 C 110 20, 120 20, 126 26 L 206 98 "
             "C 214 104, 216 112, 210 118 C 200 126, 30 126, 20 118 Z",
             fill=S.soft_fill(svg, roof, 0.35, 0.1, cx=0.5, cy=0.2), stroke=re_, stroke_width=5,
             stroke_linejoin="round"),
        path("M 44 100 L 112 40", stroke="#FFFFFF", stroke_width=6, stroke_linecap="round", opacity=0.4),
        rect(156, 36, 20, 40, 5, fill=P.lighter(roof, 0.2), stroke=re_, stroke_width=4),
        # door
        path("M 94 234 V 176 C 94 150, 136 150, 136 176 V 234 Z", fill=S.soft_fill(svg, door, 0.2, 0.1),
             stroke=de, stroke_width=5, stroke_linejoin="round"),
        circle(127, 200, 4, fill="#FFE27A", stroke=de, stroke_width=2),
        # windows
        circle(66, 160, 17, fill="#BFE6FF", stroke=we, stroke_width=5),
        path("M 66 143 V 177 M 49 160 H 83", stroke=we, stroke_width=3),
        circle(164, 160, 17, fill="#BFE6FF", stroke=we, stroke_width=5),
        path("M 164 143 V 177 M 147 160 H 181", stroke=we, stroke_width=3),
        ellipse(60, 154, 5, 3, fill="#FFFFFF", opacity=0.8),
        ellipse(158, 154, 5, 3, fill="#FFFFFF", opacity=0.8),
        # step and flowers by the door
        path(S.round_rect_d(86, 228, 58, 10, 5), fill="#E9D3B0", stroke="#C9A27A", stroke_width=3),
    ]
    parts += S.puffy([(36, 226, 14), (54, 230, 11)], C["tree_light"], C["tree_dark"], 2.5)
    parts += S.puffy([(194, 226, 14), (176, 230, 11)], C["tree_light"], C["tree_dark"], 2.5)
    parts += [circle(34, 220, 4, fill=C["flower_pink"]), circle(196, 220, 4, fill=C["flower_yellow"])]
    parts += look.window(66, 160)
    parts += look.emblem(svg, 115, 80)
    svg.add(g(parts, filter=svg.drop_shadow(4, 3, 0.2)))
    return svg


def build(pool):
    order = houses()
    pool.submit(bake.picture, "selection/bg.png", scenery.selection_background(
        [(h.spot.door, h.spot.scale, _meadow_box(h)) for h in order]))
    for h in order:
        pool.submit(bake.picture, h.picture, picture(h.look))
    pool.wait()
    _remove_stale(order)


def _meadow_box(house):
    """The house's box in the meadow picture (y down)."""
    x0, y0, x1, y1 = tap_box(house)
    return (x0, SCREEN[1] - y1, x1, SCREEN[1] - y0)


def _remove_stale(order):
    """Pictures of houses past the end of the order (an activity taken out) go too."""
    import glob
    import os
    import re
    kept = {bake.out_path(h.picture) for h in order}
    for f in glob.glob(bake.out_path("selection/house*.png")):
        if re.fullmatch(r"house\d+\.png", os.path.basename(f)) and f not in kept:
            os.remove(f)
