#!/usr/bin/env python3
"""Converts the peer benchmark's 2,001-node scene into our scene form, once.

    tools/convert_peer_scene.py [PEER_JSON] [OUT]

defaults: ../shared/peers/godot/bench_scene.json -> bench/core/bench_scene.scene.json
(both relative to the project root). The input is a flat node list with parent
paths, 3x4 transforms (basis rows, then origin) and shared resources; the output
nests children under their parents:

  Spatial        -> an empty object (position, rotation, scale from its transform)
  MeshInstance   -> an object with a BenchMesh {mesh, size} (the shared mesh's data)
  Area           -> an object with a BenchBoxCollider {isTrigger: true, size}, the
                    size taken from the box shape of its CollisionShape child
  CollisionShape -> an empty child object, so the object count stays the same

BenchMesh and BenchBoxCollider are stand-ins registered by bench/core. Only
rotations about y occur in the input; anything else stops the tool.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def number(x):
    """Shortest text of a float, integers without a fraction."""
    r = round(x, 6)
    return int(r) if r == int(r) else r


def pose(node):
    t = node.get("transform")
    if t is None:
        return {}
    r0, r1, r2, origin = t[0:3], t[3:6], t[6:9], t[9:12]
    sx = math.hypot(r0[0], r2[0])
    sy = r1[1]
    sz = math.hypot(r0[2], r2[2])
    if abs(r1[0]) > 1e-6 or abs(r1[2]) > 1e-6 or abs(r0[1]) > 1e-6 or abs(r2[1]) > 1e-6:
        sys.exit(f"{node['name']}: only rotations about y are supported")
    out = {}
    if any(abs(c) > 1e-9 for c in origin):
        out["position"] = [number(c) for c in origin]
    # Basis rows of a rotation about y by a: [cos 0 sin; 0 1 0; -sin 0 cos].
    yaw = math.degrees(math.atan2(r0[2] / sz, r0[0] / sx))
    if abs(yaw) > 1e-9:
        out["rotation"] = [0, number(yaw), 0]
    if any(abs(s - 1) > 1e-6 for s in (sx, sy, sz)):
        out["scale"] = [number(sx), number(sy), number(sz)]
    return out


def convert(peer):
    resources = {r["id"]: r for r in peer["resources"]}
    nodes = peer["nodes"]
    by_path = {}
    roots = []
    shapes = {}  # Area path -> box extents of its CollisionShape
    for n in nodes:
        if n.get("type") == "CollisionShape" and "shape" in n:
            shapes[n["parent"]] = resources[n["shape"]]["extents"]
    for n in nodes:
        obj = {"name": n["name"]}
        obj.update(pose(n))
        kind = n["type"]
        parent = n.get("parent")
        path = n["name"] if parent is None else (n["name"] if parent == "." else f"{parent}/{n['name']}")
        if kind == "MeshInstance":
            mesh = resources[n["mesh"]]
            obj["components"] = [{"type": "BenchMesh", "mesh": mesh["type"], "size": mesh["size"]}]
        elif kind == "Area":
            ext = shapes.get(path, [0.5, 0.5, 0.5])
            obj["components"] = [{"type": "BenchBoxCollider", "isTrigger": True, "size": [number(2 * e) for e in ext]}]
        elif kind not in ("Spatial", "CollisionShape"):
            sys.exit(f"{path}: unexpected node type {kind}")
        if parent is None:
            roots.append(obj)
            by_path[""] = obj
        else:
            holder = by_path["" if parent == "." else parent]
            holder.setdefault("children", []).append(obj)
            by_path[path] = obj
    return {"objects": roots}


def write(scene, out):
    # One line per group under the root keeps the file small and still readable.
    root = scene["objects"][0]
    children = root.pop("children", [])
    head = json.dumps(root, separators=(",", ":"))[:-1]
    lines = [json.dumps(c, separators=(",", ":")) for c in children]
    with open(out, "w") as f:
        f.write('{"objects":[' + head + ',"children":[\n')
        f.write(",\n".join(lines))
        f.write("\n]}]}\n")


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "..", "shared", "peers", "godot", "bench_scene.json")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "bench", "core", "bench_scene.scene.json")
    with open(src) as f:
        peer = json.load(f)
    scene = convert(peer)
    count = 0
    stack = list(scene["objects"])
    while stack:
        o = stack.pop()
        count += 1
        stack.extend(o.get("children", []))
    write(scene, out)
    print(f"{out}: {count} objects from {len(peer['nodes'])} nodes")


if __name__ == "__main__":
    main()
