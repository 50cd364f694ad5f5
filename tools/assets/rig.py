"""Layered characters: parts drawn in one shared drawing space, each baked cropped to what
it paints, and a bone tree that places them so the scene file puts every part back where it
was drawn. Bones are plain nodes (pivots for timelines); parts are sprites.
"""

import os

import bake
import scenefile as sf
from style import Svg


class Part:
    def __init__(self, name, bone, draw, pivot, z, variants, visible, folder, stem=None):
        self.name, self.bone, self.draw, self.pivot, self.z = name, bone, draw, pivot, z
        self.variants = variants            # {picture stem: draw function}, same box
        self.visible = visible
        self.folder = folder
        self.stem = stem or name            # picture name, when two parts share a node name
        self.box = None

    def file(self, stem=None):
        return "%s/%s.png" % (self.folder, stem or self.stem)


_BAKED = {}   # picture file -> crop box, so rigs sharing parts bake them once per build


class Rig:
    def __init__(self, name, folder, width, height, ground):
        self.name, self.folder = name, folder
        self.width, self.height = width, height
        self.ground = ground                # drawing point that becomes the root's origin
        self.bones = {}                     # name -> (parent or None, pivot)
        self.bone_order = []
        self.parts = []
        self.items = []                     # bones and parts in declaration order
        self.shared_defs = None             # function(svg) -> None, adds shared gradients

    def _insert(self, item, before):
        """Declaration order is drawing order among siblings: before names the bone or part
        the new item goes in front of (drawn under it); None appends."""
        if before is None:
            self.items.append(item)
            return
        for i, (kind, it, _) in enumerate(self.items):
            if (it if kind == "bone" else it.name) == before:
                self.items.insert(i, item)
                return
        raise KeyError(before)

    def bone(self, name, pivot, parent=None, z=0, before=None):
        self.bones[name] = (parent, pivot)
        self.bone_order.append(name)
        self._insert(("bone", name, z), before)

    def part(self, name, bone, draw, pivot=None, z=0, variants=None, visible=True, before=None,
             folder=None, stem=None):
        """folder and stem place the picture elsewhere than the rig's folder (extra parts of
        an activity's own character file)."""
        p = Part(name, bone, draw, pivot, z, variants or {}, visible, folder or self.folder, stem)
        self.parts.append(p)
        self._insert(("part", p, z), before)
        return p

    def move_part(self, name, bone):
        """Hangs an existing part under another bone (its pivot stays where it was drawn)."""
        next(p for p in self.parts if p.name == name).bone = bone

    def _svg(self, draw):
        svg = Svg(self.width, self.height)
        if self.shared_defs:
            self.shared_defs(svg)
        svg.add(draw(svg))
        return svg

    def bake(self, pool):
        """Bakes every part (and its variants) into assets/<folder>/."""
        def one(p):
            if p.file() in _BAKED:
                p.box = _BAKED[p.file()]
                return
            draws = [(p.stem, p.draw)] + list(p.variants.items())
            boxes = [bake.crop_box(self._svg(d)) for _, d in draws]
            boxes = [b for b in boxes if b]
            box = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                   max(b[2] for b in boxes), max(b[3] for b in boxes))
            p.box = box
            w, h = box[2] - box[0], box[3] - box[1]
            for stem, d in draws:
                svg = self._svg(d)
                svg.width, svg.height = w, h
                bake.render(svg.text(viewbox=(box[0], box[1], w, h)),
                            bake.out_path(p.file(stem)), w, h)
            _BAKED[p.file()] = box
        for p in self.parts:
            pool.submit(one, p)
        pool.wait()

    def _pivot(self, bone):
        return self.ground if bone is None else self.bones[bone][1]

    def tree(self, extras=None, root_name=None):
        """The node tree; extras: {bone name: [Node, ...]} attached at that bone."""
        extras = extras or {}
        root = sf.node(root_name or self.name)
        nodes = {None: root}
        for name in self.bone_order:
            parent, pivot = self.bones[name]
            pp = self._pivot(parent)
            nodes[name] = sf.node(name, (pivot[0] - pp[0], pp[1] - pivot[1]))
        def place(p):
            x0, y0, x1, y1 = p.box
            w, h = x1 - x0, y1 - y0
            pv = p.pivot or ((x0 + x1) / 2.0, (y0 + y1) / 2.0)
            bp = self._pivot(p.bone)
            s = sf.sprite(p.name, p.file(), (pv[0] - bp[0], bp[1] - pv[1]),
                          anchor=(round((pv[0] - x0) / w, 4), round((y1 - pv[1]) / h, 4)))
            if p.z:
                s.set(z=p.z)
            if not p.visible:
                s.set(visible=False)
            nodes[p.bone].add(s)

        # parts and bones in declaration order, each under its bone
        for kind, item, z in self.items:
            if kind == "bone":
                if z:
                    nodes[item].set(z=z)
                nodes[self.bones[item][0]].add(nodes[item])
            else:
                place(item)
        for bone, extra in extras.items():
            for e in extra:
                nodes[bone].add(e)
        # stable sort by z keeps declaration order among equals (what the engine does too)
        def order(n):
            n.children.sort(key=lambda c: c.props.get("z", 0))
            for c in n.children:
                order(c)
        order(root)
        return root
