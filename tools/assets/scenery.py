"""Landscape pieces (sky, smiling sun, clouds, hills, round trees, bushes, flowers, paths)
and the backgrounds built from them (the selection's meadow takes its houses from houses.py);
also the butterfly frames and the bird.
"""

import math
import random

import bake
import palette as P
import style as S
from style import Svg, circle, ellipse, g, path, rect

C = P.SCENE
W, H = 960, 640


def sky(svg, horizon=H):
    return rect(0, 0, W, horizon, fill=svg.linear([(0, C["sky_top"]), (1, C["sky_bottom"])]))


def sun(svg, cx, cy, r, face=True):
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = cx + math.cos(a) * r * 1.25, cy + math.sin(a) * r * 1.25
        x2, y2 = cx + math.cos(a) * r * 1.55, cy + math.sin(a) * r * 1.55
        rays.append(path("M %s %s L %s %s" % (S.fmt(x1), S.fmt(y1), S.fmt(x2), S.fmt(y2)),
                         stroke=C["sun"], stroke_width=r * 0.18, stroke_linecap="round"))
    out = [circle(cx, cy, r * 2.1, fill=svg.radial([(0, C["sun_glow"], 0.9), (1, C["sun_glow"], 0)])),
           g(rays),
           circle(cx, cy, r, fill=S.soft_fill(svg, C["sun"], 0.5, 0.1), stroke="#F4C44E",
                  stroke_width=r * 0.08)]
    if face:
        e = r * 0.3
        out += [path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (
                    cx - e - r * 0.12, cy - r * 0.08, cx - e, cy - r * 0.2, cx - e + r * 0.12, cy - r * 0.08)),
                     fill="none", stroke="#B0752A", stroke_width=r * 0.07, stroke_linecap="round"),
                path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (
                    cx + e - r * 0.12, cy - r * 0.08, cx + e, cy - r * 0.2, cx + e + r * 0.12, cy - r * 0.08)),
                     fill="none", stroke="#B0752A", stroke_width=r * 0.07, stroke_linecap="round"),
                path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (
                    cx - r * 0.28, cy + r * 0.22, cx, cy + r * 0.48, cx + r * 0.28, cy + r * 0.22)),
                     fill="none", stroke="#B0752A", stroke_width=r * 0.08, stroke_linecap="round"),
                circle(cx - r * 0.52, cy + r * 0.18, r * 0.14, fill="#FFA07A", opacity=0.6),
                circle(cx + r * 0.52, cy + r * 0.18, r * 0.14, fill="#FFA07A", opacity=0.6)]
    return out


def hills(svg, y, color, amp, waves, phase, outline=None, light=None):
    pts = []
    for i in range(0, 33):
        x = -20 + (W + 40) * i / 32.0
        pts.append((x, y - amp * (0.5 + 0.5 * math.sin(phase + waves * 2 * math.pi * i / 32.0))))
    d = "M -20 %s " % S.fmt(H + 10)
    d += " ".join("L %s %s" % (S.fmt(x), S.fmt(yy)) for x, yy in pts)
    d += " L %s %s Z" % (S.fmt(W + 20), S.fmt(H + 10))
    fill = svg.linear([(0, light or P.lighter(color, 0.15)), (1, color)]) if light is not False else color
    return path(d, fill=fill, stroke=outline or P.darker(color, 0.12), stroke_width=3,
                stroke_linejoin="round")


def tree(svg, x, base, s, rng, apples=False):
    """A round, soft tree: trunk and a puffy crown; s is the crown radius."""
    trunk = path("M %s %s C %s %s, %s %s, %s %s L %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
        x - s * 0.16, base, x - s * 0.1, base - s * 0.6, x - s * 0.14, base - s * 0.9, x - s * 0.08, base - s * 1.2,
        x + s * 0.08, base - s * 1.2, x + s * 0.14, base - s * 0.9, x + s * 0.1, base - s * 0.6, x + s * 0.16, base)),
        fill=C["trunk"], stroke=C["trunk_dark"], stroke_width=3)
    cy = base - s * 1.55
    circles = [(x, cy, s * 0.8), (x - s * 0.55, cy + s * 0.2, s * 0.55), (x + s * 0.55, cy + s * 0.2, s * 0.55),
               (x - s * 0.3, cy - s * 0.45, s * 0.5), (x + s * 0.32, cy - s * 0.4, s * 0.52),
               (x, cy + s * 0.35, s * 0.6)]
    crown = S.puffy(circles, svg.radial([(0, C["tree_light"]), (0.7, C["tree"]), (1, C["tree_dark"])],
                                        cx=0.4, cy=0.3, r=0.7), C["tree_dark"], 2.5)
    out = [trunk] + crown
    out.append(ellipse(x - s * 0.3, cy - s * 0.45, s * 0.28, s * 0.16, fill="#FFFFFF", opacity=0.25))
    if apples:
        for _ in range(5):
            ax = x + rng.uniform(-0.6, 0.6) * s
            ay = cy + rng.uniform(-0.4, 0.4) * s
            out.append(circle(ax, ay, s * 0.09, fill="#FF7A7A", stroke="#C24F4F", stroke_width=1.5))
    return out


def pine(svg, x, base, s):
    out = [rect(x - s * 0.1, base - s * 0.5, s * 0.2, s * 0.5, s * 0.04, fill=C["trunk"],
                stroke=C["trunk_dark"], stroke_width=2.5)]
    for i, k in enumerate((1.0, 0.8, 0.6)):
        y = base - s * 0.4 - i * s * 0.5
        d = "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(S.fmt(v) for v in (
            x - s * 0.7 * k, y, x, y + s * 0.18, x + s * 0.7 * k, y, x + s * 0.2, y - s * 0.5, x, y - s * 0.8 * k,
            x - s * 0.2, y - s * 0.5, x - s * 0.7 * k, y))
        out.append(path(d, fill=svg.linear([(0, C["tree_light"]), (1, C["tree_dark"])]),
                        stroke=C["tree_dark"], stroke_width=2.5, stroke_linejoin="round"))
    return out


def bush(svg, x, y, s, berries=None):
    circles = [(x - s * 0.5, y, s * 0.45), (x, y - s * 0.2, s * 0.55), (x + s * 0.5, y, s * 0.45)]
    out = S.puffy(circles, svg.linear([(0, C["tree_light"]), (1, C["tree"])]), C["tree_dark"], 2.5,
                  [rect(x - s * 0.9, y - s * 0.05, s * 1.8, s * 0.42, s * 0.2)])
    if berries:
        for i, (dx, dy) in enumerate(((-0.45, -0.05), (0.05, -0.35), (0.4, 0.05), (-0.1, 0.1))):
            out.append(circle(x + dx * s, y + dy * s, s * 0.08, fill=berries, stroke="#FFFFFF",
                              stroke_width=1.2))
    return out


def flower(x, y, color, s=7):
    petals = [circle(x + math.cos(math.radians(a)) * s, y + math.sin(math.radians(a)) * s, s * 0.75,
                     fill=color, stroke=P.darker(color, 0.2), stroke_width=1)
              for a in range(0, 360, 72)]
    return [path("M %s %s q 2 %s 0 %s" % (S.fmt(x), S.fmt(y), S.fmt(s * 1.5), S.fmt(s * 3)), stroke=C["grass_dark"],
                 stroke_width=2, fill="none")] + petals + [circle(x, y, s * 0.55, fill=C["flower_yellow"],
                                                                  stroke="#E0A930", stroke_width=1)]


def tuft(x, y, s=8):
    return path("M %s %s q -2 %s -6 %s M %s %s q 0 %s 0 %s M %s %s q 2 %s 6 %s" % tuple(S.fmt(v) for v in (
        x - 3, y, -s, -s * 1.2, x, y, -s, -s * 1.6, x + 3, y, -s, -s * 1.2)),
        stroke=C["grass_dark"], stroke_width=2.5, fill="none", stroke_linecap="round", opacity=0.8)


def meadow_flowers(rng, count, y0, y1, avoid=()):
    cols = [C["flower_pink"], C["flower_white"], C["flower_yellow"], C["flower_blue"], C["flower_purple"]]
    out = []
    for _ in range(count):
        x, y = rng.uniform(10, W - 10), rng.uniform(y0, y1)
        if any(abs(x - ax) < aw and abs(y - ay) < ah for ax, ay, aw, ah in avoid):
            continue
        if rng.random() < 0.45:
            out.append(tuft(x, y))
        else:
            out += flower(x, y, rng.choice(cols), rng.uniform(4.5, 7.5))
    return out


def trail(points, width, fill=C["path"], edge=C["path_edge"]):
    d = "M %s %s " % (S.fmt(points[0][0]), S.fmt(points[0][1]))
    for (x1, y1), (x2, y2) in zip(points[1::2], points[2::2]):
        d += "Q %s %s %s %s " % (S.fmt(x1), S.fmt(y1), S.fmt(x2), S.fmt(y2))
    return [path(d, fill="none", stroke=edge, stroke_width=width + 8, stroke_linecap="round"),
            path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round")]


def lane(left, right, fill=C["path"], edge=C["path_edge"]):
    """A path into the distance: a filled band between two curves (each 4 points: start,
    two controls, end), wide near the viewer."""
    d = "M %s %s C %s %s, %s %s, %s %s" % tuple(S.fmt(v) for p in left for v in p)
    r = list(reversed(right))
    d += " L %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for p in r for v in p)
    return path(d, fill=fill, stroke=edge, stroke_width=5, stroke_linejoin="round")


# ---- backgrounds -------------------------------------------------------------------------

def title_background():
    rng = random.Random(11)
    svg = Svg(W, H)
    svg.add(sky(svg))
    svg.add(sun(svg, 120, 112, 52))
    for cx, cy, w, h in ((330, 90, 170, 70), (650, 150, 130, 54), (820, 70, 150, 60)):
        svg.add(S.cloud(svg, cx, cy, w, h))
    svg.add(hills(svg, 330, C["hill_far"], 60, 1.3, 0.5))
    for x, s in ((40, 52), (120, 40), (850, 44), (930, 56)):
        svg.add(tree(svg, x, 330 + rng.uniform(-5, 10), s, rng))
    svg.add(hills(svg, 380, C["hill_mid"], 45, 1.1, 2.2))
    svg.add(pine(svg, 205, 378, 70))
    svg.add(pine(svg, 760, 372, 64))
    svg.add(hills(svg, 440, C["grass"], 26, 0.9, 4.0, light=C["grass_light"]))
    svg.add(lane([(350, 650), (440, 540), (560, 500), (520, 440)], [(610, 650), (560, 540), (600, 470), (536, 440)]))
    svg.add(bush(svg, 60, 470, 60, C["flower_pink"]))
    svg.add(bush(svg, 905, 480, 66, C["flower_white"]))
    svg.add(meadow_flowers(rng, 70, 450, 630, avoid=((480, 560, 90, 120),)))
    return svg


def selection_background(houses):
    """The selection's meadow with a path from the little square at the bottom to every
    house's door; houses is [(door, scale, box)], the door and the house's box y down. What
    decorates the front of the meadow is left out where a house stands."""
    rng = random.Random(23)
    svg = Svg(W, H)
    svg.add(sky(svg))
    svg.add(sun(svg, 480, 70, 40))
    for cx, cy, w, h in ((180, 80, 150, 60), (720, 100, 170, 64)):
        svg.add(S.cloud(svg, cx, cy, w, h))
    svg.add(hills(svg, 250, C["hill_far"], 50, 1.6, 1.2))
    for x, s in ((30, 46), (300, 34), (650, 36), (940, 48)):
        svg.add(tree(svg, x, 250 + rng.uniform(0, 12), s, rng, apples=(x == 650)))
    svg.add(hills(svg, 300, C["hill_mid"], 30, 1.2, 3.0))
    svg.add(hills(svg, 350, C["grass"], 18, 0.8, 0.4, light=C["grass_light"]))
    avoid = [(d[0], d[1] - 80 * s, 110 * s, 110 * s) for d, s, _ in houses] + [(480, 610, 120, 60),
                                                                             (190, 590, 70, 25)]
    svg.add(meadow_flowers(rng, 90, 360, 630, avoid=avoid))
    paths = [_door_path(door) for door, _, _ in houses]
    for d in paths:
        svg.add(path(d, fill="none", stroke=C["path_edge"], stroke_width=42, stroke_linecap="round"))
    for d in paths:
        svg.add(path(d, fill="none", stroke=C["path"], stroke_width=34, stroke_linecap="round"))
    svg.add(ellipse(480, 615, 110, 48, fill=C["path"], stroke=C["path_edge"], stroke_width=4))

    def free(x0, y0, x1, y1):
        return not any(x0 < b[2] and b[0] < x1 and y0 < b[3] and b[1] < y1 for _, _, b in houses)
    # a little pond and bushes for cosiness
    if free(128, 570, 252, 610):
        svg.add(ellipse(190, 590, 62, 20, fill=svg.linear([(0, "#BDE8FA"), (1, C["pond"])]),
                        stroke="#6FB9D8", stroke_width=4))
        svg.add(ellipse(172, 585, 18, 5, fill="#FFFFFF", opacity=0.6))
    for x, y, s, berries in ((40, 600, 56, C["flower_pink"]), (920, 600, 56, C["flower_white"]),
                             (690, 575, 40, None)):
        if free(x - s * 0.95, y - s * 0.75, x + s * 0.95, y + s * 0.37):
            svg.add(bush(svg, x, y, s, berries))
    return svg


def _door_path(door):
    """From the square to a door: up and round to a door at the back, along the front and
    up to a door in the front."""
    x, y = door
    if y < 520:
        c1, c2 = (480, 520), (x, y + 90)
    else:
        c1, c2 = (480 + (x - 480) * 0.5, 650), (x, y + 45)
    return "M 480 600 C %s %s, %s %s, %s %s" % tuple(S.fmt(v) for v in c1 + c2 + (x, y))


# ---- butterfly and bird ------------------------------------------------------------------

FLAP = [1.0, 0.86, 0.62, 0.34, 0.16, 0.34, 0.62, 0.86]


def butterfly(k, color="#FF9EC2"):
    svg = Svg(64, 64)
    edge = P.darker(color, 0.35)
    wings = []
    for side in (-1, 1):
        up = path("M 32 30 C 22 8, 4 6, 6 20 C 8 32, 20 34, 32 32 Z", fill=S.soft_fill(svg, color, 0.4, 0.1),
                  stroke=edge, stroke_width=2.5, stroke_linejoin="round")
        low = path("M 32 33 C 18 34, 10 46, 16 52 C 22 56, 30 46, 32 36 Z",
                   fill=P.lighter(color, 0.2), stroke=edge, stroke_width=2.5, stroke_linejoin="round")
        spots = [circle(15, 19, 4, fill="#FFFFFF", opacity=0.8), circle(20, 45, 2.6, fill="#FFFFFF", opacity=0.8)]
        wings.append(g([up, low] + spots, transform="translate(32 0) scale(%s 1) translate(-32 0)" % S.fmt(
            -side * k if side < 0 else -k)))
    body = [ellipse(32, 34, 3.6, 13, fill="#6B4A3A"),
            path("M 31 22 Q 26 12 22 10 M 33 22 Q 38 12 42 10", stroke="#6B4A3A", stroke_width=1.8,
                 fill="none", stroke_linecap="round"),
            circle(22, 10, 2, fill="#6B4A3A"), circle(42, 10, 2, fill="#6B4A3A")]
    svg.add(wings + body)
    return svg


def bird_body():
    svg = Svg(90, 70)
    col = "#7FC8F8"
    edge = P.darker(col, 0.35)
    svg.add([
        path("M 14 40 L 2 30 L 4 48 Z", fill=P.darker(col, 0.1), stroke=edge, stroke_width=3, stroke_linejoin="round"),
        ellipse(42, 40, 30, 22, fill=S.soft_fill(svg, col), stroke=edge, stroke_width=3.5),
        ellipse(46, 48, 18, 11, fill="#FFF3D6"),
        path("M 70 34 L 86 39 L 70 44 Z", fill="#FFB347", stroke="#C9822A", stroke_width=2.5, stroke_linejoin="round"),
        circle(60, 32, 5, fill="#2E1C14"), circle(62, 30, 1.8, fill="#FFFFFF"),
        circle(56, 42, 4, fill="#FF9EB0", opacity=0.6),
    ])
    return svg


def bird_wing():
    svg = Svg(44, 36)
    col = "#5FB2EA"
    svg.add(path("M 6 30 C 6 12, 24 2, 40 6 C 34 18, 24 28, 6 30 Z", fill=S.soft_fill(svg, col),
                 stroke=P.darker(col, 0.35), stroke_width=3, stroke_linejoin="round"))
    return svg


def build(pool):
    pool.submit(bake.picture, "menus/mainBg.png", title_background())
    pool.submit(bake.picture, "misc/birdBody.png", bird_body())
    pool.submit(bake.picture, "misc/birdWing.png", bird_wing())
    for i, k in enumerate(FLAP):
        pool.submit(bake.picture, "butterfly/_flap%d.png" % i, butterfly(k))
    pool.wait()
    # 99 frame names (1..99) over the 8 drawings of one flap, files copied byte for byte
    import os
    import shutil
    for i in range(1, 100):
        src = bake.out_path("butterfly/_flap%d.png" % ((i - 1) % len(FLAP)))
        shutil.copyfile(src, bake.out_path("butterfly/%d.png" % i))
    for i in range(len(FLAP)):
        os.remove(bake.out_path("butterfly/_flap%d.png" % i))
