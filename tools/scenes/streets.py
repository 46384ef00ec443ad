"""The rescue city's street furniture and facades: kerbs round the pavements, crosswalks,
street lamps, parked cars, window grids and roofs, and the landmarks a player learns
the map by (the hospital's helipad and canopy, a fire station, a fountain park).

Decoration only: no colliders, nothing on the navigation mesh, nothing random. The
scene adds it after all its other objects; `castShadows` is off wherever a piece lies
flat or inside a building's own shadow, so the shadow pass stays as it was."""
import math

import setups as S

PAVING = [0.7, 0.68, 0.64, 1]
KERB = [0.82, 0.8, 0.76, 1]
ZEBRA = [0.93, 0.93, 0.9, 1]
GLASS = [0.22, 0.32, 0.44, 1]
GLASS_WARM = [0.42, 0.4, 0.3, 1]
FRAME = [0.86, 0.85, 0.82, 1]
ROOF = [0.34, 0.34, 0.36, 1]
POST = [0.24, 0.25, 0.28, 1]
BRICK = [0.66, 0.2, 0.16, 1]
CAR_COLOURS = [[0.75, 0.12, 0.12, 1], [0.15, 0.3, 0.7, 1], [0.9, 0.9, 0.92, 1], [0.12, 0.12, 0.14, 1],
               [0.2, 0.55, 0.35, 1], [0.85, 0.65, 0.15, 1]]

FLOOR = 3.5  # storey height, metres
BLOCK = 28   # a block between two roads' kerbs
HALF_ROAD = 6
FIRE_STATION = 3  # the plain block (index into setups.BUILDINGS) dressed as the fire station


def _mesh(parent, name, pos, scale, color, primitive="Box", rot=None, shadows=False):
    o = parent.child(name, pos=pos, scale=scale, rot=rot)
    o.add("MeshRenderer", primitive=primitive, color=color, castShadows=shadows)
    return o


def _blocks():
    """Centres of the sixteen blocks between the roads."""
    return [(x, z) for x in (-60, -20, 20, 60) for z in (-60, -20, 20, 60)]


def streets(s):
    # The pavements are the ground itself, in PAVING (city.py): a slab over it would
    # have the ground rasterised under it for nothing.
    root = s.obj("Streets")
    if KERBS:
        for i, (x, z) in enumerate(_blocks()):
            b = root.child(f"Block{i + 1}", pos=[x, 0, z])
            # Kerbs along the four road edges, open at the junctions.
            for k, (dx, dz, w, d) in enumerate(((0, 13.9, 28, 0.25), (0, -13.9, 28, 0.25), (13.9, 0, 0.25, 28),
                                                (-13.9, 0, 0.25, 28))):
                _mesh(b, f"Kerb{k + 1}", [dx, 0.07, dz], [w, 0.14, d], KERB)
    crosswalks(root)
    lamps(root)
    parked_cars(root)


def crosswalks(root):
    """Zebra stripes across each road arm of the nine inner junctions."""
    cw = root.child("Crosswalks")
    n = 0
    for jx in (-40, 0, 40):
        for jz in (-40, 0, 40):
            n += 1
            j = cw.child(f"Junction{n}", pos=[jx, 0, jz])
            for arm, (ax, az) in enumerate(((0, 1), (0, -1), (1, 0), (-1, 0))):
                for k in range(4):
                    across = -3.75 + 2.5 * k  # stripes side by side across the road
                    along = 7.6 * (ax + az)
                    if ax == 0:
                        pos, size = [across, 0.031, along], [1.3, 0.02, 2.6]
                    else:
                        pos, size = [along, 0.031, across], [2.6, 0.02, 1.3]
                    _mesh(j, f"Stripe{arm + 1}_{k + 1}", pos, size, ZEBRA)


def lamps(root):
    """A street lamp on one corner of every block, its arm over the road."""
    group = root.child("StreetLamps")
    for i, (x, z) in enumerate(_blocks()):
        for k, (cx, cz) in enumerate(((12.8, 12.8),)):
            lamp = group.child(f"Lamp{i + 1}_{k + 1}", pos=[x + cx, 0, z + cz],
                               rot=[0, 45 if cx > 0 else -135, 0])
            _mesh(lamp, "Post", [0, 2.75, 0], [0.18, 2.75, 0.18], POST, primitive="Cylinder", shadows=True)
            _mesh(lamp, "Arm", [0, 5.4, 0.7], [0.12, 0.12, 1.5], POST)
            _mesh(lamp, "Head", [0, 5.3, 1.4], [0.45, 0.16, 0.7], [0.95, 0.93, 0.8, 1])


# Parked cars: (x, z, heading). Kept to the kerb 5 m from a road's centre, on the
# far side of where the rescue routes run.
PARKED = [(-75, -50, 0), (75, 28, 180), (-28, 85, -90), (28, -85, 90), (5, 66, 0), (-5, -66, 180),
          (66, 5, -90), (-66, -5, 90)]


def parked_cars(root):
    group = root.child("ParkedCars")
    for i, (x, z, h) in enumerate(PARKED):
        colour = CAR_COLOURS[i % len(CAR_COLOURS)]
        car = group.child(f"Car{i + 1}", pos=[x, 0, z], rot=[0, h, 0])
        _mesh(car, "Body", [0, 0.55, 0], [1.8, 0.6, 4.2], colour, shadows=True)
        _mesh(car, "Cabin", [0, 1.08, -0.2], [1.6, 0.5, 2.2], colour, shadows=True)
        _mesh(car, "Glass", [0, 1.06, -0.2], [1.64, 0.38, 2.0], GLASS)
        for k, wz in enumerate((1.35, -1.35)):
            _mesh(car, f"Axle{k + 1}", [0, 0.33, wz], [0.66, 0.95, 0.66], [0.08, 0.08, 0.09, 1],
                  primitive="Cylinder", rot=[0, 0, 90])


def facades(s):
    """Window grids and roofs on every plain block, and the landmarks."""
    root = s.obj("Facades")
    for i, (x, z, h) in enumerate(S.BUILDINGS):
        b = root.child(f"Facade{i + 1}", pos=[x, 0, z])
        if i == FIRE_STATION:
            fire_station(b, h)
            continue
        if WINDOW_GRIDS:
            window_grid(b, 23, 23, h, GLASS_WARM if i % 3 == 1 else GLASS)
            roof(b, 23, 23, h, i)
    hospital(root)


def _skin(parent, name, y, height, w, d, out, color, faces=("N", "S", "E", "W")):
    """A band round a w x d building at height y: one thin slab on each wall, its front
    `out` metres proud of the wall and its back inside it. Slabs instead of one box
    through the building: a box's top, bottom and inner sides lie inside the walls,
    where they are rasterised for nothing (its top over the whole roof, for every band)."""
    t = 0.1
    for face in faces:
        if face in ("N", "S"):
            z = (d / 2 + out - t / 2) * (1 if face == "N" else -1)
            _mesh(parent, f"{name}{face}", [0, y, z], [w + 2 * out, height, t], color)
        else:
            x = (w / 2 + out - t / 2) * (1 if face == "E" else -1)
            _mesh(parent, f"{name}{face}", [x, y, 0], [t, height, d + 2 * out], color)


def _mullions(parent, name, centre, height, w, d, count_x, count_z, color, width=0.5):
    """Vertical frame strips `width` wide on the four walls, proud of the window bands:
    count_x along the walls facing z, count_z along those facing x."""
    t, out = 0.14, 0.1
    for k in range(count_x):
        off = -w / 2 + w * (k + 0.5) / count_x
        for face, sign in (("N", 1), ("S", -1)):
            _mesh(parent, f"{name}X{k + 1}{face}", [off, centre, sign * (d / 2 + out - t / 2)], [width, height, t],
                  color)
    for k in range(count_z):
        off = -d / 2 + d * (k + 0.5) / count_z
        for face, sign in (("E", 1), ("W", -1)):
            _mesh(parent, f"{name}Z{k + 1}{face}", [sign * (w / 2 + out - t / 2), centre, off], [t, height, width],
                  color)


def window_grid(b, w, d, h, glass):
    """A grid of windows on each wall: four panes a storey above the ground floor, each a
    thin slab. Panes rather than ribbons split by mullions: every pixel of a pane is
    rasterised over the wall's, so what covers a tenth of the wall costs a third of what
    covers a third, and the ground floor, which fills most of the screen from the street,
    is left bare."""
    floors = int((h - 1.5) // FLOOR)
    t, out = 0.1, 0.05
    for f in range(1, floors):
        y = 2.2 + f * FLOOR
        for k in range(4):
            off = -w / 2 + w * (k + 0.5) / 4
            for face, sign in (("N", 1), ("S", -1)):
                _mesh(b, f"Window{f + 1}_{k + 1}{face}", [off, y, sign * (d / 2 + out - t / 2)], [1.8, 1.3, t],
                      glass)
            for face, sign in (("E", 1), ("W", -1)):
                _mesh(b, f"Window{f + 1}_{k + 1}{face}", [sign * (w / 2 + out - t / 2), y, off], [t, 1.3, 1.8],
                      glass)


def roof(b, w, d, h, i):
    """A parapet round the roof's edge, the plant room and a water tank on it. The roof's
    own dark top is the block's (city.py): the parapet is a rim of four slabs, since a
    box over the whole roof would be shaded over it again. Its shadow falls inside the
    block's own, so it casts none."""
    _skin(b, "Parapet", h + 0.3, 0.6, w, d, 0.15, FRAME)
    _mesh(b, "Plant", [-4 + 3 * (i % 3), h + 1.3, 3 - 2 * (i % 2)], [4, 2, 3], [0.6, 0.62, 0.64, 1], shadows=True)
    _mesh(b, "Tank", [5, h + 1.8, -5], [2.4, 1.5, 2.4], [0.5, 0.4, 0.32, 1], primitive="Cylinder", shadows=True)


def fire_station(b, h):
    """Three garage doors on the side facing -z, windows above, a hose tower; the
    block's own walls are brick red (city.py)."""
    for f in range(int((h - 5) // FLOOR)):
        _skin(b, f"Windows{f + 1}", 6.2 + f * FLOOR, 1.5, 23, 23, 0.05, GLASS)
    for k in range(3):
        x = -7 + 7 * k
        _mesh(b, f"Door{k + 1}", [x, 2.1, -11.58], [5, 4.2, 0.1], [0.9, 0.9, 0.88, 1])
        for r in range(4):
            _mesh(b, f"Door{k + 1}Rib{r + 1}", [x, 0.6 + r * 1.0, -11.64], [5, 0.08, 0.02], [0.6, 0.6, 0.6, 1])
    _mesh(b, "Band", [0, 4.8, -11.6], [23.2, 0.6, 0.1], [0.95, 0.95, 0.95, 1])
    sign = b.child("Sign", pos=[0, 4.8, -11.7])
    sign.add("TextMesh", text="FIRE STATION", characterSize=0.7, color=BRICK)
    _mesh(b, "Tower", [9, h + 3, 9], [4, 6, 4], BRICK, shadows=True)
    _mesh(b, "TowerRoof", [9, h + 6.2, 9], [4.6, 0.4, 4.6], ROOF, shadows=True)


def hospital(root):
    hx, hz = S.HOSPITAL_BLOCK
    b = root.child("HospitalWings", pos=[hx, 0, hz + 3])
    # The main block is 22 x 16 x 18: window bands and mullions on it; the upper
    # storeys leave the middle free for the red cross on the front.
    glass = [0.3, 0.5, 0.62, 1]
    for f in range(2):
        _skin(b, f"Windows{f + 1}", 2.4 + f * FLOOR, 1.6, 22, 18, 0.05, glass)
    for f in range(2):
        y = 9.4 + f * FLOOR
        _skin(b, f"Windows{f + 3}", y, 1.6, 22, 18, 0.05, glass, faces=("E", "W"))
        for k, x in enumerate((-7.1, 7.1)):
            # Front and back: two panes each, the middle left to the red cross.
            pane = b.child(f"Windows{f + 3}_{k + 1}", pos=[x, 0, 0])
            _skin(pane, "Pane", y, 1.6, 7.8, 18, 0.05, glass, faces=("N", "S"))
    _mullions(b, "Mullion", 7.6, 12.6, 22, 18, 6, 4, [0.95, 0.95, 0.97, 1])
    # A canopy over the entrance by the door the walkers use, and the sign above it.
    dx, dz = S.HOSPITAL_DOOR[0] - hx, S.HOSPITAL_DOOR[1] - hz - 3
    _mesh(b, "Canopy", [dx, 3.3, -9.9], [6, 0.25, 2.4], [0.9, 0.1, 0.1, 1], shadows=True)
    for k, px in enumerate((dx - 2.7, dx + 2.7)):
        _mesh(b, f"CanopyPost{k + 1}", [px, 1.6, -10.9], [0.15, 1.6, 0.15], POST, primitive="Cylinder")
    sign = b.child("Sign", pos=[0, 15.2, -9.1])
    sign.add("TextMesh", text="HOSPITAL", characterSize=1.4, color=[0.9, 0.1, 0.1, 1])
    # A helipad on the roof: a dark disc, a white ring, an H.
    _mesh(b, "Helipad", [0, 16.06, 0], [11, 0.06, 11], [0.25, 0.27, 0.3, 1], primitive="Cylinder")
    _mesh(b, "HelipadRing", [0, 16.14, 0], [9.6, 0.02, 9.6], [0.95, 0.95, 0.95, 1], primitive="Cylinder")
    _mesh(b, "HelipadInner", [0, 16.16, 0], [8.8, 0.02, 8.8], [0.25, 0.27, 0.3, 1], primitive="Cylinder")
    for k, (x, w, d) in enumerate(((-1.4, 0.6, 4), (1.4, 0.6, 4), (0, 2.2, 0.6))):
        _mesh(b, f"H{k + 1}", [x, 16.2, 0], [w, 0.02, d], [0.95, 0.95, 0.95, 1])


def park_features(s):
    """A fountain and paths in the park by the central green, benches in the others."""
    root = s.obj("ParkFeatures")
    for i, (x, z) in enumerate(S.PARKS):
        p = root.child(f"Park{i + 1}", pos=[x, 0, z])
        # Gravel paths crossing the grass.
        _mesh(p, "PathX", [0, 0.02, 0], [26, 0.012, 1.8], [0.78, 0.72, 0.6, 1])
        _mesh(p, "PathZ", [0, 0.021, 0], [1.8, 0.012, 26], [0.78, 0.72, 0.6, 1])
        if (x, z) == (20, -20):
            _mesh(p, "Basin", [0, 0.25, 0], [6, 0.25, 6], [0.75, 0.75, 0.78, 1], primitive="Cylinder", shadows=True)
            _mesh(p, "Water", [0, 0.44, 0], [5.4, 0.02, 5.4], [0.3, 0.55, 0.85, 1], primitive="Cylinder")
            _mesh(p, "Column", [0, 1.0, 0], [0.5, 0.8, 0.5], [0.75, 0.75, 0.78, 1], primitive="Cylinder",
                  shadows=True)
            _mesh(p, "Spray", [0, 2.0, 0], [1.2, 1.0, 1.2], [0.75, 0.88, 1, 0.5], primitive="Sphere")
        else:
            for k, (bx, bz, h) in enumerate(((2.2, 6, 0), (-2.2, -6, 180))):
                bench = p.child(f"Bench{k + 1}", pos=[bx, 0, bz], rot=[0, 90 + h, 0])
                _mesh(bench, "Seat", [0, 0.45, 0], [1.8, 0.08, 0.5], [0.55, 0.35, 0.2, 1], shadows=True)
                _mesh(bench, "Back", [0, 0.75, -0.22], [1.8, 0.4, 0.06], [0.55, 0.35, 0.2, 1], shadows=True)
                _mesh(bench, "Legs", [0, 0.22, 0], [1.6, 0.44, 0.4], POST)


# Whether the scene draws the dressing above (bench/render measures its cost in turns
# with a build without it, see bench/README.md); with it the ground takes the pavement's
# colour and the fire station's block its brick (city.py). Within it, the landmarks (the
# fire station, the hospital's wings, sign and helipad), crosswalks, lamps and parked cars
# are always drawn; the parts below are switched on their own, in their cheapest forms so
# far (window grids as panes, none on the ground floor; roofs with a rim for a parapet;
# kerbs as one strip a block side). They stay off: with all three the driven city ran
# 8 % slower than without them, 14 % at the lowest quality level and 21 % under OpenGL ES
# (bench/README.md), over the machine's noise.
DRAWN = True
KERBS = False
WINDOW_GRIDS = False  # and the roofs' parapets and plant, on the plain blocks
PARK_FEATURES = False


def dress(s):
    if not DRAWN:
        return
    streets(s)
    facades(s)
    if PARK_FEATURES:
        park_features(s)


__all__ = ["dress", "math"]
