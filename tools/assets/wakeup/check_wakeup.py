"""What the wake-up scene's code relies on in "awake.csb", "awakeBtns.csb" and the
character files: names, bone paths, animations, the held frames and the layout of tools,
drop zones and hint points. Called by check.py; the numbers here are the game's, kept apart
from the generator so a slip in either shows."""

import json

import preview
from scenefile import Timeline

FACE = "deer/MainBone/BodyBone/FaceBone"
TOOLS = ["brush", "glass", "eRemover", "cRemover", "soap", "shower", "towel", "pencil1", "pencil2", "pencil3"]
EMITTERS = ["bubbles", "particleCircle", "particleEar", "particlePaste", "paintStar", "particleGuggle",
            "shower/shwerParticle"]
ZONES = ["dummyTeeth", "dummyEar", "dummyCirlce", "dummyFace", "dummyColor1", "dummyColor2", "dummyColor3"]
MAIN_ANIMS = ["clockAni", "deerWakEUP", "MusicAni", "tableCome", "pasteCome", "pasteAni", "dropPaste", "brushAni",
              "guggle", "soapScreenCome", "soapAni", "showerAni", "towelAni", "deerGoBack", "zoomInScreenCome",
              "pencilAni1", "pencilAni2", "pencilAni3", "sceneryDone", "basketCome", "basketGo"] + \
    ["itemAni%d" % i for i in range(1, 5)] + ["itemMove%d" % i for i in range(1, 5)]
LOOPED = ["MusicAni", "pasteAni", "brushAni", "soapAni", "showerAni", "towelAni", "pencilAni1", "pencilAni2",
          "pencilAni3", "itemAni1", "itemAni2", "itemAni3", "itemAni4"]
# tool: (home, the hint hand's fingertip, drop zone, held frame of the main timeline or None)
TOOL_TABLE = {
    "brush": ((510, 103), (575, 245), "dummyTeeth", 540), "glass": ((349, 162), (575, 245), "dummyTeeth", None),
    "eRemover": ((904, 378), (445, 380), "dummyEar", None), "cRemover": ((904, 378), (490, 300), "dummyCirlce", None),
    "soap": ((333, 128), (560, 250), "dummyFace", 760), "shower": ((521, 59), (560, 250), "dummyFace", 810),
    "towel": ((673, 120), (560, 250), "dummyFace", 860), "pencil1": ((454, 247), (331, 77), "dummyColor1", 1010),
    "pencil2": ((454, 167), (320, 130), "dummyColor2", 1060), "pencil3": ((454, 87), (333, 186), "dummyColor3", 1110),
}
BASKET_HINT = (160, 170)
ITEM_FRAMES = {i: 1310 + 100 * (i - 1) for i in range(1, 5)}
_HELD_MAIN = sorted([f for _, _, _, f in TOOL_TABLE.values() if f] + list(ITEM_FRAMES.values()))
# frames outside every animation that keys may use (check.py): the frames the game holds the
# main timeline at, with their neighbours, and the bed and sofa fawns' rest pose, kept at 125
# so that "Breathing" (0-120) does not take in the face's tracks
HELD = {"scenes/awake.csb": [g for f in _HELD_MAIN for g in (f - 1, f, f + 1)],
        "scenes/awake_SkDeer.csb": [125], "scenes/awake_SkDeer_0.csb": [125]}
# nodes allowed past the screen's edge at the end of an animation (check.py): the easel
# stands on the floor below the view
PAST_THE_EDGE = {"scenes/awake.csb": {"easel"}}
OFFER = {"brush": "brushAni", "soap": "soapAni", "shower": "showerAni", "towel": "towelAni",
         "pencil1": "pencilAni1", "pencil2": "pencilAni2", "pencil3": "pencilAni3"}
# pictures the game fades or switches itself: the main timeline must leave them alone
CODE_OWNED = [("scenery/color%d" % i, "opacity") for i in range(1, 5)] + [
    (FACE + "/foamBone/foam", "opacity"), (FACE + "/foamBone/waterDrops", "opacity"),
    (FACE + "/leftEarBone/dust", "opacity"), (FACE + "/circle", "opacity"), (FACE + "/lipBone/dust", "opacity"),
    ("bar", "visible"), ("bar/bar1", "scale"), ("eRemover", "visible"), ("cRemover", "visible")] + [
    ("btns/btn%d/item" % i, "visible") for i in range(1, 6)] + [("item%d" % i, "position") for i in range(1, 5)]

SCENES = {
    "awake.csb": (["deer", "deerSofa", "girl", "clock", "tape", "paste", "btns", "bar", "bar/bar1", "basket",
                   "moreApps", "scenery"] + TOOLS + EMITTERS + ZONES + ["scenery/color%d" % i for i in range(1, 5)]
                  + ["item%d" % i for i in range(1, 5)] + ["btns/btn%d" % i for i in range(1, 6)]
                  + ["btns/btn2/item", "btns/btn3/item"]
                  + [FACE + p for p in ("/foamBone/foam", "/foamBone/waterDrops", "/leftEarBone/dust", "/circle",
                                        "/lipBone/dust")], MAIN_ANIMS),
    "awakeBtns.csb": (["btn%d" % i for i in range(1, 6)] + ["btn%d/item" % i for i in range(1, 6)],
                      ["btnsCome"] + ["btnAni%d" % i for i in range(1, 6)]),
    "awake_SkDeer.csb": (["MainBone/BodyBone/FaceBone/" + p for p in (
        "foamBone/foam", "foamBone/waterDrops", "leftEarBone/dust", "circle", "lipBone/dust")], ["ani", "ani1", "Breathing"]),
    "awake_SkDeer_0.csb": (["MainBone/BodyBone/FaceBone"], ["ani", "Breathing"]),
    "awake_MainCh0.csb": (["MainBone/BodyBone/FaceBone"], ["MainAni", "Breathing"]),
}
SOUNDS = ["sounds/wakeUp/speaking/start.mp3", "sounds/wakeUp/clocksound.mp3", "wakeUp/music.mp3",
          "sounds/wakeUp/teeth-brush.mp3", "sounds/wakeUp/rubbing-sound.mp3", "sounds/wakeUp/bubbles.mp3",
          "sounds/wakeUp/shower.mp3", "sounds/wakeUp/towel.mp3", "sounds/wakeUp/pencil.mp3",
          "sounds/wakeUp/water-guggling.mp3", "sounds/wakeUp/drag.mp3"]
FILES = SOUNDS + ["black.png", "home.png", "next.png", "camera.png", "hand-XS.png", "snapShot.csb",
                  "particles/moveParticle.plist", "particles/DressUpEnd.plist"]


def _value(tl, path, prop, frame, default=None):
    for tr in tl.get("tracks", []):
        if tr["node"] == path and tr["property"] == prop:
            return Timeline().value_at(tr["keys"], frame)
    return default


def _at(root, tl, frame):
    r = json.loads(json.dumps(root))
    preview.apply(r, tl, frame)
    return r


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _inside(p, box, slack=0):
    return box[0] - slack <= p[0] <= box[2] + slack and box[1] - slack <= p[1] <= box[3] + slack


def _close(a, b, eps=0.6):
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(abs(x - y) <= eps for x, y in zip(a, b))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        return abs(a - b) <= eps
    return a == b


def check(parsed, problem, world_box, visible_at):
    rel = "scenes/awake.csb"
    _, root, tl = parsed[rel]
    ranges = {a["name"]: (a["start"], a["end"]) for a in tl.get("animations", [])}
    held = _HELD_MAIN

    def in_range(f):
        return any(a <= f <= b for a, b in ranges.values())

    for f in held:
        for g in (f - 1, f, f + 1):
            if in_range(g):
                problem("awake.csb: held frame %d (or a neighbour) lies inside an animation" % f)
                break
        if f > tl.get("duration", 0):
            problem("awake.csb: held frame %d beyond the timeline" % f)
    for tr in tl.get("tracks", []):
        if (tr["node"], tr["property"]) in CODE_OWNED:
            problem("awake.csb: the main timeline keys %s %s, which the game sets itself" % (tr["node"], tr["property"]))
    # held poses show each tool (or item) where the game picks it up
    for name, (home, hint, zone, frame) in TOOL_TABLE.items():
        if frame is not None:
            r = _at(root, tl, frame)
            nd = preview.find(r, name)
            if not _close(nd.get("position"), list(home), 0.01):
                problem("awake.csb: %s is at %s at its held frame %d, not at %s" % (name, nd.get("position"), frame, home))
            if not visible_at(root, tl, name, frame) or nd.get("opacity", 255) < 255:
                problem("awake.csb: %s not fully shown at its held frame %d" % (name, frame))
            if not _close(nd.get("scale", 1), [1, 1]) and nd.get("scale", 1) != 1:
                problem("awake.csb: %s is scaled at its held frame %d" % (name, frame))
        if name in OFFER:
            a, b = ranges[OFFER[name]]
            for f in (a, b):
                if not _close(preview.find(_at(root, tl, f), name).get("position"), list(home), 0.01):
                    problem("awake.csb: %s is not at home during %s" % (name, OFFER[name]))
        # a tool put back home must not already touch its zone; the hint hand points into it
        r = _at(root, tl, frame if frame is not None else 0)
        preview.find(r, name)["position"] = list(home)
        tbox, zbox = world_box(r, name), world_box(root, zone)
        if _overlap(tbox, zbox):
            problem("awake.csb: %s at home overlaps %s" % (name, zone))
        if not _inside(hint, zbox, slack=10):   # a drop: the tool's box only has to touch the zone
            problem("awake.csb: the hint hand for %s does not point into %s" % (name, zone))
    for i, frame in ITEM_FRAMES.items():
        n = "item%d" % i
        r = _at(root, tl, frame)
        nd = preview.find(r, n)
        if not visible_at(root, tl, n, frame) or not _close(nd.get("scale", 1), [1, 1]):
            problem("awake.csb: %s not shown at its held frame %d" % (n, frame))
        if _overlap(world_box(root, n, tl, frame), world_box(root, "basket", tl, frame)):
            problem("awake.csb: %s already touches the basket at its held frame" % n)
        for j in range(1, i):
            if visible_at(root, tl, "item%d" % j, frame):
                problem("awake.csb: item%d still outside the basket at frame %d" % (j, frame))
    if not _inside(BASKET_HINT, world_box(root, "basket", tl, ITEM_FRAMES[1])):
        problem("awake.csb: the hint hand does not point at the basket")
    # a pose shown only while something is held is undone by its offer loop (played again
    # when the child lets go)
    offer_of = {f: OFFER[n] for n, (_, _, _, f) in TOOL_TABLE.items() if f}
    offer_of.update({f: "itemAni%d" % i for i, f in ITEM_FRAMES.items()})
    for tr in tl.get("tracks", []):
        for f, loop in offer_of.items():
            here, before = Timeline().value_at(tr["keys"], f), Timeline().value_at(tr["keys"], f - 1)
            a, b = ranges[loop]
            if not _close(here, before) and not any(a <= k["frame"] <= b for k in tr["keys"]) \
                    and tr["node"] not in TOOL_TABLE and not tr["node"].startswith("item"):
                problem("awake.csb: %s %s held at %d is not undone by %s" % (tr["node"], tr["property"], f, loop))
    # offer loops wrap without a jump
    for name in LOOPED:
        a, b = ranges[name]
        for tr in tl["tracks"]:
            if any(a <= k["frame"] <= b for k in tr["keys"]):
                v0, v1 = Timeline().value_at(tr["keys"], a), Timeline().value_at(tr["keys"], b)
                if tr["property"] == "rotation":
                    v0, v1 = v0 % 360, v1 % 360
                if not _close(v0, v1):
                    problem("awake.csb: %s jumps when %s loops" % (tr["node"], name))
    # what the rest layout (frame 0) must show, and the tap targets in reach when offered
    r0 = _at(root, tl, 0)
    for i in range(1, 5):
        if preview.find(r0, "scenery/color%d" % i).get("opacity", 255) != 0:
            problem("awake.csb: scenery/color%d is not blank at rest" % i)
    for n in ("eRemover", "cRemover", "bar"):
        if preview.find(r0, n).get("visible", True):
            problem("awake.csb: %s shown at rest" % n)
    s = preview.find(r0, "bar/bar1").get("scale", 1)
    if (s[0] if isinstance(s, list) else s) > 1:
        problem("awake.csb: the progress fill starts full")
    for n, frame in (("tape", 0), ("paste", ranges["pasteCome"][1]), ("moreApps", 0)):
        if _off(world_box(root, n, tl, frame)):
            problem("awake.csb: %s out of reach when offered" % n)
    for frame in (ranges["tableCome"][1], ranges["deerGoBack"][1]):
        if not _close(_value(tl, "btns", "position", frame, [0, 0]), [0, 0], 0.01):
            problem("awake.csb: the task bar is not at the root's origin at frame %d" % frame)
    _check_includes(parsed, problem, root, tl)
    _check_task_bar(parsed, problem)
    _check_breathing(parsed, problem)


def _off(box):
    return box[2] < 0 or box[0] > 960 or box[3] < 0 or box[1] > 640


def _check_includes(parsed, problem, root, tl):
    """Main-timeline tracks reaching into a character must agree with its file at frame 0
    (the character's own timeline is held at frame 0 after the main one)."""
    for tr in tl.get("tracks", []):
        parts = tr["node"].split("/")
        if len(parts) < 2:
            continue
        top = preview.find(root, parts[0])
        if "_timeline" not in top:
            continue
        inc = preview.find(top, "/".join(parts[1:]))
        prop = {"picture": "file"}.get(tr["property"], tr["property"])
        mine = Timeline().value_at(tr["keys"], 0)
        theirs = inc.get(prop, {"visible": True, "opacity": 255, "rotation": 0, "scale": 1}.get(prop))
        if isinstance(theirs, (int, float)) and isinstance(mine, list) and prop == "scale":
            theirs = [theirs, theirs]
        if not _close(mine, theirs):
            problem("awake.csb: %s %s starts at %s, its file rests at %s" % (tr["node"], tr["property"], mine, theirs))


def _check_task_bar(parsed, problem):
    _, root, tl = parsed["scenes/awakeBtns.csb"]
    if root.get("position", [0, 0]) != [0, 0] or root.get("anchor", [0, 0]) != [0, 0]:
        problem("awakeBtns.csb: the bar's space must be the scene's (root at the origin)")
    for tr in tl.get("tracks", []):
        v0, v50 = Timeline().value_at(tr["keys"], 0), Timeline().value_at(tr["keys"], 50)
        if not _close(v0, v50):
            problem("awakeBtns.csb: frames 0 and 50 differ on %s %s" % (tr["node"], tr["property"]))
        if tr["property"] == "visible" and tr["node"].endswith("item"):
            problem("awakeBtns.csb: %s visibility belongs to the game" % tr["node"])


def _check_breathing(parsed, problem):
    for rel in ("scenes/awake_SkDeer.csb", "scenes/awake_SkDeer_0.csb", "scenes/awake_MainCh0.csb"):
        _, root, tl = parsed[rel]
        a, b = next((x["start"], x["end"]) for x in tl["animations"] if x["name"] == "Breathing")
        for tr in tl["tracks"]:
            if any(a <= k["frame"] <= b for k in tr["keys"]) and (tr["node"], tr["property"]) != ("MainBone/BodyBone", "scale"):
                problem("%s: Breathing also keys %s %s" % (rel, tr["node"], tr["property"]))
