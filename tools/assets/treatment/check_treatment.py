"""What the treatment scene's code relies on in its scene files: names, animations, the fixed
home points (read from the marker nodes "homes/..." the game reads too) and the rest layout
(what is not yet offered is out of reach; nothing carried is keyed by a hint or pick-up
animation). Called by check.py."""

import json

import preview
from scenefile import Timeline

HOMES = ["homes/nail%d" % i for i in range(3)] + ["homes/bone%d" % i for i in range(4)] + ["homes/brush"]
DRAGGED_TOOLS = [0, 2, 3, 4]
TRAY_SCALE = {0: 0.41, 2: 0.15, 3: 0.23, 4: 0.51}
IN_HAND = {0: 1.0, 2: 0.35, 3: 0.5, 4: 0.81}

MAIN_ANIMS = (["NailitemCome", "DeerMove", "ColourgridCome", "ColourgridOut", "BrushAni", "BrushEmpty",
               "RemoveBrush"] + ["%s%d" % (s, i) for s in ("NailitemAni", "NailitemEmpty", "NailDrop")
                                 for i in range(3)])
MAIN_NODES = (["BackBg", "BackBg/Butterfly0", "BackBg/Butterfly1", "apppromotionbtn", "HouseBg", "TreatBg", "BoneBg",
               "colourgrid", "Brush", "ColourHouse"] + ["Ch%d" % i for i in range(3)]
              + ["%s%d" % (s, i) for s in ("Nail", "NailDummy") for i in range(3)]
              + ["Dummy%d" % k for k in range(6)] + ["colourgrid/inner%d" % i for i in range(6)]
              + ["HouseBg/%s%d" % (s, i) for s in ("item", "dummy", "Applyitem") for i in range(7)]
              + ["TreatBg/btn%d" % k for k in range(6)]
              + ["BoneBg/%s%d" % (s, i) for s in ("crackbone", "dummybone") for i in range(4)] + HOMES)
HOUSE_ANIMS = ["%s%d" % (s, i) for s in ("itemAni", "itemEmpty", "itemDrop") for i in range(7)]
TOOL_ANIMS = (["itemCome", "btnDrop0", "btnDrop2", "BpMachineWorking", "BpMachineOut", "InjectionApply",
               "SyrepDrink", "RemoveGrid", "RemoveXray"] + ["%s%d" % (s, k) for s in ("btnAni", "btnEmpty")
                                                            for k in range(6)])
BONE_ANIMS = ["TrayCome", "TrayRemove", "RemoveTray1"] + ["%s%d" % (s, i) for s in ("BoneAni", "BoneEmpty", "BoneDrop")
                                                         for i in range(4)]
LOOPED = {"scenes/Treatment.csb": ["NailitemAni%d" % i for i in range(3)] + ["BrushAni"],
          "scenes/TreatmentHouseMaking.csb": ["itemAni%d" % i for i in range(7)],
          "scenes/TreatmentWorking.csb": ["btnAni%d" % k for k in range(6)] + ["BpMachineWorking"],
          "scenes/TreatmentBonejoining.csb": ["BoneAni%d" % i for i in range(4)],
          }
# (file, animation stems, carried node stem, members): a hint or pick-up must leave the carried
# node's position alone, and a pick-up its scale too where the game sets it
CARRIED = [("scenes/Treatment.csb", ["NailitemAni", "NailitemEmpty"], "Nail", range(3), False),
           ("scenes/TreatmentHouseMaking.csb", ["itemAni", "itemEmpty"], "item", range(7), False),
           ("scenes/TreatmentWorking.csb", ["btnAni", "btnEmpty"], "btn", DRAGGED_TOOLS, True),
           ("scenes/TreatmentBonejoining.csb", ["BoneAni", "BoneEmpty"], "crackbone", range(4), False)]

SCENES = {
    "Treatment.csb": (MAIN_NODES, MAIN_ANIMS),
    "TreatmentBack.csb": (["Butterfly0", "Butterfly1"], ["BirdAni"]),
    "TreatmentHouseMaking.csb": (["%s%d" % (s, i) for s in ("item", "dummy", "Applyitem") for i in range(7)], HOUSE_ANIMS),
    "TreatmentWorking.csb": (["btn%d" % k for k in range(6)], TOOL_ANIMS),
    "TreatmentBonejoining.csb": (["%s%d" % (s, i) for s in ("crackbone", "dummybone") for i in range(4)], BONE_ANIMS),
    "TreatmentCh0.csb": (["MainBone/BodyBone/FaceBone"], ["Breathing", "MainAni"]),
    "TreatmentCh1.csb": (["MainBone/BodyBone"], ["Breathing", "MainAni"]),
    "TreatmentCh2.csb": (["MainBone/BodyBone/NeckBone/FaceBone"], ["Breathing", "MainAni"]),
}
SOUNDS = ["sounds/Treatmentstart.mp3", "sounds/join-bone.mp3", "sounds/completion-sound-1.mp3",
          "sounds/pick-steel.mp3", "sounds/bone-fine.mp3", "sounds/bandage-apply.mp3", "sounds/x-ray.mp3",
          "sounds/eatingdrink.mp3", "sounds/tissue-rubbing.mp3"] + ["sounds/TreatmentExp/%d.mp3" % n for n in range(7)]
FILES = (SOUNDS + ["houseColours/%d.png" % n for n in range(1, 7)] + ["houseColours/Small/%d.png" % n for n in range(1, 7)]
         + ["particles/dressExp.plist", "particles/DressUpEnd.plist", "particles/moveParticle.plist", "black.png",
            "home.png", "next.png"])


def _at(root, tl, frame):
    r = json.loads(json.dumps(root))
    for tr in tl.get("tracks", []):
        n = preview.find(r, tr["node"])
        n[{"picture": "file"}.get(tr["property"], tr["property"])] = Timeline().value_at(tr["keys"], frame)
    return r


def _box(world_box, root, tl, path, frame):
    return world_box(_at(root, tl, frame), path)


def _close(a, b, eps=0.6):
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(abs(x - y) <= eps for x, y in zip(a, b))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= eps
    return a == b


def _overlap(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def _off(box):
    return box[2] < 0 or box[0] > 960 or box[3] < 0 or box[1] > 640


def _end(tl, name):
    return next(a["end"] for a in tl["animations"] if a["name"] == name)


def _range(tl, name):
    a = next(a for a in tl["animations"] if a["name"] == name)
    return a["start"], a["end"]


def check(parsed, problem, world_box, visible_at):
    main = parsed["scenes/Treatment.csb"]
    _, root, tl = main
    for rel, names in LOOPED.items():
        _, _, t = parsed[rel]
        for name in names:
            a, b = _range(t, name)
            for tr in t["tracks"]:
                if any(a <= k["frame"] <= b for k in tr["keys"]):
                    if not _close(Timeline().value_at(tr["keys"], a), Timeline().value_at(tr["keys"], b)):
                        problem("%s: %s %s jumps when %s loops" % (rel, tr["node"], tr["property"], name))
    for rel, stems, carried, members, scale_too in CARRIED:
        _, _, t = parsed[rel]
        for i in members:
            for stem in stems:
                a, b = _range(t, "%s%d" % (stem, i))
                for tr in t["tracks"]:
                    if tr["node"] != "%s%d" % (carried, i) or not any(a <= k["frame"] <= b for k in tr["keys"]):
                        continue
                    if tr["property"] == "position" or (scale_too and tr["property"] == "scale" and "Empty" in stem):
                        problem("%s: %s%d keys %s%d's %s" % (rel, stem, i, carried, i, tr["property"]))
    # homes: the marker nodes the game reads, and where the entry animations leave the carried things
    marks = preview.find(root, "homes")
    if marks.get("visible", True) or any(c.get("size") or c.get("children") for c in marks["children"]):
        problem("Treatment.csb: the homes are not hidden markers of no size")
    at = lambda name: preview.find(marks, name).get("position", [0, 0])
    NAIL_HOME = [at("nail%d" % i) for i in range(3)]
    BONE_HOME = [at("bone%d" % i) for i in range(4)]
    BRUSH_REST = at("brush")
    r = _at(root, tl, _end(tl, "NailitemCome"))
    for i, home in enumerate(NAIL_HOME):
        if not _close(preview.find(r, "Nail%d" % i).get("position"), list(home), 0.01):
            problem("Treatment.csb: Nail%d is not at its home after NailitemCome" % i)
        if _overlap(_box(world_box, root, tl, "Nail%d" % i, _end(tl, "NailitemCome")),
                    _box(world_box, root, tl, "NailDummy%d" % i, _end(tl, "NailitemCome"))):
            problem("Treatment.csb: Nail%d at home already touches its target" % i)
    _, broot, btl = parsed["scenes/TreatmentBonejoining.csb"]
    for i, home in enumerate(BONE_HOME):
        frame = _end(btl, "TrayCome" if i < 2 else "TrayRemove")
        if not _close(preview.find(_at(broot, btl, frame), "crackbone%d" % i).get("position"), list(home), 0.01):
            problem("TreatmentBonejoining.csb: crackbone%d is not at its home when offered" % i)
        if _overlap(_box(world_box, broot, btl, "crackbone%d" % i, frame), _box(world_box, broot, btl, "dummybone%d" % i, frame)):
            problem("TreatmentBonejoining.csb: crackbone%d at home already touches its target" % i)
    _, hroot, htl = parsed["scenes/TreatmentHouseMaking.csb"]
    for i in range(7):
        r = _at(hroot, htl, 0)
        preview.find(r, "item%d" % i)["scale"] = 1  # as the pick-up leaves it
        if _overlap(world_box(r, "item%d" % i), world_box(r, "dummy%d" % i)):
            problem("TreatmentHouseMaking.csb: item%d in the hand at home touches dummy%d" % (i, i))
        if _off(_box(world_box, hroot, htl, "item%d" % i, 0)):
            problem("TreatmentHouseMaking.csb: item%d out of reach" % i)
        if visible_at(hroot, htl, "dummy%d" % i, 0):
            problem("TreatmentHouseMaking.csb: dummy%d shown at rest" % i)
    _, wroot, wtl = parsed["scenes/TreatmentWorking.csb"]
    come = _end(wtl, "itemCome")
    if come > 120:
        problem("TreatmentWorking.csb: itemCome lasts longer than the 2 s before the homes are recorded")
    for k in DRAGGED_TOOLS:
        r = _at(wroot, wtl, come)
        nd = preview.find(r, "btn%d" % k)
        if not _close(nd.get("scale", 1), [TRAY_SCALE[k]] * 2, 0.001) and nd.get("scale") != TRAY_SCALE[k]:
            problem("TreatmentWorking.csb: btn%d is not at its tray scale after itemCome" % k)
        nd["scale"] = IN_HAND[k]
        if _overlap(world_box(r, "btn%d" % k), world_box(root, "Dummy%d" % k)):
            problem("TreatmentWorking.csb: btn%d in the hand at home touches Dummy%d" % (k, k))
    # out of reach before they are offered: the palette's cells, the brush, the tools
    for i in range(6):
        if not _off(_box(world_box, root, tl, "colourgrid/inner%d" % i, 0)):
            problem("Treatment.csb: colourgrid/inner%d within reach at rest" % i)
        if _off(_box(world_box, root, tl, "colourgrid/inner%d" % i, _end(tl, "ColourgridCome"))):
            problem("Treatment.csb: colourgrid/inner%d not on screen after ColourgridCome" % i)
        if not _off(_box(world_box, root, tl, "colourgrid/inner%d" % i, _end(tl, "ColourgridOut"))):
            problem("Treatment.csb: colourgrid/inner%d within reach after ColourgridOut" % i)
    if not _close(preview.find(root, "Brush").get("position"), list(BRUSH_REST), 0.01):
        problem("Treatment.csb: Brush does not rest at homes/brush %s" % (BRUSH_REST,))
    if _overlap(_box(world_box, root, tl, "Brush", _end(tl, "ColourgridOut")), world_box(root, "ColourHouse")):
        problem("Treatment.csb: the brush at rest touches the house")
    if preview.find(root, "ColourHouse").get("opacity", 255) != 0:
        problem("Treatment.csb: ColourHouse is not transparent at rest")
    if preview.find(root, "BoneBg").get("opacity", 255) != 0:
        problem("Treatment.csb: BoneBg is not transparent at rest")
    for panel in ("BackBg", "HouseBg", "TreatBg", "BoneBg"):
        nd = preview.find(root, panel)
        if nd.get("position", [0, 0]) not in ([0, 0], (0, 0)) or nd.get("scale", 1) not in (1, [1, 1]):
            problem("Treatment.csb: %s does not share the design space" % panel)
