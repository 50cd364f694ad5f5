#!/usr/bin/env python3
"""Checks the baked resources: every scene file is well-formed, every file it names exists
(through the game's search paths), every track reaches a node, and the names, animations and
rest layouts the game relies on are there. Run by build.py after a full build; exits 1 on
any problem."""

import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import activities  # noqa: E402
import bake  # noqa: E402
import houses  # noqa: E402
import preview  # noqa: E402

TYPES = {"Node", "Sprite", "Layer", "Particle", "ProgressBar", "Label"}
EASES = {"linear", "constant", "cubicInOut", "cubicOut", "expoInOut", "elasticInOut", "bounceInOut"}
PROPS = {"position", "scale", "rotation", "opacity", "visible", "picture", "color"}
EXITADS = ["exitAd_%d" % i for i in range(11)]

SCENES = {
    "MainCh0.csb": ([], ["Breathing", "MainAni"]),
    "MainCh1.csb": ([], ["Breathing", "MainAni"]),
    "promotion/BigBannerland.csb": (["cross", "white"], ["ShowAdd", "Empty"]),
    "promotion/moreappPromotionland.csb": (["crossbtn", "nextbtn", "backbtn"] + EXITADS,
                                           ["showScreen", "nextScreen", "Empty"]),
    "exitMenu.csb": (["text", "text/yes", "text/no"], ["exitIn", "exitOut"]),
    "Armatures/black.csb": ([], []),
    "snapShot.csb": (["frame", "frame/pic", "frame/save", "frame/cross"], ["snap", "snapOut"]),
    "promotion/loadingSc.csb": ([], ["loadingAni", "Empty"]),
    "mainMenu.csb": (["playBtn", "playBtn/play", "playBtn/play/playexp", "moreFun", "title", "Ch0", "Ch1",
                      "Butterfly0", "Butterfly1", "privacybtn", "rateusbtn", "BirdAni"], ["BirdAni"]),
    "MainplayBtn.csb": (["play", "play/playexp"], ["inComing", "ani", "outGoing"]),
    "MainmoreFun.csb": ([], ["inComing", "ani"]),
    "Maintitle.csb": ([], ["inComing", "ani", "touchani"]),
    "rateusland.csb": (["yes", "no"], ["rateusShow", "rateusout"]),
    "selection.csb": ([h.node for h in houses.houses()] + ["Butterfly0", "Butterfly1", "apppromotionbtn"],
                      ["ButtonAni", "BirdAni"]),
    "levelUpMenu.csb": (["home", "replay", "next", "heart0", "heart1", "star"], ["ToyRewardGiven", "TextAni"]),
}

FILES = (["black.png", "home.png", "next.png", "camera.png", "soundOn.png", "soundOff.png", "hand-XS.png",
          "promotion/Adloading/bg.png", "promotion/Adloading/strip.png", "promotion/Adloading/bar.png",
          "particles/moveParticle.plist", "particles/DressUpEnd.plist", "particles/tinyExp.plist",
          "particles/dressExp.plist", "particles/playHeart.plist",
          "bg.mp3", "sounds/selection.mp3", "sounds/camera.mp3", "sounds/completion.mp3", "sounds/save.mp3",
          "privecypolicy/cookiesBg.png", "privecypolicy/okbtn.png", "privecypolicy/backPenal.png",
          "privecypolicy/white.png", "privecypolicy/cross.png", "sounds/welcome.mp3", "welcome.mp3",
          "sounds/game-mode-choose.mp3", "sounds/when-sparkles-drop.mp3", "sounds/congratulation.mp3",
          "sounds/nothing-kept.mp3", "sounds/ring-move.mp3", "sounds/gate/ask-a-grown-up.mp3",
          "ui/focus-ring.png", "ui/focus-arrow.png", "activities.json"]
         + ["sounds/expressions/%d.mp3" % i for i in range(9)]
         + ["butterfly/%d.png" % i for i in range(1, 100)])

CHECKERS = activities.checkers()
for _c in CHECKERS:
    SCENES.update(_c.SCENES)
    FILES += _c.FILES

problems = []


def problem(msg):
    problems.append(msg)


def exists(name):
    try:
        preview.locate(name)
        return True
    except FileNotFoundError:
        return False


def walk(nd, path, fn):
    fn(nd, path)
    for c in nd.get("children", []):
        walk(c, path + [c.get("name", "?")], fn)


def check_file(rel):
    doc = json.load(open(os.path.join(bake.ASSETS, rel)))
    if doc.get("format") != "fawncare-scene" or doc.get("version") != 1:
        problem("%s: not a fawncare-scene version 1 file" % rel)

    def node_ok(nd, path):
        where = "%s: %s" % (rel, "/".join(path) or "<root>")
        if nd.get("type") not in TYPES:
            problem("%s: unknown type %r" % (where, nd.get("type")))
        for key in ("file", "plist", "include"):
            if key in nd and not exists(nd[key]):
                problem("%s: missing %s %s" % (where, key, nd[key]))
        if nd.get("type") == "Sprite" and "file" not in nd:
            problem("%s: sprite without a picture" % where)
        names = [c.get("name") for c in nd.get("children", [])]
        if len(names) != len(set(names)):
            problem("%s: children share a name" % where)
    walk(doc["root"], [], node_ok)
    tl = doc.get("timeline", {})
    root = preview.expand(doc["root"])
    for a in tl.get("animations", []):
        if not 0 <= a["start"] < a["end"] <= tl.get("duration", 0):
            problem("%s: animation %s outside the timeline" % (rel, a["name"]))
    for tr in tl.get("tracks", []):
        if tr["property"] not in PROPS:
            problem("%s: unknown track property %s" % (rel, tr["property"]))
        try:
            preview.find(root, tr["node"])
        except StopIteration:
            problem("%s: track for missing node %s" % (rel, tr["node"]))
        for k in tr["keys"]:
            if k.get("ease", "linear") not in EASES:
                problem("%s: %s %s: unknown ease %s" % (rel, tr["node"], tr["property"], k["ease"]))
                break
        if tr["property"] == "picture":
            for k in tr["keys"]:
                if not exists(k["value"]):
                    problem("%s: missing picture %s" % (rel, k["value"]))
    return doc, root, tl


def world_box(root, path, tl=None, frame=None):
    """The on-screen box of a node (what the engine's boundingBox gives, chained to the root)."""
    r = json.loads(json.dumps(root))
    if tl is not None:
        preview.apply(r, tl, frame)
    out = []
    chain = [r]
    for part in [p for p in path.split("/") if p]:
        chain.append(next(c for c in chain[-1]["children"] if c.get("name") == part))
    m = [1, 0, 0, 1, 0, 0]
    for nd in chain:
        typ = nd.get("type", "Node")
        size = nd.get("size")
        if not size and typ == "Sprite":
            import pngread
            size = list(pngread.size(preview.locate(nd["file"])))
        size = size or [0, 0]
        sc = nd.get("scale", 1)
        sx, sy = (sc, sc) if not isinstance(sc, list) else sc
        rot = math.radians(-nd.get("rotation", 0))
        anchor = nd.get("anchor", [0.5, 0.5] if typ in ("Sprite", "ProgressBar") else [0, 0])
        c, s = math.cos(rot), math.sin(rot)
        pos = nd.get("position", [0, 0])
        m = preview.mul(m, [c * sx, s * sx, -s * sy, c * sy, pos[0], pos[1]])
        m = preview.mul(m, [1, 0, 0, 1, -anchor[0] * size[0], -anchor[1] * size[1]])
    pts = [(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])
           for x, y in ((0, 0), (size[0], 0), (0, size[1]), (size[0], size[1]))]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def off_screen(box):
    return box[2] < 0 or box[0] > 960 or box[3] < 0 or box[1] > 640


def visible_at(root, tl, path, frame):
    r = json.loads(json.dumps(root))
    preview.apply(r, tl, frame)
    nd = r
    for part in [p for p in path.split("/") if p]:
        nd = next(c for c in nd["children"] if c.get("name") == part)
        if not nd.get("visible", True):
            return False
    return True


def is_panel_root(root):
    """A scene or panel root: its space is the screen's (components have their own)."""
    return (root.get("position", [0, 0]) == [0, 0] and root.get("size") == [960, 640]
            and root.get("scale", 1) in (1, [1, 1]))


def check_keys_in_animations(rel, tl, held=()):
    """Every key lies inside an animation's frame range: a key outside them all is never
    played, so whatever it was meant to show never shows (a tool that never comes). Allowed
    besides: frame 0 (the rest layout) and frames the game holds the timeline at."""
    ranges = [(a["start"], a["end"]) for a in tl.get("animations", [])]
    allowed = {0} | set(held)
    for tr in tl.get("tracks", []):
        stray = [k["frame"] for k in tr["keys"]
                 if k["frame"] not in allowed and not any(a <= k["frame"] <= b for a, b in ranges)]
        if stray:
            problem("%s: %s %s keyed outside every animation at %s" % (rel, tr["node"], tr["property"], stray[:3]))


_painted = {}


def painted_box(root, path, tl, frame):
    """The on-screen box of what a node paints at a frame (a sprite's non-transparent pixels,
    a plain node's point), or None when it is hidden or has no area there."""
    r = json.loads(json.dumps(root))
    preview.apply(r, tl, frame)
    nd = r
    for part in [p for p in path.split("/") if p]:
        nd = next(c for c in nd["children"] if c.get("name") == part)
        if not nd.get("visible", True) or nd.get("opacity", 255) == 0:
            return None
    box = world_box(r, path)
    if nd.get("type") != "Sprite":
        return box
    import pngread
    file = preview.locate(nd["file"])
    if file not in _painted:
        _painted[file] = (pngread.size(file), pngread.alpha_box(file))
    (iw, ih), alpha = _painted[file]
    if alpha is None or box[2] - box[0] < 0.5 or box[3] - box[1] < 0.5:
        return None
    # the full box is axis-aligned in world space; flips and quarter turns aside, the painted
    # part sits at the same fractions of it (rotated sprites keep their full box)
    if nd.get("rotation", 0) % 360 or alpha[3] is None:
        return box
    fx0, fx1 = alpha[0] / iw, alpha[2] / iw
    fy0, fy1 = 1 - alpha[3] / ih, 1 - alpha[1] / ih
    w, h = box[2] - box[0], box[3] - box[1]
    return (box[0] + fx0 * w, box[1] + fy0 * h, box[0] + fx1 * w, box[1] + fy1 * h)


def _on_screen(box):
    return box is not None and box[0] >= -0.5 and box[1] >= -0.5 and box[2] <= 960.5 and box[3] <= 640.5


def _shows(box):
    return box is not None and not off_screen(box)


# nodes the checks below let reach past the screen's edge, and why
PAST_THE_EDGE = {
    # the game moves the cross 90 units down when it opens the banner
    "promotion/BigBannerland.csb": {"cross"},
}


def check_placed_on_screen(rel, root, tl, past_edge=()):
    """What an animation brings in (hidden, of no size or off the screen when it starts) rests
    fully on the screen when it ends, unless it only passes through (it was on the screen
    during the animation and left again). Things already shown may move anywhere: a zoom, a
    slide along, taking something away."""
    keyed = {}
    for tr in tl.get("tracks", []):
        if tr["property"] in ("position", "scale", "visible", "opacity"):
            keyed.setdefault(tr["node"], []).append(tr)
    for a in tl.get("animations", []):
        for node, tracks in keyed.items():
            # keys at frame 0 hold the rest layout; any other key inside is meant to show something
            if not any(a["start"] <= k["frame"] <= a["end"] and k["frame"] for tr in tracks for k in tr["keys"]):
                continue
            try:
                start = painted_box(root, node, tl, a["start"])
            except StopIteration:
                continue
            if _shows(start):
                continue
            end = painted_box(root, node, tl, a["end"])
            if _on_screen(end) or end is None or node in past_edge:
                continue
            if not off_screen(end):
                problem("%s: %s is not fully on the screen at the end of %s (box %s)" % (
                    rel, node, a["name"], ", ".join("%.0f" % v for v in end)))
            elif not any(_shows(painted_box(root, node, tl, f)) for f in range(a["start"], a["end"] + 1, 2)):
                problem("%s: %s is brought in by %s but never on the screen" % (rel, node, a["name"]))


def check_houses(root, tl):
    """Every house of the order stays on the screen through its bounce, and a tap never finds
    a house where another one shows, nor where the more-games button or the square is."""
    anim = next((a for a in tl.get("animations", []) if a["name"] == "ButtonAni"), {"start": 0, "end": 0})
    taps, shows = {}, {}
    for h in houses.houses():
        try:
            preview.find(root, h.node)
        except StopIteration:
            continue  # the names' check tells
        for f in range(anim["start"], anim["end"] + 1, 2):
            box = world_box(root, h.node, tl, f)
            if not _on_screen(box):
                problem("selection.csb: %s (%s) leaves the screen at frame %d (box %s)" % (
                    h.node, h.name, f, ", ".join("%.0f" % v for v in box)))
                break
        taps[h.node], shows[h.node] = world_box(root, h.node, tl, 0), painted_box(root, h.node, tl, 0)
    clear = [("apppromotionbtn", world_box(root, "apppromotionbtn", tl, 0))]
    clear += [("the square", b) for b in houses.KEEP_CLEAR]
    for a, tap in taps.items():
        for b, shown in shows.items():
            if a != b and shown and houses.overlap(tap, shown):
                problem("selection.csb: a tap on %s can find %s" % (b, a))
        for b, box in clear:
            if houses.overlap(tap, box):
                problem("selection.csb: %s covers %s" % (a, b))


def anim_end(tl, name):
    return next(a["end"] for a in tl["animations"] if a["name"] == name)


def fingertip(png):
    """The hand picture's fingertip as an anchor: the middle of the finger's last fully
    opaque rows at the bottom (x from the left, y from the bottom, fractions)."""
    import pngread
    rows = list(pngread._rows(png))
    h = len(rows)
    for y in range(h - 1, -1, -1):
        w, _, line = rows[y]
        xs = [x for x, a in enumerate(line[3::4]) if a > 200]
        if xs:
            # two pixels up from the last row: the tip's pad, not its outline
            w, _, line = rows[y - 2]
            xs = [x for x, a in enumerate(line[3::4]) if a > 200]
            return ((xs[0] + xs[-1] + 1) / 2.0 / w, 1 - (y - 1) / float(h))
    return None


def main():
    scene_files = []
    for dirpath, _, files in os.walk(bake.ASSETS):
        for f in files:
            if f.endswith(".csb"):
                scene_files.append(os.path.relpath(os.path.join(dirpath, f), bake.ASSETS))
    parsed = {}
    for rel in sorted(scene_files):
        parsed[rel] = check_file(rel)
    for name, (nodes, anims) in SCENES.items():
        try:
            rel = os.path.relpath(preview.locate(name), bake.ASSETS)
        except FileNotFoundError:
            problem("missing scene file %s" % name)
            continue
        doc, root, tl = parsed[rel]
        have = {a["name"] for a in tl.get("animations", [])}
        for a in anims:
            if a not in have:
                problem("%s: no animation %s" % (name, a))
        for n in nodes:
            try:
                preview.find(root, n)
            except StopIteration:
                problem("%s: no node %s" % (name, n))
    # rest layouts that keep buttons out of reach, and what "Empty" must leave hidden
    _, root, tl = parsed["scenes/exitMenu.csb"]
    for n in ("text/yes", "text/no"):
        if not off_screen(world_box(root, n, tl, 0)):
            problem("exitMenu.csb: %s is within reach at frame 0" % n)
        if off_screen(world_box(root, n, tl, anim_end(tl, "exitIn"))):
            problem("exitMenu.csb: %s is not on screen after exitIn" % n)
    _, root, tl = parsed["scenes/snapShot.csb"]
    for n in ("frame/save", "frame/cross", "frame/pic"):
        if not off_screen(world_box(root, n, tl, 0)):
            problem("snapShot.csb: %s is within reach at frame 0" % n)
    _, root, tl = parsed["promotion/BigBannerland.csb"]
    for n in ("cross", "white"):
        if visible_at(root, tl, n, anim_end(tl, "Empty")):
            problem("BigBannerland.csb: %s still visible after Empty" % n)
    _, root, tl = parsed["promotion/moreappPromotionland.csb"]
    for n in ["crossbtn", "nextbtn", "backbtn"] + EXITADS:
        if visible_at(root, tl, n, anim_end(tl, "Empty")):
            problem("moreappPromotionland.csb: %s still visible after Empty" % n)
    check_houses(*parsed["scenes/selection.csb"][1:])
    held, past_edge = {}, {k: set(v) for k, v in PAST_THE_EDGE.items()}
    for c in CHECKERS:
        for rel, frames in getattr(c, "HELD", {}).items():
            held.setdefault(rel, set()).update(frames)
        for rel, nodes in getattr(c, "PAST_THE_EDGE", {}).items():
            past_edge.setdefault(rel, set()).update(nodes)
    for rel, (doc, root, tl) in sorted(parsed.items()):
        check_keys_in_animations(rel, tl, held.get(rel, ()))
        if is_panel_root(doc["root"]):
            check_placed_on_screen(rel, root, tl, past_edge.get(rel, ()))
    for c in CHECKERS:
        c.check(parsed, problem, world_box, visible_at)
    import ui
    tip = fingertip(preview.locate("hand-XS.png"))
    if tip is None or abs(tip[0] - ui.HAND_TIP[0]) > 0.02 or abs(tip[1] - ui.HAND_TIP[1]) > 0.02:
        problem("hand-XS.png: the fingertip is at %s, not at ui.HAND_TIP %s" % (tip, ui.HAND_TIP))
    for f in FILES:
        if not exists(f):
            problem("missing file %s" % f)
    for dirpath, _, files in os.walk(bake.ASSETS):
        for f in files:
            if f.endswith(".plist"):
                text = open(os.path.join(dirpath, f)).read()
                for tex in re.findall(r"<key>textureFileName</key>\s*<string>([^<]*)</string>", text):
                    if not exists(tex):
                        problem("%s: missing texture %s" % (f, tex))
    for p in problems:
        print("asset check:", p)
    print("asset check: %d scene files, %d problems" % (len(scene_files), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
