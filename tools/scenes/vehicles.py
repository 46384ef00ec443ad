"""Vehicle models made of primitives. The chassis frame: +z ahead, +x right, origin at
the centre of the body's collider box. Models carry no colliders, so the same builders
dress the showroom models and the playable vehicles.

Each vehicle comes in two calls: the base (`ambulance`, `plough`), whose objects the
game and its tests know by name, and the details (`ambulance_details`,
`plough_details`), decoration only, which a play scene adds after all its other
objects so that the objects the game relies on keep their places."""
import math

AMBULANCE = {"body": [0.96, 0.96, 0.94, 1], "stripe": [0.85, 0.1, 0.1, 1], "cab": [0.96, 0.96, 0.94, 1],
             "cross": [0.85, 0.1, 0.1, 1], "trim": [0.95, 0.75, 0.1, 1]}
RESPONDER = {"body": [0.98, 0.85, 0.1, 1], "stripe": [0.1, 0.55, 0.25, 1], "cab": [0.98, 0.85, 0.1, 1],
             "cross": [0.1, 0.55, 0.25, 1], "trim": [0.1, 0.3, 0.7, 1]}
PLOUGH = {"cab": [0.93, 0.42, 0.06, 1], "bed": [0.93, 0.42, 0.06, 1], "blade": [0.98, 0.8, 0.08, 1],
          "dark": [0.17, 0.17, 0.19, 1], "stripe": [0.1, 0.1, 0.11, 1]}

GLASS = [0.16, 0.24, 0.34, 1]
TYRE = [0.08, 0.08, 0.09, 1]
RIM = [0.72, 0.74, 0.78, 1]
HUB = [0.3, 0.31, 0.34, 1]
RED = [1, 0.1, 0.1, 1]
BLUE = [0.15, 0.35, 1, 1]
RED_LENS = [0.35, 0.06, 0.06, 1]   # a red lamp while it is dark
BLUE_LENS = [0.06, 0.1, 0.35, 1]
HEADLIGHT = [1, 0.97, 0.85, 1]
TAIL = [0.6, 0.05, 0.05, 1]
AMBER = [1, 0.62, 0.05, 1]
GREY = [0.2, 0.2, 0.22, 1]


def box(parent, name, pos, scale, color, rot=None, shadows=True):
    o = parent.child(name, pos=pos, scale=scale, rot=rot)
    o.add("MeshRenderer", primitive="Box", color=color, castShadows=shadows)
    return o


def lamp(parent, name, pos, scale, color, halo, primitive="Sphere"):
    """An always-lit lamp: a bright core and a halo `halo` metres across."""
    o = parent.child(name, pos=pos, scale=scale)
    o.add("LampGlow", color=color, size=halo)
    return o


def bevel_top(parent, name, centre, size, c, color, shadows=True):
    """The upper part of a box whose two long top edges are cut at 45 degrees by `c`
    metres: a narrower full-height box and the two cut faces. With a box of the full
    width, `c` lower (the caller's, kept under its old name), it makes the whole body."""
    x, y, z = centre
    w, h, d = size
    top = y + h / 2
    box(parent, f"{name}Top", [x, y, z], [w - 2 * c, h, d], color, shadows=shadows)
    s = c * math.sqrt(2)
    for side, sx in (("Left", -1), ("Right", 1)):
        # A square prism turned 45 degrees: one face lies on the cut, the rest inside.
        box(parent, f"{name}Bevel{side}", [x + sx * (w / 2 - c), top - c, z], [s, s, d], color, rot=[0, 0, 45],
            shadows=shadows)


def wheels(parent, x, y, zs, radius, width):
    """Four wheel objects (front left, front right, rear left, rear right) for the
    vehicle controller to place; each holds a tyre turned onto its local x axle."""
    out = []
    for z, side in ((zs[0], "Front"), (zs[1], "Rear")):
        for sx, lr in ((-x, "Left"), (x, "Right")):
            w = parent.child(f"Wheel{side}{lr}", pos=[sx, y, z])
            # Out along the axle, so the tyre clears the body's side.
            out_x = 0.12 if sx > 0 else -0.12
            tyre = w.child("Tyre", pos=[out_x, 0, 0], rot=[0, 0, 90], scale=[radius * 2, width / 2, radius * 2])
            tyre.add("MeshRenderer", primitive="Cylinder", color=TYRE)
            out.append(w)
    # front left, front right, rear left, rear right
    return out


def rims(wheel_objs, radius, width):
    """A rim, a hub and a cross of spokes on the outer face of each tyre, so that the
    wheels are seen to roll and steer."""
    for i, w in enumerate(wheel_objs):
        sx = 1 if i % 2 else -1
        out_x = 0.12 * sx
        face = out_x + sx * width / 2
        w.child("Rim", pos=[out_x + sx * 0.01, 0, 0], rot=[0, 0, 90],
                scale=[radius * 1.25, width / 2, radius * 1.25]).add("MeshRenderer", primitive="Cylinder",
                                                                      color=RIM, castShadows=False)
        w.child("Hub", pos=[face + sx * 0.02, 0, 0], scale=[0.06, radius * 0.4, radius * 0.4]).add(
            "MeshRenderer", primitive="Sphere", color=HUB, castShadows=False)
        for k, rot in enumerate(([0, 0, 0], [45, 0, 0], [90, 0, 0], [135, 0, 0])):
            w.child(f"Spoke{k + 1}", pos=[face + sx * 0.012, 0, 0], rot=rot,
                    scale=[0.02, radius * 1.15, 0.06]).add("MeshRenderer", primitive="Box", color=HUB,
                                                            castShadows=False)


def ambulance(parent, livery=AMBULANCE):
    """A 2 x 1.5 x 4.5 m ambulance. Returns (red lights, blue lights, wheels)."""
    c = livery
    # The box body's lower part, full width; ambulance_details adds the cut top.
    box(parent, "Box", [0, 0.125, -0.55], [2, 1.15, 3.4], c["body"])
    box(parent, "Stripe", [0, 0.05, -0.55], [2.02, 0.22, 3.42], c["stripe"])
    box(parent, "Cab", [0, -0.3, 1.6], [1.96, 0.7, 1.3], c["cab"])
    box(parent, "Windscreen", [0, 0.28, 1.93], [1.78, 0.62, 0.36], GLASS, rot=[-35, 0, 0])
    box(parent, "Bumper", [0, -0.55, 2.27], [2.04, 0.25, 0.14], GREY)
    box(parent, "LightBar", [0, 0.9, 0.7], [1.4, 0.12, 0.3], GREY)
    reds, blues = [], []
    for name, x, color, lens, group in (("RedLeft", -0.45, RED, RED_LENS, reds),
                                        ("BlueRight", 0.45, BLUE, BLUE_LENS, blues)):
        o = parent.child(name, pos=[x, 1.02, 0.7], scale=[0.45, 0.18, 0.28])
        o.add("MeshRenderer", primitive="Sphere", color=lens, castShadows=False)
        o.add("Light", color=color, intensity=2)
        o.add("LampGlow", color=color, size=1.1)
        group.append(o)
    for name, z, color, group in (("RedRear", -2.26, RED, reds), ("BlueRear", -2.26, BLUE, blues)):
        x = -0.7 if color is RED else 0.7
        o = parent.child(name, pos=[x, 0.75, z], scale=[0.25, 0.2, 0.1])
        o.add("MeshRenderer", primitive="Box", color=RED_LENS if color is RED else BLUE_LENS, castShadows=False)
        o.add("Light", color=color, intensity=1)
        o.add("LampGlow", color=color, size=0.7)
        group.append(o)
    return reds, blues, wheels(parent, 0.85, -0.3, (1.45, -1.45), 0.4, 0.3)


def ambulance_details(parent, wheel_objs, livery=AMBULANCE):
    """The cut roof edges, the cab's glass, lamps, crosses and trim of `ambulance`."""
    c = livery
    bevel_top(parent, "Box", [0, 0.2, -0.55], [2, 1.3, 3.4], 0.15, c["body"])
    # The cab's upper half: roof over glass that wraps round both sides.
    box(parent, "CabRoof", [0, 0.52, 1.38], [1.84, 0.08, 0.9], c["cab"])
    box(parent, "CabGlass", [0, 0.27, 1.4], [1.88, 0.44, 0.86], GLASS)
    box(parent, "Pillar", [0, 0.27, 0.98], [1.9, 0.46, 0.08], c["cab"])
    box(parent, "Grille", [0, -0.28, 2.255], [1.2, 0.26, 0.02], [0.12, 0.12, 0.14, 1], shadows=False)
    for sx, side in ((-1, "Left"), (1, "Right")):
        lamp(parent, f"Headlight{side}", [sx * 0.72, -0.28, 2.26], [0.34, 0.2, 0.04], HEADLIGHT, 0.45)
        box(parent, f"Tail{side}", [sx * 0.88, -0.35, -2.26], [0.16, 0.3, 0.03], TAIL, shadows=False)
        box(parent, f"Mirror{side}", [sx * 1.08, 0.15, 1.95], [0.16, 0.22, 0.06], GREY)
        # A cross on each side of the box and the stripe's trim line.
        x = sx * 1.012
        box(parent, f"CrossV{side}", [x, 0.42, -0.55], [0.01, 0.7, 0.22], c["cross"], shadows=False)
        box(parent, f"CrossH{side}", [x, 0.42, -0.55], [0.01, 0.22, 0.7], c["cross"], shadows=False)
        box(parent, f"Trim{side}", [sx * 1.011, -0.12, -0.55], [0.01, 0.05, 3.42], c["trim"], shadows=False)
        box(parent, f"CabStripe{side}", [sx * 0.99, -0.22, 1.6], [0.01, 0.2, 1.3], c["stripe"], shadows=False)
    box(parent, "RoofCross", [0, 0.853, -1.2], [0.8, 0.01, 0.25], c["cross"], shadows=False)
    box(parent, "RoofCross2", [0, 0.853, -1.2], [0.25, 0.01, 0.8], c["cross"], shadows=False)
    box(parent, "RearDoors", [0, 0.05, -2.255], [0.03, 1.1, 0.02], GREY, shadows=False)
    box(parent, "RearWindows", [0, 0.45, -2.255], [1.2, 0.35, 0.015], GLASS, shadows=False)
    box(parent, "RearBumper", [0, -0.55, -2.3], [2.04, 0.2, 0.12], GREY)
    rims(wheel_objs, 0.4, 0.3)


def plough(parent):
    """A 2.4 x 2 x 6 m snow-plough truck. Returns its wheels."""
    c = PLOUGH
    box(parent, "Chassis", [0, -0.45, 0], [2.3, 0.5, 5.8], c["dark"])
    box(parent, "Cab", [0, 0.29, 1.7], [2.3, 1.18, 1.8], c["cab"])
    box(parent, "Windscreen", [0, 0.62, 2.6], [2.0, 0.62, 0.05], GLASS)
    box(parent, "Bed", [0, 0.1, -1.2], [2.4, 0.9, 3.4], c["bed"])
    box(parent, "Salt", [0, 0.6, -1.2], [2.1, 0.3, 3.0], [0.92, 0.94, 0.97, 1])
    box(parent, "BeaconBase", [0, 1.05, 1.7], [0.8, 0.1, 0.3], c["dark"])
    beacon = parent.child("Beacon", pos=[0, 1.15, 1.7], scale=[0.3, 0.18, 0.3])
    beacon.add("MeshRenderer", primitive="Sphere", color=[0.45, 0.3, 0.05, 1], castShadows=False)
    # The blade's face is the collider's front, where the ice blocks meet the truck.
    box(parent, "BladeArm", [0, -0.55, 2.75], [0.5, 0.3, 0.5], c["dark"])
    box(parent, "Blade", [0, -0.5, 2.97], [3.0, 1.2, 0.14], c["blade"], rot=[8, 0, 0])
    return wheels(parent, 1.0, -0.55, (2.0, -1.9), 0.5, 0.4)


def plough_details(parent, wheel_objs):
    """The plough truck's cab top, glass, lamps, blade stripes, bed rails and exhaust."""
    c = PLOUGH
    bevel_top(parent, "CabUpper", [0, 0.75, 1.7], [2.3, 0.5, 1.8], 0.12, c["cab"])
    box(parent, "SideGlass", [0, 0.68, 1.6], [2.34, 0.42, 1.2], GLASS)
    box(parent, "RoofBar", [0, 1.04, 1.7], [2.1, 0.06, 0.12], c["dark"])
    for sx, side in ((-1, "Left"), (1, "Right")):
        lamp(parent, f"Headlight{side}", [sx * 0.8, 0.0, 2.61], [0.36, 0.22, 0.04], HEADLIGHT, 0.5)
        box(parent, f"Tail{side}", [sx * 1.0, -0.2, -2.92], [0.22, 0.22, 0.03], TAIL, shadows=False)
        box(parent, f"Mirror{side}", [sx * 1.3, 0.55, 2.3], [0.12, 0.35, 0.08], c["dark"])
        box(parent, f"Rail{side}", [sx * 1.18, 0.62, -1.2], [0.06, 0.1, 3.4], c["dark"])
        box(parent, f"Fender{side}", [sx * 1.05, -0.05, 2.0], [0.4, 0.12, 1.2], c["dark"])
        box(parent, f"RearFender{side}", [sx * 1.05, -0.05, -1.9], [0.4, 0.12, 1.2], c["dark"])
        box(parent, f"BladeRam{side}", [sx * 0.6, -0.45, 2.6], [0.14, 0.14, 0.6], c["dark"])
    box(parent, "Grille", [0, -0.1, 2.605], [1.2, 0.35, 0.02], c["dark"], shadows=False)
    box(parent, "Exhaust", [1.05, 0.9, 0.72], [0.12, 1.4, 0.12], GREY)
    # Black chevrons on the blade's face and its steel cutting edge.
    for k in range(6):
        x = -1.25 + k * 0.5
        box(parent, f"Chevron{k + 1}", [x, -0.5, 3.045], [0.12, 0.9, 0.01], c["stripe"], rot=[8, 0, 35],
            shadows=False)
    box(parent, "CuttingEdge", [0, -1.07, 3.06], [3.0, 0.1, 0.06], [0.55, 0.57, 0.6, 1])
    box(parent, "BladeTop", [0, 0.1, 3.05], [3.04, 0.08, 0.2], c["dark"])
    lamp(parent, "BeaconCore", [0, 1.17, 1.7], [0.22, 0.14, 0.22], AMBER, 0.6)
    rims(wheel_objs, 0.5, 0.4)
