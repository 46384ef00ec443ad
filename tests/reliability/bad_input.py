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
                   the case's "prefs" (default {}: a fresh store);
  kind "play":     BODY (optional) is the scene "Case", played headless from --scene Case
                   by the case's "script" (a script object, or a BODY for the script
                   file; default three frames);
  kind "script":   BODY is the script file of such a run;
  kind "args":     a run with the case's "args" only (and the sound folder).
"files" (optional) adds entries to the content folder: {PATH: BODY}. "args" (optional)
are appended to the command line.
BODY is {"text": STRING} (written as UTF-8), {"hex": HEX} (raw bytes, for non-UTF-8 and
binary files), {"sqlite": [SQL...]} (a database file made by running the statements),
{"repeat": {"head": S, "item": S, "sep": S, "close": S, "count": N, "tail": S}}: head,
then N items joined by sep, then N closes, then tail, which builds huge or deeply nested
inputs here instead of keeping them in the tree; or, for what is not a plain file,
{"fifo": true}, {"dir": true}, {"symlink": TARGET} (relative to the content folder
unless absolute) or {"sparse": {"head": S, "size": N}} (S, then zero bytes up to N
bytes, taking no disk). "exit" defaults to 1 (the validator found problems). Every
REGEX must match the run's console output, and no run may end by a signal or with a
code other than the documented 0, 1 and 2.

Every run is bounded: at most TIME_LIMIT seconds and, except in sanitizer builds
(whose shadow memory needs terabytes of address space), ADDRESS_SPACE bytes of address
space (the limit prlimit --as sets), so an input that makes the game hang or grow
fails here in seconds instead of taking the machine's memory.
"""
import argparse
import glob
import json
import os
import re
import resource
import sqlite3
import subprocess
import sys
import tempfile

TIME_LIMIT = 20
ADDRESS_SPACE = 2 << 30

SOUND_SCENE = '{"objects": [{"id": "a", "name": "A", "components": [{"type": "Text", "text": "ok"}]}]}'


def write_entry(path, source):
    """Writes BODY at path, including the kinds that are not plain files."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if source.get("fifo"):
        os.mkfifo(path)
    elif source.get("dir"):
        os.makedirs(path)
    elif "symlink" in source:
        os.symlink(source["symlink"], path)
    elif "sparse" in source:
        with open(path, "wb") as f:
            f.write(source["sparse"].get("head", "").encode())
            f.truncate(source["sparse"]["size"])
    else:
        with open(path, "wb") as f:
            f.write(body(source))


def sanitized(exe):
    """True for a binary built with the address sanitizer."""
    with open(exe, "rb") as f:
        return b"__asan_init" in f.read()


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


def run_case(exe, settings_file, case_file, tmp, limit_memory):
    case = json.load(open(case_file))
    kind = case["kind"]
    content = os.path.join(tmp, "content")
    os.makedirs(os.path.join(content, "scenes"))
    os.makedirs(os.path.join(content, "resources"))
    files = {
        "scenes/build.json": {"text": '{"scenes": ["Case"]}'},
        "scenes/Case.scene.json": {"text": SOUND_SCENE},
        "resources/ZSettings.json": {"hex": open(settings_file, "rb").read().hex()},
    }
    target = {"scene": "scenes/Case.scene.json", "build": "scenes/build.json",
              "settings": "resources/ZSettings.json", "play": "scenes/Case.scene.json"}.get(kind)
    if target and "file" in case:
        files[target] = case["file"]
    files.update(case.get("files", {}))
    for rel, source in files.items():
        write_entry(os.path.join(content, rel), source)
    dump = os.path.join(tmp, "dump.jsonl")
    if kind in ("store", "play", "script"):
        script = os.path.join(tmp, "script.json")
        if kind == "script":
            write_entry(script, case["file"])
        elif kind == "play" and "text" in case.get("script", {}):
            write_entry(script, case["script"])
        else:
            steps = [{"state": "opened"}] if kind == "store" else [{"frames": 3}]
            with open(script, "w") as f:
                json.dump(case.get("script", {"steps": steps}), f)
        cmd = [exe, "--headless", "--content", content, "--scene", "Case", "--script", script, "--dump", dump]
        if kind == "store":
            prefs = os.path.join(tmp, "prefs.db")
            with open(prefs, "wb") as f:
                f.write(body(case["file"]))
            cmd += ["--prefs", prefs]
        else:
            cmd += ["--fresh"]
    elif kind == "args":
        cmd = [exe, "--content", content]
    else:
        cmd = [exe, "--check-content", "--content", content]
    cmd += case.get("args", [])

    def bounded():
        if limit_memory:
            resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))

    problems = []
    try:
        proc = subprocess.run(cmd, capture_output=True, timeout=TIME_LIMIT, preexec_fn=bounded,
                              stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired as e:
        output = ((e.stdout or b"") + (e.stderr or b"")).decode("utf-8", errors="replace")
        return [f"still running after {TIME_LIMIT} s"], output
    output = (proc.stdout + proc.stderr).decode("utf-8", errors="replace")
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
    limit_memory = not sanitized(args.exe)
    for case_file in cases:
        with tempfile.TemporaryDirectory(prefix="sc_bad_") as tmp:
            problems, output = run_case(args.exe, args.settings, case_file, tmp, limit_memory)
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
