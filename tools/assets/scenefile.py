"""Writer for our scene files (".csb": JSON, format "fawncare-scene", version 1).

Build a tree of Node objects, optionally a Timeline, and write them with save(). The static
properties written for a node are made equal to what its timeline gives at frame 0, so a
file looks the same before and after the game holds its timeline at frame 0.
"""

import json
import os

import bake

FPS = 60
_ORDER = ("type", "name", "include", "file", "plist", "position", "anchor", "scale",
          "rotation", "opacity", "color", "visible", "z", "tag", "size", "percent", "text",
          "fontSize", "children")


def num(v):
    if isinstance(v, bool):
        return v
    if isinstance(v, float):
        v = round(v, 4)
        if v == int(v):
            return int(v)
    return v


def clean(v):
    if isinstance(v, (list, tuple)):
        return [clean(x) for x in v]
    return num(v)


class Node:
    def __init__(self, type_, name, **props):
        self.type = type_
        self.name = name
        self.props = {}
        self.children = []
        for k, v in props.items():
            if v is not None:
                self.props[k] = clean(v)

    def add(self, *children):
        for c in children:
            self.children.append(c)
        return children[0] if len(children) == 1 else children

    def set(self, **props):
        for k, v in props.items():
            self.props[k] = clean(v)
        return self

    def child(self, name):
        for c in self.children:
            if c.name == name:
                return c
        raise KeyError(name)

    def find(self, path):
        node = self
        for part in [p for p in path.split("/") if p]:
            node = node.child(part)
        return node

    def find_local(self, path):
        """find(), or None when the path goes on inside an included file."""
        node = self
        for part in [p for p in path.split("/") if p]:
            if "include" in node.props and not any(c.name == part for c in node.children):
                return None
            node = node.child(part)
        return node

    def to_json(self):
        d = {"type": self.type, "name": self.name}
        d.update(self.props)
        if self.children:
            d["children"] = [c.to_json() for c in self.children]
        return {k: d[k] for k in sorted(d, key=lambda k: _ORDER.index(k))}


def node(name, position=(0, 0), **kw):
    return Node("Node", name, position=position, **kw)


def sprite(name, file, position=(0, 0), **kw):
    return Node("Sprite", name, file=file, position=position, **kw)


def particle(name, plist, position=(0, 0), **kw):
    return Node("Particle", name, plist=plist, position=position, **kw)


def include(name, file, position=(0, 0), **kw):
    return Node("Node", name, include=file, position=position, **kw)


def panel_root(name):
    """A scene or panel root: at the origin, unscaled, the size of the design area."""
    return Node("Node", name, position=(0, 0), anchor=(0, 0), size=(960, 640))


class Timeline:
    def __init__(self, fps=FPS):
        self.fps = fps
        self.animations = []
        self.tracks = {}

    def anim(self, name, start, end):
        self.animations.append((name, int(start), int(end)))
        return start

    def key(self, node_path, prop, frame, value, ease=None):
        keys = self.tracks.setdefault((node_path, prop), [])
        k = {"frame": int(frame), "value": clean(value)}
        if ease:
            k["ease"] = ease
        keys.append(k)
        return self

    def keys(self, node_path, prop, pairs, ease=None):
        """pairs: [(frame, value), ...]; 'visible' and 'picture' are always stepped."""
        if prop in ("visible", "picture"):
            ease = "constant"
        for f, v in pairs:
            self.key(node_path, prop, f, v, ease)
        return self

    def value_at(self, keys, frame):
        """A track's value at a frame as the engine gives it: a key's own ease shapes the way
        to the next key ("constant" holds it), pictures and flags step (eases other than
        constant are taken as linear: the checks need places, not curves)."""
        keys = sorted(keys, key=lambda k: k["frame"])
        if frame <= keys[0]["frame"]:
            return keys[0]["value"]
        for a, b in zip(keys, keys[1:]):
            if a["frame"] <= frame < b["frame"]:
                if a.get("ease") == "constant" or not isinstance(a["value"], (int, float, list)) \
                        or isinstance(a["value"], bool):
                    return a["value"]
                t = (frame - a["frame"]) / float(b["frame"] - a["frame"])
                if isinstance(a["value"], list):
                    return [x + (y - x) * t for x, y in zip(a["value"], b["value"])]
                return a["value"] + (b["value"] - a["value"]) * t
        return keys[-1]["value"]

    def duration(self):
        last = [e for _, _, e in self.animations]
        for keys in self.tracks.values():
            last += [k["frame"] for k in keys]
        return max(last) if last else 0

    def apply_rest(self, root, frame=0):
        """Static properties = frame 0. Tracks reaching into an included file are left alone:
        that file holds the node's static values (the checker compares the two)."""
        prop_map = {"picture": "file"}
        for (path, prop), keys in self.tracks.items():
            n = root.find_local(path)
            if n is None:
                continue
            n.props[prop_map.get(prop, prop)] = clean(self.value_at(keys, frame))

    def to_json(self):
        tracks = []
        for (path, prop), keys in self.tracks.items():
            tracks.append({"node": path, "property": prop,
                           "keys": sorted(keys, key=lambda k: k["frame"])})
        return {"fps": self.fps, "duration": self.duration(),
                "animations": [{"name": n, "start": s, "end": e} for n, s, e in self.animations],
                "tracks": tracks}


def dumps(obj, indent=0):
    """JSON with short numeric lists kept on one line; stable and readable."""
    pad = " " * indent
    if isinstance(obj, dict):
        if not obj:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(obj, list):
        if all(not isinstance(x, (dict, list)) for x in obj):
            return "[" + ", ".join(json.dumps(x) for x in obj) + "]"
        if all(isinstance(x, dict) and "frame" in x for x in obj):
            return "[\n" + ",\n".join(pad + "  " + json.dumps(x, separators=(", ", ": "))
                                      for x in obj) + "\n" + pad + "]"
        return "[\n" + ",\n".join(pad + "  " + dumps(x, indent + 2) for x in obj) + "\n" + pad + "]"
    return json.dumps(obj)


def save(rel, root, timeline=None):
    """Writes assets/rel. The root's name defaults to the file's base name."""
    tl = timeline or Timeline()
    tl.apply_rest(root)
    doc = {"format": "fawncare-scene", "version": 1, "root": root.to_json(),
           "timeline": tl.to_json()}
    with open(bake.out_path(rel), "w") as f:
        f.write(dumps(doc) + "\n")
    return rel


def base_name(rel):
    return os.path.splitext(os.path.basename(rel))[0]
