"""The game's desktop icon: the fawn's face on a soft round tile, as SVG and baked PNGs for
the hicolor icon theme (data/icons/). The face is the fawn's own drawing (characters.py), so
the icon looks like the character a child meets in the game."""

import os

import bake
import characters as C
import palette as P
import style as S
from style import g

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))
SIZES = [48, 64, 128, 256, 512]
UNIT = 512   # the drawing space of the icon


def document():
    svg = S.Svg(UNIT, UNIT)
    C._fur(svg)
    sky = svg.linear([(0, "#BFE6F5"), (0.62, "#DDF3E4"), (1, "#B9DFA0")], x1=0, y1=0, x2=0, y2=1)
    tile = S.round_rect_d(24, 24, 464, 464, 112)
    svg.add(S.path(tile, fill=sky, stroke=P.darker("#9FD0B8", 0.25), stroke_width=12))
    # a low hill and two flowers behind the head, as on the selection screen
    svg.add(g([S.path("M 36 392 C 140 338, 372 338, 476 392 L 476 412 C 476 456, 452 476, 408 476 "
                      "L 104 476 C 60 476, 36 456, 36 412 Z", fill="#9ED27E"),
               S.circle(96, 402, 12, fill="#FFD7E6"), S.circle(96, 402, 5, fill="#FFC94D"),
               S.circle(418, 410, 12, fill="#FFF1A8"), S.circle(418, 410, 5, fill="#FF9EB5")]))
    # the head drawing spans about x 78..378, y 38..240: centred, a little above the middle
    face = []
    face += C.fawn_ear(True)(svg) + C.fawn_ear(False)(svg)
    face += C.fawn_head(svg) + C.fawn_eyes(svg) + [C.fawn_mouth_smile(svg)]
    svg.add(g(face, transform="translate(256 262) scale(1.3) translate(-228 -150)",
              filter=svg.drop_shadow(dy=6, blur=5, opacity=0.25)))
    return svg


def build(pool):
    os.makedirs(os.path.join(DATA, "icons"), exist_ok=True)
    text = document().text()
    with open(os.path.join(DATA, "icons", "fawncare.svg"), "w") as f:
        f.write(text)
    for size in SIZES:
        out = os.path.join(DATA, "icons", "hicolor", "%dx%d" % (size, size), "apps", "fawncare.png")
        pool.submit(bake.render, text, out, size, size)
    pool.wait()
