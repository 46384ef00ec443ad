#!/usr/bin/env python3
"""No banner or native ad covers a button, a slider, a toggle, a text or a HUD image.

Plays each screen of the game headless (menus, the rescue HUD, the yard's HUD, their
panels), once with every network filling and once with AdMob's banner never filling (the
AppLovin banner stands in), and at each stop reads what the ad clients have on screen
(driver step "adstate") and where a window of each size shows the widgets (driver step
"widgets"). The ads keep their own places in window pixels (AdMob banner 320x50 top
left, native 280x80 top right, AppLovin's banner by its position codes); the canvas
stretches over the window, so the widgets are checked at 1280x720, two phone shapes
(2400x1080 and 960x444) and a tablet shape (1024x768).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

SIZES = [(1280, 720), (2400, 1080), (960, 444), (1024, 768)]  # desktop, a 20:9 phone, a small phone, tablet

# (name, preferences, steps); every "adstate" step is followed by one "widgets" step
# per window size.
SCREENS = [
    ("main menu", {}, [{"seconds": 6}, "check",
                       {"click": "Canvas/SettingsButton"}, {"seconds": 1}, "check",
                       {"click": "Canvas/Settings/Box/Close"}, {"click": "Canvas/ExitButton"}, {"seconds": 2},
                       "check"]),
    ("level selection", {"UnlockLevels": 4}, [{"load": "LevelSelection"}, {"seconds": 4}, "check"]),
    ("vehicle selection", {"key_coins": 20}, [{"load": "VehicleSelection"}, {"seconds": 4}, "check",
                                              {"click": "Canvas/Next"}, {"click": "Canvas/Play"},
                                              {"seconds": 2}, "check"]),
    ("rescue", {"LevelNo": 1}, [{"load": "GamePlay"}, {"seconds": 4}, "check",
                                {"click": "HUD/InstructionPanel/Close"}, {"seconds": 1}, "check",
                                {"click": "HUD/PauseButton"}, {"seconds": 2}, "check"]),
    ("yard", {}, [{"load": "GamePlay1"}, {"seconds": 4}, "check",
                  {"click": "HUD/StartPanel/Box/Go"}, {"seconds": 1}, "check",
                  {"click": "HUD/PauseButton"}, {"seconds": 2}, "check"]),
]


def ad_rects(state, width, height):
    """Window-pixel rectangles of the banners and native ads on screen."""
    out = []
    for network, formats in state.items():
        for fmt, s in (formats or {}).items():
            for ad in (s or {}).get("onScreen", []):
                if ad["kind"] not in ("banner", "smartBanner", "nativeExpress"):
                    continue
                size = ad["size"]
                w = width if size["width"] == "full" else size["width"]
                h = size["height"]
                pos = ad["position"]
                if isinstance(pos, dict):
                    x = {"left": 0, "center": (width - w) / 2, "right": width - w}.get(pos["x"], pos["x"])
                    y = {"top": 0, "center": (height - h) / 2, "bottom": height - h}.get(pos["y"], pos["y"])
                else:
                    x = 0 if "Left" in pos or pos in ("top", "bottom", "center") and w == width else None
                    if x is None:
                        x = width - w if "Right" in pos else (width - w) / 2
                    y = 0 if pos.startswith("top") else height - h if pos.startswith("bottom") else (height - h) / 2
                out.append((f"{network} {fmt}", [x, y, w, h]))
    return out


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def play(exe, content, ads, prefs, steps, tmp):
    script = {"prefs": prefs, "steps": []}
    for s in steps:
        if s == "check":
            script["steps"].append({"adstate": "check"})
            script["steps"] += [{"widgets": {"width": w, "height": h}} for w, h in SIZES]
        else:
            script["steps"].append(s)
    path = os.path.join(tmp, "script.json")
    with open(path, "w") as f:
        json.dump(script, f)
    dump = os.path.join(tmp, "dump.jsonl")
    proc = subprocess.run([exe, "--headless", "--content", content, "--ads", ads, "--fresh", "--script", path,
                           "--dump", dump], capture_output=True, text=True, timeout=120)
    if proc.returncode != 0:
        raise AssertionError(f"exit code {proc.returncode}:\n{proc.stdout}{proc.stderr}")
    with open(dump) as f:
        return [json.loads(line) for line in f if line.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--content", required=True)
    a = parser.parse_args()
    with open(os.path.join(a.content, "ads", "networks.json")) as f:
        filling = json.load(f)
    no_admob_banner = json.loads(json.dumps(filling))
    no_admob_banner["AdMob"]["banner"]["fillRate"] = 0.0
    problems, seen = [], set()
    with tempfile.TemporaryDirectory() as tmp:
        for label, networks in (("every network fills", filling), ("no AdMob banner", no_admob_banner)):
            ads = os.path.join(tmp, "networks.json")
            with open(ads, "w") as f:
                json.dump(networks, f)
            for name, prefs, steps in SCREENS:
                lines = play(a.exe, a.content, ads, prefs, steps, tmp)
                state = None
                for line in lines:
                    if "adstate" in line:
                        state, i = line["value"], 0
                        continue
                    width, height = line["widgets"]["width"], line["widgets"]["height"]
                    for ad, rect in ad_rects(state, width, height):
                        seen.add(ad)
                        for w in line["value"]:
                            if overlaps(rect, w["rect"]):
                                problems.append(f"{label}, {name} (step {line['step']}), {width}x{height}: "
                                                f"{ad} {rect} covers {w['kind']} {w['path']} {w['rect']}")
    # The check means nothing unless the ads did show.
    for wanted in ("AdMob banner", "AppLovin banner", "AdMob native"):
        if wanted not in seen:
            problems.append(f"the {wanted} never showed: nothing was checked against it")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
