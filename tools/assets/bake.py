"""Bakes SVG text to PNG with rsvg-convert at an exact pixel size; runs many at once."""

import atexit
import itertools
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

import pngread

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
_tmp = tempfile.mkdtemp(prefix="fawnart-")
atexit.register(shutil.rmtree, _tmp, True)
_count = itertools.count(1)   # next() is atomic: temp names stay unique across threads


def out_path(rel):
    p = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def render(svg_text, png_path, width, height):
    """Renders the SVG into png_path at exactly width x height pixels."""
    src = os.path.join(_tmp, "s%d_%d.svg" % (os.getpid(), next(_count)))
    with open(src, "w") as f:
        f.write(svg_text)
    os.makedirs(os.path.dirname(png_path) or ".", exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(int(width)), "-h", str(int(height)),
                    "-o", png_path, src], check=True)
    os.remove(src)


def picture(rel, svg):
    """Bakes an style.Svg document at its own size into assets/rel."""
    render(svg.text(), out_path(rel), svg.width, svg.height)
    return rel


def crop_box(svg, margin=3, probe_scale=0.5):
    """The box (in drawing units) that holds everything the drawing paints, plus a margin."""
    w, h = int(svg.width * probe_scale), int(svg.height * probe_scale)
    probe = os.path.join(_tmp, "p%d_%d.png" % (os.getpid(), next(_count)))
    render(svg.text(), probe, w, h)
    box = pngread.alpha_box(probe)
    os.remove(probe)
    if box is None:
        return None
    x0, y0, x1, y1 = (v / probe_scale for v in box)
    return (int(x0 - margin - 1), int(y0 - margin - 1), int(x1 + margin + 1), int(y1 + margin + 1))


class Pool:
    """Runs baking jobs in parallel; results come back in submission order."""

    def __init__(self):
        self.ex = ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2))
        self.futures = []

    def submit(self, fn, *args):
        f = self.ex.submit(fn, *args)
        self.futures.append(f)
        return f

    def wait(self):
        out = [f.result() for f in self.futures]
        self.futures = []
        return out


def embed(rel_or_path, x, y, w, h, **extra):
    """An <image> element holding a baked PNG inline, stretched to w x h at (x, y)."""
    import base64
    p = rel_or_path if os.path.isabs(rel_or_path) else os.path.join(ASSETS, rel_or_path)
    data = base64.b64encode(open(p, "rb").read()).decode()
    more = "".join(' %s="%s"' % (k.replace("_", "-"), v) for k, v in extra.items())
    return ('<image x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none"%s '
            'href="data:image/png;base64,%s"/>' % (x, y, w, h, more, data))


def temp_png():
    return os.path.join(_tmp, "c%d_%d.png" % (os.getpid(), next(_count)))
