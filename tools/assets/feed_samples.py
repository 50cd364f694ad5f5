#!/usr/bin/env python3
"""Pictures of the sample promotion feed (tools/feed-server/sample/promo/), made from the
game's own promotion art: the "other games" the sample server offers. JPEG, as the real
feeds serve them. Needs ImageMagick's convert (a generator tool, like rsvg-convert)."""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ART = os.path.join(ROOT, "assets", "promotion", "art")
OUT = os.path.join(ROOT, "tools", "feed-server", "sample", "promo")


def jpeg(source, target, size, extra=()):
    subprocess.run(["convert", os.path.join(ART, source), "-resize", size + "!", *extra,
                    "-strip", "-quality", "85", "-sampling-factor", "4:2:0",
                    os.path.join(OUT, target)], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(11):
        jpeg("thumb%d.png" % i, "game%d.jpg" % i, "192x142")
    # Two banner games: each a thumb card blown up to the banner's shape.
    for n, thumb in ((0, 3), (1, 7)):
        jpeg("thumb%d.png" % thumb, "banner%d-landscape.jpg" % n, "720x440")
        jpeg("thumb%d.png" % thumb, "banner%d-portrait.jpg" % n, "440x720")


if __name__ == "__main__":
    main()
