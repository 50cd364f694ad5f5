"""What the eating scene's code relies on in "eating.csb", "eatingBtns.csb" and the two
character files: names, animations, held frames, where the foods rest and where the hint hand
points. Called by check.py; the numbers here are the game's, kept apart from the generator
so a slip in either shows."""

import json

import preview

FOODS = ["food%d" % n for n in range(1, 10)]
FOOD_START = [370 + 170 * i for i in range(9)]
MAIN_ANIMS = ["carComeIn", "carMove1", "carMove2", "tableCome"] + ["foodAni%d" % n for n in range(1, 10)] + \
    ["foodMove%d" % n for n in range(1, 10)]
# the hint hand's fingertip, and what it must touch (at the frame it is shown)
HINTS = [((242, 250), "dummyGirl", 0), ((555, 135), "dummyDeer", 0), ((600, 150), "dummyDeer", 0),
         ((201, 156), "car", "carComeIn"), ((785, 150), "car", "carMove1"), ((466, 312), "dummyFace", FOOD_START[0])]
DEER_HELD = [550, 750, 250]
GIRL_HELD = [550]


def _around(frames):
    return [g for f in frames for g in (f - 1, f, f + 1)]


# frames outside every animation that keys may use (check.py): the held poses and neighbours
HELD = {"scenes/eating.csb": _around(FOOD_START), "scenes/eating_MainCh1.csb": _around(DEER_HELD),
        "scenes/eating_MainCh0.csb": _around(GIRL_HELD)}

SCENES = {
    "eating.csb": (["deer", "girl", "btns", "dummyFace", "dummyDeer", "dummyGirl", "car", "moreApps"] + FOODS
                   + ["btns/btn%d" % i for i in range(1, 6)], MAIN_ANIMS),
    "eatingBtns.csb": (["btn%d" % i for i in range(1, 6)] + ["btn%d/item" % i for i in range(1, 6)],
                       ["btnsCome"] + ["btnAni%d" % i for i in range(1, 6)]),
    "eating_MainCh0.csb": (["frisbee", "MainBone/BodyBone/FaceBone"], ["Breathing", "MainAni", "frisbeeAni"]),
    "eating_MainCh1.csb": (["ball", "MainBone/BodyBone/hoopFront", "MainBone/BodyBone/hoopBack"],
                           ["Breathing", "MainAni", "ballAni", "holoAni"]),
}
SOUNDS = ["sounds/eating/speaking/start.mp3", "sounds/eating/eat.mp3", "sounds/eating/drink.mp3"] + \
    ["sounds/eating/speaking/%d.mp3" % n for n in range(4)]
FILES = SOUNDS + ["black.png", "home.png", "next.png", "camera.png", "hand-XS.png", "snapShot.csb",
                  "particles/moveParticle.plist", "particles/DressUpEnd.plist", "sounds/completion.mp3",
                  "sounds/selection.mp3"] + ["sounds/expressions/%d.mp3" % n for n in range(9)]


def _inside(p, box):
    return box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]


def _frame(tl, at):
    if isinstance(at, str):
        return next(a["end"] for a in tl["animations"] if a["name"] == at)
    return at


def _ranges(tl):
    return {a["name"]: (a["start"], a["end"]) for a in tl.get("animations", [])}


def check(parsed, problem, world_box, visible_at):
    _, root, tl = parsed["scenes/eating.csb"]
    ranges = _ranges(tl)
    for f in FOOD_START:
        if any(a <= g <= b for a, b in ranges.values() for g in (f - 1, f, f + 1)):
            problem("eating.csb: the starting pose %d (or a neighbour) lies inside an animation" % f)
    # the foods rest on the table when it has come, and stand there at their starting pose
    come = ranges["tableCome"][1]
    homes = {}
    for n, name in enumerate(FOODS):
        homes[name] = world_box(root, name, tl, come)
        start = world_box(root, name, tl, FOOD_START[n])
        if [round(v, 1) for v in start] != [round(v, 1) for v in homes[name]]:
            problem("eating.csb: %s is not at its place at its starting pose" % name)
        if not visible_at(root, tl, name, FOOD_START[n]):
            problem("eating.csb: %s is hidden at its starting pose" % name)
        for m in range(n):
            if visible_at(root, tl, FOODS[m], FOOD_START[n]):
                problem("eating.csb: %s, eaten, still shows at %s's starting pose" % (FOODS[m], name))
        home = world_box(root, name, tl, come)
        if _inside(((home[0] + home[2]) / 2, (home[1] + home[3]) / 2), world_box(root, "dummyFace")):
            problem("eating.csb: %s rests inside the mouth area" % name)
    for (x, y), target, at in HINTS:
        if not _inside((x, y), world_box(root, target, tl, _frame(tl, at))):
            problem("eating.csb: the hand at (%d, %d) does not point at %s" % (x, y, target))
    # the item bar: away at frame 0, in place at frame 50
    _, bar, btl = parsed["scenes/eatingBtns.csb"]
    for i in range(1, 6):
        away, rest = world_box(bar, "btn%d" % i, btl, 0), world_box(bar, "btn%d" % i, btl, 50)
        if away[0] < 960:
            problem("eatingBtns.csb: btn%d is on screen at frame 0" % i)
        if not (0 <= rest[0] and rest[2] <= 960):
            problem("eatingBtns.csb: btn%d is not on screen at frame 50" % i)
    if any(a <= 50 <= b for a, b in _ranges(btl).values()):
        problem("eatingBtns.csb: frame 50 lies inside an animation")
    # the held character frames
    for rel, frames, allowed in (("scenes/eating_MainCh1.csb", DEER_HELD, {250: "MainAni"}),
                                 ("scenes/eating_MainCh0.csb", GIRL_HELD, {})):
        _, _, ctl = parsed[rel]
        for f in frames:
            for name, (a, b) in _ranges(ctl).items():
                if a <= f <= b and allowed.get(f) != name:
                    problem("%s: held frame %d lies inside %s" % (rel, f, name))
    _, deer, dtl = parsed["scenes/eating_MainCh1.csb"]
    shows = {550: "ball", 750: "MainBone/BodyBone/hoopFront"}
    for f in DEER_HELD:
        for frame, thing in shows.items():
            if visible_at(deer, dtl, thing, f) != (f == frame):
                problem("eating_MainCh1.csb: %s %s at frame %d" % (thing, "hidden" if f == frame else "shown", f))
    _, girl, gtl = parsed["scenes/eating_MainCh0.csb"]
    if not visible_at(girl, gtl, "frisbee", 550) or visible_at(girl, gtl, "frisbee", 0):
        problem("eating_MainCh0.csb: the frisbee is not held at frame 550 alone")
    json.dumps(preview.find(root, "car"))
