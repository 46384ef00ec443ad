"""The three menu scenes: "MainMenu" (the boot scene), "LevelSelection" and
"VehicleSelection"."""
from scenekit import (BUTTON_GREEN, BUTTON_GREY, BUTTON_RED, PANEL, WHITE, Call, Scene, asset, button,
                      canvas, label, panel)
import vehicles

CLICK = "builtin:click"


def backdrop(s, camera_pos, camera_rot):
    """Sun, camera and a showroom floor shared by the menus."""
    s.obj("Sun", rot=[50, -30, 0]).add("Light", shadows="Soft", intensity=1.1)
    cam = s.obj("Main Camera", tag="MainCamera", pos=camera_pos, rot=camera_rot)
    cam.add("Camera", fieldOfView=50).add("AudioListener").add("AudioSource")
    floor = s.obj("Floor", pos=[0, -0.5, 0])
    floor.add("BoxCollider", size=[30, 1, 30])
    floor.child("Mesh", pos=[0, 0.5, 0], scale=[3, 1, 3]).add(
        "MeshRenderer", primitive="Plane", color=[0.32, 0.34, 0.38, 1], castShadows=False)
    for i, (x, z, h) in enumerate(((-14, 18, 14), (-4, 24, 22), (8, 20, 10), (18, 26, 18))):
        b = s.obj(f"Tower{i + 1}", pos=[x, h / 2, z], scale=[8, h, 8])
        b.add("MeshRenderer", primitive="Box", color=[0.55 + 0.05 * i, 0.58, 0.66, 1])
    return cam


def ad_triggers(o, on_interstitial="nil", on_banner="Admob", on_native="admob_small",
                off_interstitial="nil", off_banner="Admob", off_native="hide"):
    o.add("AdsOnEnable", _InterstitialAds=on_interstitial, _BannerAds=on_banner, _NativeAds=on_native)
    o.add("AdsOnDisable", _InterstitialAds=off_interstitial, _BannerAds=off_banner, _NativeAds=off_native)


def loading_overlay(parent, name="Loading"):
    o = panel(parent, name, [0, 0, 0, 0], anchor="Stretch", color=[0, 0, 0, 0.85], active=False)
    label(o, "Label", "Loading...", [0, 0, 400, 80], size=40)
    return o


def main_menu():
    s = Scene("MainMenu")
    boot = s.obj("Boot")
    boot.add("Loader").add("ZLoader")
    backdrop(s, [4, 2.2, -7], [8, -25, 0])
    showroom = s.obj("ShowroomAmbulance", pos=[0, 1.05, 0], rot=[0, 35, 0])
    vehicles.ambulance(showroom)

    menu = s.obj("Menu")
    ui = canvas(s)
    # The panels exist before the buttons that open them; later children draw on
    # top, so they are moved behind the buttons once those are made.
    steer = ui.child("Steer", active=False)
    exit_dialog = ui.child("Exit", active=False)
    settings = ui.child("Settings", active=False)

    def ctl(method, *args):
        return Call(menu, "MainMenuControler", method, *args)

    def helper(method, *args):
        return Call(menu, "UIHelper", method, *args)

    # Titles stay between the banner (top left) and the native ad (top right).
    label(ui, "Title", "SIREN CITY", [0, 90, 420, 110], anchor="Top", size=72, color=[1, 0.85, 0.2, 1])
    label(ui, "Subtitle", "Rescue missions and snow duty", [0, 170, 420, 40], anchor="Top", size=26)
    button(ui, "PlayButton", "PLAY", [-220, -150, 300, 90], [ctl("OnButtonSound"), helper("setObjectActive", steer)],
           anchor="Right", color=BUTTON_GREEN, size=40)
    button(ui, "SettingsButton", "SETTINGS", [-220, -40, 300, 70],
           [ctl("OnButtonSound"), helper("setObjectActive", settings)], anchor="Right")
    button(ui, "RateButton", "RATE US", [-220, 50, 300, 70], [ctl("OnButtonSound"), helper("RateUs")],
           anchor="Right")
    button(ui, "MoreGamesButton", "MORE GAMES", [-220, 140, 300, 70], [ctl("OnButtonSound"), helper("MoreApps")],
           anchor="Right")
    button(ui, "ExitButton", "EXIT", [-220, 230, 300, 70], [ctl("OnButtonSound"), ctl("OnExit")], anchor="Right",
           color=BUTTON_RED)

    # The exit dialogue comes last: it draws above every other panel.
    for panel_obj in (steer, settings, exit_dialog):
        ui.children.remove(panel_obj)
        ui.children.append(panel_obj)
    # Steering choice: tilt or on-screen arrows; either goes on to level selection.
    steer.add("Image", anchor="Stretch", color=[0, 0, 0, 0.6])
    box = panel(steer, "Box", [0, 0, 700, 360])
    label(box, "Title", "Choose your steering", [0, -120, 600, 60], size=36)
    button(box, "Tilt", "TILT", [-160, 20, 260, 110], [ctl("SelectSteer", 1)], color=BUTTON_GREEN, size=34)
    button(box, "Arrows", "ARROWS", [160, 20, 260, 110], [ctl("SelectSteer", 0)], color=BUTTON_GREEN, size=34)
    button(box, "Close", "BACK", [0, 135, 200, 56], [helper("setActiveObjectFalse", steer)], color=BUTTON_GREY)

    # Exit confirmation, with the small native ad while it is open.
    exit_dialog.add("Image", anchor="Stretch", color=[0, 0, 0, 0.6])
    ad_triggers(exit_dialog)
    box = panel(exit_dialog, "Box", [0, 0, 620, 300])
    label(box, "Question", "Leave Siren City?", [0, -70, 560, 60], size=38)
    button(box, "Yes", "YES", [-130, 70, 200, 70], [ctl("OnYes")], color=BUTTON_RED)
    button(box, "No", "NO", [130, 70, 200, 70], [ctl("OnNo")], color=BUTTON_GREEN)

    audio_settings(settings, menu)

    loading = loading_overlay(ui)
    menu.add("MainMenuControler", audio=CLICK, Exit=exit_dialog, steerSelection=steer, Loading=loading)
    menu.add("UIHelper")
    menu.add("BackKeyPanels", panels=[steer, settings])
    menu.add("BackGroundAudioHelper", _PlayOnStart="builtin:music_menu")
    menu.add("AdChoices")
    return s


def audio_settings(settings, helper_obj):
    """The audio settings panel: sound and music volume sliders and on/off toggles."""
    settings.add("Image", anchor="Stretch", color=[0, 0, 0, 0.6])
    box = panel(settings, "Box", [0, 0, 640, 420])
    label(box, "Title", "Audio", [0, -170, 560, 56], size=40)
    rows = {}
    for i, (key, text) in enumerate((("Sound", "Sounds"), ("Music", "Music"))):
        y = -80 + i * 120
        label(box, f"{key}Label", text, [-200, y, 180, 50], size=30, align="MiddleLeft")
        vol = box.child(f"{key}Volume")
        vol.add("Slider", anchor="Center", rect=[60, y, 300, 40], minValue=0, maxValue=1, value=1,
                onValueChanged=[Call(helper_obj, "UIHelper", f"{key}Volume", vol)])
        on = box.child(f"{key}On")
        on.add("Toggle", anchor="Center", rect=[250, y, 48, 48], isOn=True,
               onValueChanged=[Call(helper_obj, "UIHelper", f"{key}ToggleButton", on)])
        rows[key] = (vol, on)
    button(box, "Close", "DONE", [130, 165, 220, 64],
           [Call(helper_obj, "UIHelper", "setActiveObjectFalse", settings)], color=BUTTON_GREEN)
    # Asks again whether ads may be personalised (the runtime's consent question).
    button(box, "AdChoices", "AD CHOICES", [-130, 165, 220, 64], [Call(helper_obj, "AdChoices", "Open")],
           color=BUTTON_GREY)
    settings.add("UIAudioMenuHandler", _SoundsActiveToggle=rows["Sound"][1], _MusicActiveToggle=rows["Music"][1],
                 _SoundsVolumeSlider=rows["Sound"][0], _MusicVolumeSlider=rows["Music"][0])


def level_selection():
    s = Scene("LevelSelection")
    backdrop(s, [0, 6, -16], [15, 0, 0])
    ctrl = s.obj("LevelController")
    ui = canvas(s)
    ui.add("DelayedAdsOnEnable", _InterstitialAds="nil", _BannerAds="Admob", _NativeAds="hide")
    label(ui, "Title", "Select a level", [0, 70, 420, 80], anchor="Top", size=50)
    levels = ui.child("Levels")
    for n in range(1, 11):
        col, row = (n - 1) % 5, (n - 1) // 5
        b = levels.child(f"Level{n}")
        b.add("Image", anchor="Center", rect=[(col - 2) * 150, -60 + row * 150, 120, 120],
              sprite=asset(f"sprites/level_{n}.png"))
        b.add("Button", onClick=[Call(ctrl, "LevelController", "OnLevelSelect", n)])
        label(b, "Label", str(n), [0, 0, 120, 120], size=48)  # child 0
        lock = b.child("Lock")  # child 1: the lock overlay
        lock.add("Image", anchor="Center", rect=[0, 0, 120, 120], sprite=asset("sprites/lock.png"))
    button(ui, "Play", "PLAY", [140, -90, 260, 90], [Call(ctrl, "LevelController", "OnPlay")], anchor="Bottom",
           color=BUTTON_GREEN, size=40)
    back = button(ui, "Back", "BACK", [-140, -90, 220, 90], [Call(ctrl, "LevelController", "OnBack")],
                  anchor="Bottom", color=BUTTON_GREY, size=36)
    ctrl.add("BackKeyPanels", panels=[], backButton=back.ref("Button"))
    loading = loading_overlay(ui)
    ctrl.add("LevelController", Levels=levels, Loading=loading.ref("Image"), buttonaudio=CLICK,
             HoverImgs=[asset(f"sprites/level_{n}_hover.png") for n in range(1, 11)])
    ctrl.add("BackGroundAudioHelper", _PlayOnStart="builtin:music_menu")
    return s


def vehicle_selection():
    s = Scene("VehicleSelection")
    backdrop(s, [5, 2.6, -8], [10, -32, 0])
    models = s.obj("Models", pos=[0, 0, 0])
    m0 = models.child("Ambulance", pos=[0, 1.05, 0], rot=[0, 30, 0])
    vehicles.ambulance(m0)
    m1 = models.child("SnowPlough", active=False, pos=[0, 1.25, 0], rot=[0, 30, 0])
    vehicles.plough(m1)
    m2 = models.child("RapidResponse", active=False, pos=[0, 1.05, 0], rot=[0, 30, 0])
    vehicles.ambulance(m2, vehicles.RESPONDER)

    sel = s.obj("VehicleSelection")
    ui = canvas(s)

    def vs(method):
        return Call(sel, "VehicleSelection", method)

    def helper(method, *args):
        return Call(sel, "UIHelper", method, *args)

    label(ui, "Title", "Choose your vehicle", [0, 60, 420, 70], anchor="Top", size=40)
    # The coin total sits below the native ad's corner.
    coins_box = panel(ui, "CoinsBox", [-150, 175, 240, 64], anchor="TopRight", color=PANEL)
    label(coins_box, "Caption", "Coins", [-55, 0, 110, 50], size=26)
    total = label(ui, "TotalCoins", "0", [-90, 175, 100, 50], anchor="TopRight", size=32, color=[1, 0.85, 0.2, 1])
    button(ui, "Previous", "<", [80, 0, 110, 110], [vs("OnPrevious")], anchor="Left", size=60)
    button(ui, "Next", ">", [-80, 0, 110, 110], [vs("OnNext")], anchor="Right", size=60)
    lock_image = ui.child("LockImage")
    lock_image.add("Image", anchor="Center", rect=[0, -40, 110, 110], sprite=asset("sprites/lock.png"))
    lock_price = label(ui, "LockPrice", "", [0, 40, 300, 50], size=36, color=[1, 0.85, 0.2, 1])
    button(ui, "Play", "PLAY", [140, -80, 260, 90], [vs("OnPlay")], anchor="Bottom", color=BUTTON_GREEN, size=40)
    back = button(ui, "Back", "BACK", [-140, -80, 220, 90], [vs("OnBack")], anchor="Bottom", color=BUTTON_GREY,
                  size=36)

    # A rewarded video, usable once one has loaded. It pays bonus points into their own
    # counter ("totalCoins"), which buys nothing: the button and its caption say so.
    video = ui.child("FreeCoins")
    video_button = button(video, "WatchVideo", "WATCH VIDEO +5 BONUS", [150, -80, 260, 70],
                          [Call(video, "RewardedVideoHelper", "showVideo")], anchor="BottomLeft",
                          color=[0.55, 0.25, 0.8, 1], size=22)
    label(video, "Caption", "Bonus points, not coins", [150, -128, 260, 30], anchor="BottomLeft", size=18)
    video_coins = label(video, "VideoCoins", "", [150, -160, 260, 36], anchor="BottomLeft", size=22)
    video.add("RewardedVideoHelper", m_VideoPlayButton=video_button.ref("Button"), VideoObjectToHide=video,
              _CointText=video_coins.ref("Text"))

    lockdlg = ui.child("LockDialog", active=False)
    lockdlg.add("Image", anchor="Stretch", color=[0, 0, 0, 0.6])
    ad_triggers(lockdlg)
    box = panel(lockdlg, "Box", [0, 0, 620, 320])
    label(box, "Question", "Unlock this vehicle for", [0, -90, 560, 50], size=34)
    dlg_price = label(box, "Price", "", [0, -30, 300, 60], size=44, color=[1, 0.85, 0.2, 1])
    button(box, "Buy", "BUY", [-130, 90, 200, 70], [vs("UnlockCar")], color=BUTTON_GREEN)
    button(box, "Cancel", "CANCEL", [130, 90, 200, 70], [helper("setActiveObjectFalse", lockdlg)], color=BUTTON_GREY)

    no_coins = ui.child("NoEnoughCoins", active=False)
    no_coins.add("Image", anchor="Stretch", color=[0, 0, 0, 0.6])
    ad_triggers(no_coins, on_interstitial="Custom")
    box = panel(no_coins, "Box", [0, 0, 620, 300])
    label(box, "Message", "Not enough coins", [0, -80, 560, 60], size=40)
    label(box, "Hint", "Complete levels to earn coins", [0, -20, 560, 40], size=26)
    button(box, "Ok", "OK", [0, 90, 200, 70], [helper("setActiveObjectFalse", no_coins)])

    loading = loading_overlay(ui)
    loading.add("DelayedAdsOnEnable", _InterstitialAds="nil", _BannerAds="hideBanner", _NativeAds="hide")
    sel.add("VehicleSelection", cars=[{"id": 0, "_price": 0}, {"id": 1, "_price": 5}, {"id": 2, "_price": 10}],
            _ButtonClip=CLICK, Models=models, Loading=loading, lockdlg=lockdlg, lockImage=lock_image,
            lockPriceText=lock_price.ref("Text"), lockDLGPriceText=dlg_price.ref("Text"),
            TotalCoins=total.ref("Text"), noEnoughCoins=no_coins)
    sel.add("UIHelper")
    sel.add("BackKeyPanels", panels=[lockdlg, no_coins], backButton=back.ref("Button"))
    sel.add("BackGroundAudioHelper", _PlayOnStart="builtin:music_menu")
    return s
