#!/usr/bin/env python3
"""Regenerates every resource under assets/ from the generators in this folder.

    python3 tools/assets/build.py            # everything
    python3 tools/assets/build.py ui sounds  # only some groups

Needs rsvg-convert (librsvg2-bin), sox, lame and Festival with its HTS voice (all installed by
tools/assets/setup.sh). The output is byte-for-byte the same on every run: fixed seeds, no
time stamps, no metadata.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import activities  # noqa: E402
import bake  # noqa: E402


def groups():
    import characters
    import icon
    import menus
    import panels
    import particles
    import promo
    import scenery
    import sounds
    import ui
    return [
        ("characters", characters.build),
        ("ui", ui.build),
        ("scenery", scenery.build),
        ("panels", panels.build),
        ("particles", particles.build),
        ("menus", menus.build),
        ("promo", promo.build),
        ("sounds", sounds.build),
        ("icon", icon.build),
        ("grownups", __import__("grownups.grownups").grownups.build),
    ] + activities.builders()


def main(argv):
    wanted = set(argv)
    pool = bake.Pool()
    for name, fn in groups():
        if wanted and name not in wanted:
            continue
        print("building", name, flush=True)
        fn(pool)
    if not wanted:
        import check
        return check.main()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
