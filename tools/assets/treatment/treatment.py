"""The treatment scene: "Treatment.csb" (the root: characters, nails, treatment spots, palette,
brush, painted house and the main timeline), its four panels "TreatmentBack.csb",
"TreatmentHouseMaking.csb", "TreatmentWorking.csb", "TreatmentBonejoining.csb" (each a
960 x 640 panel root at the origin, so every space is the design space), the characters
"TreatmentCh0.csb" (the girl, the vet), "TreatmentCh1.csb" (a bluebird on the fence) and
"TreatmentCh2.csb" (the fawn, the patient), and the pictures and sounds.

Rules the game relies on (check_treatment.py verifies them): every animation keys only
its own things, and never the position or scale of a thing the game carries in its hint or
pick-up animation; what a snap-back leaves is undone by the hint loop; a loop wraps without
a jump; frame 0 is the rest layout (out of reach what is not yet offered)."""

import bake
import characters as CH
import menus
import scenefile as sf
import treatment_art as A
import treatment_layout as L
import treatment_sounds
from scenefile import Node, Timeline, include, node, panel_root, particle, sprite

D = A.DIR


def save(rel, root, tl):
    """Writes the file with every key that ends an animation's part of a track held until the
    track's next key: an animation played once then stays where it ended, instead of drifting
    towards the next animation's keys."""
    ranges = [(a, b) for _, a, b in tl.animations]
    for keys in tl.tracks.values():
        keys.sort(key=lambda k: k["frame"])
        for k, nxt in zip(keys, keys[1:]):
            mine = [b for a, b in ranges if a <= k["frame"] <= b]
            if not mine or nxt["frame"] > max(mine):
                k["ease"] = "constant"
    return sf.save(rel, root, tl)


def xy(p, dy=0, dx=0):
    return [p[0] + dx, p[1] + dy]


def box_node(name, centre, size):
    return Node("Node", name, position=centre, anchor=(0.5, 0.5), size=size)


def pulse(tl, path, a, b, base, peak):
    m = (a + b) // 2
    tl.keys(path, "scale", [(a, [base, base]), (m, [peak, peak]), (b, [base, base])])


def slide(tl, path, a, b, p0, p1, ease="cubicInOut"):
    tl.key(path, "position", a, list(p0), ease)
    tl.key(path, "position", b, list(p1))


def pop_in(tl, path, a, length, to=1.0):
    tl.keys(path, "scale", [(a, [0, 0]), (a + length * 0.6, [to * 1.2, to * 1.2]), (a + length, [to, to])])


# ---- the backdrop ------------------------------------------------------------------------------

def back():
    root = panel_root("TreatmentBack")
    root.add(sprite("bg", D + "bg.png", (480, 320)))
    root.add(menus.bird("bird", (-80, 560)))
    root.add(sprite("Butterfly0", "butterfly/1.png", (210, 330)))
    root.add(sprite("Butterfly1", "butterfly/1.png", (760, 400), scale=0.8))
    tl = Timeline()
    tl.anim("BirdAni", 0, 600)
    menus.bird_flight(tl, "bird", 0, 600, 580)
    menus.butterfly_wander(tl, "Butterfly0", 0, 600, [(210, 330), (260, 380), (200, 420), (160, 370)])
    menus.butterfly_wander(tl, "Butterfly1", 0, 600, [(760, 400), (720, 450), (790, 480), (820, 430)])
    return save("scenes/TreatmentBack.csb", root, tl)


# ---- the house ---------------------------------------------------------------------------------

HOUSE_ANIMS = {}


def house_making():
    root = panel_root("TreatmentHouseMaking")
    tl = Timeline()
    for i, (name, _) in enumerate(A.PIECES):
        z = -1 if name == "chimney" else 0
        root.add(sprite("Applyitem%d" % i, D + "piece_%s.png" % name, L.piece_centre(i), opacity=0, z=z))
    for i, (name, _) in enumerate(A.PIECES):
        root.add(sprite("dummy%d" % i, D + "ghost_%s.png" % name, L.piece_centre(i), visible=False))
    for i, (name, _) in enumerate(A.PIECES):
        root.add(sprite("item%d" % i, D + "piece_%s.png" % name, L.PIECE_HOME[i], scale=L.PIECE_SCALE[i]))
    f = 0
    for i in range(7):
        s = L.PIECE_SCALE[i]
        a = tl.anim("itemAni%d" % i, f, f + 60)
        tl.keys("item%d" % i, "scale", [(a, [s, s]), (a + 15, [s * 1.16, s * 1.16]), (a + 30, [s, s]),
                                         (a + 40, [s * 1.08, s * 1.08]), (a + 50, [s, s]), (a + 60, [s, s])])
        a = tl.anim("itemEmpty%d" % i, f + 70, f + 80)
        tl.keys("item%d" % i, "scale", [(a, [s, s]), (a + 10, [1, 1])])
        a = tl.anim("itemDrop%d" % i, f + 90, f + 120)
        tl.keys("Applyitem%d" % i, "opacity", [(a, 0), (a + 6, 255), (a + 30, 255)])
        tl.keys("Applyitem%d" % i, "scale", [(a, [0.8, 0.8]), (a + 12, [1.12, 1.12]), (a + 20, [0.97, 0.97]),
                                              (a + 30, [1, 1])])
        f += 130
    for i in range(7):  # rest: the pile on the grass, nothing on the plot
        tl.key("item%d" % i, "scale", 0, [L.PIECE_SCALE[i]] * 2)
        tl.key("Applyitem%d" % i, "opacity", 0, 0)
        tl.key("Applyitem%d" % i, "scale", 0, [0.8, 0.8])
    return save("scenes/TreatmentHouseMaking.csb", root, tl)


# ---- the tools ---------------------------------------------------------------------------------

def working():
    root = panel_root("TreatmentWorking")
    root.add(sprite("legBandage", D + "legBandage.png", L.LEG_BANDAGE, scale=0))
    root.add(sprite("plaster", D + "plaster.png", L.PLASTER, scale=0, rotation=-20))
    root.add(sprite("bpCuff", D + "bpCuff.png", L.CUFF, visible=False))
    gauge = root.add(sprite("bpGauge", D + "bpGauge.png", L.GAUGE, visible=False))
    gauge.add(sprite("needle", D + "bpNeedle.png", (60, 60), anchor=(0.5, 50 / 60.0), rotation=-60))
    root.add(sprite("bpBulb", D + "bpBulb.png", L.BULB, visible=False, anchor=(0.5, 1)))
    root.add(sprite("puff", D + "puff.png", L.CUFF, opacity=0))
    root.add(sprite("tray", D + "toolTray.png", (480, L.TRAY_OFF)))
    for k in range(6):
        root.add(sprite("glow%d" % k, D + "traySlot.png", (L.SLOT_X[k], L.TRAY_OFF), opacity=0))
    for k in range(6):
        s = sprite("btn%d" % k, D + "%s.png" % L.TOOL_FILES[k], (L.SLOT_X[k], L.TRAY_OFF), scale=L.TRAY_SCALE[k])
        if L.TOOL_SIZE[k]:
            s.set(size=L.TOOL_SIZE[k])
        root.add(s)
    root.add(sprite("flash", D + "flash.png", (480, 320), scale=(16, 11), opacity=0))

    tl = Timeline()
    tray = lambda k: (L.SLOT_X[k], L.TRAY_Y)
    a = tl.anim("itemCome", 0, 60)
    slide(tl, "tray", a, a + 48, (480, L.TRAY_OFF), (480, L.TRAY_Y))
    for k in range(6):   # two frames apart, the sixth one in its slot at frame 58
        slide(tl, "glow%d" % k, a + 2 + 2 * k, a + 48 + 2 * k, (L.SLOT_X[k], L.TRAY_OFF), tray(k))
        slide(tl, "btn%d" % k, a + 2 + 2 * k, a + 48 + 2 * k, (L.SLOT_X[k], L.TRAY_OFF), tray(k))
    f = 70
    for k in range(6):
        s = L.TRAY_SCALE[k]
        a = tl.anim("btnAni%d" % k, f, f + 60)
        tl.keys("btn%d" % k, "scale", [(a, [s, s]), (a + 15, [s * 1.14, s * 1.14]), (a + 30, [s, s]),
                                        (a + 60, [s, s])])
        tl.keys("glow%d" % k, "opacity", [(a, 0), (a + 15, 255), (a + 30, 120), (a + 45, 255), (a + 60, 0)])
        a = tl.anim("btnEmpty%d" % k, f + 70, f + 80)
        tl.keys("glow%d" % k, "opacity", [(a, 0), (a + 10, 0)])
        f += 90
    # 610: the bandage goes round the leg
    a = tl.anim("btnDrop0", 610, 650)
    pop_in(tl, "legBandage", a, 24)
    tl.key("legBandage", "scale", a + 40, [1, 1])
    # 660: the cuff on the leg pumps, the needle swings (looping)
    a = tl.anim("BpMachineWorking", 660, 720)
    for n in ("bpCuff", "bpGauge", "bpBulb"):
        tl.keys(n, "visible", [(a, True), (a + 60, True)])
    tl.keys("bpGauge/needle", "rotation", [(a, -60), (a + 30, 50), (a + 60, -60)])
    tl.keys("bpBulb", "scale", [(a, [1, 1]), (a + 8, [0.8, 0.7]), (a + 16, [1, 1]), (a + 24, [0.8, 0.7]),
                                (a + 32, [1, 1]), (a + 60, [1, 1])])
    tl.keys("bpCuff", "scale", [(a, [1, 1]), (a + 12, [1.08, 1.12]), (a + 30, [1.1, 1.16]), (a + 60, [1, 1])])
    # 730: the machine is done: cuff, gauge and bulb go in a puff (harmless to play twice)
    a = tl.anim("BpMachineOut", 730, 770)
    for n in ("bpCuff", "bpGauge", "bpBulb"):
        tl.keys(n, "visible", [(a, False), (a + 40, False)])
    tl.keys("puff", "opacity", [(a, 255), (a + 30, 0), (a + 40, 0)])
    tl.keys("puff", "scale", [(a, [0.6, 0.6]), (a + 30, [1.4, 1.4]), (a + 40, [1.4, 1.4])])
    s = L.TRAY_SCALE[1]
    tl.keys("btn1", "scale", [(a, [s, s]), (a + 10, [s * 1.2, s * 1.2]), (a + 20, [s, s]), (a + 40, [s, s])])
    # 780: the x-ray camera hovers over the fawn and flashes
    a = tl.anim("btnDrop2", 780, 840)
    tl.keys("btn2", "position", [(a, list(L.XRAY_AT)), (a + 60, list(L.XRAY_AT))])
    tl.keys("btn2", "scale", [(a, [0.35, 0.35]), (a + 60, [0.35, 0.35])])
    tl.keys("flash", "opacity", [(a, 0), (a + 20, 0), (a + 26, 230), (a + 50, 0), (a + 60, 0)])
    # 850: the injection, then the syringe goes back to the tray
    a = tl.anim("InjectionApply", 850, 940)
    tip = L.SYRINGE_AT
    tl.keys("btn3", "position", [(a, list(tip)), (a + 20, xy(tip, -10, 10)), (a + 50, xy(tip, -10, 10)),
                                 (a + 60, list(tip))])
    tl.key("btn3", "position", a + 60, list(tip), "cubicInOut")
    tl.key("btn3", "position", a + 90, list(tray(3)))
    tl.keys("btn3", "rotation", [(a, 75), (a + 60, 75), (a + 90, 0)])
    tl.keys("btn3", "scale", [(a, [0.5, 0.5]), (a + 60, [0.5, 0.5]), (a + 90, [L.TRAY_SCALE[3]] * 2)])
    tl.keys("plaster", "scale", [(a, [0, 0]), (a + 60, [0, 0]), (a + 70, [1.2, 1.2]), (a + 80, [1, 1])])
    # 950: a spoonful of syrup, then back
    a = tl.anim("SyrepDrink", 950, 1040)
    tl.keys("btn4", "position", [(a, list(L.SYRUP_AT)), (a + 60, list(L.SYRUP_AT))])
    tl.key("btn4", "position", a + 60, list(L.SYRUP_AT), "cubicInOut")
    tl.key("btn4", "position", a + 90, list(tray(4)))
    tl.keys("btn4", "rotation", [(a, -20), (a + 20, -55), (a + 45, -55), (a + 60, -20), (a + 90, 0)])
    tl.keys("btn4", "scale", [(a, [0.81, 0.81]), (a + 60, [0.81, 0.81]), (a + 90, [L.TRAY_SCALE[4]] * 2)])
    # 1050: the tray goes away (the grid remover)
    a = tl.anim("RemoveGrid", 1050, 1090)
    slide(tl, "tray", a, a + 36, (480, L.TRAY_Y), (480, L.TRAY_OFF))
    for k in range(6):
        slide(tl, "btn%d" % k, a + 2 * k, a + 30 + 2 * k, tray(k), (L.SLOT_X[k], L.TRAY_OFF))
        slide(tl, "glow%d" % k, a + 2 * k, a + 30 + 2 * k, tray(k), (L.SLOT_X[k], L.TRAY_OFF))
        tl.keys("glow%d" % k, "opacity", [(a, 0), (a + 40, 0)])
    tl.keys("btn5", "scale", [(a, [L.TRAY_SCALE[5]] * 2), (a + 40, [L.TRAY_SCALE[5]] * 2)])
    # 1100: the x-ray camera back on its place in the tray
    a = tl.anim("RemoveXray", 1100, 1140)
    slide(tl, "btn2", a, a + 36, L.XRAY_AT, tray(2))
    tl.keys("btn2", "scale", [(a, [0.35, 0.35]), (a + 36, [0.15, 0.15]), (a + 40, [0.15, 0.15])])
    # rest
    tl.key("legBandage", "scale", 0, [0, 0])
    tl.key("plaster", "scale", 0, [0, 0])
    for n in ("bpCuff", "bpGauge", "bpBulb"):
        tl.key(n, "visible", 0, False, "constant")
    tl.key("bpGauge/needle", "rotation", 0, -60)
    tl.key("bpBulb", "scale", 0, [1, 1])
    tl.key("bpCuff", "scale", 0, [1, 1])
    tl.key("puff", "opacity", 0, 0)
    tl.key("puff", "scale", 0, [0.6, 0.6])
    tl.key("flash", "opacity", 0, 0)
    tl.key("tray", "position", 0, [480, L.TRAY_OFF])
    for k in range(6):
        tl.key("btn%d" % k, "position", 0, [L.SLOT_X[k], L.TRAY_OFF])
        tl.key("btn%d" % k, "scale", 0, [L.TRAY_SCALE[k]] * 2)
        tl.key("glow%d" % k, "position", 0, [L.SLOT_X[k], L.TRAY_OFF])
        tl.key("glow%d" % k, "opacity", 0, 0)
    tl.key("btn3", "rotation", 0, 0)
    tl.key("btn4", "rotation", 0, 0)
    return save("scenes/TreatmentWorking.csb", root, tl)


# ---- the x-ray and the bones ----------------------------------------------------------------------------

BONE_LEN = [80, 80, 70, 70]


def bone_joining():
    root = panel_root("TreatmentBonejoining")
    root.add(sprite("dim", D + "dim.png", (480, 320), scale=(31, 21), opacity=170))
    root.add(sprite("board", D + "xrayBoard.png", L.BOARD_AT))
    for i in range(4):
        root.add(sprite("dummybone%d" % i, D + "boneGap%d.png" % BONE_LEN[i], L.gap_centre(i)))
    root.add(sprite("tray1", D + "boneTray300.png", xy(L.TRAY1, dx=-L.BONE_OFF - 300)))
    root.add(sprite("tray2", D + "boneTray260.png", xy(L.TRAY2, dx=L.BONE_OFF)))
    off = [-L.BONE_OFF - 300, -L.BONE_OFF - 300, L.BONE_OFF, L.BONE_OFF]
    for i in range(4):
        root.add(sprite("crackbone%d" % i, D + "bone%d.png" % BONE_LEN[i], xy(L.BONE_HOME[i], dx=off[i])))
    tl = Timeline()
    a = tl.anim("TrayCome", 0, 60)
    slide(tl, "tray1", a, a + 50, xy(L.TRAY1, dx=off[0]), L.TRAY1)
    for i in (0, 1):
        slide(tl, "crackbone%d" % i, a + 4 + 4 * i, a + 54 + 4 * i, xy(L.BONE_HOME[i], dx=off[i]), L.BONE_HOME[i])
    a = tl.anim("TrayRemove", 70, 130)
    slide(tl, "tray1", a, a + 40, L.TRAY1, xy(L.TRAY1, dx=off[0]))
    slide(tl, "tray2", a + 10, a + 56, xy(L.TRAY2, dx=off[2]), L.TRAY2)
    for i in (2, 3):
        slide(tl, "crackbone%d" % i, a + 12 + 2 * i, a + 52 + 2 * i, xy(L.BONE_HOME[i], dx=off[i]), L.BONE_HOME[i])
    a = tl.anim("RemoveTray1", 140, 190)
    slide(tl, "tray2", a, a + 44, L.TRAY2, xy(L.TRAY2, dx=off[2]))
    f = 200
    for i in range(4):
        a = tl.anim("BoneAni%d" % i, f, f + 60)
        tl.keys("crackbone%d" % i, "scale", [(a, [1, 1]), (a + 15, [1.14, 1.14]), (a + 30, [1, 1]), (a + 60, [1, 1])])
        tl.keys("dummybone%d" % i, "opacity", [(a, 255), (a + 30, 110), (a + 60, 255)])
        a = tl.anim("BoneEmpty%d" % i, f + 70, f + 80)
        tl.keys("crackbone%d" % i, "scale", [(a, [1, 1]), (a + 10, [1.06, 1.06])])
        tl.keys("dummybone%d" % i, "opacity", [(a, 255), (a + 10, 255)])
        a = tl.anim("BoneDrop%d" % i, f + 90, f + 120)
        tl.keys("crackbone%d" % i, "position", [(a, list(L.gap_centre(i))), (a + 30, list(L.gap_centre(i)))])
        tl.keys("crackbone%d" % i, "scale", [(a, [1.25, 1.25]), (a + 14, [0.95, 0.95]), (a + 22, [1, 1]),
                                              (a + 30, [1, 1])])
        tl.keys("dummybone%d" % i, "opacity", [(a, 255), (a + 10, 0), (a + 30, 0)])
        f += 130
    for i in range(4):
        tl.key("crackbone%d" % i, "position", 0, xy(L.BONE_HOME[i], dx=off[i]))
        tl.key("crackbone%d" % i, "scale", 0, [1, 1])
        tl.key("dummybone%d" % i, "opacity", 0, 255)
    tl.key("tray1", "position", 0, xy(L.TRAY1, dx=off[0]))
    tl.key("tray2", "position", 0, xy(L.TRAY2, dx=off[2]))
    return save("scenes/TreatmentBonejoining.csb", root, tl)


# ---- the characters -----------------------------------------------------------------------------------

def girl_file(pool):
    rig = CH.girl_rig()
    rig.bake(pool)
    cap = sprite("nurseCap", D + "nurseCap.png", (0, 168))
    root = rig.tree(extras={"FaceBone": [cap]}, root_name="TreatmentCh0")
    tl = Timeline()
    CH.breathing(tl, amount=(0.02, 0.03))
    a, b = tl.anim("MainAni", 130, 250), 250  # a calm idle that loops all scene long
    body = "MainBone/BodyBone/"
    tl.keys(body + "FaceBone", "rotation", [(a, 0), (a + 30, 6), (a + 60, 0), (a + 90, -4), (b, 0)])
    tl.keys(body + "FaceBone/ponytail", "rotation", [(a, 0), (a + 30, -8), (a + 60, 4), (a + 90, -5), (b, 0)])
    tl.keys(body + "armR", "rotation", [(a, 0), (a + 20, -30), (a + 40, -10), (a + 60, -30), (a + 80, 0), (b, 0)])
    tl.keys(body + "FaceBone/eyes", "visible", [(a, True), (a + 100, False), (a + 106, True)])
    tl.keys(body + "FaceBone/eyesClosed", "visible", [(a, False), (a + 100, True), (a + 106, False)])
    return save("scenes/TreatmentCh0.csb", root, tl)


def bird_file():
    root = node("TreatmentCh1")
    main = root.add(node("MainBone"))
    body = main.add(node("BodyBone"))
    body.add(sprite("body", "misc/birdBody.png", (0, 35)))
    body.add(sprite("wing", "misc/birdWing.png", (-4, 43), anchor=(0.15, 0.2)))
    tl = Timeline()
    CH.breathing(tl, body="MainBone/BodyBone", amount=(0.03, 0.05))
    a, b = tl.anim("MainAni", 130, 250), 250
    tl.keys("MainBone", "position", [(a, [0, 0]), (a + 8, [0, 14]), (a + 16, [0, 0]), (a + 24, [0, 10]),
                                     (a + 32, [0, 0]), (b, [0, 0])])
    tl.keys("MainBone/BodyBone/wing", "rotation", [(a, 0), (a + 6, -30), (a + 12, 10), (a + 18, -30), (a + 24, 10),
                                                   (a + 32, 0), (a + 80, 0), (a + 86, -14), (a + 92, 0), (b, 0)])
    tl.keys("MainBone", "rotation", [(a, 0), (a + 50, 0), (a + 60, -8), (a + 76, -8), (a + 86, 0), (b, 0)])
    return save("scenes/TreatmentCh1.csb", root, tl)


def fawn_file(pool):
    rig = CH.fawn_rig()
    rig.bake(pool)
    root = rig.tree(root_name="TreatmentCh2")
    tl = Timeline()
    CH.breathing(tl)
    # the patient's answer to each tool: a happy wiggle that leaves the legs where they are, so
    # what the tools left on them stays in place
    a, b = tl.anim("MainAni", 130, 280), 280
    face = "MainBone/BodyBone/NeckBone/FaceBone/"
    tl.keys(face[:-1], "rotation", [(a, 0), (a + 16, -10), (a + 36, -10), (a + 52, 8), (a + 70, 8), (a + 90, 0), (b, 0)])
    tl.keys(face + "earL", "rotation", [(a, 0), (a + 10, -18), (a + 18, 0), (a + 26, -12), (a + 34, 0), (b, 0)])
    tl.keys(face + "earR", "rotation", [(a, 0), (a + 10, 18), (a + 18, 0), (a + 26, 12), (a + 34, 0), (b, 0)])
    tl.keys("MainBone/BodyBone/tail", "rotation", [(a, 0), (a + 40, 0), (a + 46, -24), (a + 52, 14), (a + 58, -24),
                                                   (a + 64, 14), (a + 70, -24), (a + 76, 0), (b, 0)])
    tl.keys(face + "eyes", "visible", [(a, True), (a + 20, False), (a + 60, True)])
    tl.keys(face + "eyesClosed", "visible", [(a, False), (a + 20, True), (a + 60, False)])
    tl.keys(face + "mouth", "picture", [(a, "characters/fawn/mouth.png"), (a + 12, "characters/fawn/mouth_open.png"),
                                        (a + 110, "characters/fawn/mouth.png")])
    return save("scenes/TreatmentCh2.csb", root, tl)


# ---- the root -----------------------------------------------------------------------------------------------

def homes():
    """The points the game snaps carried things back to, as marker nodes in the root's
    space (hidden, of no size), so the game reads them from the scene at set-up:
    "homes/nail0".."nail2" where each nail waits on the hoof, "homes/bone0".."bone3" where
    each cracked bone waits in its tray, "homes/brush" where the brush rests."""
    out = node("homes", visible=False)
    for i, p in enumerate(L.NAIL_HOME):
        out.add(node("nail%d" % i, p))
    for i, p in enumerate(L.BONE_HOME):
        out.add(node("bone%d" % i, p))
    out.add(node("brush", L.BRUSH_REST))
    return out


def main_file():
    root = panel_root("Treatment")
    root.add(include("BackBg", "TreatmentBack.csb"))
    root.add(include("Ch0", "TreatmentCh0.csb", L.GIRL[0], scale=L.GIRL[1]))
    root.add(include("Ch1", "TreatmentCh1.csb", L.BIRD[0], scale=[-L.BIRD[1], L.BIRD[1]]))
    root.add(include("HouseBg", "TreatmentHouseMaking.csb"))
    root.add(sprite("ColourHouse", "houseColours/1.png", L.HOUSE_AT, opacity=0))
    root.add(sprite("hoof", D + "hoofPanel.png", xy(L.HOOF_PANEL, L.NAIL_OFF)))
    root.add(sprite("nailDish", D + "nailDish.png", xy(L.DISH, L.NAIL_OFF)))
    for i in range(3):
        root.add(sprite("NailDummy%d" % i, D + "slot.png", xy(L.NAIL_SLOT[i], L.NAIL_OFF)))
    for i in range(3):
        root.add(sprite("Nail%d" % i, D + "nail.png", xy(L.NAIL_HOME[i], L.NAIL_OFF), anchor=L.NAIL_ANCHOR))
    root.add(include("Ch2", "TreatmentCh2.csb", L.FAWN_WATCHING[0], scale=L.FAWN_WATCHING[1]))
    for k, (c, size) in enumerate(L.DUMMY):
        root.add(box_node("Dummy%d" % k, c, size))
    root.add(include("TreatBg", "TreatmentWorking.csb"))
    root.add(include("BoneBg", "TreatmentBonejoining.csb", opacity=0))
    grid = root.add(Node("Node", "colourgrid", position=L.PALETTE_OUT, anchor=(0.5, 0.5), size=L.PALETTE_SIZE))
    grid.add(sprite("board", D + "paletteBoard.png", (300, 65)))
    for i in range(6):
        grid.add(sprite("inner%d" % i, D + "paint%d.png" % (i + 1), (L.CELL_X[i], 65)))
    root.add(sprite("Brush", D + "brush.png", L.BRUSH_REST, scale=0))
    root.add(sprite("apppromotionbtn", "ui/btnMoreGames.png", L.MORE_APPS, scale=0.8))
    root.add(homes())

    tl = Timeline()
    a = tl.anim("NailitemCome", 0, 60)
    slide(tl, "hoof", a, a + 50, xy(L.HOOF_PANEL, L.NAIL_OFF), L.HOOF_PANEL)
    slide(tl, "nailDish", a + 6, a + 56, xy(L.DISH, L.NAIL_OFF), L.DISH)
    for i in range(3):
        slide(tl, "Nail%d" % i, a, a + 50, xy(L.NAIL_HOME[i], L.NAIL_OFF), L.NAIL_HOME[i])
        slide(tl, "NailDummy%d" % i, a + 6, a + 56, xy(L.NAIL_SLOT[i], L.NAIL_OFF), L.NAIL_SLOT[i])
    f = 70
    for i in range(3):
        a = tl.anim("NailitemAni%d" % i, f, f + 60)
        tl.keys("Nail%d" % i, "rotation", [(a, 0), (a + 10, 9), (a + 20, -9), (a + 30, 6), (a + 40, 0), (a + 60, 0)])
        pulse(tl, "NailDummy%d" % i, a, a + 60, 1, 1.25)
        a = tl.anim("NailitemEmpty%d" % i, f + 70, f + 80)
        tl.keys("Nail%d" % i, "rotation", [(a, 0), (a + 10, 0)])
        tl.keys("NailDummy%d" % i, "scale", [(a, [1.15, 1.15]), (a + 10, [1.15, 1.15])])
        a = tl.anim("NailDrop%d" % i, f + 90, f + 120)
        tl.keys("Nail%d" % i, "position", [(a, list(L.NAIL_SLOT[i])), (a + 30, list(L.NAIL_SLOT[i]))])
        tl.keys("Nail%d" % i, "rotation", [(a, 30), (a + 20, 80), (a + 30, 80)])
        tl.keys("Nail%d" % i, "scale", [(a, [1, 1]), (a + 20, [0.75, 0.75]), (a + 30, [0.75, 0.75])])
        tl.keys("NailDummy%d" % i, "scale", [(a, [1, 1]), (a + 30, [1, 1])])
        f += 130
    # 460: the close-up goes, the fawn trots over to the girl
    a = tl.anim("DeerMove", 460, 560)
    slide(tl, "hoof", a, a + 40, L.HOOF_PANEL, xy(L.HOOF_PANEL, L.NAIL_OFF))
    slide(tl, "nailDish", a, a + 40, L.DISH, xy(L.DISH, L.NAIL_OFF))
    for i in range(3):
        slide(tl, "Nail%d" % i, a, a + 40, L.NAIL_SLOT[i], xy(L.NAIL_SLOT[i], L.NAIL_OFF))
        slide(tl, "NailDummy%d" % i, a, a + 40, L.NAIL_SLOT[i], xy(L.NAIL_SLOT[i], L.NAIL_OFF))
    slide(tl, "Ch2", a + 20, a + 90, L.FAWN_WATCHING[0], L.FAWN_TREATED[0], ease="linear")
    tl.keys("Ch2", "scale", [(a + 20, [L.FAWN_WATCHING[1]] * 2), (a + 90, [L.FAWN_TREATED[1]] * 2)])
    hops = [(a, [0, 0]), (a + 20, [0, 0])]
    for k in range(4):
        s = a + 20 + k * 17
        hops += [(s + 8, [0, 40]), (s + 17, [0, 0])]
    hops.append((a + 100, [0, 0]))
    tl.keys("Ch2/MainBone", "position", hops)
    # 570: the colours come, 640: they go and the brush appears
    a = tl.anim("ColourgridCome", 570, 620)
    slide(tl, "colourgrid", a, a + 44, L.PALETTE_OUT, L.PALETTE_IN)
    a = tl.anim("ColourgridOut", 630, 690)
    slide(tl, "colourgrid", a, a + 36, L.PALETTE_IN, L.PALETTE_OUT)
    tl.keys("Brush", "scale", [(a, [0, 0]), (a + 36, [0, 0]), (a + 50, [1.2, 1.2]), (a + 60, [1, 1])])
    a = tl.anim("BrushAni", 700, 760)
    tl.keys("Brush", "scale", [(a, [1, 1]), (a + 15, [1.12, 1.12]), (a + 30, [1, 1]), (a + 60, [1, 1])])
    tl.keys("Brush", "rotation", [(a, 0), (a + 15, -10), (a + 30, 0), (a + 60, 0)])
    a = tl.anim("BrushEmpty", 770, 780)
    tl.keys("Brush", "scale", [(a, [1, 1]), (a + 10, [1, 1])])
    tl.keys("Brush", "rotation", [(a, 0), (a + 10, 0)])
    a = tl.anim("RemoveBrush", 790, 820)
    tl.keys("Brush", "scale", [(a, [1, 1]), (a + 8, [1.15, 1.15]), (a + 30, [0, 0])])
    # rest
    tl.key("hoof", "position", 0, xy(L.HOOF_PANEL, L.NAIL_OFF))
    tl.key("nailDish", "position", 0, xy(L.DISH, L.NAIL_OFF))
    for i in range(3):
        tl.key("Nail%d" % i, "position", 0, xy(L.NAIL_HOME[i], L.NAIL_OFF))
        tl.key("Nail%d" % i, "rotation", 0, 0)
        tl.key("Nail%d" % i, "scale", 0, [1, 1])
        tl.key("NailDummy%d" % i, "position", 0, xy(L.NAIL_SLOT[i], L.NAIL_OFF))
        tl.key("NailDummy%d" % i, "scale", 0, [1, 1])
    tl.key("Ch2", "position", 0, list(L.FAWN_WATCHING[0]))
    tl.key("Ch2", "scale", 0, [L.FAWN_WATCHING[1]] * 2)
    tl.key("Ch2/MainBone", "position", 0, [0, 0])
    tl.key("colourgrid", "position", 0, list(L.PALETTE_OUT))
    tl.key("Brush", "scale", 0, [0, 0])
    tl.key("Brush", "rotation", 0, 0)
    return save("scenes/Treatment.csb", root, tl)


# ---- pictures ------------------------------------------------------------------------------------------------

def pictures(pool):
    jobs = [("bg.png", A.background()), ("hoofPanel.png", A.hoof_panel()), ("nail.png", A.nail()),
            ("nailDish.png", A.nail_dish()), ("slot.png", A.slot_mark()), ("toolTray.png", A.tool_tray()),
            ("traySlot.png", A.tray_slot()), ("bandage.png", A.bandage()), ("legBandage.png", A.leg_bandage()),
            ("bpMachine.png", A.bp_machine()), ("bpCuff.png", A.bp_cuff()), ("bpGauge.png", A.bp_gauge()),
            ("bpNeedle.png", A.bp_needle()), ("bpBulb.png", A.bp_bulb()), ("xray.png", A.xray_camera()),
            ("syringe.png", A.syringe()), ("plaster.png", A.plaster()), ("syrup.png", A.syrup()),
            ("gridRemover.png", A.grid_remover()), ("flash.png", A.flash()), ("puff.png", A.puff()),
            ("xrayBoard.png", A.xray_board(L.GAPS_SVG)), ("boneTray300.png", A.bone_tray(300)),
            ("boneTray260.png", A.bone_tray(260)), ("dim.png", A.dim()), ("brush.png", A.brush("#FFFFFF")),
            ("paletteBoard.png", A.palette_board()), ("nurseCap.png", A.nurse_cap())]
    for length in sorted(set(BONE_LEN)):
        jobs += [("bone%d.png" % length, A.bone_piece(length)), ("boneGap%d.png" % length, A.bone_gap(length))]
    for name, box in A.PIECES:
        jobs += [("piece_%s.png" % name, A.piece(name, box)), ("ghost_%s.png" % name, A.ghost(name, box))]
    for n in range(1, 7):
        jobs.append(("paint%d.png" % n, A.palette_cell(A.COLOURS[n - 1][1])))
    for rel, svg in jobs:
        pool.submit(bake.picture, D + rel, svg)
    for n in range(1, 7):
        pool.submit(bake.picture, "houseColours/%d.png" % n, A.painted_house(n))
        pool.submit(bake.picture, "houseColours/Small/%d.png" % n, A.brush(A.COLOURS[n - 1][1]))
    pool.wait()


def build(pool):
    pictures(pool)
    girl_file(pool)
    fawn_file(pool)
    bird_file()
    back()
    house_making()
    working()
    bone_joining()
    main_file()
    treatment_sounds.build(pool)
