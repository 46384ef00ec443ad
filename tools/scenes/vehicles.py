"""Vehicle models made of primitives. The chassis frame: +z ahead, +x right, origin at
the centre of the body's collider box. Models carry no colliders, so the same builders
dress the showroom models and the playable vehicles."""

AMBULANCE = {"body": [0.96, 0.96, 0.94, 1], "stripe": [0.85, 0.1, 0.1, 1], "cab": [0.96, 0.96, 0.94, 1]}
RESPONDER = {"body": [0.98, 0.85, 0.1, 1], "stripe": [0.1, 0.55, 0.25, 1], "cab": [0.98, 0.85, 0.1, 1]}

GLASS = [0.2, 0.3, 0.42, 1]
TYRE = [0.08, 0.08, 0.09, 1]
RED = [1, 0.1, 0.1, 1]
BLUE = [0.15, 0.35, 1, 1]


def box(parent, name, pos, scale, color, rot=None, shadows=True):
    o = parent.child(name, pos=pos, scale=scale, rot=rot)
    o.add("MeshRenderer", primitive="Box", color=color, castShadows=shadows)
    return o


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


def ambulance(parent, livery=AMBULANCE):
    """A 2 x 1.5 x 4.5 m ambulance. Returns (red lights, blue lights, wheels)."""
    c = livery
    box(parent, "Box", [0, 0.2, -0.55], [2, 1.3, 3.4], c["body"])
    box(parent, "Stripe", [0, 0.05, -0.55], [2.02, 0.22, 3.42], c["stripe"])
    box(parent, "Cab", [0, -0.15, 1.6], [1.9, 0.9, 1.3], c["cab"])
    box(parent, "Windscreen", [0, 0.2, 1.9], [1.7, 0.5, 0.72], GLASS, rot=[-25, 0, 0])
    box(parent, "Bumper", [0, -0.55, 2.25], [2, 0.25, 0.1], [0.2, 0.2, 0.22, 1])
    box(parent, "LightBar", [0, 0.9, 0.7], [1.4, 0.12, 0.3], [0.2, 0.2, 0.22, 1])
    reds, blues = [], []
    for name, x, color, group in (("RedLeft", -0.45, RED, reds), ("BlueRight", 0.45, BLUE, blues)):
        lamp = parent.child(name, pos=[x, 1.02, 0.7], scale=[0.45, 0.18, 0.28])
        lamp.add("MeshRenderer", primitive="Sphere", color=color, castShadows=False)
        lamp.add("Light", color=color, intensity=2)
        group.append(lamp)
    for name, z, color, group in (("RedRear", -2.22, RED, reds), ("BlueRear", -2.22, BLUE, blues)):
        x = -0.7 if color is RED else 0.7
        lamp = parent.child(name, pos=[x, 0.75, z], scale=[0.25, 0.2, 0.1])
        lamp.add("MeshRenderer", primitive="Box", color=color, castShadows=False)
        lamp.add("Light", color=color, intensity=1)
        group.append(lamp)
    return reds, blues, wheels(parent, 0.85, -0.3, (1.45, -1.45), 0.4, 0.3)


def plough(parent):
    """A 2.4 x 2 x 6 m snow-plough truck. Returns its wheels."""
    orange, dark = [0.95, 0.5, 0.08, 1], [0.18, 0.18, 0.2, 1]
    box(parent, "Chassis", [0, -0.45, 0], [2.3, 0.5, 5.8], dark)
    box(parent, "Cab", [0, 0.35, 1.7], [2.3, 1.3, 1.8], orange)
    box(parent, "Windscreen", [0, 0.6, 2.62], [2.0, 0.6, 0.05], GLASS)
    box(parent, "Bed", [0, 0.1, -1.2], [2.4, 0.9, 3.4], orange)
    box(parent, "Salt", [0, 0.6, -1.2], [2.1, 0.3, 3.0], [0.92, 0.94, 0.97, 1])
    box(parent, "BeaconBase", [0, 1.05, 1.7], [0.8, 0.1, 0.3], dark)
    beacon = parent.child("Beacon", pos=[0, 1.15, 1.7], scale=[0.3, 0.18, 0.3])
    beacon.add("MeshRenderer", primitive="Sphere", color=[1, 0.7, 0, 1], castShadows=False)
    box(parent, "BladeArm", [0, -0.5, 3.15], [0.5, 0.3, 0.6], dark)
    box(parent, "Blade", [0, -0.45, 3.55], [3.0, 0.9, 0.15], [0.95, 0.8, 0.1, 1], rot=[12, 0, 0])
    return wheels(parent, 1.0, -0.55, (2.0, -1.9), 0.5, 0.4)
