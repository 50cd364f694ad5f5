"""What the dress-up scene's code relies on in "DressUp.csb", "DressUpCh.csb" and
"DressUpHandIndi.csb": names, bone paths, animations, and a layout in which every thing can
be reached and dropped: the grid's slots free of its arrows, the drop targets on the fawn,
apart from each other and clear of the grid and the buttons, each worn picture of a kind
the same size (the slot keeps its size when its picture changes). Called by check.py."""

import pngread
import preview

SLOTS = [(68.38, 389.44), (68.38, 288.07), (68.38, 186.69), (68.38, 85.32)]
DEER = "Deer/MainBone/BodyBone"
WEAR = [DEER + "/NeckBone/FaceBone/horn1", DEER + "/NeckBone/FaceBone/glasses", DEER + "/NeckBone/Neckle",
        DEER + "/flower", DEER + "/legfrontBone1/item"]
FOLDERS = ["DressUp/Applieditem%d/" % (c + 1) for c in range(5)]

SCENES = {
    "DressUp.csb": (["apppromotionbtn", "Deer", "handPointer", "grid", "grid/gridbtn1", "grid/gridbtn2", "itemMove",
                     "shinestar"] + ["applyitem%d" % c for c in range(5)] + ["btn%d" % c for c in range(5)]
                    + WEAR + [DEER + "/NeckBone/FaceBone/horn2"], ["ButtonAni"]),
    "DressUpCh.csb": (["MainBone/BodyBone/NeckBone/FaceBone/" + n for n in ("horn1", "horn2", "glasses")]
                      + ["MainBone/BodyBone/NeckBone/Neckle", "MainBone/BodyBone/flower",
                         "MainBone/BodyBone/legfrontBone1/item"], ["Breathing", "MainAni"]),
    "DressUpHandIndi.csb": (["hand"], ["HandAni%d" % c for c in range(5)] + ["HandEmpty%d" % c for c in range(5)]),
}
FILES = (["sounds/DressUpstart.mp3", "particles/tinyExp.plist", "particles/DressUpEnd.plist",
          "particles/moveParticle.plist", "snapShot.csb", "home.png", "next.png", "camera.png", "black.png"]
         + ["sounds/DressUpitem/%d.mp3" % i for i in range(4)]
         + ["sounds/DressUpitemApply/%d.mp3" % i for i in range(7)]
         + ["sounds/Exp/%d.mp3" % i for i in range(11)]
         + [f + "%d.png" % n for f in FOLDERS for n in range(1, 13)]
         + [f + "Small/%d.png" % n for f in FOLDERS for n in range(1, 13)]
         + ["DressUp/RightHorns/%d.png" % n for n in range(1, 13)])

HAND_TIP = (0.4375, 0.0645)   # the hand picture's fingertip (check.py measures it in the picture)


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _inside(p, box):
    return box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]


def _size(name):
    return pngread.size(preview.locate(name))


def check(parsed, problem, world_box, visible_at):
    _, root, tl = parsed["scenes/DressUp.csb"]
    if root.get("position", [0, 0]) != [0, 0] or root.get("size") != [960, 640]:
        problem("DressUp.csb: the root must be a 960 x 640 panel root at the origin")
    if visible_at(root, tl, "grid", 0):
        problem("DressUp.csb: the grid shows before a category is chosen (all sixty pictures at once)")
    if visible_at(root, tl, "itemMove", 0):
        problem("DressUp.csb: the carried item shows at rest")
    # every kind's pictures share a size: the slot's, the carried item's
    small = _size(FOLDERS[0] + "Small/1.png")
    for c, f in enumerate(FOLDERS):
        worn = _size(f + "1.png")
        for n in range(1, 13):
            if _size(f + "%d.png" % n) != worn:
                problem("%s%d.png: not the size of the kind's other pictures" % (f, n))
            if _size(f + "Small/%d.png" % n) != small:
                problem("%sSmall/%d.png: not the size of the other grid pictures" % (f, n))
        slot = preview.find(root, WEAR[c])
        if _size(slot["file"]) != worn:
            problem("DressUpCh.csb: the slot %s is not the size of its pictures" % WEAR[c])
    for n in range(1, 13):
        if _size("DressUp/RightHorns/%d.png" % n) != _size(FOLDERS[0] + "1.png"):
            problem("DressUp/RightHorns/%d.png: not the left horn's size" % n)
    if not visible_at(root, tl, WEAR[0], 0) or not visible_at(root, tl, DEER + "/NeckBone/FaceBone/horn2", 0):
        problem("DressUpCh.csb: both horns must show from the start (the right one is never shown by the game)")
    # the grid: slots in the grid's own space, clear of the arrows and each other
    grid = preview.find(root, "grid")
    gx, gy = grid.get("position", [0, 0])
    half = small[0] / 2.0
    boxes = [(gx + x - half, gy + y - half, gx + x + half, gy + y + half) for x, y in SLOTS]
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if _overlap(a, b):
                problem("DressUp.csb: grid slots overlap")
        for arrow in ("grid/gridbtn1", "grid/gridbtn2"):
            if _overlap(a, world_box(root, arrow)):
                problem("DressUp.csb: %s covers a grid slot" % arrow)
    targets = [world_box(root, "applyitem%d" % c) for c in range(5)]
    buttons = [world_box(root, "btn%d" % c) for c in range(5)] + [world_box(root, "apppromotionbtn")]
    for c, t in enumerate(targets):
        if t[2] - t[0] <= 0 or t[3] - t[1] <= 0:
            problem("DressUp.csb: applyitem%d has no size" % c)
        for d in range(c + 1, 5):
            if _overlap(t, targets[d]):
                problem("DressUp.csb: applyitem%d and applyitem%d overlap" % (c, d))
        for b in buttons + boxes:
            if _overlap(t, b):
                problem("DressUp.csb: applyitem%d lies under a button or the grid" % c)
        # the worn picture lies over its drop target
        if not _overlap(t, world_box(root, WEAR[c])):
            problem("DressUp.csb: applyitem%d is not where its things are worn" % c)
    for i, a in enumerate(buttons):
        for b in buttons[i + 1:]:
            if _overlap(a, b):
                problem("DressUp.csb: two buttons overlap")
    # the hand points into each target while it loops
    _, hroot, htl = parsed["scenes/DressUpHandIndi.csb"]
    ranges = {a["name"]: (a["start"], a["end"]) for a in htl["animations"]}
    if visible_at(hroot, htl, "hand", 0):
        problem("DressUpHandIndi.csb: the hand shows at rest")
    if preview.find(hroot, "hand").get("anchor") != list(HAND_TIP):
        problem("DressUpHandIndi.csb: the hand is not anchored at its fingertip %s" % (HAND_TIP,))
    for c in range(5):
        a, b = ranges["HandAni%d" % c]
        touched, shown = False, True
        for f in range(a, b + 1):
            r = preview.find(_at(hroot, htl, f), "hand")   # anchored at its fingertip
            touched = touched or _inside(r["position"], targets[c])
            box = world_box(hroot, "hand", htl, f)
            shown = shown and box[0] >= 0 and box[1] >= 0 and box[2] <= 960 and box[3] <= 640
        if not touched:
            problem("DressUpHandIndi.csb: HandAni%d never points into applyitem%d" % (c, c))
        if not shown:
            problem("DressUpHandIndi.csb: the hand of HandAni%d reaches past the screen's edge" % c)
        if visible_at(hroot, htl, "hand", ranges["HandEmpty%d" % c][1]):
            problem("DressUpHandIndi.csb: HandEmpty%d leaves the hand showing" % c)


def _at(root, tl, frame):
    import json
    r = json.loads(json.dumps(root))
    preview.apply(r, tl, frame)
    return r
