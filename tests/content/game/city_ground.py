#!/usr/bin/env python3
"""The rescue city's ground as drawn: the pavement's tiles, the roads and the lawns lie
side by side over the "Ground" collider's top without a gap or an overlap between a tile
and anything else, reach down to one bottom (so no view ray passes under one of them),
and are drawing only; the "Ground" object keeps its place, its collider and a drawn form
that is switched off.

  city_ground.py [--content DIR]
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def rect(o):
    (x, y, z), (sx, sy, sz) = o["position"], o["scale"]
    return (x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2, y + sy / 2, y - sy / 2)


def overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    d = min(a[3], b[3]) - max(a[1], b[1])
    return w * d if w > 1e-6 and d > 1e-6 else 0.0


def union_area(rects):
    xs = sorted({v for r in rects for v in (r[0], r[2])})
    zs = sorted({v for r in rects for v in (r[1], r[3])})
    area = 0.0
    for x0, x1 in zip(xs, xs[1:]):
        for z0, z1 in zip(zs, zs[1:]):
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            if any(r[0] < cx < r[2] and r[1] < cz < r[3] for r in rects):
                area += (x1 - x0) * (z1 - z0)
    return area


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    a = ap.parse_args()
    path = os.path.join(a.content, "scenes", "GamePlay.scene.json")
    roots = json.load(open(path))["objects"]
    problems = []
    names = [o["name"] for o in roots]
    by_name = {o["name"]: o for o in roots}

    ground = by_name["Ground"]
    if names.index("Ground") != 1:
        problems.append(f"Ground is object {names.index('Ground')} at the top, not 1 (after the Sun)")
    collider = [c for c in ground["components"] if c["type"] == "BoxCollider"]
    size = collider[0]["size"] if collider else None
    if not size or size[1] != 1 or ground["position"] != [0, -0.5, 0]:
        problems.append(f"Ground's collider is {size} at {ground['position']}")
    edge = size[0] / 2 if size else 102
    drawn = [c for ch in ground.get("children", []) for c in ch["components"] if c["type"] == "MeshRenderer"]
    if [c.get("enabled", True) for c in drawn] != [False]:
        problems.append("Ground's own mesh is drawn (or gone): the tiles draw it")

    if names[-1] != "GroundTiles":
        problems.append(f"the tiles are not the last object (the last is {names[-1]})")
    tiles = by_name.get("GroundTiles", {}).get("children", [])
    roads = [r for r in by_name["Roads"]["children"] if r["name"].startswith("Along")]
    parks = [p for p in by_name["Parks"]["children"] if p["name"].startswith("Park")]
    if not tiles or not roads or not parks:
        problems.append(f"{len(tiles)} tiles, {len(roads)} roads, {len(parks)} lawns")
    for t in tiles:
        kinds = [c["type"] for c in t["components"]]
        if kinds != ["MeshRenderer"] or t["components"][0].get("castShadows", True) or t.get("children"):
            problems.append(f"{t['name']} is more than a drawing: {kinds}")

    tile_rects = [(t["name"], rect(t)) for t in tiles]
    others = [(o["name"], rect(o)) for o in roads + parks]
    for i, (name, r) in enumerate(tile_rects):
        for other, q in tile_rects[i + 1:] + others:
            if overlap(r, q):
                problems.append(f"{name} overlaps {other} by {overlap(r, q):.2f} m2")
        if r[4] != 0:
            problems.append(f"{name}'s top is at {r[4]}, not the collider's 0")
    everything = [r for _, r in tile_rects + others]
    if any(min(r[0], r[1]) < -edge - 1e-6 or max(r[2], r[3]) > edge + 1e-6 for r in everything):
        problems.append("a layer reaches past the ground's edge")
    covered = union_area(everything)
    if abs(covered - (2 * edge) ** 2) > 1e-3:
        problems.append(f"the layers cover {covered:.1f} m2 of the ground's {(2 * edge) ** 2:.1f}")
    bottoms = {round(r[5], 6) for r in everything}
    if len(bottoms) != 1 or max(bottoms) > 0:
        problems.append(f"the layers' bottoms differ or lie over the pavement: {sorted(bottoms)}")

    for p in problems:
        print(f"{path}: {p}", file=sys.stderr)
    print(f"{len(tiles)} tiles, {len(roads)} roads, {len(parks)} lawns: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
