"""The rescue city's ground as a player sees it: patches of pavement between the roads
and round the lawns, so each spot of ground is drawn by one layer only.

The "Ground" object keeps its collider (what the vehicles drive on) and a drawn form that
is switched off; the patches are decoration added after every other object. Roads, lawns
and patches are thin slabs reaching down to the same bottom, under the patches' top, so
no view ray passes under one of them where they meet."""
import setups as S

EDGE = 102          # the ground runs from -EDGE to EDGE along x and z
HALF_ROAD = 6
PARK_HALF = 13      # a lawn is 26 m across, in a block 28 m across
BOTTOM = -0.02      # of every slab lying on the ground
TOP = 0.0           # of the pavement


def slab(top):
    """Centre height and thickness of a ground slab with its top at `top`."""
    return (top + BOTTOM) / 2, top - BOTTOM


def gaps():
    """The stretches between the roads along one axis, as (low, high)."""
    edges = [-EDGE] + [e for r in S.ROADS for e in (r - HALF_ROAD, r + HALF_ROAD)] + [EDGE]
    return [(edges[k], edges[k + 1]) for k in range(0, len(edges), 2)]


def patches():
    """The pavement's patches (x0, z0, x1, z1): every stretch of ground between the roads,
    with a hole where a lawn lies."""
    parks = set(S.PARKS)
    out = []
    for x0, x1 in gaps():
        for z0, z1 in gaps():
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            if (cx, cz) not in parks:
                out.append((x0, z0, x1, z1))
                continue
            lx0, lz0, lx1, lz1 = cx - PARK_HALF, cz - PARK_HALF, cx + PARK_HALF, cz + PARK_HALF
            out += [(x0, z0, x1, lz0), (x0, lz1, x1, z1), (x0, lz0, lx0, lz1), (lx1, lz0, x1, lz1)]
    return out


def tiles(s, colour):
    root = s.obj("GroundTiles")
    y, thick = slab(TOP)
    for n, (x0, z0, x1, z1) in enumerate(patches()):
        t = root.child(f"Tile{n + 1}", pos=[(x0 + x1) / 2, y, (z0 + z1) / 2], scale=[x1 - x0, thick, z1 - z0])
        t.add("MeshRenderer", primitive="Box", color=colour, castShadows=False)
    return root
