"""Boards, frames and placeholder pictures of the overlays: rate-us, reward, exit dialog,
photo frame, promotion banner and more-games page, loading screens and the privacy panel."""

import math

import bake
import palette as P
import scenery
import style as S
from style import Svg, circle, ellipse, g, path, rect

U = P.UI


def board(w, h, color=U["panel_edge"]):
    svg = Svg(w, h)
    svg.add(S.panel(svg, 8, 6, w - 16, h - 22, r=min(44, h / 4.0), edge=color,
                    outline=P.darker(color, 0.3)))
    return svg


def _stars_row(cx, cy, n, r, gap):
    out = []
    for i in range(n):
        x = cx + (i - (n - 1) / 2.0) * gap
        y = cy + abs(i - (n - 1) / 2.0) ** 2 * 5
        out.append(path(S.star_path(x, y, r, r * 0.48), fill=S.soft_fill_flat(U["yellow"]),
                        stroke=P.darker(U["yellow"], 0.35), stroke_width=5, stroke_linejoin="round"))
        out.append(ellipse(x - r * 0.2, y - r * 0.3, r * 0.22, r * 0.12, fill="#FFFFFF", opacity=0.6))
    return out


def rate_board():
    svg = board(460, 320, U["pink"])
    svg.add(_stars_row(230, 190, 5, 30, 74))
    svg.add(path(S.heart_path(230, 86, 34), fill=S.soft_fill(svg, U["red"]), stroke=P.darker(U["red"], 0.35),
                 stroke_width=5, stroke_linejoin="round"))
    svg.add(ellipse(218, 70, 9, 6, fill="#FFFFFF", opacity=0.7))
    return svg


def reward_board():
    return board(540, 340, U["blue"])


def rays(size=560, n=12):
    svg = Svg(size, size)
    c = size / 2.0
    out = []
    fade = svg.radial([(0, "#FFF3B0", 0.95), (0.6, "#FFF3B0", 0.6), (1, "#FFF3B0", 0)], cx=c, cy=c, r=c,
                      units="userSpaceOnUse")
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n / 2)
        out.append(path("M %s %s L %s %s L %s %s Z" % tuple(S.fmt(v) for v in (
            c, c, c + c * math.cos(a0), c + c * math.sin(a0), c + c * math.cos(a1), c + c * math.sin(a1))),
            fill=fade))
    svg.add(g(out))
    svg.add(circle(c, c, c * 0.45, fill=svg.radial([(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)])))
    return svg


def ribbon(w=580, h=130):
    svg = Svg(w, h)
    col, edge = U["pink"], P.darker(U["pink"], 0.35)
    tails = [path("M 10 40 L 90 40 L 90 110 L 10 110 L 36 75 Z", fill=P.darker(col, 0.12), stroke=edge,
                  stroke_width=5, stroke_linejoin="round"),
             path("M %s 40 L %s 40 L %s 110 L %s 110 L %s 75 Z" % (w - 10, w - 90, w - 90, w - 10, w - 36),
                  fill=P.darker(col, 0.12), stroke=edge, stroke_width=5, stroke_linejoin="round")]
    band = path("M 60 22 Q %s 2 %s 22 L %s 96 Q %s 76 60 96 Z" % (w / 2, w - 60, w - 60, w / 2),
                fill=S.soft_fill(svg, col, 0.35, 0.1, cx=0.5, cy=0.2), stroke=edge, stroke_width=5,
                stroke_linejoin="round")
    svg.add(g(tails + [band], filter=svg.drop_shadow(5, 3, 0.25)))
    svg.add(path("M 80 34 Q %s 16 %s 34" % (w / 2, w - 80), stroke="#FFFFFF", stroke_width=5, fill="none",
                 opacity=0.5, stroke_linecap="round"))
    return svg


def trophy():
    """The toy reward: a plush heart-bear... kept simple: a golden cup with a heart."""
    svg = Svg(200, 220)
    gold, edge = "#FFD34D", "#C7962A"
    cup = path("M 40 30 H 160 C 160 100, 132 130, 100 134 C 68 130, 40 100, 40 30 Z",
               fill=S.soft_fill(svg, gold, 0.45, 0.12), stroke=edge, stroke_width=6, stroke_linejoin="round")
    handles = path("M 44 44 C 10 44, 12 92, 58 100 M 156 44 C 190 44, 188 92, 142 100", fill="none",
                   stroke=edge, stroke_width=14, stroke_linecap="round")
    handles2 = path("M 44 44 C 10 44, 12 92, 58 100 M 156 44 C 190 44, 188 92, 142 100", fill="none",
                    stroke=gold, stroke_width=7, stroke_linecap="round")
    stem = [path("M 88 132 H 112 L 116 168 H 84 Z", fill=gold, stroke=edge, stroke_width=5, stroke_linejoin="round"),
            path(S.round_rect_d(52, 166, 96, 30, 10), fill=S.soft_fill(svg, "#FFB04A"), stroke="#B9743A",
                 stroke_width=5)]
    heart = path(S.heart_path(100, 72, 24), fill=U["red"], stroke=P.darker(U["red"], 0.35), stroke_width=4)
    svg.add(g([handles, handles2, cup] + stem + [heart,
              ellipse(70, 56, 8, 18, fill="#FFFFFF", opacity=0.55)], filter=svg.drop_shadow(5, 3, 0.25)))
    return svg


def star_icon(size=64):
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(path(S.star_path(c, c + 2, c * 0.9, c * 0.44), fill=S.soft_fill(svg, U["yellow"], 0.5, 0.1),
                 stroke=P.darker(U["yellow"], 0.35), stroke_width=size * 0.06, stroke_linejoin="round"))
    svg.add(ellipse(c - c * 0.2, c - c * 0.2, c * 0.16, c * 0.1, fill="#FFFFFF", opacity=0.7))
    return svg


def dot(size, color):
    svg = Svg(size, size)
    c = size / 2.0
    svg.add(S.disc_button(svg, c, c - 1, c * 0.8, color))
    return svg


def exit_board():
    """The quit dialog's face: no words, a door with an arrow and a waving fawn hoof print."""
    svg = board(500, 360, U["purple"])
    door_c = "#FFB04A"
    svg.add(path(S.round_rect_d(170, 40, 100, 136, 16), fill=S.soft_fill(svg, door_c, 0.3, 0.1),
                 stroke=P.darker(door_c, 0.35), stroke_width=6))
    svg.add(path(S.round_rect_d(185, 55, 70, 106, 10), fill=P.darker(door_c, 0.15), opacity=0.6))
    svg.add(circle(242, 112, 7, fill=U["yellow"], stroke=P.darker(U["yellow"], 0.35), stroke_width=3))
    svg.add(S.icon("next", 330, 108, 40, P.darker(U["green"], 0.35), U["green"]))
    return svg


def photo_frame(w=560, h=440):
    svg = Svg(w, h)
    outer = S.round_rect_d(10, 10, w - 20, h - 28, 22)
    svg.add(g([path(outer, fill="#FFFFFF", stroke="#E3D3C3", stroke_width=5)], filter=svg.drop_shadow(8, 5, 0.3)))
    svg.add(path(S.round_rect_d(36, 30, w - 72, 332, 10), fill="#E8EEF4", stroke="#D5DDE5", stroke_width=3))
    # two strips of tape
    for x, rot in ((70, -30), (w - 70, 30)):
        svg.add(rect(x - 40, 2, 80, 28, 4, fill=U["yellow"], opacity=0.75,
                     transform="rotate(%d %d 16)" % (rot, x)))
    svg.add(path(S.heart_path(w - 50, h - 52, 14), fill=U["pink"], stroke=P.darker(U["pink"], 0.3), stroke_width=3))
    svg.add(path(S.star_path(48, h - 54, 15, 7), fill=U["yellow"], stroke=P.darker(U["yellow"], 0.3), stroke_width=3))
    return svg


def photo_placeholder(w=480, h=320):
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, fill=svg.linear([(0, P.SCENE["sky_top"]), (1, P.SCENE["sky_bottom"])])))
    svg.add(S.icon("camera", w / 2, h / 2, 70, "#9FB8C8", "#FFFFFF"))
    return svg


def banner_frame(w=780, h=520):
    svg = Svg(w, h)
    svg.add(S.panel(svg, 10, 8, w - 20, h - 26, r=40, edge=U["yellow"], outline=P.darker(U["yellow"], 0.35), rim=18))
    return svg


def promo_picture(w, h, seed, label_icon):
    """Stand-in pictures for the promoted games until their own pictures are downloaded."""
    cols = [U["pink"], U["blue"], U["green"], U["purple"], U["orange"], U["teal"]]
    col = cols[seed % len(cols)]
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, fill=svg.linear([(0, P.lighter(col, 0.55)), (1, P.lighter(col, 0.2))])))
    for i in range(6):
        a = math.radians(i * 60 + seed * 17)
        svg.add(circle(w / 2 + math.cos(a) * w * 0.36, h / 2 + math.sin(a) * h * 0.34, min(w, h) * 0.07,
                       fill="#FFFFFF", opacity=0.35))
    svg.add(ellipse(w / 2, h * 0.9, w * 0.7, h * 0.22, fill=P.SCENE["grass_light"]))
    svg.add(S.disc_button(svg, w / 2, h * 0.46, min(w, h) * 0.26, col, label_icon))
    return svg


def thumb_frame(w=214, h=164):
    svg = Svg(w, h)
    d = S.round_rect_d(0, 0, w, h, 22) + " " + S.round_rect_d(11, 11, w - 22, h - 22, 12)
    svg.add(path(d, fill="#FFFFFF", fill_rule="evenodd", stroke="#E6C9A8", stroke_width=3))
    return svg


def splash_background():
    svg = Svg(960, 640)
    svg.add(rect(0, 0, 960, 640, fill=svg.linear([(0, "#FFE3EE"), (0.55, "#E8F4FF"), (1, "#D8F2D0")])))
    import random
    rng = random.Random(5)
    for _ in range(26):
        x, y, r = rng.uniform(20, 940), rng.uniform(20, 620), rng.uniform(8, 18)
        if rng.random() < 0.5:
            svg.add(path(S.heart_path(x, y, r), fill="#FFFFFF", opacity=0.55))
        else:
            svg.add(path(S.star_path(x, y, r, r * 0.5), fill="#FFFFFF", opacity=0.55))
    svg.add(scenery.hills(svg, 560, P.SCENE["grass_light"], 30, 1.0, 1.0))
    return svg


def ad_background():
    svg = Svg(960, 640)
    svg.add(rect(0, 0, 960, 640, fill=svg.linear([(0, "#E9E0FF"), (1, "#FFE8F1")])))
    for i in range(14):
        a = math.radians(i * 360 / 14.0)
        svg.add(circle(480 + math.cos(a) * 330, 300 + math.sin(a) * 220, 14 + (i % 3) * 5, fill="#FFFFFF",
                       opacity=0.5))
    svg.add(S.disc_button(svg, 480, 280, 110, U["pink"], "paw", 0.62))
    return svg


def progress_strip(w=540, h=46):
    svg = Svg(w, h)
    svg.add(path(S.round_rect_d(3, 3, w - 6, h - 6, (h - 6) / 2.0), fill="#FFFFFF", stroke="#C9A6E8",
                 stroke_width=5))
    svg.add(path(S.round_rect_d(10, 10, w - 20, h - 20, (h - 20) / 2.0), fill="#EFE6FA"))
    return svg


def progress_bar(w=520, h=26):
    svg = Svg(w, h)
    col = U["green"]
    clip = svg.clip(path(S.round_rect_d(0, 0, w, h, h / 2.0)))
    stripes = [path("M %d 0 l 14 0 l -14 %d l -14 0 Z" % (x, h), fill="#FFFFFF", opacity=0.25)
               for x in range(0, w + 30, 28)]
    svg.add(g([rect(0, 0, w, h, fill=S.soft_fill(svg, col, 0.4, 0.1, cx=0.5, cy=0.2))] + stripes +
              [rect(0, 2, w, h * 0.3, h * 0.15, fill="#FFFFFF", opacity=0.35)], clip_path=clip))
    return svg


def cookies_bar(w=960, h=84):
    svg = Svg(w, h)
    svg.add(path(S.round_rect_d(6, 4, w - 12, h - 8, 24), fill="#FFF6E6", stroke=U["panel_outline"],
                 stroke_width=4, opacity=0.97))
    # a cookie
    svg.add(circle(50, h / 2, 26, fill="#E8B36E", stroke="#B9804A", stroke_width=4))
    for x, y in ((42, 34), (58, 40), (46, 52), (60, 54)):
        svg.add(circle(x, y, 3.5, fill="#7A5132"))
    svg.add('<text x="96" y="36" font-family="DejaVu Sans" font-size="19" fill="#6E4428">'
            'This game uses cookies. Grown-ups: tap here to read our privacy policy,</text>')
    svg.add('<text x="96" y="62" font-family="DejaVu Sans" font-size="19" fill="#6E4428">'
            'or tap the green button to agree.</text>')
    return svg


def ok_pill(w=120, h=70):
    svg = Svg(w, h)
    svg.add(S.pill_button(svg, 6, 6, w - 12, h - 18, U["green"],
                          [S.icon("check", w / 2, h / 2 - 4, 22, P.darker(U["green"], 0.32))]))
    return svg


def privacy_panel():
    """Full-screen frame whose window (800 x 400 at (475, 304), y up) shows the page."""
    svg = Svg(960, 640)
    wx, wy = 475.26 - 400, 640 - 304.47 - 200
    outer = S.round_rect_d(40, 70, 880, 520, 40)
    hole = S.round_rect_d(wx, wy, 800, 400, 12)
    col = U["teal"]
    svg.add(g([path(outer + " " + hole, fill=S.soft_fill(svg, col, 0.3, 0.1, cx=0.5, cy=0.1), fill_rule="evenodd",
                    stroke=P.darker(col, 0.3), stroke_width=6)], filter=svg.drop_shadow(8, 5, 0.3)))
    svg.add(path(hole, fill="none", stroke=P.darker(col, 0.2), stroke_width=4))
    svg.add(S.disc_button(svg, 480, 88, 34, U["teal"], "lock"))
    return svg


def build(pool):
    jobs = {
        "rate/board.png": rate_board(),
        "reward/board.png": reward_board(),
        "reward/rays.png": rays(),
        "reward/ribbon.png": ribbon(),
        "reward/trophy.png": trophy(),
        "reward/star.png": star_icon(),
        "loading/dot0.png": dot(40, U["pink"]),
        "loading/dot1.png": dot(40, U["yellow"]),
        "loading/dot2.png": dot(40, U["blue"]),
        "loading/bg.png": splash_background(),
        "exit/board.png": exit_board(),
        "snap/frame.png": photo_frame(),
        "snap/placeholder.png": photo_placeholder(),
        "promotion/art/bannerFrame.png": banner_frame(),
        "promotion/art/thumbFrame.png": thumb_frame(),
        "promotion/Adloading/bg.png": ad_background(),
        "promotion/Adloading/strip.png": progress_strip(),
        "promotion/Adloading/bar.png": progress_bar(),
        "privecypolicy/cookiesBg.png": cookies_bar(),
        "privecypolicy/okbtn.png": ok_pill(),
        "privecypolicy/backPenal.png": privacy_panel(),
        "privecypolicy/white.png": _white(840, 440),
        "privecypolicy/cross.png": _close(100),
        "promotion/art/moreBoard.png": board(900, 590, U["yellow"]),
    }
    icons = ["star", "heart", "paw", "play", "moreGames", "camera"]
    for i in range(11):
        jobs["promotion/art/thumb%d.png" % i] = promo_picture(192, 142, i, icons[i % len(icons)])
    for rel, svg in jobs.items():
        pool.submit(bake.picture, rel, svg)
    pool.wait()
    # drawn from the baked background and characters, so it comes after them
    bake.picture("promotion/art/bannerDefault.png", banner_picture())


def _white(w, h):
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, 16, fill="#FFFFFF"))
    return svg


def _close(size):
    import ui
    return ui.button(size, U["red"], "cross")


def banner_picture(w=720, h=440):
    """The banner's own picture: our two friends waving in the meadow (rendered from their
    scene files), shown until a promoted game's picture has been downloaded."""
    import preview
    import scenefile as sf
    stage = sf.panel_root("bannerStage")
    stage.add(sf.include("girl", "MainCh0.csb", (330, 40), scale=1.0))
    stage.add(sf.include("fawn", "MainCh1.csb", (640, 36), scale=0.95))
    stage_file = bake.temp_png()[:-4] + ".csb"
    sf.save(stage_file, stage)
    chars = bake.temp_png()
    preview.render(stage_file, chars, subs=["girl=146", "fawn=131"], bg="none")
    svg = Svg(w, h)
    svg.add(bake.embed("menus/mainBg.png", -60, -90, 840, 560))
    svg.add(bake.embed(chars, -40, -70, 800, 533))
    for x, y, r in ((70, 70, 22), (650, 60, 18), (600, 150, 12)):
        svg.add(path(S.star_path(x, y, r, r * 0.48), fill=U["yellow"], stroke=P.darker(U["yellow"], 0.35),
                     stroke_width=4, stroke_linejoin="round"))
    svg.add(path(S.heart_path(140, 130, 16), fill=U["red"], stroke=P.darker(U["red"], 0.35), stroke_width=4))
    return svg
