"""The fawn and the girl: layered pictures on a bone tree, and their scene files
"MainCh1.csb" (the fawn) and "MainCh0.csb" (the girl) with the animations "Breathing"
(gentle looping pulse, 2 s) and "MainAni" (a happy move).

Both characters are drawn in their own drawing space (y down, pixels); the ground point
under the feet becomes the root's origin, so a scene places a character by its feet.
Activities reuse fawn_rig() / girl_rig() trees (with extra attachment nodes) and the
timelines made by breathing() and the *_happy() helpers.
"""

import palette as P
import scenefile as sf
import style as S
from rig import Rig
from style import circle, ellipse, g, path

F = P.FAWN
G = P.GIRL

# ---- the fawn ----------------------------------------------------------------------------

BODY = ("M 236 246 C 292 248, 322 298, 316 362 C 312 412, 292 446, 252 448 L 112 448 "
        "C 64 448, 44 412, 50 372 C 56 318, 116 282, 178 262 C 198 255, 216 248, 236 246 Z")
HEAD = ("M 228 64 C 292 64, 324 104, 322 144 C 320 178, 296 200, 274 220 "
        "C 258 236, 198 236, 182 220 C 160 200, 136 178, 134 144 C 132 104, 164 64, 228 64 Z")
MY = 10   # the muzzle sits this much lower than the first drawing had it
OUT_W = 6


def _fur(svg):
    """One fur gradient in drawing space, shared by body and neck so their colours meet."""
    svg.fawn_fur = svg.linear([(0, F["fur_light"]), (0.55, F["fur"]), (1, F["fur_shade"])],
                              x1=80, y1=150, x2=200, y2=450, units="userSpaceOnUse")
    svg.fawn_head = svg.radial([(0, P.lighter(F["fur_light"], 0.25)), (0.6, F["fur"]),
                                (1, F["fur_shade"])], cx=210, cy=110, r=150,
                               units="userSpaceOnUse")


def _spots(spots):
    return [ellipse(x, y, rx, ry, fill=F["spot"], opacity=0.95,
                    transform="rotate(%d %s %s)" % (rot, x, y))
            for x, y, rx, ry, rot in spots]


def fawn_body(svg):
    clip = svg.clip(path(BODY))
    return [
        path(BODY, fill=svg.fawn_fur),
        g([ellipse(288, 336, 34, 70, fill=F["cream"], transform="rotate(-12 288 336)"),
           ellipse(90, 300, 90, 40, fill=F["fur_light"], opacity=0.35)]
          + _spots([(98, 340, 9, 7, -30), (124, 314, 10, 8, -25), (154, 294, 9, 7, -20),
                    (184, 278, 8, 6, -15), (146, 324, 7, 6, -20), (176, 305, 7, 5, -15),
                    (210, 266, 6, 5, -10), (112, 360, 6, 5, -30)]), clip_path=clip),
        path(BODY, fill="none", stroke=F["outline"], stroke_width=OUT_W, stroke_linejoin="round"),
    ]


def fawn_haunch(svg):
    thigh = S.ellipse_d(130, 388, 66, 56)
    shin = S.round_rect_d(112, 422, 118, 26, 13)
    return [
        path(shin, fill=F["fur_shade"], stroke=F["outline"], stroke_width=OUT_W),
        path("M 210 424 L 224 424 C 236 424, 240 448, 228 448 L 210 448 Z", fill=F["hoof"],
             stroke=F["outline"], stroke_width=4, stroke_linejoin="round"),
        path(thigh, fill=svg.radial([(0, F["fur_light"]), (0.7, F["fur"]), (1, F["fur_shade"])],
                                    cx=0.4, cy=0.3, r=0.7),
             stroke=F["outline"], stroke_width=OUT_W),
        g(_spots([(104, 372, 8, 6, -30), (132, 360, 9, 7, -10), (158, 380, 7, 6, 10),
                  (114, 402, 6, 5, -20), (142, 396, 5, 4, 0)])),
        path("M 88 410 C 100 432, 140 444, 176 430", fill="none", stroke=F["outline"],
             stroke_width=3, opacity=0.35, stroke_linecap="round"),
    ]


def _leg(x0, x1, y0, y1, fill):
    w = x1 - x0
    leg = ("M %d %d C %d %d, %d %d, %d %d C %d %d, %d %d, %d %d L %d %d "
           "C %d %d, %d %d, %d %d Z" % (
               x0, y0 + 14, x0, y0 - 6, x1, y0 - 6, x1, y0 + 14,
               x1 + 2, y0 + 50, x1 - 2, y1 - 30, x1 - 2, y1, x0 + 2, y1,
               x0 + 2, y1 - 30, x0 - 2, y0 + 50, x0, y0 + 14))
    hoof = "M %d %d L %d %d C %d %d, %d %d, %d %d L %d %d C %d %d, %d %d, %d %d Z" % (
        x0 + 1, y1 - 6, x1 - 1, y1 - 6, x1 + 3, y1 + 4, x1 + 2, y1 + 14, x1 - 4, y1 + 14,
        x0 + 4, y1 + 14, x0 - 2, y1 + 14, x0 - 3, y1 + 4, x0 + 1, y1 - 6)
    return [
        path(leg, fill=fill, stroke=F["outline"], stroke_width=OUT_W - 1, stroke_linejoin="round"),
        path(hoof, fill=F["hoof"], stroke=F["outline"], stroke_width=4, stroke_linejoin="round"),
        path("M %d %d L %d %d" % (x0 + w / 2, y1 + 2, x0 + w / 2, y1 + 12), stroke="#3A2418",
             stroke_width=2.5, stroke_linecap="round", opacity=0.6),
    ]


def fawn_leg_near(svg):
    return _leg(264, 298, 330, 432, svg.linear([(0, F["fur"]), (1, F["fur_light"])], x1=0, x2=1, y2=0))


def fawn_leg_far(svg):
    return _leg(228, 259, 334, 428, F["fur_shade"])


def fawn_tail(svg):
    tail = ("M 70 352 C 52 356, 34 342, 30 322 C 28 310, 38 304, 48 310 "
            "C 58 318, 66 332, 74 344 Z")
    return [
        path(tail, fill=F["fur"], stroke=F["outline"], stroke_width=OUT_W - 1, stroke_linejoin="round"),
        path("M 66 350 C 54 350, 44 340, 40 326 C 50 330, 58 338, 66 350 Z", fill=F["cream"]),
    ]


def fawn_neck(svg):
    neck = "M 194 264 C 198 234, 202 210, 208 196 L 254 196 C 262 212, 272 238, 282 262 Z"
    return [
        path(neck, fill=svg.fawn_fur),
        path("M 226 214 C 240 216, 252 236, 258 266 C 246 272, 230 272, 222 266 "
             "C 218 246, 218 226, 226 214 Z", fill=svg.linear([(0, F["cream"], 0), (0.4, F["cream"], 0.9),
                                                              (1, F["cream"], 1)])),
        path("M 194 262 C 198 234, 202 210, 208 196", fill="none", stroke=F["outline"],
             stroke_width=OUT_W, stroke_linecap="round"),
        path("M 254 196 C 262 212, 272 238, 281 258", fill="none", stroke=F["outline"],
             stroke_width=OUT_W, stroke_linecap="round"),
    ]


EAR_L = "M 178 106 C 152 76, 110 60, 78 68 C 86 98, 124 124, 168 124 Z"
EAR_L_IN = "M 168 108 C 148 86, 118 76, 94 78 C 102 98, 130 114, 160 116 Z"


def _mirror(d, axis=456):
    """Mirrors an absolute path (M/C/L/Z with x y pairs) about x = axis / 2."""
    out, toks, i, expect_x = [], d.replace(",", " ").split(), 0, True
    for t in toks:
        if t.isalpha():
            out.append(t)
            expect_x = True
            continue
        v = float(t)
        out.append(S.fmt(axis - v) if expect_x else S.fmt(v))
        expect_x = not expect_x
    return " ".join(out)


def fawn_ear(left):
    def draw(svg):
        outer = EAR_L if left else _mirror(EAR_L)
        inner = EAR_L_IN if left else _mirror(EAR_L_IN)
        return [path(outer, fill=F["fur"], stroke=F["outline"], stroke_width=OUT_W,
                     stroke_linejoin="round"),
                path(inner, fill=F["ear_inner"])]
    return draw


def fawn_head(svg):
    nose = ("M 212 174 C 212 164, 244 164, 244 174 C 244 184, 234 190, 228 190 "
            "C 222 190, 212 184, 212 174 Z")
    tuft = "M 212 66 C 214 46, 236 38, 248 50 C 238 48, 232 54, 234 64 Z"
    return [
        path(tuft, fill=F["fur"], stroke=F["outline"], stroke_width=5, stroke_linejoin="round"),
        path(HEAD, fill=svg.fawn_head, stroke=F["outline"], stroke_width=OUT_W, stroke_linejoin="round"),
        # light rings round the eyes, the way fawns have them
        ellipse(186, 138, 34, 38, fill=F["fur_light"], opacity=0.55),
        ellipse(270, 138, 34, 38, fill=F["fur_light"], opacity=0.55),
        ellipse(168, 184, 18, 11, fill=F["blush"], opacity=0.6),
        ellipse(288, 184, 18, 11, fill=F["blush"], opacity=0.6),
        ellipse(228, 204, 44, 33, fill=F["cream"], stroke=F["outline"], stroke_width=OUT_W - 1),
        ellipse(228, 190, 30, 10, fill="#FFFFFF", opacity=0.35),
        path(nose, fill=F["nose"], stroke=F["outline"], stroke_width=3, stroke_linejoin="round",
             transform="translate(228 %d) scale(0.8) translate(-228 -176)" % (176 + MY - 4)),
        ellipse(222, 178 + MY - 6, 5, 3, fill="#FFFFFF", opacity=0.75),
    ]


def _eye(svg, cx, cy, outer_sign):
    fill = svg.radial([(0, "#5A3A28"), (0.6, F["eye"]), (1, "#1E120C")], cx=0.5, cy=0.7, r=0.7)
    lash = [path("M %s %s Q %s %s %s %s" % (cx + outer_sign * 18, cy - 18, cx + outer_sign * 26,
                                            cy - 24, cx + outer_sign * 30, cy - 22),
                 fill="none", stroke=F["eye"], stroke_width=4, stroke_linecap="round"),
            path("M %s %s Q %s %s %s %s" % (cx + outer_sign * 10, cy - 25, cx + outer_sign * 15,
                                            cy - 33, cx + outer_sign * 19, cy - 34),
                 fill="none", stroke=F["eye"], stroke_width=4, stroke_linecap="round")]
    return lash + [
        ellipse(cx, cy, 24, 29, fill=fill),
        circle(cx + 8, cy - 10, 8.5, fill="#FFFFFF"),
        circle(cx - 7, cy + 10, 4, fill="#FFFFFF", opacity=0.85),
    ]


def fawn_eyes(svg):
    return _eye(svg, 188, 138, -1) + _eye(svg, 268, 138, 1)


def fawn_eyes_closed(svg):
    out = []
    for cx, sgn in ((188, -1), (268, 1)):
        out.append(path("M %s 138 Q %s 156 %s 138" % (cx - 20, cx, cx + 20), fill="none",
                        stroke=F["eye"], stroke_width=6, stroke_linecap="round"))
        out.append(path("M %s 140 L %s 134" % (cx + sgn * 20, cx + sgn * 28), fill="none",
                        stroke=F["eye"], stroke_width=4, stroke_linecap="round"))
    return out


def _philtrum():
    return path("M 228 190 L 228 202", stroke=F["nose"], stroke_width=4, stroke_linecap="round")


def _low(elems, dy=MY - 4):
    return g(elems, transform="translate(0 %d)" % dy)


def fawn_mouth_smile(svg):
    return _low([_philtrum(),
            path("M 208 200 Q 218 212 228 202 Q 238 212 248 200", fill="none", stroke=F["nose"],
                 stroke_width=4, stroke_linecap="round", stroke_linejoin="round")])


def fawn_mouth_open(svg):
    m = "M 208 201 Q 228 205 248 201 Q 246 230 228 231 Q 210 230 208 201 Z"
    return _low([_philtrum(),
            path(m, fill="#7A2E30", stroke=F["nose"], stroke_width=4, stroke_linejoin="round"),
            ellipse(228, 223, 11, 6, fill=F["tongue"]),
            S.rect(219, 202, 8, 7, 2, fill=F["teeth"]), S.rect(229, 202, 8, 7, 2, fill=F["teeth"])])


def fawn_mouth_closed(svg):
    return _low([_philtrum(),
            path("M 216 204 Q 228 209 240 204", fill="none", stroke=F["nose"], stroke_width=4,
                 stroke_linecap="round")])


def fawn_mouth_teeth(svg):
    """A wide grin showing the teeth, for the tooth-brushing steps."""
    m = "M 204 200 Q 228 206 252 200 Q 248 224 228 226 Q 208 224 204 200 Z"
    return _low([_philtrum(),
            path(m, fill="#FFFFFF", stroke=F["nose"], stroke_width=4, stroke_linejoin="round"),
            path("M 214 203 V 221 M 222 204 V 224 M 234 204 V 224 M 242 203 V 221", stroke="#E3D6CC",
                 stroke_width=2)])


def fawn_shadow(svg):
    return S.ground_shadow(svg, 190, 450, 150, 16)


def fawn_rig(folder="characters/fawn", neck_bone=True):
    """The fawn. neck_bone=False hangs FaceBone straight under BodyBone (the neck then
    belongs to the body), for skeletons whose paths go MainBone/BodyBone/FaceBone."""
    r = Rig("fawn", folder, 440, 480, (190, 452))
    r.shared_defs = _fur
    r.part("shadow", None, fawn_shadow)
    r.bone("MainBone", (190, 452))
    r.bone("BodyBone", (190, 446), "MainBone")
    r.part("tail", "BodyBone", fawn_tail, pivot=(66, 348))
    r.part("body", "BodyBone", fawn_body)
    r.bone("legfrontBone2", (244, 336), "BodyBone")
    r.part("legFront2", "legfrontBone2", fawn_leg_far, pivot=(244, 336))
    r.bone("legfrontBone1", (282, 334), "BodyBone")
    r.part("legFront1", "legfrontBone1", fawn_leg_near, pivot=(282, 334))
    r.part("legBack", "BodyBone", fawn_haunch)
    if neck_bone:
        r.bone("NeckBone", (238, 256), "BodyBone")
        r.part("neck", "NeckBone", fawn_neck)
        r.bone("FaceBone", (228, 222), "NeckBone")
    else:
        r.part("neck", "BodyBone", fawn_neck)
        r.bone("FaceBone", (228, 222), "BodyBone")
    r.part("earL", "FaceBone", fawn_ear(True), pivot=(166, 114))
    r.part("earR", "FaceBone", fawn_ear(False), pivot=(290, 114))
    r.part("head", "FaceBone", fawn_head)
    r.part("eyes", "FaceBone", fawn_eyes)
    r.part("eyesClosed", "FaceBone", fawn_eyes_closed, visible=False)
    r.part("mouth", "FaceBone", fawn_mouth_smile, variants={
        "mouth_open": fawn_mouth_open, "mouth_closed": fawn_mouth_closed,
        "mouth_teeth": fawn_mouth_teeth})
    return r


# ---- the girl ----------------------------------------------------------------------------

FACE_C = (160, 138)


def girl_shadow(svg):
    return S.ground_shadow(svg, 160, 466, 84, 12)


def _girl_leg(x):
    def draw(svg):
        return [
            path(S.round_rect_d(x - 10, 350, 20, 86, 10), fill=G["skin"], stroke=G["skin_outline"],
                 stroke_width=4),
            path(S.round_rect_d(x - 11, 414, 22, 30, 8), fill=G["sock"], stroke="#C9C0C8",
                 stroke_width=3),
            path("M %s 444 C %s 434, %s 434, %s 444 C %s 458, %s 462, %s 462 C %s 462, %s 458, %s 444 Z"
                 % (x - 14, x - 10, x + 12, x + 16, x + 26, x + 18, x + 2, x - 16, x - 18, x - 14),
                 fill=G["shoe"], stroke=G["shoe_outline"], stroke_width=4, stroke_linejoin="round"),
            path("M %s 443 L %s 443" % (x - 10, x + 12), stroke=G["shoe_outline"], stroke_width=4,
                 stroke_linecap="round"),
            ellipse(x + 4, 449, 7, 3, fill="#FFFFFF", opacity=0.5),
        ]
    return draw


DRESS = ("M 126 236 C 140 230, 180 230, 194 236 C 200 256, 198 278, 194 292 "
         "C 214 320, 228 346, 236 370 C 222 380, 206 372, 196 380 C 184 388, 172 378, 160 384 "
         "C 148 378, 136 388, 124 380 C 114 372, 98 380, 84 370 C 92 346, 106 320, 126 292 "
         "C 122 278, 120 256, 126 236 Z")


def girl_dress(svg):
    clip = svg.clip(path(DRESS))
    dots = [circle(x, y, 5, fill="#FFFFFF", opacity=0.9) for x, y in (
        (110, 352), (136, 336), (162, 356), (188, 338), (212, 356), (124, 312), (176, 312),
        (150, 320), (200, 318), (98, 368), (224, 368), (148, 368), (174, 372))]
    return [
        path(DRESS, fill=svg.linear([(0, G["dress_light"]), (1, G["dress"])]), stroke=G["dress_outline"],
             stroke_width=5, stroke_linejoin="round"),
        g(dots + [S.rect(100, 284, 120, 14, 0, fill=G["ribbon"]),
                  ellipse(160, 250, 26, 12, fill="#FFFFFF", opacity=0.25)], clip_path=clip),
        path("M 126 284 H 194", stroke=G["ribbon_outline"], stroke_width=2, opacity=0.5),
        path("M 126 298 H 194", stroke=G["ribbon_outline"], stroke_width=2, opacity=0.5),
        # bow on the sash
        path("M 160 291 C 146 278, 136 282, 138 292 C 136 302, 146 304, 160 291 Z", fill=G["ribbon"],
             stroke=G["ribbon_outline"], stroke_width=3),
        path("M 160 291 C 174 278, 184 282, 182 292 C 184 302, 174 304, 160 291 Z", fill=G["ribbon"],
             stroke=G["ribbon_outline"], stroke_width=3),
        circle(160, 291, 5, fill=G["ribbon"], stroke=G["ribbon_outline"], stroke_width=3),
        # round collar
        path("M 160 238 C 150 252, 132 252, 130 238 C 140 232, 152 232, 160 238 Z", fill=G["collar"],
             stroke="#D8C8D0", stroke_width=3),
        path("M 160 238 C 170 252, 188 252, 190 238 C 180 232, 168 232, 160 238 Z", fill=G["collar"],
             stroke="#D8C8D0", stroke_width=3),
    ]


def _girl_arm(side):
    # side -1: the viewer's left, 1: the viewer's right; drawn hanging from the shoulder
    sx = 160 + side * 40

    def draw(svg):
        hx = sx + side * 18
        arm = "M %s 250 C %s 280, %s 310, %s 334" % (sx, sx + side * 8, hx, hx)
        return [
            path(arm, fill="none", stroke=G["skin_outline"], stroke_width=22, stroke_linecap="round"),
            path(arm, fill="none", stroke=G["skin"], stroke_width=15, stroke_linecap="round"),
            circle(hx, 338, 12, fill=G["skin"], stroke=G["skin_outline"], stroke_width=4),
            path(S.ellipse_d(sx + side * 2, 252, 20, 17), fill=G["dress"], stroke=G["dress_outline"],
                 stroke_width=5),
            ellipse(sx - 4 + side * 2, 246, 9, 5, fill="#FFFFFF", opacity=0.45),
        ]
    return draw


def girl_neck(svg):
    return path(S.round_rect_d(148, 200, 24, 44, 8), fill=G["skin_shade"], stroke=G["skin_outline"],
                stroke_width=4)


PONY = ("M 226 60 C 268 46, 304 80, 298 126 C 294 160, 274 184, 256 180 "
        "C 270 160, 276 128, 262 104 C 254 90, 240 84, 228 84 Z")


def girl_ponytail(svg):
    return [
        path(PONY, fill=svg.linear([(0, G["hair_light"]), (1, G["hair"])]), stroke=G["hair_outline"],
             stroke_width=5, stroke_linejoin="round"),
        path("M 246 66 C 276 70, 290 104, 280 140", fill="none", stroke=G["hair_light"],
             stroke_width=5, stroke_linecap="round", opacity=0.8),
    ]


HAIR = ("M 74 160 C 62 92, 104 44, 160 44 C 216 44, 258 92, 246 160 "
        "C 240 140, 234 122, 222 108 C 208 118, 190 116, 180 104 C 168 116, 148 116, 138 104 "
        "C 126 116, 108 120, 98 110 C 86 124, 80 140, 74 160 Z")


def girl_head(svg):
    cx, cy = FACE_C
    return [
        circle(80, 150, 13, fill=G["skin"], stroke=G["skin_outline"], stroke_width=4),
        circle(240, 150, 13, fill=G["skin"], stroke=G["skin_outline"], stroke_width=4),
        ellipse(cx, cy, 82, 76, fill=svg.radial([(0, "#FFF0E4"), (0.7, G["skin"]), (1, G["skin_shade"])],
                                                cx=0.45, cy=0.4, r=0.7),
                stroke=G["skin_outline"], stroke_width=5),
        circle(112, 168, 15, fill=G["cheek"], opacity=0.7),
        circle(208, 168, 15, fill=G["cheek"], opacity=0.7),
        ellipse(114, 164, 5, 3, fill="#FFFFFF", opacity=0.6),
        ellipse(210, 164, 5, 3, fill="#FFFFFF", opacity=0.6),
        path("M 155 158 Q 160 162 165 158", fill="none", stroke=G["skin_outline"], stroke_width=3.5,
             stroke_linecap="round"),
        path(HAIR, fill=svg.linear([(0, G["hair_light"]), (0.6, G["hair"]), (1, G["hair"])]),
             stroke=G["hair_outline"], stroke_width=5, stroke_linejoin="round"),
        path("M 110 70 C 126 56, 150 52, 170 54", fill="none", stroke="#FFFFFF", stroke_width=7,
             stroke_linecap="round", opacity=0.35),
        # hair tie with a little bow where the ponytail starts
        path("M 232 72 C 220 52, 206 58, 212 72 C 206 86, 220 90, 232 72 Z", fill=G["ribbon"],
             stroke=G["ribbon_outline"], stroke_width=3.5, stroke_linejoin="round"),
        path("M 232 72 C 246 52, 262 60, 254 74 C 260 88, 244 90, 232 72 Z", fill=G["ribbon"],
             stroke=G["ribbon_outline"], stroke_width=3.5, stroke_linejoin="round"),
        circle(232, 72, 6, fill=G["ribbon"], stroke=G["ribbon_outline"], stroke_width=3.5),
    ]


def _girl_eye(svg, cx, cy, side):
    fill = svg.radial([(0, "#6A4030"), (0.65, G["eye"]), (1, "#1E100A")], cx=0.5, cy=0.7, r=0.7)
    return [
        path("M %s %s L %s %s" % (cx + side * 11, cy - 10, cx + side * 18, cy - 15), stroke=G["eye"],
             stroke_width=3.5, stroke_linecap="round"),
        ellipse(cx, cy, 12.5, 15.5, fill=fill),
        circle(cx + 4.5, cy - 5.5, 5, fill="#FFFFFF"),
        circle(cx - 4, cy + 6, 2.3, fill="#FFFFFF", opacity=0.85),
    ]


def girl_eyes(svg):
    return _girl_eye(svg, 128, 138, -1) + _girl_eye(svg, 192, 138, 1)


def girl_eyes_closed(svg):
    return [path("M %s 138 Q %s 150 %s 138" % (cx - 12, cx, cx + 12), fill="none", stroke=G["eye"],
                 stroke_width=4.5, stroke_linecap="round") for cx in (128, 192)]


def girl_mouth_smile(svg):
    return path("M 146 174 Q 160 186 174 174", fill="none", stroke=G["mouth"], stroke_width=4.5,
                stroke_linecap="round")


def girl_mouth_open(svg):
    m = "M 144 172 Q 160 175 176 172 Q 173 194 160 194 Q 147 194 144 172 Z"
    return [path(m, fill="#A8344A", stroke=G["mouth"], stroke_width=3.5, stroke_linejoin="round"),
            ellipse(160, 188, 8, 4.5, fill=G["tongue"])]


def girl_mouth_closed(svg):
    return path("M 151 177 Q 160 181 169 177", fill="none", stroke=G["mouth"], stroke_width=4,
                stroke_linecap="round")


def girl_rig(folder="characters/girl"):
    r = Rig("girl", folder, 320, 480, (160, 466))
    r.part("shadow", None, girl_shadow)
    r.bone("MainBone", (160, 466))
    r.part("legL", "MainBone", _girl_leg(140))
    r.part("legR", "MainBone", _girl_leg(180))
    r.bone("BodyBone", (160, 372), "MainBone")
    r.part("neck", "BodyBone", girl_neck)
    r.part("dress", "BodyBone", girl_dress)
    r.part("armL", "BodyBone", _girl_arm(-1), pivot=(120, 250))
    r.part("armR", "BodyBone", _girl_arm(1), pivot=(200, 250))
    r.bone("FaceBone", (160, 226), "BodyBone")
    r.part("ponytail", "FaceBone", girl_ponytail, pivot=(232, 74))
    r.part("head", "FaceBone", girl_head)
    r.part("eyes", "FaceBone", girl_eyes)
    r.part("eyesClosed", "FaceBone", girl_eyes_closed, visible=False)
    r.part("mouth", "FaceBone", girl_mouth_smile, variants={
        "mouth_open": girl_mouth_open, "mouth_closed": girl_mouth_closed})
    return r


# ---- timelines ---------------------------------------------------------------------------

import math

BREATH = (0, 120)        # "Breathing": 2 s at 60 frames a second
HAPPY = (130, 280)       # "MainAni": 2.5 s


def breathing(tl, body="MainBone/BodyBone", amount=(0.018, 0.034), span=BREATH):
    """A soft chest pulse: the body swells a little and settles, sampled smoothly."""
    a, b = span
    tl.anim("Breathing", a, b)
    for i in range(0, 13):
        f = a + (b - a) * i / 12.0
        k = (1 - math.cos(2 * math.pi * i / 12.0)) / 2.0
        tl.key(body, "scale", f, [1 + amount[0] * k, 1 + amount[1] * k])


def fawn_happy(tl, prefix="", span=HAPPY, folder="characters/fawn", face="MainBone/BodyBone/NeckBone/FaceBone",
               name="MainAni", ears=("earL", "earR")):
    """Two little hops with a squash, ears flick, tail wags, head tilt and a blink. ears are
    paths below the face bone (a skeleton may hang an ear on a bone of its own)."""
    a, b = span
    p = prefix
    tl.anim(name, a, b)
    o = lambda f: a + f
    tl.keys(p + "MainBone", "position", [(o(0), [0, 0]), (o(12), [0, 0]), (o(22), [0, 34]),
                                         (o(32), [0, 0]), (o(40), [0, 16]), (o(48), [0, 0]),
                                         (b, [0, 0])])
    tl.keys(p + "MainBone", "scale", [(o(0), [1, 1]), (o(8), [1.06, 0.93]), (o(14), [0.96, 1.05]),
                                      (o(28), [1, 1]), (o(32), [1.06, 0.94]), (o(38), [1, 1]),
                                      (o(46), [1.04, 0.96]), (o(52), [1, 1]), (b, [1, 1])])
    tl.keys(p + "shadow", "scale", [(o(0), [1, 1]), (o(12), [1, 1]), (o(22), [0.78, 0.78]),
                                    (o(32), [1, 1]), (o(40), [0.9, 0.9]), (o(48), [1, 1]),
                                    (b, [1, 1])])
    face = p + face + "/"
    tl.keys(face[:-1], "rotation", [(o(0), 0), (o(60), 0), (o(74), -9), (o(92), -9), (o(106), 6),
                                    (o(120), 0), (b, 0)])
    tl.keys(face + ears[0], "rotation", [(o(0), 0), (o(50), 0), (o(56), -16), (o(62), 0),
                                        (o(68), -10), (o(74), 0), (b, 0)])
    tl.keys(face + ears[1], "rotation", [(o(0), 0), (o(50), 0), (o(56), 16), (o(62), 0),
                                        (o(68), 10), (o(74), 0), (b, 0)])
    tl.keys(p + "MainBone/BodyBone/tail", "rotation", [
        (o(0), 0), (o(66), 0), (o(72), -22), (o(78), 12), (o(84), -22), (o(90), 12), (o(96), 0),
        (b, 0)])
    tl.keys(face + "eyes", "visible", [(o(0), True), (o(18), False), (o(30), True),
                                       (o(128), False), (o(134), True)])
    tl.keys(face + "eyesClosed", "visible", [(o(0), False), (o(18), True), (o(30), False),
                                             (o(128), True), (o(134), False)])
    tl.keys(face + "mouth", "picture", [(o(0), folder + "/mouth.png"),
                                        (o(10), folder + "/mouth_open.png"),
                                        (o(56), folder + "/mouth.png")])


def girl_happy(tl, prefix="", span=HAPPY, folder="characters/girl"):
    """A wave with the right arm, a tilt of the head, the ponytail swinging, a small bounce."""
    a, b = span
    p = prefix
    tl.anim("MainAni", a, b)
    o = lambda f: a + f
    body = p + "MainBone/BodyBone/"
    tl.keys(body + "armR", "rotation", [(o(0), 0), (o(14), -138), (o(24), -112), (o(34), -140),
                                        (o(44), -112), (o(54), -140), (o(64), -120), (o(80), 0),
                                        (b, 0)])
    tl.keys(body + "FaceBone", "rotation", [(o(0), 0), (o(20), 7), (o(60), 7), (o(80), -5),
                                            (o(100), 0), (b, 0)])
    tl.keys(body + "FaceBone/ponytail", "rotation", [(o(0), 0), (o(20), -10), (o(40), 7),
                                                     (o(60), -7), (o(80), 5), (o(100), 0), (b, 0)])
    tl.keys(p + "MainBone", "position", [(o(0), [0, 0]), (o(106), [0, 0]), (o(116), [0, 16]),
                                         (o(126), [0, 0]), (b, [0, 0])])
    tl.keys(p + "MainBone", "scale", [(o(0), [1, 1]), (o(100), [1, 1]), (o(106), [1.04, 0.95]),
                                      (o(112), [0.98, 1.03]), (o(126), [1, 1]), (o(130), [1.03, 0.97]),
                                      (o(136), [1, 1]), (b, [1, 1])])
    tl.keys(body + "FaceBone/eyes", "visible", [(o(0), True), (o(84), False), (o(90), True)])
    tl.keys(body + "FaceBone/eyesClosed", "visible", [(o(0), False), (o(84), True), (o(90), False)])
    tl.keys(body + "FaceBone/mouth", "picture", [(o(0), folder + "/mouth.png"),
                                                 (o(12), folder + "/mouth_open.png"),
                                                 (o(70), folder + "/mouth.png")])


def build(pool):
    fawn = fawn_rig()
    girl = girl_rig()
    fawn.bake(pool)
    girl.bake(pool)
    tl = sf.Timeline()
    breathing(tl)
    fawn_happy(tl)
    sf.save("scenes/MainCh1.csb", fawn.tree(root_name="MainCh1"), tl)
    tl = sf.Timeline()
    breathing(tl, amount=(0.02, 0.03))
    girl_happy(tl)
    sf.save("scenes/MainCh0.csb", girl.tree(root_name="MainCh0"), tl)
    return fawn, girl
