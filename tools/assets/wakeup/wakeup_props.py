"""Things of the wake-up room: the alarm clock, the tape player and its music notes, the
sleepy Zzz, the bed tray, the progress bar and the task bar's buttons and icons.

Pictures the room view shows at half size (clock, tape) are baked at twice that, so they
stay sharp when the camera zooms in on the bed.
"""

import bake
import palette as P
import style as S
import ui
from style import Svg, circle, ellipse, g, path, rect

UI = P.UI


def _edge(c, t=0.32):
    return P.darker(c, t)


# ---- alarm clock (2x) ---------------------------------------------------------------------

CLOCK = "#FF8A8A"
BELL = "#FFD34D"
CLOCK_SIZE = (156, 180)


def clock_body():
    svg = Svg(*CLOCK_SIZE)
    e = _edge(CLOCK)
    cx, cy, r = 78, 106, 58
    ticks = []
    for i in range(12):
        import math
        a = math.radians(i * 30)
        r0 = 36 if i % 3 else 32
        ticks.append(path("M %s %s L %s %s" % tuple(S.fmt(v) for v in (
            cx + math.sin(a) * r0, cy - math.cos(a) * r0, cx + math.sin(a) * 42, cy - math.cos(a) * 42)),
            stroke="#6B4A5A", stroke_width=4 if i % 3 == 0 else 2.5, stroke_linecap="round"))
    svg.add(
        path("M 44 150 L 30 174 M 112 150 L 126 174", stroke=e, stroke_width=9, stroke_linecap="round"),
        path("M 78 40 V 52", stroke="#B9804A", stroke_width=6, stroke_linecap="round"),
        circle(cx, cy, r, fill=S.soft_fill(svg, CLOCK), stroke=e, stroke_width=6),
        circle(cx, cy, 46, fill=svg.linear([(0, "#FFFFFF"), (1, "#FFF1E6")]), stroke=P.darker(CLOCK, 0.15),
               stroke_width=3),
        g(ticks),
        path("M %d %d L %d %d" % (cx, cy, cx, cy - 30), stroke="#4B2E3A", stroke_width=6, stroke_linecap="round"),
        path("M %d %d L %d %d" % (cx, cy, cx + 22, cy + 8), stroke="#4B2E3A", stroke_width=5, stroke_linecap="round"),
        circle(cx, cy, 6, fill=CLOCK, stroke="#4B2E3A", stroke_width=3),
        # a sleepy-to-happy little face under the hands
        circle(cx - 18, cy + 18, 5, fill="#FF9EB0", opacity=0.7),
        circle(cx + 18, cy + 18, 5, fill="#FF9EB0", opacity=0.7),
        S.gloss(svg, cx - 8, cy - 40, 30, 10, 0.6),
    )
    return svg


def clock_bell():
    svg = Svg(58, 50)
    e = _edge(BELL)
    svg.add(
        path("M 8 44 C 6 22, 18 6, 29 6 C 40 6, 52 22, 50 44 Z", fill=S.soft_fill(svg, BELL, 0.45, 0.1), stroke=e,
             stroke_width=5, stroke_linejoin="round"),
        circle(29, 6, 5, fill=BELL, stroke=e, stroke_width=3),
        ellipse(20, 22, 6, 9, fill="#FFFFFF", opacity=0.55),
    )
    return svg


def clock_rings():
    """The ringing lines either side of the bells."""
    svg = Svg(236, 120)
    arcs = []
    for side in (-1, 1):
        for k, r in enumerate((22, 40)):
            cx = 118 + side * 70
            d = "M %s %s A %s %s 0 0 %s %s %s" % tuple(S.fmt(v) for v in (
                cx + side * r * 0.5, 60 - r * 0.85, r, r, 1 if side > 0 else 0, cx + side * r * 0.5, 60 + r * 0.85))
            arcs.append(path(d, fill="none", stroke="#FFFFFF", stroke_width=12, stroke_linecap="round"))
            arcs.append(path(d, fill="none", stroke="#FFB04A", stroke_width=6, stroke_linecap="round"))
    svg.add(arcs)
    return svg


# ---- tape player (2x) ---------------------------------------------------------------------

TAPE = "#B79CF5"
TAPE_SIZE = (208, 132)


def tape_body():
    svg = Svg(*TAPE_SIZE)
    e = _edge(TAPE)
    body = S.round_rect_d(6, 28, 196, 100, 26)
    svg.add(
        path("M 70 30 C 70 6, 138 6, 138 30", fill="none", stroke=e, stroke_width=12, stroke_linecap="round"),
        path("M 70 30 C 70 6, 138 6, 138 30", fill="none", stroke=P.lighter(TAPE, 0.3), stroke_width=5,
             stroke_linecap="round"),
        path(body, fill=S.soft_fill(svg, TAPE, 0.35, 0.12, cx=0.5, cy=0.2), stroke=e, stroke_width=6),
    )
    for x in (44, 164):
        svg.add(circle(x, 82, 30, fill="#FFFFFF", stroke=e, stroke_width=5),
                circle(x, 82, 21, fill=svg.radial([(0, "#8A7AB0"), (1, "#5E4F86")]), stroke=P.darker(TAPE, 0.45),
                       stroke_width=3),
                circle(x, 82, 7, fill="#B9ACD9"),
                circle(x - 7, 74, 4, fill="#FFFFFF", opacity=0.6))
    svg.add(
        path(S.round_rect_d(80, 52, 48, 38, 8), fill="#FFF6E6", stroke=e, stroke_width=4),
        path(S.round_rect_d(86, 58, 36, 20, 5), fill="#7A6A9E"),
        path(S.round_rect_d(84, 96, 40, 20, 6), fill=P.lighter(TAPE, 0.45), stroke=e, stroke_width=3),
    )
    for i, c in enumerate((UI["pink"], UI["yellow"], UI["green"])):
        svg.add(path(S.round_rect_d(88 + i * 12, 100, 9, 12, 3), fill=c, stroke=_edge(c), stroke_width=2))
    for x in (30, 178):
        svg.add(path(S.round_rect_d(x - 10, 22, 20, 10, 4), fill=UI["pink"], stroke=_edge(UI["pink"]), stroke_width=2.5))
    svg.add(S.gloss(svg, 104, 40, 80, 8, 0.5))
    return svg


def tape_reel():
    svg = Svg(22, 22)
    svg.add(circle(11, 11, 9, fill="#FFFFFF", stroke="#5E4F86", stroke_width=2.5))
    for a in (0, 120, 240):
        svg.add(rect(9.5, 2.5, 3, 6, 1, fill="#5E4F86", transform="rotate(%d 11 11)" % a))
    svg.add(circle(11, 11, 2.5, fill="#5E4F86"))
    return svg


def music_note(color, double=False):
    svg = Svg(48, 56)
    e = _edge(color)
    if double:
        shapes = [ellipse(12, 44, 9, 7, transform="rotate(-20 12 44)"), ellipse(36, 38, 9, 7, transform="rotate(-20 36 38)"),
                  path("M 19 42 V 10 L 43 4 V 36 L 41 36 V 10 L 21 15 V 42 Z"), rect(19, 8, 26, 7, 2)]
    else:
        shapes = [ellipse(16, 44, 11, 8, transform="rotate(-20 16 44)"), rect(23, 6, 5, 38, 2),
                  path("M 27 6 C 40 10, 44 20, 38 30 C 40 20, 34 16, 27 16 Z")]
    svg.add(g(shapes, fill=e, stroke=e, stroke_width=6, stroke_linejoin="round"), g(shapes, fill=color))
    return svg


def zzz():
    svg = Svg(104, 96)
    out = []
    for x, y, s in ((14, 70, 16), (44, 44, 22), (74, 12, 28)):
        d = "M %s %s H %s L %s %s H %s" % tuple(S.fmt(v) for v in (x, y, x + s, x, y + s, x + s))
        out.append(path(d, fill="none", stroke="#FFFFFF", stroke_width=s * 0.5, stroke_linecap="round",
                        stroke_linejoin="round"))
        out.append(path(d, fill="none", stroke="#8FA8E8", stroke_width=s * 0.26, stroke_linecap="round",
                        stroke_linejoin="round"))
    svg.add(out)
    return svg


# ---- the bed tray ---------------------------------------------------------------------------

TRAY_SIZE = (548, 156)
TRAY_WOOD = "#F4CB98"


def tray():
    svg = Svg(*TRAY_SIZE)
    e = P.darker(TRAY_WOOD, 0.35)
    top = "M 58 16 L 490 16 C 510 16, 520 22, 526 34 L 540 84 C 544 96, 536 102, 522 102 L 26 102 C 12 102, 4 96, 8 84 L 22 34 C 28 22, 38 16, 58 16 Z"
    inner = "M 66 26 L 482 26 C 496 26, 504 30, 508 40 L 518 78 C 520 86, 516 90, 506 90 L 42 90 C 32 90, 28 86, 30 78 L 40 40 C 44 30, 52 26, 66 26 Z"
    svg.add(
        ellipse(274, 146, 250, 10, fill=UI["shadow"], opacity=0.15),
        path("M 70 100 L 56 150 M 478 100 L 492 150", stroke=e, stroke_width=13, stroke_linecap="round"),
        path("M 70 100 L 56 150 M 478 100 L 492 150", stroke=TRAY_WOOD, stroke_width=7, stroke_linecap="round"),
        path("M 8 92 L 540 92 L 536 116 C 534 124, 528 128, 518 128 L 30 128 C 20 128, 14 124, 12 116 Z",
             fill=P.darker(TRAY_WOOD, 0.12), stroke=e, stroke_width=5, stroke_linejoin="round"),
        path(top, fill=svg.linear([(0, P.lighter(TRAY_WOOD, 0.3)), (1, TRAY_WOOD)]), stroke=e, stroke_width=5,
             stroke_linejoin="round"),
        path(inner, fill=svg.linear([(0, "#FFF1DC"), (1, "#FBE4C4")]), stroke=P.darker(TRAY_WOOD, 0.2), stroke_width=3),
        path("M 120 106 H 428", stroke="#FFFFFF", stroke_width=4, opacity=0.4, stroke_linecap="round"),
    )
    for x in (190, 274, 358):
        svg.add(path(S.heart_path(x, 112, 6), fill="#FF9EB0", opacity=0.8))
    return svg


# ---- progress bar -------------------------------------------------------------------------

BAR_SIZE = (244, 44)
FILL_SIZE = (190, 20)
FILL_AT = (38, 22)       # left end of the fill inside the frame (y up from the frame's bottom)


def bar_frame():
    svg = Svg(*BAR_SIZE)
    c = UI["panel_edge"]
    svg.add(
        S.shadow(svg, lambda f: path(S.round_rect_d(22, 8, 218, 30, 15), fill=f), dy=3, blur=2, opacity=0.25),
        path(S.round_rect_d(22, 8, 218, 30, 15), fill=S.soft_fill(svg, c, 0.3, 0.1, cx=0.5, cy=0.1),
             stroke=UI["panel_outline"], stroke_width=4),
        path(S.round_rect_d(34, 13, 196, 20, 10), fill="#FFF6E6", stroke=P.darker(c, 0.2), stroke_width=2),
        path(S.star_path(24, 22, 20, 9), fill=S.soft_fill(svg, UI["yellow"]), stroke=_edge(UI["yellow"]),
             stroke_width=3.5, stroke_linejoin="round"),
    )
    return svg


def bar_fill():
    w, h = FILL_SIZE
    svg = Svg(w, h)
    svg.add(path(S.round_rect_d(0, 0, w, h, h / 2.0), fill=svg.linear([(0, "#B6F09A"), (0.6, UI["green"]),
                                                                      (1, P.darker(UI["green"], 0.12))])),
            rect(8, 3, w - 16, 5, 2.5, fill="#FFFFFF", opacity=0.5))
    return svg


# ---- task bar: board, five buttons, their item icons ---------------------------------------

BTN_COLORS = [UI["blue"], UI["green"], UI["orange"], UI["teal"], UI["purple"]]


def build(pool):
    jobs = {
        "wakeUp/clock.png": clock_body(), "wakeUp/clockBell.png": clock_bell(), "wakeUp/clockRings.png": clock_rings(),
        "wakeUp/tape.png": tape_body(), "wakeUp/tapeReel.png": tape_reel(), "wakeUp/zzz.png": zzz(),
        "wakeUp/note1.png": music_note(UI["pink"]), "wakeUp/note2.png": music_note(UI["blue"], True),
        "wakeUp/note3.png": music_note(UI["yellow"]),
        "wakeUp/tray.png": tray(), "wakeUp/barFrame.png": bar_frame(), "wakeUp/barFill.png": bar_fill(),
        "wakeUp/btnBoard.png": ui.bar_board(),
    }
    for i, c in enumerate(BTN_COLORS):
        jobs["wakeUp/btn%d.png" % (i + 1)] = ui.bar_disc(c)
    for rel, svg in jobs.items():
        pool.submit(bake.picture, rel, svg)
    pool.wait()
