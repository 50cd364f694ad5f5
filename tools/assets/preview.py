"""Draws a scene file as the engine would (transforms, anchors, z-order, opacity) into a PNG,
to look at layouts without the game. Not part of the build.

    python3 preview.py scenes/mainMenu.csb out.png [--frame N] [--sub Ch1=200 ...] [--boxes]

--frame applies the file's timeline at frame N (go-to-frame semantics); --sub applies the
timeline of an included file at a frame on the named node; --boxes outlines every node's box.
"""

import argparse
import base64
import json
import math
import os
import subprocess
import sys

import bake
import pngread
from scenefile import Timeline

SEARCH = ["", "Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"]


def locate(name):
    if os.path.isabs(name) and os.path.exists(name):
        return name
    for d in SEARCH:
        p = os.path.join(bake.ASSETS, d, name)
        if os.path.exists(p):
            return p
    raise FileNotFoundError(name)


def mul(a, b):
    return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]]


def load(name):
    doc = json.load(open(locate(name)))
    return doc["root"], doc.get("timeline", {})


def expand(nd):
    """Resolves includes: the included root with this node's own properties over it."""
    if "include" in nd:
        inc, tl = load(nd["include"])
        inc = expand(inc)
        merged = dict(inc)
        for k, v in nd.items():
            if k not in ("include", "children", "type"):
                merged[k] = v
        merged["children"] = inc.get("children", []) + nd.get("children", [])
        merged["_timeline"] = tl
        return merged
    nd = dict(nd)
    nd["children"] = [expand(c) for c in nd.get("children", [])]
    return nd


def find(nd, path):
    for part in [p for p in path.split("/") if p]:
        nd = next(c for c in nd["children"] if c.get("name") == part)
    return nd


def apply(root, tl, frame):
    t = Timeline()
    for tr in tl.get("tracks", []):
        try:
            n = find(root, tr["node"])
        except StopIteration:
            print("track node missing:", tr["node"], file=sys.stderr)
            continue
        prop = {"picture": "file"}.get(tr["property"], tr["property"])
        n[prop] = t.value_at(tr["keys"], frame)


def draw(nd, m, opacity, out, boxes):
    typ = nd.get("type", "Node")
    pos = nd.get("position", [0, 0])
    sc = nd.get("scale", 1)
    sx, sy = (sc, sc) if not isinstance(sc, list) else sc
    rot = math.radians(-nd.get("rotation", 0))
    size = nd.get("size")
    img = None
    if typ == "Sprite" or (typ == "ProgressBar" and "file" in nd):
        img = locate(nd["file"])
        if not size:
            size = list(pngread.size(img))
    size = size or [0, 0]
    anchor = nd.get("anchor", [0.5, 0.5] if typ in ("Sprite", "ProgressBar") else [0, 0])
    c, s = math.cos(rot), math.sin(rot)
    local = [c * sx, s * sx, -s * sy, c * sy, pos[0], pos[1]]
    local = mul(local, [1, 0, 0, 1, -anchor[0] * size[0], -anchor[1] * size[1]])
    m = mul(m, local)
    if not nd.get("visible", True):
        return
    op = opacity * nd.get("opacity", 255) / 255.0
    kids = sorted(nd.get("children", []), key=lambda k: k.get("z", 0))
    for k in kids:
        if k.get("z", 0) < 0:
            draw(k, m, op, out, boxes)
    if img:
        w, h = size
        iw, ih = pngread.size(img)
        if typ == "ProgressBar":
            w = w * nd.get("percent", 100) / 100.0
        mi = mul(m, [1, 0, 0, -1, 0, h])
        mi = mul([1, 0, 0, -1, 0, 640], mi)
        data = base64.b64encode(open(img, "rb").read()).decode()
        out.append('<g transform="matrix(%s)" opacity="%.3f"><svg width="%s" height="%s" '
                   'viewBox="0 0 %s %s" preserveAspectRatio="none"><image width="%d" height="%d" '
                   'href="data:image/png;base64,%s"/></svg></g>' % (
                       " ".join("%.4f" % v for v in mi), op, w, h,
                       iw * w / size[0], ih, iw, ih, data))
    if typ == "Particle":
        x, y = m[4], 640 - m[5]
        out.append('<circle cx="%.1f" cy="%.1f" r="10" fill="none" stroke="#FF00FF" '
                   'stroke-dasharray="3 3"/>' % (x, y))
    if boxes and size[0] > 0:
        mf = mul([1, 0, 0, -1, 0, 640], m)
        out.append('<rect transform="matrix(%s)" width="%s" height="%s" fill="none" '
                   'stroke="#FF0000" stroke-width="1"/>' % (
                       " ".join("%.4f" % v for v in mf), size[0], size[1]))
    for k in kids:
        if k.get("z", 0) >= 0:
            draw(k, m, op, out, boxes)


def render(scene, out_png, frame=None, subs=(), sets=(), boxes=False, bg="#FFFFFF"):
    """Draws the scene file into out_png (960 x 640); bg "none" leaves it transparent."""
    root, tl = load(scene)
    root = expand(root)
    if frame is not None:
        apply(root, tl, frame)
    for sub in subs:
        path, f = sub.split("=")
        n = find(root, path)
        apply(n, n.get("_timeline", {}), int(f))
    for st in sets:
        target, value = st.split("=", 1)
        npath, prop = target.rsplit(".", 1)
        find(root, npath)[prop] = json.loads(value)
    out = []
    draw(root, [1, 0, 0, 1, 0, 0], 1.0, out, boxes)
    back = "" if bg == "none" else '<rect width="960" height="640" fill="%s"/>' % bg
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="960" height="640">%s%s</svg>' % (back, "".join(out))
    src = out_png + ".svg"
    open(src, "w").write(svg)
    subprocess.run(["rsvg-convert", "-w", "960", "-h", "640", "-o", out_png, src], check=True)
    os.remove(src)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("out")
    ap.add_argument("--frame", type=int)
    ap.add_argument("--sub", action="append", default=[])
    ap.add_argument("--boxes", action="store_true")
    ap.add_argument("--set", action="append", default=[], help="node/path.prop=json, as the game would")
    ap.add_argument("--bg", default="#FFFFFF")
    a = ap.parse_args()
    render(a.scene, a.out, a.frame, a.sub, a.set, a.boxes, a.bg)


if __name__ == "__main__":
    main()
