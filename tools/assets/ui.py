"""Interface pictures every scene shares: the round buttons, the hint hand, the top shade,
the dark backdrop, the title logo and small decorations."""

import math

import bake
import palette as P
import style as S
from style import Svg, circle, ellipse, g, path, rect

# file -> (canvas size, colour, icon)
BUTTONS = {
    "misc/home.png": (76, P.UI["orange"], "home"),
    "misc/next.png": (76, P.UI["green"], "next"),
    "misc/camera.png": (76, P.UI["blue"], "camera"),
    "misc/soundOn.png": (76, P.UI["purple"], "soundOn"),
    "misc/soundOff.png": (76, P.UI["grey"], "soundOff"),
    "ui/btnHome.png": (104, P.UI["orange"], "home"),
    "ui/btnReplay.png": (104, P.UI["blue"], "replay"),
    "ui/btnNext.png": (104, P.UI["green"], "next"),
    "ui/btnBack.png": (84, P.UI["blue"], "back"),
    "ui/btnForward.png": (84, P.UI["blue"], "next"),
    "ui/btnClose.png": (72, P.UI["red"], "cross"),
    "ui/btnYes.png": (110, P.UI["green"], "check"),
    "ui/btnNo.png": (110, P.UI["red"], "cross"),
    "ui/btnSave.png": (52, P.UI["green"], "save"),
    "ui/btnCloseSmall.png": (58, P.UI["red"], "cross"),
    "ui/btnPlay.png": (190, P.UI["green"], "play"),
    "ui/btnMoreGames.png": (104, P.UI["yellow"], "moreGames"),
    "ui/btnRate.png": (84, P.UI["pink"], "star"),
    "ui/btnPrivacy.png": (64, P.UI["teal"], "lock"),
    "ui/btnHeart.png": (84, P.UI["pink"], "heart"),
}


BAR_BUTTON = 76


def bar_disc(color):
    """A plain round button of an activity's item bar (its icon is a sprite of its own)."""
    svg = Svg(BAR_BUTTON, BAR_BUTTON)
    svg.add(S.disc_button(svg, BAR_BUTTON / 2.0, BAR_BUTTON / 2.0 - 2, 32, color))
    return svg


def bar_board():
    """The tall board the item bar's five buttons stand on."""
    svg = Svg(96, 404)
    svg.add(S.panel(svg, 6, 6, 84, 390, r=40, rim=10))
    return svg


def button(size, color, icon_name):
    svg = Svg(size, size)
    r = size * 0.42
    scale = 0.62 if size < 90 else 0.58
    svg.add(S.disc_button(svg, size / 2.0, size / 2.0 - size * 0.03, r, color, icon_name, scale))
    return svg


# where the hand's fingertip is, as a fraction of the picture (x from the left, y from the
# bottom, the way an anchor is given): the game anchors the hint hand there
HAND_TIP = (0.4375, 0.0645)


def hand():
    """A friendly pointing hand, index finger down; the fingertip is at HAND_TIP (42, 116 of
    96 x 124 pixels)."""
    sk, edge = P.GIRL["skin"], P.GIRL["skin_outline"]
    svg = Svg(96, 124)
    shapes = [path(S.round_rect_d(24, 26, 60, 52, 22)),
              path(S.round_rect_d(31, 44, 22, 72, 11)),
              ellipse(22, 54, 9, 15, transform="rotate(-18 22 54)")]
    fingers = [(62, 76, 11), (76, 71, 10), (85, 60, 8)]
    body = S.puffy(fingers, svg.linear([(0, "#FFEBDD"), (1, sk)], x1=0, y1=24, x2=0, y2=116, units="userSpaceOnUse"),
                   edge, 2.5, shapes)
    cuff = path(S.round_rect_d(28, 6, 54, 26, 10), fill=S.soft_fill(svg, P.UI["blue"]),
                stroke=P.darker(P.UI["blue"], 0.3), stroke_width=5)
    folds = [path("M 56 66 Q 60 70 58 76", stroke=edge, stroke_width=2.5, fill="none", stroke_linecap="round"),
             path("M 70 64 Q 74 67 73 72", stroke=edge, stroke_width=2.5, fill="none", stroke_linecap="round"),
             path("M 30 64 Q 36 60 40 64", stroke=edge, stroke_width=2.5, fill="none", stroke_linecap="round",
                  opacity=0.6),
             path(S.round_rect_d(36, 98, 12, 13, 5), fill="#FFFFFF", opacity=0.55),
             ellipse(52, 38, 16, 6, fill="#FFFFFF", opacity=0.45)]
    svg.add(g(body + folds + [cuff], filter=svg.drop_shadow(4, 2.5, 0.3)))
    return svg


def focus_ring(size=256):
    """The ring that shows what keyboard or switch play would choose: a thick, soft, bright
    rounded ring with a white line in it and a glow outside, transparent inside. Its corners
    are wide and its band even, so it still reads as one soft ring stretched to 2:1."""
    svg = Svg(size, size)
    gold, edge = P.UI["yellow"], P.darker(P.UI["yellow"], 0.3)
    m, band = size * 0.12, size * 0.075
    d = S.round_rect_d(m, m, size - 2 * m, size - 2 * m, size * 0.3)
    common = dict(fill="none", stroke_linejoin="round")
    svg.add(path(d, stroke="#FFFFFF", stroke_width=band * 2.2, opacity=0.7, filter=svg.blur(size * 0.03),
                 **common))
    svg.add(path(d, stroke=edge, stroke_width=band + size * 0.03, **common))
    svg.add(path(d, stroke=gold, stroke_width=band, **common))
    svg.add(path(d, stroke="#FFFFFF", stroke_width=band * 0.3, opacity=0.85, **common))
    return svg


def focus_arrow():
    """A big friendly arrow pointing down, drawn above the thing it shows (its tip at the
    bottom centre)."""
    svg = Svg(128, 150)
    color = P.UI["orange"]
    edge = P.darker(color, 0.35)
    d = ("M 46 14 Q 46 8 52 8 H 76 Q 82 8 82 14 V 66 H 106 Q 116 66 109 74 L 70 130 "
         "Q 64 138 58 130 L 19 74 Q 12 66 22 66 H 46 Z")
    svg.add(g([path(d, fill=S.soft_fill(svg, color, cx=0.4, cy=0.2), stroke=edge, stroke_width=8,
                    stroke_linejoin="round"),
               path("M 56 18 V 70", stroke="#FFFFFF", stroke_width=8, stroke_linecap="round", opacity=0.55),
               path("M 34 78 L 60 114", stroke="#FFFFFF", stroke_width=6, stroke_linecap="round", opacity=0.4)],
              filter=svg.drop_shadow(5, 3, 0.3)))
    return svg


def top_shade():
    """"black.png": a soft shade along the top edge, drawn over every scene."""
    svg = Svg(960, 16)
    svg.add(rect(0, 0, 960, 16, fill=svg.linear([(0, "#000000", 0.16), (1, "#000000", 0)])))
    return svg


def solid(w, h, color, opacity=1.0):
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, fill=color, opacity=opacity))
    return svg


# ---- title logo: round bubble letters ------------------------------------------------------

GLYPHS = {
    "F": (54, "M 12 76 V 8 H 48 M 12 42 H 40"),
    "A": (62, "M 6 76 L 31 8 L 56 76 M 16 52 H 46"),
    "W": (74, "M 5 8 L 19 76 L 37 30 L 55 76 L 69 8"),
    "N": (60, "M 10 76 V 8 L 50 76 V 8"),
    "C": (58, "M 52 20 C 40 2, 8 4, 8 42 C 8 80, 40 80, 52 64"),
    "R": (60, "M 12 76 V 8 H 32 C 56 8, 56 44, 32 44 H 14 M 30 44 L 52 76"),
    "E": (54, "M 48 8 H 12 V 76 H 48 M 12 42 H 42"),
    " ": (26, ""),
}
LETTER_COLORS = [P.UI["pink"], P.UI["orange"], P.UI["yellow"], P.UI["green"], None,
                 P.UI["blue"], P.UI["purple"], P.UI["pink"], P.UI["orange"]]


def title_logo(word="FAWN CARE", w=640, h=250):
    svg = Svg(w, h)
    widths = [GLYPHS[c][0] for c in word]
    gap = 5
    total = sum(widths) + gap * (len(word) - 1)
    x = (w - total) / 2.0
    svg.add(g(S.puffy_board(w / 2.0, h / 2.0 + 6, w - 40, h - 90, "#FFFFFF", "#F1D3BA", 5, 9),
              filter=svg.drop_shadow(6, 4, 0.22)))
    letters = []
    for i, ch in enumerate(word):
        gw, d = GLYPHS[ch]
        if d:
            # letters sit on a gentle arc and lean a little, like a smile
            t = (x + gw / 2.0 - w / 2.0) / (total / 2.0)
            dy = 18 * t * t
            rot = 8 * t
            col = LETTER_COLORS[i % len(LETTER_COLORS)]
            tf = "translate(%s %s) rotate(%s %s 42)" % (S.fmt(x), S.fmt(h / 2.0 - 44 + dy), S.fmt(rot),
                                                         S.fmt(gw / 2.0))
            common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
            letters.append(g([
                path(d, stroke=P.darker(col, 0.45), stroke_width=30, **common),
                path(d, stroke=col, stroke_width=21, **common),
                path(d, stroke="#FFFFFF", stroke_width=6, opacity=0.55, transform="translate(-3 -4)",
                     **common),
            ], transform=tf))
        x += gw + gap
    svg.add(S.shadow(svg, lambda c: g(letters), dy=5, blur=2, opacity=0.2))
    svg.add(letters)
    # a heart and two stars to finish it
    svg.add(path(S.heart_path(w - 70, 52, 20), fill=P.UI["red"], stroke=P.darker(P.UI["red"], 0.35),
                 stroke_width=5, stroke_linejoin="round"))
    for (sx, sy, r) in ((62, 58, 18), (w - 40, h - 70, 13)):
        svg.add(path(S.star_path(sx, sy, r, r * 0.48), fill=P.UI["yellow"],
                     stroke=P.darker(P.UI["yellow"], 0.35), stroke_width=4, stroke_linejoin="round"))
    return svg


def build(pool):
    for rel, (size, color, icon) in BUTTONS.items():
        pool.submit(bake.picture, rel, button(size, color, icon))
    pool.submit(bake.picture, "misc/hand-XS.png", hand())
    pool.submit(bake.picture, "misc/black.png", top_shade())
    pool.submit(bake.picture, "ui/focus-ring.png", focus_ring())
    pool.submit(bake.picture, "ui/focus-arrow.png", focus_arrow())
    pool.submit(bake.picture, "ui/dim.png", solid(16, 16, "#140C1E"))
    pool.submit(bake.picture, "ui/white.png", solid(16, 16, "#FFFFFF"))
    pool.submit(bake.picture, "ui/title.png", title_logo())
    pool.wait()
