"""The rescue HUD of "GamePlay": bars, clock, minimap, driving buttons, the instruction
panel and the pause, failed and level-complete panels."""
from common import coins_line, dialog, results_lines, two_buttons
from menus import ad_triggers, loading_overlay
from scenekit import BUTTON_GREEN, BUTTON_GREY, BUTTON_RED, Call, button, canvas, pedal, label, panel

# Below the ads in the top corners, with room for the ads of a small phone window.
HUD_TOP = 118
PROGRESS_Y = 200

INSTRUCTIONS = [
    "A cyclist is down in the park on the west side. Stop in the ring by the park and let the paramedic help.",
    "A shopper has fainted in the market square. Park in the ring and wait for the medic.",
    "A jogger is hurt in West Park. Pick them up, then drive to the hospital's east bay.",
    "A crash victim lies in East Park. Pick them up and take them to the hospital's west bay.",
    "Two casualties: the first in South Garden, the second on Central Green. Then hurry to the hospital.",
    "A walker has fallen in North Park. Bring the patient to the clinic by the south-west gate.",
]


def build(s, ambulance):
    ui = canvas(s, "HUD")
    h = {}
    # The bar's handlers live on the progress bar (imageScript), made inactive here and
    # given its component by the caller once the walkers exist.
    # The HUD keeps clear of the ads' corners (banner top left, native ad top right):
    # the top band there stays empty down to HUD_TOP.
    # The ring's progress: a frame behind the bar and a percentage in front of it,
    # shown by RingProgressView while the bar fills.
    frame = panel(ui, "ProgressFrame", [0, PROGRESS_Y, 452, 50], anchor="Top", color=[0.95, 0.95, 0.95, 0.9],
                  active=False)
    panel(frame, "Inside", [0, 0, 444, 42], color=[0.05, 0.06, 0.1, 0.9])
    bar = ui.child("ProgressBar", active=False)
    bar.add("Image", anchor="Top", rect=[-45, PROGRESS_Y, 340, 30], color=[1, 0.8, 0.1, 1], fillAmount=0)
    front = ui.child("ProgressText", active=False)
    front.add("Image", anchor="Top", rect=[0, PROGRESS_Y, 432, 30], color=[0, 0, 0, 0], raycastTarget=False)
    label(front, "Hold", "Hold still...", [0, -42, 432, 30], size=24)
    percent = label(front, "Percent", "0 %", [175, 0, 80, 30], size=24)
    ui.add("RingProgressView", bar=bar.ref("Image"), frame=frame, overlay=front, percent=percent.ref("Text"))
    h["bar"] = bar

    panel(ui, "HealthBack", [150, HUD_TOP + 12, 230, 24], anchor="TopLeft", color=[0, 0, 0, 0.5])
    h["health"] = panel(ui, "HealthBar", [150, HUD_TOP + 12, 220, 16], anchor="TopLeft",
                        color=[0.85, 0.15, 0.15, 1])
    h["health"].components[0]["fillAmount"] = 1
    label(ui, "HealthCaption", "Health", [150, HUD_TOP + 42, 220, 30], anchor="TopLeft", size=22)
    panel(ui, "TimeBack", [0, 40, 330, 24], anchor="Top", color=[0, 0, 0, 0.5])
    h["timeBar"] = panel(ui, "TimeBar", [0, 40, 320, 16], anchor="Top", color=[0.3, 0.8, 1, 1])
    h["timeBar"].components[0]["fillAmount"] = 1
    clock_text = label(ui, "ClockText", "", [0, 76, 200, 40], anchor="Top", size=32)
    clock = ui.child("Clock")
    clock.add("Timer", _TotalTime=90).add("TimeUI", _FillTimeImage=h["timeBar"].ref("Image"),
                                          _TimeText=clock_text.ref("Text"))
    h["clock"] = clock

    radar = panel(ui, "Minimap", [-130, -130, 220, 220], anchor="BottomRight", color=[0.05, 0.1, 0.08, 0.75])
    h["radar"] = radar

    def image_script(method):
        return Call(bar, "imageScript", method)

    button(ui, "PauseButton", "II", [-60, HUD_TOP + 50, 80, 70], [Call(ui, "RescuePause", "Pause")],
           anchor="TopRight", size=34, color=[0.15, 0.15, 0.2, 0.8])
    button(ui, "LightsButton", "SIREN", [-170, HUD_TOP + 50, 120, 70], [Call(ambulance, "levelScript", "Lights")],
           anchor="TopRight", size=24, color=[0.75, 0.1, 0.1, 0.85])
    controls = ui.child("DriveControls")
    for name, text, x, y, anchor, action in (("Left", "<", 90, -90, "BottomLeft", "SteerLeft"),
                                          ("Right", ">", 220, -90, "BottomLeft", "SteerRight"),
                                          ("Brake", "BRAKE", -430, -90, "BottomRight", "Brake"),
                                          ("Gas", "GAS", -310, -90, "BottomRight", "Throttle"),
                                          ("Reverse", "REV", -310, -200, "BottomRight", "Reverse")):
        pedal(controls, name, text, [x, y, 110, 96], ambulance, action, anchor=anchor,
               color=[0.15, 0.15, 0.2, 0.7], size=28)

    # The instruction panel: its first child holds one text per set-up (the vehicle
    # shows its set-up's); the close button comes second.
    instruction = panel(ui, "InstructionPanel", [0, 340, 760, 150], anchor="Top", color=[0.05, 0.08, 0.15, 0.85])
    texts = instruction.child("Texts")
    texts.add("Image", anchor="Stretch", rect=[0, 0, 0, 0], color=[0, 0, 0, 0], raycastTarget=False)
    for i, text in enumerate(INSTRUCTIONS):
        label(texts, f"Text{i + 1}", text, [0, -20, 700, 90], size=26, active=False)
    button(instruction, "Close", "OK", [0, 45, 140, 50], [image_script("Instruction")], color=BUTTON_GREEN)
    h["instruction"], h["texts"] = instruction, texts

    pause, box = dialog(ui, "PausePanel", "Paused", [1, 1, 1, 1])
    pause.components[0]["color"] = [0, 0, 0, 0.55]
    ad_triggers(pause)
    button(box, "Resume", "RESUME", [0, -30, 260, 70], [image_script("Resume")], color=BUTTON_GREEN)
    two_buttons(box, ("Restart", "RESTART", [image_script("Restart")], BUTTON_RED),
                ("Home", "MENU", [image_script("Home")], BUTTON_GREY))
    h["pause"] = pause

    fail, box = dialog(ui, "LevelFail", "Mission failed", [1, 0.35, 0.3, 1], ["The patient could not be saved."])
    ad_triggers(fail, on_interstitial="Custom", on_native="hide")
    two_buttons(box, ("Restart", "RESTART", [image_script("Restart")], BUTTON_RED),
                ("Home", "MENU", [image_script("Home")], BUTTON_GREY))
    h["fail"] = fail

    complete, box = dialog(ui, "LevelComplete", "Patient saved!", [0.4, 1, 0.5, 1])
    results = results_lines(box)
    coins = coins_line(box, y=68)
    # The results come first: they read the coin total before lvlcmplt pays.
    complete.add("RescueResults", timer=clock.ref("Timer"), healthBar=h["health"].ref("Image"), **results)
    complete.add("lvlcmplt", _Text=coins.ref("Text"))
    ad_triggers(complete, on_interstitial="Custom", on_native="hide")
    button(box, "Next", "NEXT", [0, 130, 240, 70], [image_script("Next")], color=BUTTON_GREEN)
    h["complete"] = complete

    # The pause button and the back key go through RescuePause, which does nothing
    # once the level is over and closes the HUD's own panels first.
    ui.add("RescuePause", handlers=bar.ref("imageScript"), pausePanel=pause, instructionPanel=instruction,
           endPanels=[complete, fail])
    h["loading"] = loading_overlay(ui)
    h["ui"] = ui
    return h
