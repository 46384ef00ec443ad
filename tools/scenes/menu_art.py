"""The menus' art over their layout (menus.py): icons on the buttons, the coin beside
every coin count, the win and fail panels popping in, and on the main menu a stand
under the ambulance. Added after each scene's own objects
and widgets, as extra children and components that no code looks up by place."""
import math

from scenekit import asset

ICON_SIZE = 44


def find(scene, path):
    """The object at "Root/Child/..." (names), or an error naming the path."""
    names = path.split("/")
    level = scene.roots
    found = None
    for name in names:
        found = next((o for o in level if o.name == name), None)
        if found is None:
            raise KeyError(f"{scene.name}: no {path}")
        level = found.children
    return found


def icon(button, sprite, rect_h, x=34):
    """An icon at the left end of a button whose height is `rect_h`."""
    size = min(ICON_SIZE, rect_h - 16)
    button.child("Icon").add("Image", anchor="Left", rect=[x, 0, size, size], sprite=asset(f"sprites/{sprite}.png"))


def coin(parent, rect):
    parent.child("CoinIcon").add("Image", anchor="Center", rect=rect, sprite=asset("sprites/coin.png"))


def main_menu(s):
    for name, sprite, h in (("PlayButton", "icon_play", 90), ("SettingsButton", "icon_settings", 70),
                            ("RateButton", "icon_rate", 70), ("MoreGamesButton", "icon_more", 70),
                            ("ExitButton", "icon_exit", 70)):
        icon(find(s, f"Canvas/{name}"), sprite, h)
    icon(find(s, "Canvas/Steer/Box/Close"), "icon_back", 56, x=30)
    stage(s)
    far_towers(s)
    orbit(s)
    return s


def far_towers(s):
    """Towers on the far sides, so the circling camera finds a skyline all the way round.
    They cast no shadow: it would fall beyond the floor, and more casters would spread
    the shadow map over a larger area and blur the ambulance's shadow."""
    for i, (x, z, h) in enumerate(((24, 2, 16), (20, -18, 12), (4, -26, 20), (-12, -22, 14), (-26, -4, 18))):
        tower = s.obj(f"FarTower{i + 1}", pos=[x, h / 2, z], scale=[8, h, 8])
        tower.add("MeshRenderer", primitive="Box", color=[0.58 + 0.03 * i, 0.6, 0.68, 1], castShadows=False)


# Seconds for the menu camera's full turn round the showroom ambulance (5 degrees a
# second), and between two of its moves. Moving at 15 steps a second, the camera leaves
# the renderer an unchanged picture to reuse on the frames between: redrawn every frame
# the menu ran at a third of its still frame rate; a step turns the view by a third of a
# degree, a few pixels at the far towers, which still reads as a smooth slow turn.
ORBIT_PERIOD = 72
ORBIT_STEP = 1 / 15


def orbit(s):
    """The menu camera circles the ambulance slowly from the scene's own view (window
    runs only: a headless run keeps the camera where the scene puts it)."""
    find(s, "Main Camera").add("CameraOrbit", centre=[0, 0, 0], period=ORBIT_PERIOD, step=ORBIT_STEP)


def stage(s):
    """A round stand under the showroom ambulance. It stays still: anything that moves
    casts into the shadow map redrawn every frame, which costs the menu most of its
    frame rate."""
    showroom = find(s, "ShowroomAmbulance")
    # The model's tyres on the stand (its origin is the body's centre).
    showroom.pos[1] = 0.72
    root = s.obj("Stage")
    root.child("Turntable", pos=[0, 0.09, 0], scale=[7.5, 0.09, 7.5]).add(
        "MeshRenderer", primitive="Cylinder", color=[0.2, 0.22, 0.27, 1], castShadows=False)
    root.child("Rim", pos=[0, 0.05, 0], scale=[7.9, 0.05, 7.9]).add(
        "MeshRenderer", primitive="Cylinder", color=[0.95, 0.75, 0.15, 1], castShadows=False)
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        stud = root.child(f"Stud{k + 1}", pos=[3.85 * math.sin(a), 0.19, 3.85 * math.cos(a)], scale=[0.25, 0.02, 0.25])
        stud.add("MeshRenderer", primitive="Cylinder", color=[1, 0.9, 0.6, 1], castShadows=False)


def level_selection(s):
    icon(find(s, "Canvas/Play"), "icon_play", 90)
    icon(find(s, "Canvas/Back"), "icon_back", 90)
    return s


# Heights that put each showroom model's tyres on the floor.
MODEL_HEIGHTS = {"Ambulance": 0.7, "SnowPlough": 1.05, "RapidResponse": 0.7}


def vehicle_selection(s):
    for name, y in MODEL_HEIGHTS.items():
        find(s, f"Models/{name}").pos[1] = y
    icon(find(s, "Canvas/Play"), "icon_play", 90)
    icon(find(s, "Canvas/Back"), "icon_back", 90)
    coin(find(s, "Canvas/CoinsBox"), [-103, 0, 30, 30])
    coin(find(s, "Canvas/LockDialog/Box"), [-110, -30, 44, 44])
    return s


def win_coins(s, box_path):
    """The coin beside a win panel's coin line, left of its caption."""
    box = find(s, box_path)
    caption = next(o for o in box.children if o.name == "CoinsCaption")
    x, y, w, _ = caption.components[0]["rect"]
    coin(box, [x - w / 2 - 24, y, 40, 40])
    return s


def pop_in(s, *boxes):
    """The win and fail panels' boxes pop in when shown."""
    for path in boxes:
        find(s, path).add("PanelPop", duration=0.35, **{"from": 0.55})


def game_play(s):
    pop_in(s, "HUD/LevelComplete/Box", "HUD/LevelFail/Box")
    return win_coins(s, "HUD/LevelComplete/Box")


def game_play1(s):
    pop_in(s, "HUD/SuccessDialogue/Box", "HUD/FailDialogue/Box")
    return win_coins(s, "HUD/SuccessDialogue/Box")
