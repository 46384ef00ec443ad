#!/usr/bin/env python3
"""Keeps docs/driver.md and the binary's driver in step.

Reads the step names of the table under "## Steps" in docs/driver.md and the binary's list of
known steps (the "Script steps" line of its --help, printed from its step registry), fails when
the two differ, then plays every step at least once against the game's content (one script
ending in "quit", one that is only "crash") and checks what those runs wrote.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# One script that uses every step but "crash", in an order the game can follow: the main menu's
# widgets first, then a rescue scene with its ambulance and its paramedic.
SCRIPT = [
    ("frames", 2),
    ("seconds", 0.05),
    ("key", "space"),
    ("click", "Canvas/SettingsButton"),
    ("slide", {"target": "Canvas/Settings/Box/SoundVolume", "value": 0.5}),
    ("toggle", {"target": "Canvas/Settings/Box/SoundOn", "on": False}),
    ("pref", {"LevelNo": 1}),
    ("state", "menu"),
    ("ad", {"network": "Chartboost", "format": "interstitial", "event": "didCacheInterstitial"}),
    ("frames", 1),
    ("adstate", "cached"),
    ("widgets", {"width": 640, "height": 360}),
    ("results", "none yet"),
    ("load", "GamePlay"),
    ("frames", 2),
    ("activate", {"target": "Ambulance/Medic", "active": True}),
    ("call", {"target": "Ambulance/Medic", "component": "Animator", "method": "SetBool",
              "args": ["triggr", True]}),
    ("query", {"target": "Ambulance/Medic", "component": "Animator", "field": "param:triggr"}),
    ("set", {"target": "Ambulance/Medic", "component": "Animator", "field": "param:trigger", "value": True}),
    ("query", {"target": "Ambulance/Medic", "component": "Animator", "field": "param:trigger"}),
    ("query", {"target": "Ambulance/Medic", "component": "Animator", "field": "param:never"}),
    ("move", {"target": "Ambulance", "position": [0, 1, 0]}),
    ("drive", {"throttle": 0.5}),
    ("frames", 1),
    ("tilt", [0, 9.81, 0]),
    ("app", "background"),
    ("frames", 1),
    ("app", "foreground"),
    ("quit", True),
]
ENDS_THE_PROCESS = {"crash": (True, 3)}  # step: (argument, exit code), each played alone


def doc_steps(path):
    steps, in_section = [], False
    with open(path) as f:
        for line in f:
            if line.startswith("## "):
                in_section = line.strip() == "## Steps"
            elif in_section:
                m = re.match(r"\|\s*`([a-z0-9_]+)`\s*\|", line)
                if m:
                    steps.append(m.group(1))
    return steps


def binary_steps(exe):
    out = subprocess.run([exe, "--help"], capture_output=True, text=True, timeout=60).stdout
    m = re.search(r"Script steps \(docs/driver\.md\): ([^.\n]*)\.", out)
    if not m:
        raise AssertionError(f"{exe} --help names no script steps:\n{out}")
    return [s.strip() for s in m.group(1).split(",")]


def play(exe, content, steps, tmp, name):
    script = os.path.join(tmp, name + ".json")
    dump = os.path.join(tmp, name + ".jsonl")
    with open(script, "w") as f:
        json.dump({"steps": [{k: v} for k, v in steps]}, f)
    proc = subprocess.run([exe, "--headless", "--content", content, "--fresh", "--script", script,
                           "--dump", dump], capture_output=True, text=True, timeout=120)
    lines = []
    if os.path.exists(dump):
        with open(dump) as f:
            lines = [json.loads(line) for line in f if line.strip()]
    return proc.returncode, proc.stdout + proc.stderr, lines


def check(exe, content, doc):
    documented, known = doc_steps(doc), binary_steps(exe)
    if not documented:
        raise AssertionError(f"{doc}: no step table under \"## Steps\"")
    if sorted(documented) != sorted(known):
        raise AssertionError(
            f"{doc} and the binary disagree: only documented {sorted(set(documented) - set(known))}, "
            f"only in the binary {sorted(set(known) - set(documented))}")
    scripted = {k for k, _ in SCRIPT} | set(ENDS_THE_PROCESS)
    missing = sorted(set(known) - scripted)
    if missing:
        raise AssertionError(f"no sample of step(s) {missing}: add them to {os.path.basename(__file__)}")

    with tempfile.TemporaryDirectory(prefix="sc-steps-") as tmp:
        code, output, dump = play(exe, content, SCRIPT, tmp, "every_step")
        if code != 0:
            raise AssertionError(f"the script of every step exited {code}:\n{output}")
        by_step = {line["step"]: line for line in dump}
        index = {i: k for i, (k, _) in enumerate(SCRIPT)}
        written = sorted(i for i in by_step)
        expected = sorted(i for i, k in index.items() if k in ("query", "state", "adstate", "widgets", "results"))
        if written != expected:
            raise AssertionError(f"dump lines for steps {written}, expected {expected}")
        values = [by_step[i]["value"] for i in expected if index[i] == "query"]
        if values != [True, True, False]:
            raise AssertionError(f"the paramedic's animator parameters read {values}, expected [true, true, false]")
        state = next(by_step[i]["value"] for i in expected if index[i] == "state")
        if state["scene"] != "MainMenu" or state["prefs"].get("LevelNo") != 1:
            raise AssertionError(f"state: {state}")
        ads = next(by_step[i]["value"] for i in expected if index[i] == "adstate")
        inter = ads["Chartboost"]["interstitial"]
        if inter["lastEvent"] != "didCacheInterstitial" or inter["loaded"] is not True:
            raise AssertionError(f"adstate Chartboost interstitial: {inter}")
        seen = next(by_step[i]["value"] for i in expected if index[i] == "widgets")
        play_button = [w for w in seen if w["path"] == "Canvas/PlayButton"]
        if not play_button or play_button[0]["kind"] != "button" or play_button[0]["rect"] != [455, 82.5, 150, 45]:
            raise AssertionError(f"widgets: the main menu's play button at half size reads {play_button}")
        for step, (arg, exit_code) in ENDS_THE_PROCESS.items():
            code, output, _ = play(exe, content, [(step, arg)], tmp, step)
            if code != exit_code:
                raise AssertionError(f"a script of one \"{step}\" step exited {code}, expected {exit_code}:\n{output}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--doc", required=True)
    a = parser.parse_args()
    try:
        check(a.exe, a.content, a.doc)
    except AssertionError as e:
        print(f"step_list: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
