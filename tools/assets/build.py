#!/usr/bin/env python3
"""Regenerates every resource under assets/ from the generators in this folder.

    python3 tools/assets/build.py            # everything
    python3 tools/assets/build.py ui sounds  # only some groups

Needs rsvg-convert (librsvg2-bin), sox, lame, Festival with its HTS voice and pocketsphinx
(all installed by tools/assets/setup.sh). The output is byte-for-byte the same on every run:
fixed seeds, no time stamps, no metadata.

Whenever voices are baked (the sounds or an activity), the voice check (voice_score.py) runs
after them and the build fails if a speech recogniser understands the baked voice less well
than Festival's stock voice.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import activities  # noqa: E402
import bake  # noqa: E402


def groups():
    import characters
    import houses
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
        ("houses", houses.build),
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
    voiced = False
    for name, fn in groups():
        if wanted and name not in wanted:
            continue
        print("building", name, flush=True)
        fn(pool)
        voiced = voiced or name == "sounds" or name in activities.ORDER
    failed = 0
    if voiced:
        import voice_score
        failed = voice_score.main()
    if not wanted:
        import check
        failed = check.main() or failed
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
