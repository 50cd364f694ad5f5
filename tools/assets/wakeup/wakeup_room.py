"""The fawn's bedroom on a sunny morning: the whole room, the same drawing seen close up
around the bed (the care steps happen there), and the blanket drawn over the fawn.

The close-up is the room drawing itself rendered through a smaller view box, so the game's
zoom from room to bed (the main timeline scales the room by ZOOM about FIX) ends on a sharp
picture that matches the blurred, enlarged room exactly.
"""

import random

import bake
import palette as P
import style as S
from style import Svg, circle, ellipse, g, path, rect

W, H = 960, 640
ZOOM = 2.0
FIX = (30, 140)          # the point of the room (y up) that stays put while zooming in

WALL = "#FFF1DA"
WALL_LOW = "#FBE2C4"
WOOD = "#E7B47F"
WOOD_DARK = "#B9804A"
FLOOR = "#E9B884"
FLOOR_DARK = "#D29A62"
CURTAIN = "#FFB3C6"
CURTAIN_DARK = "#E27C9A"
SOFA = "#8ED6CB"
SOFA_DARK = "#5DAA9E"
SHEET = "#FFFFFF"
QUILT = ["#FFC4D6", "#FFE69A", "#B8E8D8", "#D9C8FF"]

WALL_Y = 492             # y (down) where the wall meets the floor
SHELF_Y = 334            # shelf top, y down (306 up): the tape and the clock stand on it


def to_close(p, s=1.0):
    """Room position (y up) and scale -> the same thing in the close-up view."""
    return (ZOOM * p[0] - (ZOOM - 1) * FIX[0], ZOOM * p[1] - (ZOOM - 1) * FIX[1]), s * ZOOM


def to_room(p, s=1.0):
    return ((p[0] + (ZOOM - 1) * FIX[0]) / ZOOM, (p[1] + (ZOOM - 1) * FIX[1]) / ZOOM), s / ZOOM


def close_viewbox():
    """The room region the close-up shows, in the room drawing's own (y down) units."""
    x0, y0 = to_room((0, H))[0]
    x1, y1 = to_room((W, 0))[0]
    return (x0, H - y0, x1 - x0, y0 - y1)


# ---- pieces -------------------------------------------------------------------------------

def wall(svg, rng):
    out = [rect(0, 0, W, WALL_Y, fill=svg.linear([(0, "#FFF7E8"), (1, WALL_LOW)]))]
    # soft striped wallpaper with little dots between the stripes
    for x in range(0, W, 56):
        out.append(rect(x, 0, 24, WALL_Y, fill="#FFE7C8", opacity=0.55))
        for y in range(28, WALL_Y - 20, 64):
            yy = y + (32 if (x // 56) % 2 else 0)
            out.append(circle(x + 40, yy, 3.2, fill="#F9C9B2", opacity=0.7))
    # skirting board
    out.append(rect(0, WALL_Y - 16, W, 18, fill="#FFFBF4", stroke="#E3C39E", stroke_width=3))
    return out


def floor(svg, rng):
    out = [rect(0, WALL_Y, W, H - WALL_Y, fill=svg.linear([(0, FLOOR), (1, FLOOR_DARK)]))]
    y = WALL_Y
    row = 0
    while y < H:
        h = 26 + row * 4
        out.append(path("M 0 %s H %s" % (S.fmt(y), W), stroke=P.darker(FLOOR, 0.18), stroke_width=2,
                        opacity=0.5))
        off = rng.uniform(0, 180)
        x = off
        while x < W:
            out.append(path("M %s %s V %s" % (S.fmt(x), S.fmt(y), S.fmt(y + h)), stroke=P.darker(FLOOR, 0.18),
                            stroke_width=2, opacity=0.45))
            x += rng.uniform(170, 260)
        y += h
        row += 1
    return out


def rug(svg):
    return [
        ellipse(560, 596, 214, 44, fill=P.UI["shadow"], opacity=0.12),
        ellipse(560, 590, 210, 42, fill="#E7D6FF", stroke="#B49BDE", stroke_width=4),
        ellipse(560, 590, 178, 31, fill="none", stroke="#FFB3C6", stroke_width=7, stroke_dasharray="2 14",
                stroke_linecap="round"),
        ellipse(560, 590, 120, 18, fill="#F3EAFF"),
    ]


def window(svg):
    x0, y0, x1, y1 = 470, 58, 670, 310
    frame = S.round_rect_d(x0, y0, x1 - x0, y1 - y0, 26)
    glass = S.round_rect_d(x0 + 14, y0 + 14, x1 - x0 - 28, y1 - y0 - 28, 16)
    clip = svg.clip(path(glass))
    sky = svg.linear([(0, "#A8DCFA"), (0.6, "#DDF1FF"), (1, "#FFE1BE")])
    view = [rect(x0, y0, x1 - x0, y1 - y0, fill=sky),
            circle(612, 262, 70, fill=svg.radial([(0, "#FFF3B8", 0.9), (1, "#FFF3B8", 0)])),
            circle(612, 262, 34, fill=S.soft_fill(svg, "#FFE27A", 0.5, 0.1), stroke="#F4C44E", stroke_width=3),
            S.cloud(svg, 528, 120, 84, 34), S.cloud(svg, 626, 170, 60, 24),
            path("M %d 296 C 510 250, 560 250, 600 276 C 630 258, 670 256, 690 270 L 690 320 L %d 320 Z" % (x0, x0),
                 fill=svg.linear([(0, "#A9DD7A"), (1, "#7FC35A")]), stroke="#6FB04A", stroke_width=3),
            path("M 540 140 q 6 -6 12 0 q 6 -6 12 0", fill="none", stroke="#6B7FA0", stroke_width=2.5,
                 stroke_linecap="round")]
    return [
        S.shadow(svg, lambda c: path(frame, fill=c), dy=6, blur=5, opacity=0.18),
        path(frame, fill="#FFFFFF", stroke="#D9B48C", stroke_width=4),
        g(view, clip_path=clip),
        path(glass, fill="none", stroke="#E8D2B8", stroke_width=3),
        path("M 570 72 V 296 M 484 184 H 656", stroke="#FFFFFF", stroke_width=9, stroke_linecap="round"),
        path("M 570 72 V 296 M 484 184 H 656", stroke="#E8D2B8", stroke_width=2, opacity=0.6),
        path("M 496 90 L 520 80 M 496 110 L 540 88", stroke="#FFFFFF", stroke_width=5, opacity=0.55,
             stroke_linecap="round"),
        path(S.round_rect_d(452, 304, 236, 18, 8), fill="#FFFBF4", stroke="#D9B48C", stroke_width=3),
    ]


def curtain(svg, side):
    """A curtain gathered by a tie-back at the window's side; side -1 left, 1 right."""
    edge = 470 if side < 0 else 670          # the window's side the curtain hangs at
    out_x = edge + side * 34                  # outer edge, beyond the frame
    in_x = edge - side * 44                   # inner edge at the rod (over the glass)
    tie_x, tie_y = edge + side * 10, 200
    foot_in = edge - side * 12
    pts = [(out_x, 40), (in_x, 40)]
    d = ("M %s 40 L %s 40 C %s 100, %s 170, %s %s C %s 250, %s 320, %s 356 "
         "L %s 356 C %s 300, %s 240, %s %s C %s 150, %s 90, %s 40 Z" % tuple(S.fmt(v) for v in (
             out_x, in_x, in_x, tie_x - side * 8, tie_x - side * 6, tie_y, tie_x - side * 6, foot_in, foot_in,
             out_x + side * 6, out_x + side * 4, out_x, tie_x + side * 14, tie_y, out_x, out_x, out_x)))
    folds = []
    for k in (0.3, 0.62):
        xt = out_x + (in_x - out_x) * k
        xb = out_x + side * 6 + (foot_in - out_x - side * 6) * k
        xm = tie_x + side * 14 + (tie_x - side * 6 - tie_x - side * 14) * k
        folds.append(path("M %s 46 C %s 110, %s 170, %s %s" % tuple(S.fmt(v) for v in (xt, xt, xm, xm, tie_y - 6)),
                          fill="none", stroke=CURTAIN_DARK, stroke_width=3, opacity=0.4, stroke_linecap="round"))
        folds.append(path("M %s %s C %s 260, %s 320, %s 350" % tuple(S.fmt(v) for v in (xm, tie_y + 8, xm, xb, xb)),
                          fill="none", stroke=CURTAIN_DARK, stroke_width=3, opacity=0.4, stroke_linecap="round"))
    return [
        path(d, fill=svg.linear([(0, P.lighter(CURTAIN, 0.35)), (1, CURTAIN)], x2=1, y2=0), stroke=CURTAIN_DARK,
             stroke_width=4, stroke_linejoin="round"),
        g(folds),
        ellipse(tie_x + side * 4, tie_y, 24, 9, fill="#FFE27A", stroke="#D9A93A", stroke_width=3),
        path(S.heart_path(tie_x + side * 4, tie_y, 8), fill="#FF8FB4", stroke="#C24F78", stroke_width=2),
    ]


def curtain_rod():
    return [rect(420, 32, 300, 10, 5, fill="#C98D5A", stroke=WOOD_DARK, stroke_width=3),
            circle(420, 37, 10, fill="#FFD34D", stroke="#C7962A", stroke_width=3),
            circle(720, 37, 10, fill="#FFD34D", stroke="#C7962A", stroke_width=3)]


def shelf(svg):
    y = SHELF_Y
    out = [
        S.shadow(svg, lambda c: rect(130, y, 322, 16, 5, fill=c), dy=6, blur=4, opacity=0.18),
        rect(130, y, 322, 16, 5, fill=svg.linear([(0, "#F0C28E"), (1, "#D79E64")]), stroke=WOOD_DARK,
             stroke_width=3),
    ]
    for x in (162, 420):
        out.append(path("M %d %d L %d %d L %d %d Z" % (x - 8, y + 14, x + 8, y + 14, x - 8, y + 40),
                        fill="#D79E64", stroke=WOOD_DARK, stroke_width=3, stroke_linejoin="round"))
    # a few books between the tape player and the clock
    for i, (x, w, h, c) in enumerate(((274, 16, 46, "#7FB8F0"), (291, 14, 40, "#FF9EB0"), (306, 18, 50, "#9ED673"))):
        out.append(rect(x, y - h, w, h, 3, fill=c, stroke=P.darker(c, 0.3), stroke_width=2.5))
        out.append(rect(x + 3, y - h + 8, w - 6, 4, 1, fill="#FFFFFF", opacity=0.6))
    out.append(path(S.round_rect_d(326, y - 30, 12, 30, 4), fill="#FFD34D", stroke="#C7962A", stroke_width=2.5,
                    transform="rotate(-14 332 %d)" % y))
    return out


def bunting(svg):
    out = [path("M 88 30 Q 260 86 440 26", fill="none", stroke="#C9A27A", stroke_width=3)]
    cols = ["#FF9EC2", "#FFE066", "#9CC9FF", "#A9DD7A", "#C9A6FF"]
    for i in range(9):
        t = (i + 0.5) / 9.0
        x = (1 - t) ** 2 * 88 + 2 * (1 - t) * t * 260 + t ** 2 * 440
        y = (1 - t) ** 2 * 30 + 2 * (1 - t) * t * 86 + t ** 2 * 26
        c = cols[i % len(cols)]
        out.append(path("M %s %s L %s %s L %s %s Z" % tuple(S.fmt(v) for v in (x - 14, y - 2, x + 14, y - 2, x, y + 26)),
                        fill=c, stroke=P.darker(c, 0.25), stroke_width=2.5, stroke_linejoin="round"))
    return out


def moon_picture(svg):
    """A round frame with a sleepy moon and stars, above the shelf."""
    cx, cy, r = 262, 176, 50
    return [
        S.shadow(svg, lambda c: circle(cx, cy, r + 8, fill=c), dy=5, blur=4, opacity=0.18),
        circle(cx, cy, r + 8, fill=S.soft_fill(svg, "#F2C48D", 0.3, 0.12), stroke="#B9804A", stroke_width=4),
        circle(cx, cy, r, fill=svg.linear([(0, "#6F7FD6"), (1, "#A9B8F0")]), stroke="#D9B48C", stroke_width=3),
        path("M %d %d A 26 26 0 1 0 %d %d A 20 20 0 1 1 %d %d Z" % (cx + 6, cy - 26, cx + 6, cy + 26, cx + 6, cy - 26),
             fill="#FFE27A", stroke="#D9A93A", stroke_width=2.5, transform="translate(-8 0)"),
        path("M %d %d q 4 4 8 0" % (cx - 12, cy + 2), fill="none", stroke="#B0752A", stroke_width=2.5,
             stroke_linecap="round"),
        path(S.star_path(cx + 24, cy - 18, 8, 3.5), fill="#FFFFFF"),
        path(S.star_path(cx + 30, cy + 16, 5, 2.2), fill="#FFFFFF"),
        path(S.star_path(cx - 30, cy - 26, 4, 1.8), fill="#FFFFFF", opacity=0.9),
        circle(cx, cy - r - 8, 5, fill="#FFD34D", stroke="#C7962A", stroke_width=2),
    ]


def bed(svg):
    head = ("M 160 500 L 160 408 C 160 384, 176 372, 200 370 C 236 366, 260 352, 300 350 "
            "C 340 352, 364 366, 400 370 C 424 372, 440 384, 440 408 L 440 500 Z")
    inset = ("M 182 496 L 182 414 C 182 398, 194 390, 212 388 C 244 384, 266 374, 300 372 "
             "C 334 374, 356 384, 388 388 C 406 390, 418 398, 418 414 L 418 496 Z")
    pillow = S.blob_path(300, 416, 96, 36, 6, 0.06)
    return [
        S.shadow(svg, lambda c: path(head, fill=c), dy=8, blur=6, opacity=0.2),
        path(head, fill=svg.linear([(0, "#FFFFFF"), (1, "#F5E6D4")]), stroke="#D2AE86", stroke_width=5,
             stroke_linejoin="round"),
        path(inset, fill=svg.linear([(0, "#DDEFFF"), (1, "#C4E2FB")]), stroke="#A9C9E6", stroke_width=3),
        path(S.heart_path(300, 392, 12), fill="#FF9EB0", stroke="#D2647E", stroke_width=2.5),
        circle(172, 400, 9, fill="#FFE27A", stroke="#D9A93A", stroke_width=2.5),
        circle(428, 400, 9, fill="#FFE27A", stroke="#D9A93A", stroke_width=2.5),
        path(pillow, fill=svg.linear([(0, "#FFFFFF"), (1, "#EAF3FF")]), stroke="#B9CDE6", stroke_width=4),
        path("M 230 404 Q 300 392 370 404", fill="none", stroke="#D7E6F7", stroke_width=4, stroke_linecap="round"),
        # frame under the blanket and its legs
        rect(150, 548, 300, 34, 10, fill="#F5E6D4", stroke="#D2AE86", stroke_width=4),
        rect(160, 576, 20, 34, 6, fill="#EBD6BE", stroke="#D2AE86", stroke_width=3),
        rect(420, 576, 20, 34, 6, fill="#EBD6BE", stroke="#D2AE86", stroke_width=3),
        ellipse(300, 616, 170, 10, fill=P.UI["shadow"], opacity=0.12),
    ]


def sofa(svg):
    back = S.round_rect_d(604, 372, 272, 150, 46)
    arm = lambda x: S.round_rect_d(x, 424, 66, 160, 30)
    seat = S.round_rect_d(628, 496, 224, 52, 20)
    base = S.round_rect_d(590, 536, 300, 50, 18)
    fill = S.soft_fill(svg, SOFA, 0.3, 0.12, cx=0.5, cy=0.2)
    out = [ellipse(740, 604, 170, 12, fill=P.UI["shadow"], opacity=0.14),
           rect(610, 580, 16, 22, 5, fill="#C98D5A", stroke=WOOD_DARK, stroke_width=3),
           rect(854, 580, 16, 22, 5, fill="#C98D5A", stroke=WOOD_DARK, stroke_width=3),
           path(back, fill=fill, stroke=SOFA_DARK, stroke_width=5)]
    for x in (672, 740, 808):
        out.append(circle(x, 432, 5, fill=SOFA_DARK, opacity=0.5))
        out.append(path("M %d 384 V 420" % x, stroke=SOFA_DARK, stroke_width=3, opacity=0.25))
    out += [path(base, fill=fill, stroke=SOFA_DARK, stroke_width=5),
            path(seat, fill=svg.linear([(0, P.lighter(SOFA, 0.35)), (1, SOFA)]), stroke=SOFA_DARK, stroke_width=4),
            path(arm(574), fill=fill, stroke=SOFA_DARK, stroke_width=5),
            path(arm(840), fill=fill, stroke=SOFA_DARK, stroke_width=5),
            ellipse(607, 436, 22, 9, fill="#FFFFFF", opacity=0.35),
            ellipse(873, 436, 22, 9, fill="#FFFFFF", opacity=0.35)]
    # a yellow cushion with a star in the right corner
    out += [path(S.round_rect_d(790, 436, 56, 56, 18), fill=S.soft_fill(svg, "#FFD34D"), stroke="#C7962A",
                 stroke_width=4, transform="rotate(12 818 464)"),
            path(S.star_path(818, 465, 14, 6.5), fill="#FFFFFF", opacity=0.85, transform="rotate(12 818 464)")]
    return out


def light_beam(svg):
    beam = svg.linear([(0, "#FFFFFF", 0.32), (1, "#FFFFFF", 0)], x1=0, y1=0, x2=0.3, y2=1)
    return path("M 488 312 L 652 312 L 930 640 L 560 640 Z", fill=beam)


def room_svg():
    rng = random.Random(41)
    svg = Svg(W, H)
    svg.add(wall(svg, rng))
    svg.add(floor(svg, rng))
    svg.add(light_beam(svg))
    svg.add(rug(svg))
    svg.add(curtain_rod())
    svg.add(window(svg))
    svg.add(curtain(svg, -1))
    svg.add(curtain(svg, 1))
    svg.add(bunting(svg))
    svg.add(moon_picture(svg))
    svg.add(shelf(svg))
    svg.add(bed(svg))
    svg.add(sofa(svg))
    return svg


def close_svg():
    svg = room_svg()
    return svg.text(viewbox=close_viewbox())


# ---- the blanket (drawn at close-up size; the room shows it at half size) -----------------

BLANKET_SIZE = (604, 272)
BLANKET_TOP = (570, 166)      # the middle of its top edge in the close-up (y up)


def blanket():
    w, h = BLANKET_SIZE
    svg = Svg(w, h)
    top = "M 10 40 C 90 22, 200 10, 302 12 C 404 10, 514 22, 594 40"
    body = top + " L 598 236 C 598 258, 584 268, 562 268 L 42 268 C 20 268, 6 258, 6 236 Z"
    clip = svg.clip(path(body))
    quilt = []
    cw = 76
    for i, x in enumerate(range(0, w, cw)):
        for j, y in enumerate(range(60, h, 50)):
            quilt.append(rect(x, y, cw, 50, fill=QUILT[(i + j) % 4]))
    stitches = [path("M %d 60 V 200" % x, stroke="#FFFFFF", stroke_width=3, stroke_dasharray="7 6", opacity=0.8)
                for x in range(cw, w, cw)]
    stitches += [path("M 0 %d H %d" % (y, w), stroke="#FFFFFF", stroke_width=3, stroke_dasharray="7 6", opacity=0.8)
                 for y in range(110, h, 50)]
    hearts = [path(S.heart_path(x + cw / 2.0, y + 25, 9), fill="#FFFFFF", opacity=0.55)
              for i, x in enumerate(range(0, w, cw)) for j, y in enumerate(range(60, h, 50)) if (i + j) % 3 == 0]
    sheet = top + " L 594 62 C 500 70, 400 64, 302 66 C 204 64, 104 70, 10 62 Z"
    svg.add(
        S.shadow(svg, lambda c: path(body, fill=c), dy=-6, blur=6, opacity=0.22),
        path(body, fill=QUILT[0], stroke="#D08CA6", stroke_width=5, stroke_linejoin="round"),
        g(quilt + stitches + hearts + [rect(0, 60, w, 150, fill=svg.linear([(0, "#FFFFFF", 0.15), (1, "#8A5A70", 0.12)]))],
          clip_path=clip),
        path(sheet, fill=svg.linear([(0, "#FFFFFF"), (1, "#EEF4FF")]), stroke="#C9D6EA", stroke_width=4,
             stroke_linejoin="round"),
        path("M 60 50 Q 180 40 300 42", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round"),
        path(body, fill="none", stroke="#D08CA6", stroke_width=5, stroke_linejoin="round"),
    )
    return svg


def build(pool):
    room = room_svg()
    pool.submit(bake.picture, "wakeUp/room.png", room)
    pool.submit(bake.render, close_svg(), bake.out_path("wakeUp/roomClose.png"), W, H)
    pool.submit(bake.picture, "wakeUp/blanket.png", blanket())
    pool.wait()
