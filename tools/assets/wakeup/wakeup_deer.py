"""The wake-up scene's characters: the fawn in bed ("awake_SkDeer.csb": the fawn rig with
the foam, water drops, ear dust, sleepy eye circles and crumbs the care steps clean away),
the fawn on the sofa ("awake_SkDeer_0.csb") and the girl ("awake_MainCh0.csb").

The bed fawn's file rests asleep (eyes closed, head tilted on the pillow, mouth shut): its
pose timeline is held at frame 0 while the alarm rings, and the scene's "deerWakEUP"
opens the eyes. Sleep keys sit between "Breathing" and "ani", so the breathing loop never
touches them.
"""

import characters as C
import palette as P
import scenefile as sf
import style as S
from style import circle, ellipse, g, path

FOLDER = "wakeUp/deer"
FACE = "MainBone/BodyBone/FaceBone"
SLEEP_TILT = 12
EAR_PIVOT = (166, 114)
LIP_PIVOT = (228, 214)
FOAM_PIVOT = (228, 150)


def foam(svg):
    clumps = [
        [(196, 78, 16), (216, 66, 19), (240, 66, 18), (260, 78, 15), (228, 84, 14), (180, 90, 10), (276, 90, 10)],
        [(150, 182, 13), (162, 196, 12), (144, 200, 10), (168, 176, 9)],
        [(306, 182, 13), (294, 196, 12), (312, 200, 10), (288, 176, 9)],
    ]
    out = []
    for c in clumps:
        out += S.puffy(c, "#FFFFFF", "#C9DCEB", 2.5)
        x, y, r = c[1]
        out.append(ellipse(x - r * 0.3, y - r * 0.4, r * 0.4, r * 0.22, fill="#E9F4FF"))
    for x, y, r in ((204, 48, 6), (262, 46, 5), (132, 168, 5), (324, 166, 6), (232, 40, 4)):
        out += [circle(x, y, r, fill="#FFFFFF", fill_opacity=0.35, stroke="#BFD8EE", stroke_width=1.8),
                circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#FFFFFF")]
    return out


def _drop(x, y, k=1.0):
    d = "M %s %s C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s Z" % tuple(S.fmt(v) for v in (
        x, y - 9 * k, x + 7 * k, y, x + 7 * k, y + 6 * k, x, y + 7 * k, x - 7 * k, y + 6 * k, x - 7 * k, y, x, y - 9 * k))
    return [path(d, fill="#A8DEFA", stroke="#5FA8D8", stroke_width=2, stroke_linejoin="round", fill_opacity=0.9),
            ellipse(x - 2.2 * k, y + 1 * k, 1.8 * k, 2.8 * k, fill="#FFFFFF")]


def water_drops(svg):
    out = []
    for x, y, k in ((182, 86, 1.1), (268, 80, 1.0), (150, 150, 1.2), (306, 146, 1.1), (198, 196, 0.9),
                    (262, 198, 1.0), (228, 100, 0.8), (140, 112, 0.9), (318, 112, 0.9), (246, 238, 0.8)):
        out += _drop(x, y, k)
    return out


def ear_dust(svg):
    smudge = "#9C8470"
    return [ellipse(128, 94, 18, 8, fill=smudge, opacity=0.75, transform="rotate(20 128 94)"),
            ellipse(150, 104, 10, 6, fill=smudge, opacity=0.7, transform="rotate(25 150 104)"),
            ellipse(108, 86, 9, 5, fill="#B59C86", opacity=0.8)] + [
        circle(x, y, r, fill="#7A6452") for x, y, r in ((118, 92, 2.4), (138, 100, 2), (156, 108, 2.2), (126, 84, 1.6),
                                                       (100, 82, 1.8))]


def eye_circles(svg):
    f = svg.blur(2)
    out = []
    for cx in (188, 268):
        out.append(path("M %s 156 Q %s 192 %s 156 Q %s 178 %s 156 Z" % (cx - 24, cx, cx + 24, cx, cx - 24),
                        fill="#7E5E96", opacity=0.75, filter=f))
        out.append(path("M %s 164 Q %s 184 %s 164" % (cx - 18, cx, cx + 18), fill="none", stroke="#6A4A82",
                        stroke_width=2.5, opacity=0.55, stroke_linecap="round"))
    return out


def lip_dust(svg):
    choc = "#8B5A3C"
    return [ellipse(208, 212, 9, 6, fill=choc, opacity=0.8), ellipse(250, 208, 8, 5, fill=choc, opacity=0.75),
            ellipse(232, 226, 10, 5, fill=choc, opacity=0.7), ellipse(218, 218, 6, 4, fill="#D9B24A", opacity=0.7),
            ellipse(240, 218, 6, 4, fill="#D9B24A", opacity=0.7)] + [
        circle(x, y, r, fill="#6E4428") for x, y, r in ((198, 202, 2.6), (258, 222, 2.4), (222, 236, 2.2), (262, 200, 1.8),
                                                       (196, 222, 1.8))]


def bed_deer_rig():
    r = C.fawn_rig(neck_bone=False)
    r.bone("leftEarBone", EAR_PIVOT, "FaceBone", before="earL")
    r.move_part("earL", "leftEarBone")
    r.part("dust", "leftEarBone", ear_dust, pivot=EAR_PIVOT, before="earR", folder=FOLDER, stem="earDust")
    r.part("circle", "FaceBone", eye_circles, before="eyes", folder=FOLDER, stem="circle")
    r.bone("lipBone", LIP_PIVOT, "FaceBone")
    r.part("dust", "lipBone", lip_dust, pivot=LIP_PIVOT, folder=FOLDER, stem="lipDust")
    r.bone("foamBone", FOAM_PIVOT, "FaceBone")
    r.part("foam", "foamBone", foam, pivot=FOAM_PIVOT, folder=FOLDER)
    r.part("waterDrops", "foamBone", water_drops, pivot=FOAM_PIVOT, folder=FOLDER)
    return r


# ---- timelines (60 frames a second) -------------------------------------------------------

ANI = (130, 280)
ANI1 = (290, 510)
DANCE = (130, 250)
MOUTH = "characters/fawn/mouth%s.png"


def sleep_keys(tl, at=125):
    f = FACE + "/"
    tl.keys(f + "eyes", "visible", [(at, False)])
    tl.keys(f + "eyesClosed", "visible", [(at, True)])
    tl.keys(FACE, "rotation", [(at, SLEEP_TILT)])
    tl.keys(f + "mouth", "picture", [(at, MOUTH % "_closed")])


def gargle(tl, span=ANI1):
    """Sip, cheeks full of water and a swish from side to side, then a bubbly gargle."""
    a, b = span
    o = lambda k: a + k
    f = FACE + "/"
    tl.anim("ani1", a, b)
    tl.keys(f + "mouth", "picture", [(o(0), MOUTH % "_open"), (o(30), MOUTH % "_closed"), (o(150), MOUTH % "_open"),
                                     (o(200), MOUTH % "")])
    rot = [(o(0), 0), (o(30), 0)]
    for i, k in enumerate(range(45, 136, 15)):
        rot.append((o(k), -8 if i % 2 == 0 else 8))
    rot += [(o(140), 0)]
    for i, k in enumerate(range(150, 200, 5)):
        rot.append((o(k), -3 if i % 2 == 0 else 3))
    rot += [(o(200), 0), (b, 0)]
    tl.keys(FACE, "rotation", rot)
    tl.keys(FACE, "scale", [(o(0), [1, 1]), (o(30), [1, 1]), (o(40), [1.05, 0.98]), (o(135), [1.05, 0.98]),
                            (o(148), [1, 1.02]), (o(200), [1, 1.02]), (o(212), [1, 1]), (b, [1, 1])])
    tl.keys(f + "eyes", "visible", [(o(0), True), (o(150), False), (o(200), True)])
    tl.keys(f + "eyesClosed", "visible", [(o(0), False), (o(150), True), (o(200), False)])


def dance(tl, span=DANCE):
    """Four hops to the beat of the tape (half a second each), swaying, ears and tail going."""
    a, b = span
    beat = (b - a) // 4
    f = FACE + "/"
    tl.anim("ani", a, b)
    pos, scale, sway, head, mouth = [], [], [], [], []
    for i in range(4):
        s = a + i * beat
        side = -1 if i % 2 == 0 else 1
        pos += [(s, [0, 0]), (s + beat * 0.35, [0, 22]), (s + beat * 0.7, [0, 0])]
        scale += [(s, [1, 1]), (s + beat * 0.15, [1.05, 0.94]), (s + beat * 0.35, [0.97, 1.04]),
                  (s + beat * 0.7, [1.04, 0.96]), (s + beat * 0.85, [1, 1])]
        sway += [(s, 0), (s + beat * 0.5, side * 6)]
        head += [(s, 0), (s + beat * 0.5, -side * 9)]
        mouth += [(s, MOUTH % "_open"), (s + beat * 0.6, MOUTH % "")]
    pos.append((b, [0, 0]))
    scale.append((b, [1, 1]))
    sway.append((b, 0))
    head.append((b, 0))
    tl.keys("MainBone", "position", pos)
    tl.keys("MainBone", "scale", scale)
    tl.keys("MainBone", "rotation", sway)
    tl.keys(FACE, "rotation", head)
    tl.keys(f + "mouth", "picture", mouth + [(b, MOUTH % "")])
    ears = [(a + k * beat // 2, (-14 if k % 2 else 0)) for k in range(8)] + [(b, 0)]
    tl.keys(f + "earL", "rotation", ears)
    tl.keys(f + "earR", "rotation", [(fr, -v) for fr, v in ears])
    tl.keys("MainBone/BodyBone/tail", "rotation",
            [(a + k * beat // 2, 0 if k == 0 else (-20 if k % 2 else 12)) for k in range(8)] + [(b, 0)])


def bed_deer(pool):
    r = bed_deer_rig()
    r.bake(pool)
    root = r.tree(root_name="awake_SkDeer")
    for p, op in (("foamBone/foam", 0), ("foamBone/waterDrops", 0)):
        root.find(FACE + "/" + p).set(opacity=op)
    tl = sf.Timeline()
    C.breathing(tl)
    sleep_keys(tl)
    C.fawn_happy(tl, span=ANI, face=FACE, name="ani", ears=("leftEarBone", "earR"))
    gargle(tl)
    sf.save("scenes/awake_SkDeer.csb", root, tl)
    return r


def sofa_deer(pool):
    r = C.fawn_rig(neck_bone=False)
    r.bake(pool)
    tl = sf.Timeline()
    C.breathing(tl)
    tl.keys(FACE + "/mouth", "picture", [(125, MOUTH % "")])   # rests smiling, not mid-song
    dance(tl)
    sf.save("scenes/awake_SkDeer_0.csb", r.tree(root_name="awake_SkDeer_0"), tl)


def girl(pool):
    r = C.girl_rig()
    r.bake(pool)
    tl = sf.Timeline()
    C.breathing(tl, amount=(0.02, 0.03))
    C.girl_happy(tl)
    sf.save("scenes/awake_MainCh0.csb", r.tree(root_name="awake_MainCh0"), tl)


def build(pool):
    bed_deer(pool)
    sofa_deer(pool)
    girl(pool)
