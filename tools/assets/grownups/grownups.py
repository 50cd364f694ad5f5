"""The grown-ups' gate and corner: the small calm button of the main menu, the gate's panel,
its picture of a grown-up and a child, the keypad, the answer boxes and the padlock; the
corner's quiet board with its two cards, switches, steppers, buttons and frames.

The gate is what a child meets, so it keeps the game's round, friendly look; the corner is
for grown-ups and stays calm: a cream board, white cards, muted colours, no gloss that begs
to be tapped. Text (the question, the corner's words) is drawn by the game over these."""

import math

import bake
import palette as P
import style as S
from style import Svg, circle, ellipse, g, path, rect

U = P.UI

# The corner's own quiet colours.
CALM = {
    "board": "#F6F1E8",
    "board_edge": "#E4D9C8",
    "card": "#FFFFFF",
    "card_edge": "#E8DFD2",
    "ink": "#5C4B3E",
    "soft_ink": "#A08E7E",
    "sage": "#8DBB9C",
    "sage_dark": "#6C9C7C",
    "off": "#D6CFC6",
    "off_dark": "#B9B0A5",
    "blue": "#90B4D6",
    "rose": "#D99A96",
    "slate": "#A7B6C6",
}


def gear_d(cx, cy, r_out, r_in, teeth=8):
    """A round gear outline: flat-topped teeth on a disc."""
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * (i + 0.5) / (teeth * 4)
        r = r_out if (i // 2) % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join("%s %s" % (S.fmt(x), S.fmt(y)) for x, y in pts) + " Z"


def flat_disc(svg, cx, cy, r, color, shadow=True):
    """A calm round button: a soft shadow, a flat face, a thin darker rim, no gloss."""
    edge = P.darker(color, 0.25)
    out = []
    if shadow:
        out.append(S.shadow(svg, lambda c: circle(cx, cy, r, fill=c), dy=r * 0.08, blur=r * 0.08, opacity=0.18))
    out.append(circle(cx, cy, r, fill=svg.linear([(0, P.lighter(color, 0.15)), (1, color)]), stroke=edge,
                      stroke_width=max(2, r * 0.07)))
    return out


# ---- the main menu's button ------------------------------------------------------------------

def corner_button(size=60):
    """Small and quiet: a slate disc with a white gear, nothing that shouts "tap me"."""
    svg = Svg(size, size)
    c = size / 2.0
    r = size * 0.4
    svg.add(flat_disc(svg, c, c - 1, r, CALM["slate"]))
    edge = P.darker(CALM["slate"], 0.35)
    svg.add(path(gear_d(c, c - 1, r * 0.62, r * 0.46), fill="#FFFFFF", stroke=edge, stroke_width=1.5,
                 stroke_linejoin="round", opacity=0.95))
    svg.add(circle(c, c - 1, r * 0.2, fill=CALM["slate"], stroke=edge, stroke_width=1.5))
    return svg


# ---- the gate ---------------------------------------------------------------------------------

def gate_panel(w=660, h=480):
    svg = Svg(w, h)
    svg.add(S.panel(svg, 8, 6, w - 16, h - 22, r=40, edge=U["purple"], outline=P.darker(U["purple"], 0.3)))
    return svg


def gate_divider(h=330):
    """A soft dotted line between the grown-up's half and the keypad."""
    svg = Svg(10, h)
    for i in range(11):
        svg.add(circle(5, 15 + i * 30, 3.2, fill=P.lighter(U["purple"], 0.35)))
    return svg


def person(cx, foot_y, height, skin, hair, body, body_edge, girl=False):
    """A round, friendly figure standing on foot_y: legs, a rounded body, a big head."""
    head_r = height * (0.2 if not girl else 0.23)
    body_h = height * 0.38
    body_w = height * (0.3 if not girl else 0.36)
    leg_h = height - body_h - head_r * 2 + head_r * 0.25
    top = foot_y - leg_h - body_h
    out = []
    legs = [path("M %s %s V %s" % (S.fmt(cx + dx), S.fmt(foot_y - leg_h - 4), S.fmt(foot_y - 3)),
                 stroke=P.darker(body, 0.45), stroke_width=height * 0.07, stroke_linecap="round")
            for dx in (-body_w * 0.2, body_w * 0.2)]
    out += legs
    if girl:
        d = "M %s %s Q %s %s %s %s H %s Q %s %s %s %s Z" % tuple(S.fmt(v) for v in (
            cx - body_w * 0.3, top, cx - body_w * 0.62, top + body_h * 0.8, cx - body_w * 0.62, top + body_h,
            cx + body_w * 0.62, cx + body_w * 0.62, top + body_h * 0.8, cx + body_w * 0.3, top))
    else:
        d = S.round_rect_d(cx - body_w / 2.0, top, body_w, body_h, body_w * 0.42)
    out.append(path(d, fill=body, stroke=body_edge, stroke_width=3.5, stroke_linejoin="round"))
    hy = top - head_r * 0.85
    if girl:  # a ponytail and a bow, like the girl of the game
        out.append(ellipse(cx + head_r * 1.0, hy - head_r * 0.1, head_r * 0.42, head_r * 0.62, fill=hair,
                           stroke=P.darker(hair, 0.3), stroke_width=2.5, transform="rotate(-20 %s %s)" % (
                               S.fmt(cx + head_r), S.fmt(hy))))
    out.append(circle(cx, hy, head_r, fill=skin, stroke=P.GIRL["skin_outline"], stroke_width=3))
    if girl:
        hair_d = "M %s %s A %s %s 0 0 1 %s %s Q %s %s %s %s Z" % tuple(S.fmt(v) for v in (
            cx - head_r * 0.98, hy - head_r * 0.05, head_r, head_r, cx + head_r * 0.98, hy - head_r * 0.05,
            cx + head_r * 0.2, hy - head_r * 0.75, cx - head_r * 0.98, hy - head_r * 0.05))
    else:  # a soft bob with a side parting: it falls over the ears
        hair_d = ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Q %s %s %s %s "
                  "Q %s %s %s %s Q %s %s %s %s Z") % tuple(S.fmt(v) for v in (
            cx - head_r * 1.08, hy + head_r * 0.45,
            cx - head_r * 1.25, hy - head_r * 0.6, cx - head_r * 0.55, hy - head_r * 1.2, cx + head_r * 0.1, hy - head_r * 1.08,
            cx + head_r * 0.9, hy - head_r * 1.05, cx + head_r * 1.3, hy - head_r * 0.4, cx + head_r * 1.08, hy + head_r * 0.45,
            cx + head_r * 0.95, hy - head_r * 0.2, cx + head_r * 0.6, hy - head_r * 0.45,
            cx - head_r * 0.1, hy - head_r * 0.6, cx - head_r * 0.55, hy - head_r * 0.3,
            cx - head_r * 0.9, hy - head_r * 0.1, cx - head_r * 1.08, hy + head_r * 0.45))
    out.append(path(hair_d, fill=hair, stroke=P.darker(hair, 0.3), stroke_width=2.5, stroke_linejoin="round"))
    if girl:
        out.append(path(S.heart_path(cx + head_r * 0.7, hy - head_r * 0.8, head_r * 0.28), fill=P.GIRL["ribbon"],
                        stroke=P.GIRL["ribbon_outline"], stroke_width=2))
    for ex in (-0.36, 0.36):
        out.append(circle(cx + head_r * ex, hy + head_r * 0.12, head_r * 0.11, fill=P.GIRL["eye"]))
        out.append(circle(cx + head_r * ex + head_r * 0.04, hy + head_r * 0.07, head_r * 0.04, fill="#FFFFFF"))
        out.append(ellipse(cx + head_r * ex * 1.45, hy + head_r * 0.42, head_r * 0.16, head_r * 0.1,
                           fill=P.GIRL["cheek"], opacity=0.6))
    out.append(path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (
        cx - head_r * 0.22, hy + head_r * 0.42, cx, hy + head_r * 0.62, cx + head_r * 0.22, hy + head_r * 0.42)),
        fill="none", stroke=P.GIRL["mouth"], stroke_width=3, stroke_linecap="round"))
    return out, top, body_w


def gate_picture(w=230, h=170):
    """A grown-up and a child hand in hand, with a little heart: "ask a grown-up"."""
    svg = Svg(w, h)
    svg.add(ellipse(w / 2.0, h - 12, w * 0.4, 9, fill=U["shadow"], opacity=0.12))
    adult, a_top, a_w = person(78, h - 14, 150, P.GIRL["skin"], "#7A5A44", U["teal"], P.darker(U["teal"], 0.35))
    child, c_top, c_w = person(160, h - 14, 96, P.GIRL["skin"], P.GIRL["hair"], P.GIRL["dress"],
                               P.GIRL["dress_outline"], girl=True)
    # the arms meet between them: the grown-up's hand holds the child's
    hand_x, hand_y = 120, h - 62
    arms = [path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (
        78 + a_w * 0.45, a_top + 22, 104, hand_y - 6, hand_x, hand_y)),
        fill="none", stroke=P.darker(U["teal"], 0.2), stroke_width=9, stroke_linecap="round"),
        path("M %s %s Q %s %s %s %s" % tuple(S.fmt(v) for v in (
            160 - c_w * 0.4, c_top + 12, 140, hand_y + 2, hand_x + 4, hand_y)),
            fill="none", stroke=P.GIRL["dress_outline"], stroke_width=7, stroke_linecap="round")]
    svg.add(g(adult + child + arms + [circle(hand_x + 2, hand_y, 7, fill=P.GIRL["skin"],
                                             stroke=P.GIRL["skin_outline"], stroke_width=2.5)],
              filter=svg.drop_shadow(3, 2, 0.18)))
    svg.add(path(S.heart_path(205, 34, 14), fill=U["red"], stroke=P.darker(U["red"], 0.35), stroke_width=3))
    svg.add(path(S.star_path(30, 28, 11, 5), fill=U["yellow"], stroke=P.darker(U["yellow"], 0.35), stroke_width=2.5,
                 stroke_linejoin="round"))
    return svg


def key(size=84, color="#FFE8C2"):
    svg = Svg(size, size)
    svg.add(S.disc_button(svg, size / 2.0, size / 2.0 - size * 0.03, size * 0.42, color))
    return svg


def round_button(size, color, icon_name):
    svg = Svg(size, size)
    svg.add(S.disc_button(svg, size / 2.0, size / 2.0 - size * 0.03, size * 0.42, color, icon_name, 0.56))
    return svg


def delete_key(size=84):
    """The delete key: an arrow-shaped tag pointing left with a small cross."""
    svg = Svg(size, size)
    c = size / 2.0
    color = U["orange"]
    edge = P.darker(color, 0.32)
    svg.add(S.disc_button(svg, c, c - size * 0.03, size * 0.42, color))
    s = size / 100.0
    tag = "M %s %s L %s %s H %s V %s H %s Z" % tuple(S.fmt(v) for v in (
        c - 28 * s, c - 2 * s, c - 12 * s, c - 18 * s, c + 26 * s, c + 14 * s, c - 12 * s))
    svg.add(path(tag, fill="#FFFFFF", stroke=edge, stroke_width=5 * s, stroke_linejoin="round",
                 paint_order="stroke"))
    svg.add(path("M %s %s L %s %s M %s %s L %s %s" % tuple(S.fmt(v) for v in (
        c - 2 * s, c - 10 * s, c + 14 * s, c + 6 * s, c + 14 * s, c - 10 * s, c - 2 * s, c + 6 * s)),
        stroke=edge, stroke_width=5 * s, stroke_linecap="round"))
    return svg


def answer_box(w=66, h=92):
    """A box for one digit, with a little line at its foot where the digit goes."""
    svg = Svg(w, h)
    d = S.round_rect_d(4, 4, w - 8, h - 10, 14)
    svg.add(S.shadow(svg, lambda c: path(d, fill=c), dy=3, blur=2, opacity=0.18))
    svg.add(path(d, fill="#FFFFFF", stroke=P.lighter(U["purple"], 0.1), stroke_width=4))
    svg.add(rect(16, h - 20, w - 32, 4, 2, fill=P.lighter(U["purple"], 0.35)))
    return svg


def padlock(size=170):
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(S.disc_button(svg, c, c, size * 0.44, U["blue"], "lock", 0.62))
    # a little clock beside it: wait a moment
    cx, cy, r = size * 0.78, size * 0.76, size * 0.16
    svg.add(circle(cx, cy, r, fill="#FFFFFF", stroke=P.darker(U["blue"], 0.35), stroke_width=4))
    svg.add(path("M %s %s V %s H %s" % tuple(S.fmt(v) for v in (cx, cy - r * 0.6, cy, cx + r * 0.5)),
                 fill="none", stroke=P.darker(U["blue"], 0.35), stroke_width=4, stroke_linecap="round",
                 stroke_linejoin="round"))
    return svg


# ---- the corner -------------------------------------------------------------------------------

# Cards in design units (x, y of the bottom-left corner, w, h; y up as in the game).
LEFT_CARD = (30, 40, 470, 500)
RIGHT_CARD = (520, 40, 410, 500)


def card(svg, box):
    x, y, w, h = box
    top = 640 - y - h
    d = S.round_rect_d(x, top, w, h, 26)
    return [S.shadow(svg, lambda c: path(d, fill=c), dy=4, blur=5, opacity=0.12),
            path(d, fill=CALM["card"], stroke=CALM["card_edge"], stroke_width=3)]


def corner_board():
    svg = Svg(960, 640)
    svg.add(rect(0, 0, 960, 640, fill=svg.linear([(0, "#FBF8F2"), (1, CALM["board"])])))
    # a few faint leaves at the edges, quiet as wallpaper
    for (x, y, rot, s) in ((40, 600, -30, 1.0), (920, 36, 150, 1.2), (500, 620, 10, 0.7), (940, 560, 200, 0.8)):
        leaf = "M 0 0 C 12 -16 34 -16 46 0 C 34 16 12 16 0 0 Z"
        svg.add(path(leaf, fill=CALM["sage"], opacity=0.18,
                     transform="translate(%s %s) rotate(%s) scale(%s)" % (x, y, rot, s)))
    svg.add(card(svg, LEFT_CARD))
    svg.add(card(svg, RIGHT_CARD))
    # thin rules between the rows of the settings card
    x, y, w, h = LEFT_CARD
    for i in range(1, 5):
        ry = 640 - (y + h - 14 - i * 94)
        svg.add(rect(x + 24, ry, w - 48, 2, 1, fill=CALM["card_edge"]))
    # the gear beside the title
    svg.add(path(gear_d(330, 44, 15, 11), fill=CALM["slate"]))
    svg.add(circle(330, 44, 5, fill=CALM["board"]))
    return svg


def toggle(on, w=92, h=50):
    svg = Svg(w, h)
    color = CALM["sage"] if on else CALM["off"]
    edge = CALM["sage_dark"] if on else CALM["off_dark"]
    d = S.round_rect_d(4, 4, w - 8, h - 10, (h - 10) / 2.0)
    svg.add(path(d, fill=color, stroke=edge, stroke_width=3))
    r = (h - 10) / 2.0 - 5
    kx = w - 4 - 5 - r if on else 4 + 5 + r
    ky = 4 + (h - 10) / 2.0
    svg.add(S.shadow(svg, lambda c: circle(kx, ky, r, fill=c), dy=2, blur=1.5, opacity=0.2))
    svg.add(circle(kx, ky, r, fill="#FFFFFF", stroke=edge, stroke_width=2))
    if on:
        svg.add(path("M %s %s L %s %s L %s %s" % tuple(S.fmt(v) for v in (
            18, ky, 24, ky + 6, 34, ky - 6)), fill="none", stroke="#FFFFFF", stroke_width=4,
            stroke_linecap="round", stroke_linejoin="round"))
    return svg


def stepper(sign, size=50):
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(flat_disc(svg, c, c - 1, size * 0.42, CALM["blue"]))
    d = "M %s %s H %s" % (S.fmt(c - 9), S.fmt(c - 1), S.fmt(c + 9))
    if sign == "+":
        d += " M %s %s V %s" % (S.fmt(c), S.fmt(c - 10), S.fmt(c + 8))
    svg.add(path(d, stroke="#FFFFFF", stroke_width=5, stroke_linecap="round"))
    return svg


def small_arrow(direction, size=46):
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(flat_disc(svg, c, c - 1, size * 0.42, CALM["blue"]))
    svg.add(S.icon(direction, c, c - 1, size * 0.26, P.darker(CALM["blue"], 0.3)))
    return svg


def pill(color, w=320, h=62):
    svg = Svg(w, h)
    d = S.round_rect_d(4, 4, w - 8, h - 12, (h - 12) / 2.0)
    svg.add(S.shadow(svg, lambda c: path(d, fill=c), dy=3, blur=2.5, opacity=0.16))
    svg.add(path(d, fill=svg.linear([(0, P.lighter(color, 0.12)), (1, color)]), stroke=P.darker(color, 0.22),
                 stroke_width=3))
    return svg


def row_icon(name, size=44):
    """The settings' little signs, in the corner's quiet slate."""
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(circle(c, c, size * 0.46, fill=P.lighter(CALM["slate"], 0.55)))
    ink = P.darker(CALM["slate"], 0.35)
    if name == "clock":
        svg.add(circle(c, c, size * 0.28, fill="#FFFFFF", stroke=ink, stroke_width=3))
        svg.add(path("M %s %s V %s H %s" % tuple(S.fmt(v) for v in (c, c - 7, c, c + 6)), fill="none", stroke=ink,
                     stroke_width=3, stroke_linecap="round", stroke_linejoin="round"))
    elif name == "switch":
        svg.add(circle(c, c, size * 0.3, fill="#FFFFFF", stroke=ink, stroke_width=3))
        svg.add(circle(c, c, size * 0.14, fill=ink))
    elif name == "latch":
        svg.add(path("M %s %s A 8 8 0 1 1 %s %s" % tuple(S.fmt(v) for v in (c - 8, c + 6, c + 8, c + 6)),
                     fill="none", stroke=ink, stroke_width=3.5, stroke_linecap="round"))
        svg.add(path("M %s %s L %s %s L %s %s" % tuple(S.fmt(v) for v in (c + 3, c + 3, c + 8, c + 8, c + 13, c + 3)),
                     fill="none", stroke=ink, stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round"))
    else:
        svg.add(S.icon(name, c, c, size * 0.3, ink))
    return svg


def photo_frame(w, h, inset):
    """A white frame with a soft shadow; the photo sits inside, `inset` from each edge."""
    svg = Svg(w, h)
    outer = S.round_rect_d(3, 3, w - 6, h - 8, 12)
    inner = S.round_rect_d(inset, inset, w - 2 * inset, h - 2 * inset - 2, 4)
    svg.add(S.shadow(svg, lambda c: path(outer, fill=c), dy=3, blur=3, opacity=0.18))
    svg.add(path(outer + " " + inner, fill="#FFFFFF", fill_rule="evenodd", stroke=CALM["card_edge"],
                 stroke_width=2))
    return svg


def dialog(w, h):
    svg = Svg(w, h)
    d = S.round_rect_d(6, 6, w - 12, h - 16, 28)
    svg.add(S.shadow(svg, lambda c: path(d, fill=c), dy=6, blur=6, opacity=0.2))
    svg.add(path(d, fill=CALM["card"], stroke=CALM["card_edge"], stroke_width=3))
    return svg


def trash_button(size=72):
    svg = Svg(size, size)
    c = size / 2.0
    color = CALM["rose"]
    svg.add(flat_disc(svg, c, c - 1, size * 0.42, color))
    s = size / 72.0
    white, edge = "#FFFFFF", P.darker(color, 0.3)
    svg.add(path(S.round_rect_d(c - 11 * s, c - 8 * s, 22 * s, 25 * s, 4 * s), fill=white, stroke=edge,
                 stroke_width=2))
    svg.add(rect(c - 15 * s, c - 14 * s, 30 * s, 5 * s, 2 * s, fill=white, stroke=edge, stroke_width=2))
    svg.add(rect(c - 5 * s, c - 19 * s, 10 * s, 5 * s, 2 * s, fill=white, stroke=edge, stroke_width=2))
    for dx in (-5, 0, 5):
        svg.add(rect(c + dx * s - 1, c - 3 * s, 2, 15 * s, 1, fill=edge))
    return svg


def calm_close(size=56):
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(flat_disc(svg, c, c - 1, size * 0.42, CALM["slate"]))
    ink = "#FFFFFF"
    svg.add(path("M %s %s L %s %s M %s %s L %s %s" % tuple(S.fmt(v) for v in (
        c - 8, c - 9, c + 8, c + 7, c + 8, c - 9, c - 8, c + 7)), stroke=ink, stroke_width=4.5,
        stroke_linecap="round"))
    return svg


def build(pool):
    jobs = {
        "grownups/cornerButton.png": corner_button(),
        "grownups/gatePanel.png": gate_panel(),
        "grownups/gateDivider.png": gate_divider(),
        "grownups/gatePicture.png": gate_picture(),
        "grownups/gateKey.png": key(),
        "grownups/gateTick.png": round_button(84, U["green"], "check"),
        "grownups/gateDelete.png": delete_key(),
        "grownups/gateCross.png": round_button(64, U["red"], "cross"),
        "grownups/gateBox.png": answer_box(),
        "grownups/gateLock.png": padlock(),
        "grownups/cornerBoard.png": corner_board(),
        "grownups/toggleOn.png": toggle(True),
        "grownups/toggleOff.png": toggle(False),
        "grownups/stepMinus.png": stepper("-"),
        "grownups/stepPlus.png": stepper("+"),
        "grownups/arrowBack.png": small_arrow("back"),
        "grownups/arrowNext.png": small_arrow("next"),
        "grownups/pillBlue.png": pill(CALM["blue"]),
        "grownups/pillRose.png": pill(CALM["rose"]),
        "grownups/pillSage.png": pill(CALM["sage"], 220),
        "grownups/pillRoseSmall.png": pill(CALM["rose"], 220),
        "grownups/rowSound.png": row_icon("soundOn"),
        "grownups/rowGames.png": row_icon("moreGames"),
        "grownups/rowSwitch.png": row_icon("switch"),
        "grownups/rowClock.png": row_icon("clock"),
        "grownups/rowLatch.png": row_icon("latch"),
        "grownups/thumbFrame.png": photo_frame(164, 114, 7),
        "grownups/photoFrame.png": photo_frame(616, 424, 20),
        "grownups/trash.png": trash_button(),
        "grownups/close.png": calm_close(),
        "grownups/dialog.png": dialog(600, 340),
        "grownups/privacyBoard.png": dialog(900, 600),
    }
    for rel, svg in jobs.items():
        pool.submit(bake.picture, rel, svg)
    pool.wait()
