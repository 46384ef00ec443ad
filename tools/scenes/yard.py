""""GamePlay1": the snow-plough truck's objective mission in a winter yard. One level
of three chained areas; each wants a number of tagged ice blocks pushed into it."""
from common import coins_line, dialog, flat, results_lines, solid, two_buttons
from scenekit import BUTTON_GREEN, BUTTON_GREY, BUTTON_RED, Call, Scene, button, canvas, encode, pedal, label, panel
from menus import ad_triggers, loading_overlay
import guidance
import vehicles

SNOW = [0.93, 0.95, 0.98, 1]
ICE = [0.62, 0.85, 0.98, 1]
SHED = [0.45, 0.3, 0.22, 1]

# The chain, in child order: (name, centre, blocks wanted, where its blocks lie).
AREAS = [
    ("Area1", [-25, 0, 0], 2, [[-14, -10], [-17, -4]]),
    ("Area2", [25, 0, 15], 2, [[14, 2], [17, 8]]),
    ("Area3", [0, 0, 42], 3, [[-6, 26], [0, 23], [6, 26]]),
]
TRUCK_START = [0, 1.3, -40]
HUD_TOP = 118  # the HUD's corners start below the ads


def game_play1():
    s = Scene("GamePlay1")
    sun = s.obj("Sun", rot=[40, -40, 0]).add("Light", shadows="Soft", intensity=1.0, color=[0.95, 0.97, 1, 1])
    sky = s.obj("SkyDome")
    overview = s.obj("OverviewCamera", pos=[0, 45, -75], rot=[35, 0, 0])
    overview.add("Camera", fieldOfView=55).add("AudioListener")

    yard_ground(s)
    truck, controls = plough_truck(s)
    chase = s.obj("TruckCamera", tag="MainCamera", pos=[0, 6, -52])
    chase.add("Camera", fieldOfView=60).add("SmoothFollow", target=truck, distance=13, height=6, damping=3,
                                            steadyWhileReversing=True)

    levels = s.obj("Levels")
    level = levels.child("Level1").add("LinkedLevels")
    area_objs = []
    for name, centre, wanted, _ in AREAS:
        area_objs.append(level.child(name, active=not area_objs, pos=[centre[0], 1.5, centre[2]]))
    for i, (name, centre, wanted, _) in enumerate(AREAS):
        a = area_objs[i]
        last = i == len(AREAS) - 1
        chain = {} if last else {"next": area_objs[i + 1]}
        a.add("RemoveIceObjective", NumberOFBlockToRemove=wanted, blockTagToRemove="block", **chain,
              isLastObjective=last, areaName=f"Area {i + 1}", nextAreaName=f"Area {i + 2}" if not last else "",
              ObjectiveText=f"Push {wanted} ice blocks into area {i + 1}")
        a.add("BoxCollider", isTrigger=True, size=[9, 3, 9])
        contents = a.child("Contents")
        for j, (dx, dz, w, d) in enumerate(((0, 4.6, 9.4, 0.4), (0, -4.6, 9.4, 0.4), (4.6, 0, 0.4, 9.4),
                                            (-4.6, 0, 0.4, 9.4))):
            flat(s, f"Border{j + 1}", [dx, -1.45, dz], [w, 0.06, d], [1, 0.8, 0.1, 1], parent=contents)
        pole = contents.child("Flag", pos=[4.4, 0.5, 4.4])
        pole.child("Pole", scale=[0.12, 2, 0.12]).add("MeshRenderer", primitive="Cylinder", color=[0.3, 0.3, 0.3, 1])
        pole.child("Cloth", pos=[0.4, 1.6, 0], scale=[0.8, 0.5, 0.05]).add(
            "MeshRenderer", primitive="Box", color=[0.9, 0.15, 0.1, 1], castShadows=False)
        label_obj = contents.child("Number", pos=[0, 1.5, 0])
        label_obj.add("TextMesh", text=str(i + 1), characterSize=1.5, color=[1, 0.8, 0.1, 1])
        # A tall beacon seen from anywhere in the yard, gone with the area's contents.
        contents.child("Beacon", pos=[0, 9, 0], scale=[0.8, 10, 0.8]).add(
            "MeshRenderer", primitive="Cylinder", color=[1, 0.75, 0.1, 0.55], castShadows=False)
        a.add("RadarMarker", show=True)

    n = 0
    for name, centre, wanted, spots in AREAS:
        for x, z in spots:
            n += 1
            b = s.obj(f"IceBlock{n}", tag="block", pos=[x, 0.65, z])
            b.add("Rigidbody", mass=60).add("BoxCollider", size=[1.3, 1.3, 1.3], friction=0.15)
            b.child("Mesh", scale=[1.3, 1.3, 1.3]).add("MeshRenderer", primitive="Box", color=ICE)

    hud, success, fail, pause, clock = yard_hud(s, truck)
    hud["guide"].add("YardGuide", areas=[a.ref("RemoveIceObjective") for a in area_objs], text=hud["guide"].ref("Text"))
    gameplay = s.obj("GamePlayManager")
    gameplay.add("GamePlayManager", _GameTime=clock.ref("GameTime"), _SuccessDialouge=success, _FailDialouge=fail)
    clock.add("GameTime", timeBar=hud["timeBar"].ref("Image"), _gamePlayManager=gameplay.ref("GamePlayManager"))
    score = s.obj("ScoreManager").add("ScoreManager", scoreText=hud["score"].ref("Text"))
    vmgr = s.obj("VehicalManager").add("VehicalManager", smgr=score.ref("ScoreManager"),
                                        vehicals=[truck.ref("Vehicle")], currentVehical=truck.ref("Vehicle"))
    levels.add("LevelManager", failDialouge=fail, SuccessDialouge=success,
               _GamePlayManager=gameplay.ref("GamePlayManager"), vmgr=vmgr.ref("VehicalManager"))
    s.obj("HealthManager").add("HealthManager", _GamePlayManager=gameplay.ref("GamePlayManager"),
                               _PlayerHealth=truck.ref("Health"))
    s.obj("Environment").add("Environment", mainLight=sun, skydome=sky)
    # No frame-rate guard (RemoveShadowsInLowFps) here: it decides within 5 s of the
    # application's start, so in a yard reached through the menus it always switched the
    # sun's shadows off and the quality to 0 on the first frame, without having measured
    # a single frame. The renderer's default level holds its frame rate on two cores
    # without a GPU; slower machines choose a lower level (--quality).
    # The back key activates the pause switch, which pauses or resumes through the
    # game-over switch and hides itself again; the HUD's pause button calls it too.
    pause_switch = s.obj("PauseSwitch", active=False)
    pause_switch.add("PauseToggle", _GamePlayManager=gameplay.ref("GamePlayManager"), pausePanel=pause,
                     endDialogues=[success, fail])
    s.obj("BackKey").add("EscapeKeyHandler", objectToEnable=pause_switch)
    hud["bindPause"](pause_switch)
    s.obj("Music").add("BackGroundAudioHelper", _PlayOnStart="builtin:music_play")
    truck.add("Vehicle", VehicleObject=truck, VehicleControls=controls, VehicleCameras=chase,
              DriverCharacter=truck_driver(truck), enableOnActive=[truck_beacon(truck)], DisableOnActive=[overview])

    # The start panel puts the player in the truck.
    start = hud["start"]
    button(hud["startBox"], "Go", "GO", [0, 110, 220, 80],
           [Call(vmgr, "VehicalManager", "ActivateVehicle", truck.ref("Vehicle")),
            Call(hud["helper"], "UIHelper", "setActiveObjectFalse", start)], color=BUTTON_GREEN, size=40)
    return s


def yard_ground(s):
    solid(s, "Ground", [0, -0.5, 0], [130, 1, 130], SNOW)
    for name, pos, size in (("FenceNorth", [0, 1.5, 65], [130, 3, 1]), ("FenceSouth", [0, 1.5, -65], [130, 3, 1]),
                            ("FenceEast", [65, 1.5, 0], [1, 3, 130]), ("FenceWest", [-65, 1.5, 0], [1, 3, 130])):
        solid(s, name, pos, size, [0.4, 0.42, 0.45, 1])
    for i, (x, z, w, d, h) in enumerate(((-45, 45, 16, 12, 7), (45, 48, 18, 10, 6), (-48, -40, 12, 18, 8),
                                         (48, -35, 14, 14, 5))):
        solid(s, f"Shed{i + 1}", [x, h / 2, z], [w, h, d], SHED)
        flat(s, f"ShedRoof{i + 1}", [x, h + 0.15, z], [w + 1, 0.3, d + 1], SNOW)
    for i, (x, z, r) in enumerate(((-30, -30, 3), (32, -12, 2.5), (-38, 20, 2), (36, 36, 3.5))):
        pile = s.obj(f"SnowPile{i + 1}", pos=[x, 0, z], scale=[r * 2, r, r * 2])
        pile.add("MeshRenderer", primitive="Sphere", color=SNOW)
    for i, (x, z) in enumerate(((-20, -50), (20, -50), (-55, 0), (55, 0), (0, 55))):
        lamp = s.obj(f"Lamp{i + 1}", pos=[x, 0, z])
        lamp.add("CapsuleCollider", radius=0.2, height=6, center=[0, 3, 0])
        lamp.child("Post", pos=[0, 3, 0], scale=[0.3, 3, 0.3]).add("MeshRenderer", primitive="Cylinder",
                                                                    color=[0.25, 0.25, 0.28, 1])
        lamp.child("Lamp", pos=[0, 6.1, 0], scale=[0.7, 0.4, 0.7]).add("MeshRenderer", primitive="Sphere",
                                                                        color=[1, 0.95, 0.7, 1], castShadows=False)


def plough_truck(s):
    truck = s.obj("PloughTruck", tag="Player", pos=TRUCK_START)
    truck.add("Rigidbody", mass=3500)
    truck.add("BoxCollider", size=[2.4, 2, 6])
    wheel_objs = vehicles.plough(truck)
    truck.child("Engine").add("AudioSource", clip="builtin:engine", loop=True, playOnStart=True, volume=0.3,
                              spatial=True, maxDistance=60)
    truck.add("Health", _healthPoint=100, _DecreaseHelathPoints=10)
    truck.add("BodyCollision", _health=truck.ref("Health"))
    controls_canvas = s.obj("TruckControlsCanvas").add("Canvas", sortingOrder=0)
    controls = controls_canvas.child("TruckControls")
    for name, text, x, y, anchor, action in (("Left", "<", 90, -90, "BottomLeft", "SteerLeft"),
                                          ("Right", ">", 220, -90, "BottomLeft", "SteerRight"),
                                          ("Brake", "BRAKE", -250, -90, "BottomRight", "Brake"),
                                          ("Gas", "GAS", -100, -90, "BottomRight", "Throttle"),
                                          ("Reverse", "REV", -100, -200, "BottomRight", "Reverse")):
        pedal(controls, name, text, [x, y, 120, 100], truck, action, anchor=anchor,
               color=[0.15, 0.15, 0.2, 0.7], size=30)
    truck.add("VehicleController", frontWheel=[1.0, -0.55, 2.0], rearWheel=[1.0, -0.55, -1.9], wheelRadius=0.5,
              suspensionRestLength=0.4, engineForce=14000, brakeForce=28000, topSpeed=60, allWheelDrive=True,
              controlPanel=controls, wheels=wheel_objs, tiltSteeringKey="tilt")
    return truck, controls


def truck_driver(truck):
    driver = truck.child("Driver", pos=[-0.5, 0.2, 1.7])
    driver.child("Head", pos=[0, 0.45, 0], scale=[0.35, 0.35, 0.35]).add(
        "MeshRenderer", primitive="Sphere", color=[0.85, 0.67, 0.5, 1])
    driver.child("Torso", scale=[0.5, 0.3, 0.35]).add("MeshRenderer", primitive="Capsule",
                                                      color=[0.95, 0.5, 0.08, 1])
    return driver


def truck_beacon(truck):
    beacon = truck.child("WorkLight", active=False, pos=[0, 1.2, 2.4])
    beacon.child("Glow", scale=[0.5, 0.3, 0.5]).add("MeshRenderer", primitive="Sphere", color=[1, 0.65, 0, 0.6],
                                                    castShadows=False)
    return beacon


def yard_hud(s, truck):
    ui = canvas(s, "HUD")
    helper = ui.add("UIHelper")
    clock = label(ui, "Clock", "", [0, 36, 220, 44], anchor="Top", size=32)
    time_bar = panel(ui, "TimeBar", [0, 70, 300, 12], anchor="Top", color=[0.3, 0.8, 1, 1])
    # Health and score sit below the banner's corner, the pause button below the
    # native ad's (room for the ads of a small phone window too).
    panel(ui, "HealthBack", [140, HUD_TOP + 12, 220, 20], anchor="TopLeft", color=[0, 0, 0, 0.5])
    health_bar = panel(ui, "HealthBar", [140, HUD_TOP + 12, 210, 14], anchor="TopLeft", color=[0.85, 0.15, 0.15, 1])
    label(ui, "ScoreCaption", "Score", [90, HUD_TOP + 50, 120, 40], anchor="TopLeft", size=26)
    score = label(ui, "Score", "0", [200, HUD_TOP + 50, 120, 40], anchor="TopLeft", size=32)
    health_text = truck.child("HealthText", pos=[0, 2.8, 0])
    health_text.add("TextMesh", text="", characterSize=0.35, color=[1, 0.3, 0.3, 1])
    health_bar.add("ScaleBarByHealth", _bar=health_bar.ref("Image"), _health=truck.ref("Health"),
                   _text=health_text.ref("TextMesh"))
    # Captions for the two floating readouts above the truck.
    truck.child("HealthCaption", pos=[0, 2.5, 0]).add("TextMesh", text="health", characterSize=0.22,
                                                       color=[1, 0.6, 0.6, 1])
    truck.child("OdometerCaption", pos=[0, 3.75, 0]).add("TextMesh", text="metres driven", characterSize=0.22)
    odometer = truck.child("Odometer", pos=[0, 3.4, 0])
    odometer.add("DistanceTraved", carController=truck).add("TextMesh", text="0", characterSize=0.35)
    odometer.add("DistanceUpdater", distanceScript=odometer.ref("DistanceTraved"))

    # Where to go: the area being filled, its blocks left, and a radar with the areas.
    guide = label(ui, "AreaGuide", "", [0, 110, 520, 40], anchor="Top", size=28, color=[1, 0.85, 0.3, 1])
    radar = panel(ui, "Minimap", [-130, -370, 220, 220], anchor="BottomRight", color=[0.05, 0.1, 0.08, 0.75])
    radar.add("Radar", player=truck, range=90)
    north = label(radar, "North", "N", [0, -95, 28, 28], size=22, color=[1, 0.85, 0.2, 1])
    radar.add("RadarNorth", radar=radar.ref("Radar"), mark=north.ref("Text"))
    start, start_box = dialog(ui, "StartPanel", "Snow duty", [0.6, 0.85, 1, 1],
                              ["Push the ice blocks into the area with", "the beacon before the clock runs out.",
                               "Each full area opens the next of three."])
    start.active = True
    loading = loading_overlay(ui)
    success, box = dialog(ui, "SuccessDialogue", "Yard cleared!", [0.4, 1, 0.5, 1])
    results = results_lines(box)
    coins = coins_line(box, y=68)
    # The results come first: they read the coin total before lvlcmplt pays.
    success.add("YardResults", clock=clock.ref("GameTime"), health=truck.ref("Health"), **results)
    success.add("lvlcmplt", _Text=coins.ref("Text"))
    ad_triggers(success, on_interstitial="Custom", on_native="hide")
    two_buttons(box, ("Menu", "MENU", [Call(helper, "UIHelper", "setObjectActive", loading),
                                        Call(helper, "UIHelper", "loadLevel", "MainMenu")], BUTTON_GREY),
                ("Next", "NEXT", [Call(helper, "UIHelper", "setObjectActive", loading),
                                  Call(helper, "UIHelper", "loadLevel", "LevelSelection")], BUTTON_GREEN))
    fail, box = dialog(ui, "FailDialogue", "Mission failed", [1, 0.35, 0.3, 1], ["The yard is still frozen."])
    ad_triggers(fail, on_interstitial="Custom", on_native="hide")
    two_buttons(box, ("Menu", "MENU", [Call(helper, "UIHelper", "setObjectActive", loading),
                                        Call(helper, "UIHelper", "loadLevel", "MainMenu")], BUTTON_GREY),
                ("Retry", "RETRY", [Call(helper, "UIHelper", "setObjectActive", loading),
                                    Call(helper, "UIHelper", "loadLevel", "GamePlay1")], BUTTON_RED))
    pause, box = dialog(ui, "PausePanel", "Paused", [1, 1, 1, 1], ["Leave the yard?"])
    ad_triggers(pause)
    pause_button = button(ui, "PauseButton", "II", [-60, HUD_TOP + 50, 80, 70], [], anchor="TopRight", size=34,
                          color=[0.15, 0.15, 0.2, 0.8])
    home = ("Home", "MENU", [Call(helper, "UIHelper", "loadLevel", "MainMenu")], BUTTON_GREY)
    resume = ("Resume", "PLAY ON", [], BUTTON_GREEN)
    two_buttons(box, home, resume)

    def bind_pause(switch):
        # The buttons made above get their handlers once the switch exists.
        pause_button.components[1]["onClick"] = [encode(Call(switch, "PauseToggle", "Pause"))]
        resume_button, home_button = box.children[-1], box.children[-2]
        resume_button.components[1]["onClick"] = [encode(Call(switch, "PauseToggle", "Resume"))]
        home_button.components[1]["onClick"] = [encode(Call(switch, "PauseToggle", "Resume")),
                                                encode(Call(helper, "UIHelper", "loadLevel", "MainMenu"))]
    # The loading overlay draws above the dialogues.
    ui.children.remove(loading)
    ui.children.append(loading)
    # The yard's radar sits on the right edge above the pedals: the arrow keeps inside it.
    guidance.target_arrow(ui, radar, [start, success, fail, pause, loading], below=start, edgeRight=1000)
    return ({"timeBar": time_bar, "score": score, "start": start, "startBox": start_box, "helper": ui, "guide": guide,
             "bindPause": bind_pause}, success, fail, pause, clock)
