"""Writes the object model of levelscene.py as the engine's scene and prefab
JSON, and the level entries of the scene list."""

import json
import os

from levelscene import Asset, Obj, Prefab, Ref


def value(v):
    if isinstance(v, Ref):
        return {"ref": v.path}
    if isinstance(v, Prefab):
        return {"prefab": v.path}
    if isinstance(v, Asset):
        return {"asset": v.path}
    if isinstance(v, Obj):
        return {"ref": v.path()}
    if isinstance(v, (list, tuple)):
        return [value(x) for x in v]
    if isinstance(v, dict):
        return {k: value(x) for k, x in v.items()}
    if isinstance(v, float):
        return round(v, 4)
    return v


def obj(o):
    out = {"name": o.name}
    if o.tag:
        out["tag"] = o.tag
    if not o.active:
        out["active"] = False
    if any(o.pos):
        out["position"] = list(o.pos)
    if any(o.rot):
        out["rotation"] = list(o.rot)
    if o.scale != (1.0, 1.0, 1.0):
        out["scale"] = list(o.scale)
    if o.components:
        out["components"] = [{"type": t, "fields": {k: value(x) for k, x in f.items()}} if f else {"type": t}
                             for (t, f) in o.components]
    if o.children:
        out["children"] = [obj(c) for c in o.children]
    return out


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
    os.replace(path + ".tmp", path)


def write_all(content, scenes, prefabs):
    """Scene files under scenes/ named after their scenes, prefabs under
    Resources/, and the scene list in playing order."""
    for (name, roots) in scenes:
        write_json(os.path.join(content, "scenes", name + ".json"), {"objects": [obj(r) for r in roots]})
    for (path, root) in prefabs.items():
        write_json(os.path.join(content, "Resources", path + ".json"), {"objects": [obj(root)]})
    write_json(os.path.join(content, "scenes.json"), {"scenes": [name for (name, _) in scenes]})
