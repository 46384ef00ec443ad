"""The winter yard's dressing: tyre tracks in the snow, fence posts and snow on the
fences, shed doors and windows, snowy fir trees round the yard, painted target areas
with their numbers on the ground, and ice blocks that look like ice.

Decoration only: no colliders, nothing random. The scene adds it after all its other
objects; the ice blocks' dressing rides on their bodies as children without colliders."""
import math

SNOW = [0.93, 0.95, 0.98, 1]
TRACK = [0.72, 0.75, 0.8, 1]
POST = [0.3, 0.28, 0.26, 1]
PLANK = [0.5, 0.36, 0.24, 1]
FIR = [0.12, 0.33, 0.2, 1]
# Opaque: see-through shells cost a blended draw each and shade every pixel twice.
ICE_SIDE = [0.6, 0.83, 0.97, 1]
ICE_TOP = [0.82, 0.94, 1, 1]
AREA_PAINT = [0.55, 0.75, 0.95, 1]
AREA_NUMBER = [0.15, 0.35, 0.7, 1]


def _mesh(parent, name, pos, scale, color, primitive="Box", rot=None, shadows=False):
    o = parent.child(name, pos=pos, scale=scale, rot=rot)
    o.add("MeshRenderer", primitive=primitive, color=color, castShadows=shadows)
    return o


def tracks(root):
    """Two tyre ruts along a few lines the trucks have driven: (x0, z0, x1, z1)."""
    t = root.child("Tracks")
    for i, (x0, z0, x1, z1) in enumerate(((0, -62, 0, -20), (0, -20, -22, 2), (0, -20, 24, 10), (24, 10, 6, 38),
                                          (-22, 2, -40, 30), (-50, -60, -50, -20))):
        length = math.hypot(x1 - x0, z1 - z0)
        heading = math.degrees(math.atan2(x1 - x0, z1 - z0))
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        run = t.child(f"Track{i + 1}", pos=[cx, 0.006 + 0.001 * i, cz], rot=[0, heading, 0])
        for k, dx in enumerate((-0.95, 0.95)):
            _mesh(run, f"Rut{k + 1}", [dx, 0, 0], [0.45, 0.01, length + 0.5], TRACK)


def fences(root):
    """Snow along the top of each fence, posts and planks on its inner face."""
    f = root.child("FenceDressing")
    for side, (axis, sign) in enumerate((("z", 1), ("z", -1), ("x", 1), ("x", -1))):
        s = f.child(f"Side{side + 1}")
        inner = sign * 64.4
        along = [[-64 + 16 * k, 0] for k in range(9)]
        if axis == "z":
            _mesh(s, "Snow", [0, 3.08, sign * 65], [131, 0.18, 1.4], SNOW)
            _mesh(s, "Plank", [0, 1.0, inner], [130, 0.3, 0.08], PLANK)
            _mesh(s, "Plank2", [0, 2.2, inner], [130, 0.3, 0.08], PLANK)
            _mesh(s, "Drift", [0, 0, sign * 63.5], [128, 1.4, 3], SNOW, primitive="Sphere")
            for k, (a, _) in enumerate(along):
                _mesh(s, f"Post{k + 1}", [a, 1.6, inner], [0.25, 3.2, 0.25], POST)
        else:
            _mesh(s, "Snow", [sign * 65, 3.08, 0], [1.4, 0.18, 131], SNOW)
            _mesh(s, "Plank", [inner, 1.0, 0], [0.08, 0.3, 130], PLANK)
            _mesh(s, "Plank2", [inner, 2.2, 0], [0.08, 0.3, 130], PLANK)
            _mesh(s, "Drift", [sign * 63.5, 0, 0], [3, 1.4, 128], SNOW, primitive="Sphere")
            for k, (a, _) in enumerate(along):
                _mesh(s, f"Post{k + 1}", [inner, 1.6, a], [0.25, 3.2, 0.25], POST)


SHEDS = ((-45, 45, 16, 12, 7), (45, 48, 18, 10, 6), (-48, -40, 12, 18, 8), (48, -35, 14, 14, 5))


def sheds(root):
    """A roller door and two windows on each shed's side towards the yard's middle."""
    g = root.child("ShedDressing")
    for i, (x, z, w, d, h) in enumerate(SHEDS):
        s = g.child(f"Shed{i + 1}", pos=[x, 0, z])
        # The face towards x = 0.
        face = -w / 2 - 0.04 if x > 0 else w / 2 + 0.04
        _mesh(s, "Door", [face, 2.0, 0], [0.06, 4, min(d - 4, 6)], [0.78, 0.78, 0.74, 1])
        for r in range(3):
            _mesh(s, f"Rib{r + 1}", [face * 1.003, 0.8 + 1.2 * r, 0], [0.06, 0.06, min(d - 4, 6)],
                  [0.55, 0.55, 0.52, 1])
        for k, dz in enumerate((-d / 2 + 1.2, d / 2 - 1.2)):
            _mesh(s, f"Window{k + 1}", [face, h - 2, dz], [0.06, 1.2, 1.2], [0.95, 0.85, 0.5, 1])


def firs(root):
    """Snowy fir trees outside the fence: three tiers of dark green narrowing upwards,
    snow on the top. Flat tiers rather than round ones: a few hundred triangles a tree,
    and no tier shaded through another. No trunk: the fence, 3 m high, hides where one
    would stand."""
    g = root.child("Firs")
    # Thickest along the far (north) side, which the truck drives towards.
    spots = [(k * 10 + (3 if k % 2 else -2), 70 + (k % 3)) for k in range(-6, 7)]
    for k in range(-3, 4):
        a = k * 18 + (4 if k % 2 else -3)
        spots += [(70 + (k % 2) * 2, a), (-70 - (k % 3), a)]
    for i, (x, z) in enumerate(spots):
        size = 1.0 + 0.15 * ((i * 7) % 4)
        t = g.child(f"Fir{i + 1}", pos=[x, 0, z], scale=[size, size, size])
        for k, (y, d, h) in enumerate(((2.6, 4.2, 1.6), (4.1, 3.0, 1.4), (5.4, 1.8, 1.2))):
            _mesh(t, f"Tier{k + 1}", [0, y, 0], [d, h / 2, d], FIR, primitive="Cylinder", shadows=True)
        _mesh(t, "Snow", [0, 6.1, 0], [1.0, 0.2, 1.0], SNOW, primitive="Cylinder")


def areas(root, areas_list):
    """Each target area painted on the snow inside its border, its number large on the
    ground: (name, centre, wanted, spots) as the yard lists them."""
    g = root.child("AreaMarks")
    for i, (name, centre, _, _) in enumerate(areas_list):
        a = g.child(f"Mark{i + 1}", pos=[centre[0], 0, centre[2]])
        _mesh(a, "Paint", [0, 0.012, 0], [9, 0.02, 9], AREA_PAINT)
        number = a.child("Number", pos=[0, 0.05, 0], rot=[90, 0, 0])
        number.add("TextMesh", text=str(i + 1), characterSize=6, color=AREA_NUMBER)
        for k, (dx, dz) in enumerate(((-4.6, -4.6), (4.6, -4.6), (-4.6, 4.6), (4.6, 4.6))):
            _mesh(a, f"Corner{k + 1}", [dx, 0.35, dz], [0.3, 0.35, 0.3], [0.95, 0.3, 0.1, 1], primitive="Cylinder",
                  shadows=True)


def ice_blocks(blocks):
    """A bevelled look for each 1.3 m ice block round its own box: three crossing slabs
    of pale ice (their crossing leaves chamfered edges of the darker core showing), the
    top lighter than the sides as snow-lit ice is, and a sparkle."""
    for b in blocks:
        _mesh(b, "ShellX", [0, 0, 0], [1.3, 1.1, 1.1], ICE_SIDE)
        _mesh(b, "ShellY", [0, 0, 0], [1.1, 1.3, 1.1], ICE_TOP)
        _mesh(b, "ShellZ", [0, 0, 0], [1.1, 1.1, 1.3], ICE_SIDE)
        spark = b.child("Sparkle", pos=[0.5, 0.62, -0.5], scale=[0.1, 0.1, 0.1])
        spark.add("LampGlow", color=[1, 1, 1, 1], size=0.35)


# Which of the yard's surroundings the scene draws. The fences' dressing, the firs and the
# sheds' fronts (a door and two windows each; the sheds' roofs are the yard's snow already,
# yard.py, so no eave over them) are what a player sees of them from the truck, and so
# are the tyre tracks (a long strip a rut). The tracks once measured 10-12 % slower; since
# the renderer bounds the moving shadows per caster, samples the moving map from a copy
# and lets creeping blocks settle, they measure the same as without them, in turns
# (bench/README.md). The target areas' marks and the ice blocks' look are drawn either way.
FENCES = True
FIRS = True
TRACKS = True
SHED_FRONTS = True


def dress(s, areas_list, blocks):
    root = s.obj("YardDressing")
    if TRACKS:
        tracks(root)
    if FENCES:
        fences(root)
    if SHED_FRONTS:
        sheds(root)
    if FIRS:
        firs(root)
    areas(root, areas_list)
    ice_blocks(blocks)
