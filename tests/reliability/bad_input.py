#!/usr/bin/env python3
"""Runs sirencity on each broken input of bad_input/*.json and checks it fails cleanly.

A case file is {"kind": K, "file": BODY, "exit": CODE, "log": [REGEX...]}:
  kind "scene":    BODY is the scene "Case" of an otherwise sound content folder,
                   checked with --check-content;
  kind "build":    BODY is that folder's scenes/build.json, checked the same way;
  kind "settings": BODY is resources/ZSettings.json of that folder, checked the same way;
  kind "store":    BODY is the preference file given to a --script run with one `state`
                   step: the game logs, moves a damaged file aside (or ignores its bad
                   entries) and goes on, so "exit" is 0 there and the dump's prefs must be
                   the case's "prefs" (default {}: a fresh store).
BODY is {"text": STRING} (written as UTF-8), {"hex": HEX} (raw bytes, for non-UTF-8 and
binary files), {"sqlite": [SQL...]} (a database file made by running the statements), or
{"repeat": {"head": S, "item": S, "sep": S, "close": S, "count": N, "tail": S}}: head,
then N items joined by sep, then N closes, then tail, which builds huge or deeply nested
inputs here instead of keeping them in the tree. "exit" defaults to 1
(the validator found problems). Every REGEX must match the run's console output, and no
run may end by a signal or with a code other than the documented 0, 1 and 2.
"""
import argparse
import glob
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

SOUND_SCENE = '{"objects": [{"id": "a", "name": "A", "components": [{"type": "Text", "text": "ok"}]}]}'


def body(source):
    if "text" in source:
        return source["text"].encode()
    if "hex" in source:
        return bytes.fromhex(source["hex"])
    if "sqlite" in source:
        with tempfile.TemporaryDirectory() as tmp:
            db = sqlite3.connect(os.path.join(tmp, "store.db"))
            for statement in source["sqlite"]:
                db.execute(statement)
            db.commit()
            db.close()
            return open(os.path.join(tmp, "store.db"), "rb").read()
    r = source["repeat"]
    count = r["count"]
    return (r["head"] + r.get("sep", "").join([r["item"]] * count) + r.get("close", "") * count + r["tail"]).encode()


def run_case(exe, settings_file, case_file, tmp):
    case = json.load(open(case_file))
    kind = case["kind"]
    content = os.path.join(tmp, "content")
    os.makedirs(os.path.join(content, "scenes"))
    os.makedirs(os.path.join(content, "resources"))
    files = {
        "scenes/build.json": b'{"scenes": ["Case"]}',
        "scenes/Case.scene.json": SOUND_SCENE.encode(),
        "resources/ZSettings.json": open(settings_file, "rb").read(),
    }
    target = {"scene": "scenes/Case.scene.json", "build": "scenes/build.json",
              "settings": "resources/ZSettings.json"}.get(kind)
    if target:
        files[target] = body(case["file"])
    for rel, data in files.items():
        with open(os.path.join(content, rel), "wb") as f:
            f.write(data)
    if kind == "store":
        prefs = os.path.join(tmp, "prefs.db")
        with open(prefs, "wb") as f:
            f.write(body(case["file"]))
        script = os.path.join(tmp, "script.json")
        with open(script, "w") as f:
            json.dump({"steps": [{"state": "opened"}]}, f)
        dump = os.path.join(tmp, "dump.jsonl")
        cmd = [exe, "--headless", "--content", content, "--scene", "Case", "--script", script,
               "--prefs", prefs, "--dump", dump]
    else:
        cmd = [exe, "--check-content", "--content", content]
    proc = subprocess.run(cmd, capture_output=True, timeout=120)
    output = (proc.stdout + proc.stderr).decode("utf-8", errors="replace")
    problems = []
    if proc.returncode < 0:
        problems.append(f"ended by signal {-proc.returncode}")
    elif proc.returncode not in (0, 1, 2):
        problems.append(f"exit code {proc.returncode} is none of the documented 0, 1, 2")
    elif proc.returncode != case.get("exit", 1):
        problems.append(f"exit code {proc.returncode}, expected {case.get('exit', 1)}")
    for pattern in case.get("log", []):
        if not re.search(pattern, output):
            problems.append(f"no log line matches {pattern!r}")
    if kind == "store" and not problems:
        try:
            lines = open(dump, "rb").read().decode("utf-8").splitlines()
            prefs = json.loads(lines[0])["value"]["prefs"] if len(lines) == 1 else None
        except (UnicodeDecodeError, ValueError) as e:
            lines, prefs = [], f"an unreadable dump ({e})"
        if prefs != case.get("prefs", {}):
            problems.append(f"the run went on with the prefs {prefs!r}, expected {case.get('prefs', {})!r}")
    return problems, output


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--settings", required=True, help="a sound ZSettings.json the cases start from")
    ap.add_argument("cases", nargs="*")
    args = ap.parse_args()
    cases = args.cases or sorted(glob.glob(os.path.join(os.path.dirname(__file__), "bad_input", "*.json")))
    failed = 0
    for case_file in cases:
        with tempfile.TemporaryDirectory(prefix="sc_bad_") as tmp:
            problems, output = run_case(args.exe, args.settings, case_file, tmp)
        name = os.path.basename(case_file)
        if problems:
            failed += 1
            print(f"FAIL {name}: " + "; ".join(problems) + "\n" + output[-3000:])
        else:
            print(f"ok   {name}")
    print(f"{len(cases) - failed} of {len(cases)} cases ok")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
