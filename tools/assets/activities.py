"""The activities' generators live in a folder each (wakeup/, treatment/, eating/,
dressup/): `<name>/<name>.py` has build(pool), `<name>/check_<name>.py` has SCENES, FILES and
check(parsed, problem, world_box, visible_at). Importing this module puts the folders on the
module path, so an activity's files import each other and the shared modules by name.

The activities and their order come from assets/activities.json, the list the game reads
too (written by hand: one entry per house, "name" is the folder here)."""

import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIST = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "activities.json"))


def _load(path=LIST):
    with open(path) as f:
        entries = json.load(f)["activities"]
    numbers = [e["number"] for e in entries]
    if numbers != list(range(1, len(entries) + 1)):
        raise ValueError("%s: activities must be numbered 1, 2, ... in order, not %s" % (path, numbers))
    names = [e["name"] for e in entries]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise ValueError("%s: an activity's name is its folder and its house's look: %s listed twice"
                         % (path, ", ".join(twice)))
    return entries


ACTIVITIES = _load()
ORDER = [e["name"] for e in ACTIVITIES]  # the game's activity order


def names():
    return [n for n in ORDER if os.path.isfile(os.path.join(HERE, n, n + ".py"))]


for _n in names():
    _d = os.path.join(HERE, _n)
    if _d not in sys.path:
        sys.path.append(_d)


def builders():
    return [(n, importlib.import_module(n).build) for n in names()]


def sound_modules():
    """The activities' sound generators (`<name>/<name>_sounds.py`), in activity order."""
    return [importlib.import_module(n + "_sounds") for n in names()
            if os.path.isfile(os.path.join(HERE, n, n + "_sounds.py"))]


def checkers():
    out = []
    for n in names():
        if os.path.isfile(os.path.join(HERE, n, "check_%s.py" % n)):
            out.append(importlib.import_module("check_" + n))
    return out
