""""GamePlay": the rescue missions. A small city on a navigation mesh (the ground and
the buildings are static colliders) with the six set-ups of setups.py, the ambulance
with its two walkers, and the rescue HUD."""
import math

from common import flat, solid
from scenekit import Call, Scene, label
import cityhud
import guidance
import setups as S
import streets
import feel
import people
import vehicles

GROUND = [0.62, 0.62, 0.6, 1]
ROAD = [0.2, 0.21, 0.23, 1]
GRASS = [0.34, 0.6, 0.3, 1]
RING_COLOURS = {"Ring": [1, 0.8, 0.1, 0.9], "Ring1": [1, 0.55, 0.1, 0.9], "ring": [0.2, 0.9, 0.4, 0.9],
                "ring1": [0.2, 0.8, 1, 0.9]}
AMBULANCE_RIDE = 1.0  # height of the ambulance's body centre over the road, metres


def yaw_rot(heading):
    return [0, heading, 0]


def game_play():
    s = Scene("GamePlay")
    # The sun comes first: the renderer lights the scene with the first lit Light.
    s.obj("Sun", rot=[50, -30, 0]).add("Light", shadows="Soft", intensity=1.1)
    city(s)
    destination = s.obj("Destination")
    rings = [ring(destination, i, *r) for i, r in enumerate(S.RINGS)]
    ingured = s.obj("ingured")
    injured = [injured_person(ingured, i, x, z) for i, (x, z) in enumerate(S.INJURED)]
    audience = s.obj("Audience")
    for i, (x, z, heading) in enumerate(S.AUDIENCE):
        bystanders(audience, i, x, z, heading)
    points = walking_points(s)
    poses = s.obj("StartPoses")
    start = {name: poses.child(name, pos=[x, AMBULANCE_RIDE, z], rot=yaw_rot(h))
             for name, (x, z, h) in S.START_POSES.items()}

    x, z, h = S.START_POSES["P1"]
    ambulance = s.obj("Ambulance", tag="Player", pos=[x, AMBULANCE_RIDE, z], rot=yaw_rot(h))
    cutscene = s.obj("CutsceneCamera", tag="MainCamera", active=False, pos=[0, 8, 0])
    follow = s.obj("Main Camera", pos=[x + 10, 6, z])
    follow.add("Camera", fieldOfView=60).add("AudioListener")
    follow.add("SmoothFollow", target=ambulance, distance=11, height=5, damping=3)

    hud = cityhud.build(s, ambulance)
    reds, blues, wheels = vehicles.ambulance(ambulance)
    ambulance.add("Rigidbody", mass=1500)
    ambulance.add("BoxCollider", size=[2, 1.5, 4.5])
    # "tilt": the main menu's steering choice; 1 steers by the device's roll where it has an accelerometer.
    ambulance.add("VehicleController", wheels=wheels, onLightsToggle=[Call(ambulance, "levelScript", "Lights")],
                  tiltSteeringKey="tilt")
    ambulance.add("AudioSource", loop=True, spatial=True, maxDistance=120)
    ambulance.add("PoliceLights", policeAudioSource=ambulance.ref("AudioSource"),
                  policeAudioClips=["builtin:siren1", "builtin:siren2", "builtin:siren3"],
                  RedLights=[r.ref("Light") for r in reds], BlueLights=[b.ref("Light") for b in blues])
    ambulance.add("levelScript", levelfailImage=hud["fail"], ingured=ingured, Audience=audience,
                  instruction=hud["instruction"], img=hud["bar"].ref("Image"), healthImage=hud["health"].ref("Image"),
                  timeBar=hud["timeBar"].ref("Image"), destination=destination, Position=start["Position"],
                  P1=start["P1"], P2=start["P2"], P3=start["P3"], P4=start["P4"], _Timer=hud["clock"].ref("Timer"))

    # The boarding point rides with the ambulance (a kinematic body of its own, so its
    # trigger is not part of the ambulance's): a walker takes its position when first
    # shown, which is beside the ambulance standing in that set-up's ring.
    cube = ambulance.child("Cube", active=False, pos=[2.6, -0.5, -1.2])
    cube.add("Rigidbody", isKinematic=True).add("BoxCollider", isTrigger=True, size=[1.6, 1.2, 1.6], enabled=False)
    # The engine's hum, on its own child so the siren stays the ambulance's first source.
    ambulance.child("Engine").add("AudioSource", clip="builtin:engine", loop=True, playOnStart=True, volume=0.3,
                                  spatial=True, maxDistance=60)

    def pick(item):
        if item == "door":
            return points["door"]
        return injured[item]

    def next_dest(item):
        return points[item] if isinstance(item, str) else rings[item]

    walkers = {}
    for name, shirt, target in (("Paramedic", [0.15, 0.55, 0.3, 1], S.PARAMEDIC_TARGET),
                                ("Medic", [0.2, 0.4, 0.85, 1], S.MEDIC_TARGET)):
        walkers[name] = walker(ambulance, name, shirt, cube=cube, ambulance=ambulance, camera=cutscene,
                               sphere3=points["sphere3"], sphere=points["sphere"],
                               Target=[pick(t) for t in target],
                               target2=[next_dest(t) for t in S.NEXT_DESTINATIONS],
                               complete=hud["complete"])
    cutscene.add("Camera", fieldOfView=60)
    cutscene.add("SmoothFollow", target=walkers["Medic"], distance=7, height=4, damping=4)

    hud["bar"].add("imageScript", loading=hud["loading"], person=walkers["Medic"], person1=walkers["Paramedic"],
                   Destination=destination, camera=cutscene, ambulance=ambulance, image=hud["pause"].ref("Image"),
                   instruction=hud["texts"].ref("Image"))
    hud["radar"].add("Radar", player=ambulance, range=120)
    north = label(hud["radar"], "North", "N", [0, -95, 28, 28], size=22, color=[1, 0.85, 0.2, 1])
    hud["radar"].add("RadarNorth", radar=hud["radar"].ref("Radar"), mark=north.ref("Text"))
    guidance.target_arrow(hud["ui"], hud["radar"], [hud[k] for k in ("instruction", "pause", "fail", "complete",
                                                                     "loading")], below=hud["instruction"])
    s.obj("Music").add("BackGroundAudioHelper", _PlayOnStart="builtin:music_play")
    # Decoration only, after everything the game finds by place.
    vehicles.ambulance_details(ambulance, wheels)
    streets.dress(s)
    feel.vehicle_feedback(ambulance, follow, 2.3, [0.55, -0.62, -2.3], [0.3, 0.3, -1.2])
    feel.ring_sound(s, hud["bar"])
    feel.siren_pitch(ambulance)
    feel.fanfare(hud["complete"])
    people.dress(audience, injured)
    return s


def city(s):
    # With the street dressing the ground itself is the pavement between the roads: one
    # layer instead of a paving slab over it on every block.
    solid(s, "Ground", [0, -0.5, 0], [204, 1, 204], streets.PAVING if streets.DRAWN else GROUND)
    for i, (name, pos, size) in enumerate((("WallNorth", [0, 2, 102.5], [206, 4, 1]),
                                           ("WallSouth", [0, 2, -102.5], [206, 4, 1]),
                                           ("WallEast", [102.5, 2, 0], [1, 4, 206]),
                                           ("WallWest", [-102.5, 2, 0], [1, 4, 206]))):
        solid(s, name, pos, size, [0.5, 0.45, 0.42, 1])
    roads = s.obj("Roads")
    for r in S.ROADS:
        flat(s, f"AlongZ{r}", [r, 0.01, 0], [12, 0.02, 204], ROAD, parent=roads)
        flat(s, f"AlongX{r}", [0, 0.012, r], [204, 0.02, 12], ROAD, parent=roads)
        for k in range(-9, 10):
            flat(s, f"DashZ{r}_{k + 9}", [r, 0.03, k * 10.5 + 5.25], [0.25, 0.02, 3], [0.95, 0.9, 0.7, 1],
                 parent=roads)
            flat(s, f"DashX{r}_{k + 9}", [k * 10.5 + 5.25, 0.03, r], [3, 0.02, 0.25], [0.95, 0.9, 0.7, 1],
                 parent=roads)
    blocks = s.obj("Buildings")
    for i, (x, z, h) in enumerate(S.BUILDINGS):
        shade = 0.5 + 0.06 * (i % 4)
        colour = [shade, shade + 0.04, shade + 0.1, 1]
        if streets.DRAWN and i == streets.FIRE_STATION:
            colour = streets.BRICK  # its walls themselves, not a shell drawn over them
        solid(s, f"Block{i + 1}", [x, h / 2, z], [23, h, 23], colour, parent=blocks)
        flat(s, f"Roof{i + 1}", [x, h + 0.1, z], [21, 0.2, 21], [0.3, 0.3, 0.32, 1], parent=blocks)
    hx, hz = S.HOSPITAL_BLOCK
    hospital = solid(s, "Hospital", [hx, 8, hz + 3], [22, 16, 18], [0.95, 0.95, 0.97, 1], parent=blocks)
    flat(s, "CrossV", [0, 4, -9.05], [1.6, 5, 0.1], [0.9, 0.1, 0.1, 1], parent=hospital)
    flat(s, "CrossH", [0, 4, -9.05], [5, 1.6, 0.1], [0.9, 0.1, 0.1, 1], parent=hospital)
    cx, cz = S.CLINIC_BLOCK
    clinic = solid(s, "Clinic", [cx - 4, 5, cz], [16, 10, 16], [0.9, 0.88, 0.8, 1], parent=blocks)
    flat(s, "Cross", [8.05, 2, 0], [0.1, 3, 3], [0.1, 0.6, 0.9, 1], parent=clinic)
    parks = s.obj("Parks")
    for i, (x, z) in enumerate(S.PARKS):
        flat(s, f"Park{i + 1}", [x, 0.008, z], [26, 0.016, 26], GRASS, parent=parks)
        for j, (dx, dz) in enumerate(((-10, -10), (10, -10), (-10, 10), (10, 10))):
            tree(s, parks, f"Tree{i + 1}_{j + 1}", x + dx, z + dz)
    outskirts = s.obj("Outskirts")
    n = 0
    for a in range(-9, 10, 3):
        for x, z in ((a * 10, 93), (a * 10, -93), (93, a * 10), (-93, a * 10)):
            n += 1
            tree(s, outskirts, f"Tree{n}", x, z)


def tree(s, parent, name, x, z):
    t = parent.child(name, pos=[x, 0, z])
    t.add("CapsuleCollider", radius=0.35, height=4, center=[0, 2, 0])
    t.child("Trunk", pos=[0, 1.5, 0], scale=[0.5, 1.5, 0.5]).add("MeshRenderer", primitive="Cylinder",
                                                                   color=[0.4, 0.28, 0.16, 1])
    t.child("Crown", pos=[0, 4, 0], scale=[3.2, 3.4, 3.2]).add("MeshRenderer", primitive="Sphere",
                                                                color=[0.22, 0.5, 0.22, 1])


def ring(parent, index, name, tag, x, z, heading):
    """A ring volume on the road, hidden until its set-up shows it; a minimap marker."""
    o = parent.child(f"{index}{name}", tag=tag, active=False, pos=[x, 0, z], rot=yaw_rot(heading))
    o.add("BoxCollider", isTrigger=True, size=[7, 3, 9], center=[0, 1.5, 0])
    o.add("RadarMarker")
    colour = RING_COLOURS[tag]
    o.child("Hoop", pos=[0, 0.15, 0], rot=[90, 0, 0], scale=[7, 7, 1.5]).add(
        "MeshRenderer", primitive="Ring", color=colour, castShadows=False)
    o.child("Floor", pos=[0, 0.04, 0], scale=[6.4, 0.01, 6.4]).add(
        "MeshRenderer", primitive="Cylinder", color=colour[:3] + [0.3], castShadows=False)
    return o


def injured_person(parent, index, x, z):
    """An injured person lying on the ground: a trigger the walkers meet by its tag."""
    o = parent.child(f"Injured{index}", tag="person", active=False, pos=[x, 0, z])
    o.add("BoxCollider", isTrigger=True, size=[2, 1.2, 2], center=[0, 0.6, 0])
    # The old stand-in shapes, off: people.py draws the person lying there.
    o.child("Body", pos=[0, 0.25, 0], rot=[90, 0, 0], scale=[0.45, 0.8, 0.35]).add(
        "MeshRenderer", primitive="Capsule", color=[0.75, 0.3, 0.25, 1], enabled=False)
    o.child("Head", pos=[0, 0.22, 0.95], scale=[0.3, 0.3, 0.3]).add(
        "MeshRenderer", primitive="Sphere", color=[0.85, 0.67, 0.5, 1], enabled=False)
    o.child("Blanket", pos=[0, 0.02, 0], scale=[1.6, 0.02, 2.2]).add(
        "MeshRenderer", primitive="Box", color=[0.95, 0.6, 0.1, 1], castShadows=False)
    return o


def bystanders(parent, index, x, z, heading):
    """A group of three onlookers; driving into them fails the level."""
    o = parent.child(f"Group{index}", tag="audience", active=False, pos=[x, 0, z], rot=yaw_rot(heading))
    o.add("BoxCollider", size=[3.2, 2, 1.2], center=[0, 1, 0])
    for k, (dx, colour) in enumerate(((-1.1, [0.7, 0.2, 0.5, 1]), (0, [0.2, 0.3, 0.7, 1]),
                                      (1.1, [0.8, 0.7, 0.2, 1]))):
        p = o.child(f"Person{k + 1}", pos=[dx, 0, 0])
        # The old stand-in shapes, off: people.py draws each onlooker as a figure.
        p.child("Body", pos=[0, 0.85, 0], scale=[0.5, 0.6, 0.35]).add("MeshRenderer", primitive="Capsule",
                                                                       color=colour, enabled=False)
        p.child("Head", pos=[0, 1.65, 0], scale=[0.3, 0.3, 0.3]).add("MeshRenderer", primitive="Sphere",
                                                                      color=[0.85, 0.67, 0.5, 1], enabled=False)
    return o


def walking_points(s):
    pts = {}
    marks = s.obj("WalkingPoints")
    x, z = S.HOSPITAL_DOOR
    door = marks.child("HospitalDoor", active=False, pos=[x, 0, z])
    door.child("Sign", pos=[0, 0.05, 0], scale=[2, 0.02, 2]).add("MeshRenderer", primitive="Cylinder",
                                                                 color=[0.2, 0.9, 0.4, 0.6], castShadows=False)
    pts["door"] = door
    x, z = S.SPHERE3
    pts["sphere3"] = marks.child("Sphere3", pos=[x, 0, z])
    x, z = S.SPHERE
    pts["sphere"] = marks.child("Sphere", pos=[x, 0, z])
    x, z = S.WARNING_CONES
    cones = marks.child("WarningCones", pos=[x, 0, z])
    for k in range(7):
        a = math.radians(60 + 40 * k)  # round the injured person, open towards the road
        c = cones.child(f"Cone{k + 1}", pos=[3.2 * math.sin(a), 0.4, -3.2 * math.cos(a) + 3])
        c.add("MeshRenderer", primitive="Cylinder", color=[1, 0.45, 0.05, 1])
        c.scale = [0.35, 0.4, 0.35]
    pts["cones"] = cones
    spare = marks.child("SpareDestination", active=False, pos=[0, 0, 0])
    spare.add("RadarMarker")
    pts["spare"] = spare
    return pts


def walker(vehicle, name, shirt, cube, complete, **fields):
    """A walker riding in the ambulance until a full bar shows it beside the car."""
    w = vehicle.child(name, tag="Rescuer", active=False, pos=[2.6, -AMBULANCE_RIDE, -1.2], rot=[0, 90, 0])
    w.add("NavMeshAgent", speed=3.2)
    w.add("CapsuleCollider", radius=0.3, height=1.8, center=[0, 0.9, 0])
    w.add("Animator")
    w.add("HumanoidLook", shirt=shirt, trousers=[0.15, 0.3, 0.2, 1])
    stretcher = w.child("Stretcher", pos=[0, 0.8, 0.9])
    stretcher.child("Frame", scale=[0.6, 0.08, 1.9]).add("MeshRenderer", primitive="Box",
                                                         color=[0.85, 0.85, 0.88, 1])
    handle = stretcher.child("Handle", pos=[-0.3, 0.05, -0.95])
    patient = w.child("Patient", active=False, pos=[0, 0.95, 0.9])
    patient.child("Body", rot=[90, 0, 0], scale=[0.4, 0.7, 0.3]).add("MeshRenderer", primitive="Capsule",
                                                                     color=[0.95, 0.6, 0.1, 1])
    w.add("ikController1", ikActive=True, leftHandObj=handle)
    w.add("navMesh", person=patient, cube=cube, box=stretcher, image=complete.ref("Image"),
          levlImage=complete.ref("Image"), **fields)
    return w
