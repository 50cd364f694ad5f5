"""The eating scene's characters: the fawn with its ball and hoop ("eating_MainCh1.csb") and
the girl with her frisbee ("eating_MainCh0.csb"). Both at 60 frames a second.

Fawn: "Breathing", "MainAni", "ballAni" (it juggles the ball on its nose, then lets it bounce
on the floor), "holoAni" (the hoop spins round its middle); held frames 550 (the ball in
front of it), 750 (the hoop round it) and 250 (nothing: a rest frame inside "MainAni").
Girl: "Breathing", "MainAni", "frisbeeAni" (she throws, it flies to the fawn and back, she
catches it and puts it away); held frame 550 (the frisbee in her raised hand).
Held poses are keyed on the held frame alone, so the frames beside them are the normal state;
nothing the breathing loop would touch is keyed inside "Breathing" (0-120).
"""

import math

import characters as C
import scenefile as sf

FACE = "MainBone/BodyBone/NeckBone/FaceBone"
BALL_REST = (185, 40)
HOOP_AT = (10, 86)
FRISBEE_HAND = (100, 160)
FRISBEE_AT_FAWN = (930, 240)   # the fawn's head, in the girl's space, where the two stand

DEER_HELD = {"ball": 550, "hoop": 750, "rest": 250}
GIRL_HELD = {"frisbee": 550}
BALL_ANI = (800, 1180)
HOLO_ANI = (1200, 1580)
FRISBEE_ANI = (600, 1000)


def held(tl, path, prop, frame, value, normal):
    for f, v in ((frame - 1, normal), (frame, value), (frame + 1, normal)):
        tl.keys(path, prop, [(f, v)])


def _arc(tl, path, a, b, p0, p1, height, steps=6):
    for i in range(steps + 1):
        t = i / float(steps)
        x = p0[0] + (p1[0] - p0[0]) * t
        y = p0[1] + (p1[1] - p0[1]) * t + height * 4 * t * (1 - t)
        tl.key(path, "position", a + (b - a) * i // steps, [round(x, 2), round(y, 2)])


def ball_ani(tl):
    a, b = BALL_ANI
    tl.anim("ballAni", a, b)
    tl.keys("ball", "visible", [(a, True), (b, True)])
    nose = (150, 330)
    # a toss from the floor onto the nose, three juggles, then down and two small bounces
    _arc(tl, "ball", a, a + 40, BALL_REST, nose, 120)
    t = a + 40
    for k in range(3):
        _arc(tl, "ball", t, t + 50, nose, nose, 150)
        tl.keys(FACE, "rotation", [(t - 4, 0), (t, -12), (t + 10, 0)])
        t += 50
    _arc(tl, "ball", t, t + 44, nose, BALL_REST, 60)
    t += 44
    _arc(tl, "ball", t, t + 30, BALL_REST, BALL_REST, 70)
    t += 30
    _arc(tl, "ball", t, t + 20, BALL_REST, BALL_REST, 30)
    t += 20
    tl.keys("ball", "position", [(b, list(BALL_REST))])
    tl.keys("ball", "rotation", [(a, 0), (t, -720), (b, -720)])
    # squash at every landing on the floor, and the fawn bobs along
    tl.keys("ball", "scale", [(a, [1, 1]), (t - 50, [1, 1]), (t - 48, [1.2, 0.8]), (t - 44, [1, 1]),
                              (t - 20, [1, 1]), (t - 18, [1.12, 0.88]), (t - 14, [1, 1]), (b, [1, 1])])
    bob = [(a, [0, 0])]
    for k in range(4):
        s = a + 30 + k * 50
        bob += [(s, [0, 0]), (s + 10, [0, 14]), (s + 22, [0, 0])]
    bob.append((b, [0, 0]))
    tl.keys("MainBone", "position", bob)
    tl.keys(FACE + "/mouth", "picture", [(a, C_MOUTH % ""), (a + 40, C_MOUTH % "_open"), (t, C_MOUTH % ""),
                                         (b, C_MOUTH % "")])


C_MOUTH = "characters/fawn/mouth%s.png"


def holo_ani(tl):
    a, b = HOLO_ANI
    tl.anim("holoAni", a, b)
    for part in ("hoopFront", "hoopBack"):
        tl.keys("MainBone/BodyBone/" + part, "visible", [(a, True), (b, True)])
    cycle = 38
    n = (b - a - 20) // cycle
    for part in ("hoopFront", "hoopBack"):
        path = "MainBone/BodyBone/" + part
        pos, rot = [(a, list(HOOP_AT))], [(a, 0)]
        for k in range(n):
            s = a + 10 + k * cycle
            for j in range(4):
                ang = 2 * math.pi * j / 4.0
                pos.append((s + cycle * j // 4, [round(HOOP_AT[0] + 26 * math.cos(ang), 2),
                                                 round(HOOP_AT[1] + 8 * math.sin(ang), 2)]))
                rot.append((s + cycle * j // 4, round(7 * math.sin(ang), 2)))
        pos += [(a + 10 + n * cycle, [HOOP_AT[0] + 26, HOOP_AT[1]]), (b, list(HOOP_AT))]
        rot += [(a + 10 + n * cycle, 0), (b, 0)]
        tl.keys(path, "position", pos)
        tl.keys(path, "rotation", rot)
    sway = [(a, 0)]
    for k in range(n):
        s = a + 10 + k * cycle
        sway += [(s + cycle // 4, -4), (s + 3 * cycle // 4, 4)]
    sway.append((b, 0))
    tl.keys("MainBone", "rotation", sway)
    tl.keys(FACE + "/mouth", "picture", [(a, C_MOUTH % ""), (a + 20, C_MOUTH % "_open"), (b - 30, C_MOUTH % ""),
                                         (b, C_MOUTH % "")])


def deer(pool):
    r = C.fawn_rig()
    r.bake(pool)
    ball = sf.sprite("ball", "eating/ball.png", BALL_REST, anchor=(0.5, 0.1))
    back = sf.sprite("hoopBack", "eating/hoopBack.png", HOOP_AT, z=-1)
    front = sf.sprite("hoopFront", "eating/hoopFront.png", HOOP_AT, z=5)
    root = r.tree(extras={None: [ball], "BodyBone": [back, front]}, root_name="eating_MainCh1")
    tl = sf.Timeline()
    C.breathing(tl)
    C.fawn_happy(tl)
    held(tl, "ball", "visible", DEER_HELD["ball"], True, False)
    for part in ("hoopFront", "hoopBack"):
        held(tl, "MainBone/BodyBone/" + part, "visible", DEER_HELD["hoop"], True, False)
    ball_ani(tl)
    holo_ani(tl)
    sf.save("scenes/eating_MainCh1.csb", root, tl)


def girl(pool):
    r = C.girl_rig()
    r.bake(pool)
    disc = sf.sprite("frisbee", "eating/frisbee.png", FRISBEE_HAND, visible=False)
    root = r.tree(extras={None: [disc]}, root_name="eating_MainCh0")
    tl = sf.Timeline()
    C.breathing(tl, amount=(0.02, 0.03))
    C.girl_happy(tl)
    arm = "MainBone/BodyBone/armR"
    held(tl, "frisbee", "visible", GIRL_HELD["frisbee"], True, False)
    held(tl, arm, "rotation", GIRL_HELD["frisbee"], -40, 0)
    a, b = FRISBEE_ANI
    tl.anim("frisbeeAni", a, b)
    tl.keys("frisbee", "visible", [(a, True), (a + 342, False), (b, False)])
    tl.keys("frisbee", "opacity", [(a, 255), (a + 300, 255), (a + 340, 0), (b, 0)])
    hx, hy = FRISBEE_HAND
    tl.keys(arm, "rotation", [(a, -40), (a + 20, 15), (a + 36, -125), (a + 60, -70), (a + 100, 0), (a + 250, 0),
                              (a + 270, -70), (a + 290, -40), (a + 330, 0), (b, 0)])
    tl.keys("frisbee", "position", [(a, [hx, hy]), (a + 20, [hx - 40, hy - 10]), (a + 36, [hx + 40, hy + 110])])
    _arc(tl, "frisbee", a + 36, a + 150, (hx + 40, hy + 110), FRISBEE_AT_FAWN, 260, 8)
    _arc(tl, "frisbee", a + 150, a + 280, FRISBEE_AT_FAWN, (hx + 20, hy + 60), 180, 8)
    tl.keys("frisbee", "position", [(a + 290, [hx, hy]), (b, [hx, hy])])
    tl.keys("frisbee", "rotation", [(a, 0), (a + 36, 0), (a + 150, 14), (a + 156, -10), (a + 280, 6), (a + 290, 0),
                                    (b, 0)])
    tl.keys("frisbee", "scale", [(a, [1, 1]), (a + 36, [1, 1]), (a + 100, [1.25, 1.1]), (a + 150, [1, 1]),
                                 (a + 210, [1.25, 1.1]), (a + 280, [1, 1]), (b, [1, 1])])
    tl.keys("MainBone/BodyBone/FaceBone/mouth", "picture", [(a, "characters/girl/mouth.png"),
                                                            (a + 36, "characters/girl/mouth_open.png"),
                                                            (a + 120, "characters/girl/mouth.png"),
                                                            (a + 280, "characters/girl/mouth_open.png"),
                                                            (a + 330, "characters/girl/mouth.png"),
                                                            (b, "characters/girl/mouth.png")])
    sf.save("scenes/eating_MainCh0.csb", root, tl)


def build(pool):
    deer(pool)
    girl(pool)
