"""Foods drawn in more than one scene (the eating table, the wake-up basket): each in a
96 x 96 box (y down), as a list of SVG shapes; a scene fits it to its own picture with a
transform."""

import palette as P
import style as S
from style import ellipse, path

UI = P.UI
SIZE = 96


def _e(c, t=0.32):
    return P.darker(c, t)


def apple(svg):
    c = "#FF6B6B"
    return [path("M 48 28 C 22 12, 8 40, 14 62 C 20 84, 36 92, 48 86 C 60 92, 76 84, 82 62 C 88 40, 74 12, 48 28 Z",
                 fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=5),
            path("M 48 28 C 48 18, 50 12, 55 8", fill="none", stroke="#7A5132", stroke_width=5, stroke_linecap="round"),
            path("M 52 18 C 60 6, 76 8, 78 14 C 70 22, 58 22, 52 18 Z", fill=UI["green"], stroke=_e(UI["green"]),
                 stroke_width=3),
            ellipse(30, 44, 7, 12, fill="#FFFFFF", opacity=0.55, transform="rotate(20 30 44)")]


def carrot(svg):
    c = "#FFA040"
    return [path("M 40 24 C 30 8, 38 2, 46 12 C 46 0, 56 0, 54 14 C 62 4, 70 10, 58 22 Z", fill=UI["green"],
                 stroke=_e(UI["green"]), stroke_width=3.5, stroke_linejoin="round"),
            path("M 30 26 C 40 16, 62 16, 68 28 C 68 44, 58 72, 50 90 C 48 94, 44 94, 42 90 C 34 72, 26 44, 30 26 Z",
                 fill=S.soft_fill(svg, c), stroke=_e(c), stroke_width=4.5, stroke_linejoin="round"),
            path("M 36 40 L 46 42 M 56 52 L 48 54 M 38 64 L 46 66", stroke=_e(c, 0.2), stroke_width=3,
                 stroke_linecap="round"),
            ellipse(38, 34, 4, 7, fill="#FFFFFF", opacity=0.5)]
