#!/usr/bin/env python3
"""Faults of the preference store and of the quit path, each reproduced with the real binary.

Every case runs `sirencity --headless --script` on the fixture scene "Till" (content/) with
one preference file, then checks four things, any of which may be left out of a case:
  "exit":   the exit code, or "SIGTERM"-style for a process that must end by that signal;
  "log":    REGEX -> how many lines of the run's output must match it (1 = said once);
  "dump":   prefs the script's first `state` step saw;
  "stored": prefs the file holds afterwards (read with sqlite3, not with the game).
(Only the case's keys are compared: the game writes keys of its own.)
A case's "make" builds the file before the run ({"sqlite": [SQL...]}, or "game": prefs a
first run saves), "patch" changes its bytes, "limits" adds prlimit options and "mode" picks a
runner other than the plain one ("readonly", "second", "signal").

Every run has a time limit and an address-space limit (prlimit), so a hang or a runaway
allocation fails the case in seconds instead of taking the machine.
"""
import argparse
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "content")
LIMITS = ["--as=1073741824", "--cpu=60"]  # --address-limit changes the first
TIMEOUT = 60
# A script that is still playing when the case acts on it (about a minute of frames).
HOLD = {"frames": 3_000_000}


def pay(times):
    """Steps that pay `times` coins through the fixture's lvlcmplt (each saves at once)."""
    steps = []
    for _ in range(times):
        steps += [{"activate": {"target": "Pay", "active": True}}, {"activate": {"target": "Pay", "active": False}}]
    return steps


# An index that disagrees with its table: the key indexes of "prefs" and of a spare table
# swap their root pages. quick_check passes it; integrity_check does not.
SWAPPED_INDEX = [
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
    "INSERT INTO prefs VALUES ('key_coins', 'int', 300), ('LevelNo', 'int', 3)",
    "CREATE TABLE spare (key TEXT PRIMARY KEY NOT NULL)",
    "INSERT INTO spare VALUES ('other')",
    "PRAGMA writable_schema=ON",
    "CREATE TEMP TABLE roots AS SELECT name, rootpage FROM sqlite_master WHERE name LIKE 'sqlite_autoindex_%'",
    "UPDATE sqlite_master SET rootpage = (SELECT r.rootpage FROM roots r WHERE r.name <> sqlite_master.name) "
    "WHERE name LIKE 'sqlite_autoindex_%'",
]
SAVED = {"key_coins": 300, "UnlockLevels": 4}

CASES = [
    {"name": "index_disagrees_with_table", "make": {"sqlite": SWAPPED_INDEX},
     "steps": [{"state": "opened"}, *pay(1)],
     "log": {r"is damaged \(integrity check failed: .*missing from index.*moved it to '.*\.damaged-1' "
             r"and started a fresh store with the 2 entries it still held": 1},
     "dump": {"key_coins": 300, "LevelNo": 3}, "stored": {"key_coins": 301, "LevelNo": 3}},
    # SQLite reads a file whose write version (byte 18) is past 2 and refuses to write it.
    {"name": "header_write_version_3_wal", "make": {"game": SAVED}, "patch": {18: 3},
     "steps": [{"state": "opened"}, *pay(1)],
     "log": {r"is damaged \(its header's file-format write version \(byte 18\) is 3, not 1 or 2\); moved it to "
             r"'.*\.damaged-1' and started a fresh store with the 2 entries": 1},
     "dump": SAVED, "stored": {"key_coins": 301, "UnlockLevels": 4}},
    {"name": "header_write_version_9_rollback", "make": {"game": SAVED}, "patch": {18: 9, 19: 1},
     "steps": [{"state": "opened"}, *pay(1)],
     "log": {r"write version \(byte 18\) is 9, not 1 or 2\); moved it": 1},
     "dump": SAVED, "stored": {"key_coins": 301, "UnlockLevels": 4}},
    # Tests run as root, for whom permissions stop nothing: the run is another user's.
    {"name": "read_only_folder", "mode": "readonly", "make": {"game": SAVED},
     "steps": [{"state": "opened"}, *pay(2)],
     "log": {r"W Preferences file '.*' is in a place this user cannot write \(Permission denied\): the progress "
             r"saved there is shown, but this run's progress cannot be saved": 1,
             r"saving failed": 0},
     "exit": 0, "dump": SAVED, "stored": SAVED},
    {"name": "second_process_on_one_store", "mode": "second", "make": {"game": SAVED},
     "steps": [{"state": "opened"}, *pay(300), {"state": "paid"}],
     "log": {r"W Preferences file '.*' is in use by another Siren City: this run shows the progress saved "
             r"there, but its own progress will not be kept": 1},
     "exit": 0, "dump": {"key_coins": 301, "UnlockLevels": 4}, "stored": {"key_coins": 301, "UnlockLevels": 4}},
    *[{"name": f"{name.lower()}_saves_pending_keys", "mode": "signal", "signal": name,
       "steps": [*pay(1), {"pref": {"LevelNo": 7}}, {"state": "set"}, HOLD],
       "log": {rf"Quitting on {name}": 1}, "exit": name,
       "dump": {"key_coins": 1, "LevelNo": 7}, "stored": {"key_coins": 1, "LevelNo": 7}}
      for name in ("SIGTERM", "SIGINT", "SIGHUP")],
    # A file-size limit stands in for a full disk: every save fails, and the run's
    # progress never reaches the file.
    {"name": "disk_full", "make": {"game": {"key_coins": 5}}, "limits": ["--fsize=200000"],
     "steps": [{"state": "opened"}, {"pref": {"big": "x" * 300000}}, *pay(3)],
     "log": {r"E Preferences file '.*prefs\.db': saving failed \((database or disk is full|disk I/O error)\)": 1},
     "exit": 4, "dump": {"key_coins": 5}, "stored": {"key_coins": 5}},
    {"name": "empty_prefs_name", "args": ["--prefs", ""], "steps": [{"state": "opened"}],
     "log": {r"--prefs: an empty name is no file": 1}, "exit": 2},
    {"name": "nul_in_scene_name", "steps": [{"load": "Ti\u0000ll"}],
     "log": {r'scene "Ti\\x00ll" is not in the build list': 1, "\u0000": 0}, "exit": 2},
]


def prlimit(extra=()):
    return ["prlimit", *LIMITS, *extra, "--"]


def write_script(path, steps):
    with open(path, "w") as f:
        json.dump({"steps": steps}, f)


def game_cmd(exe, tmp, name, prefs, steps, extra_args=None):
    script = os.path.join(tmp, f"{name}.json")
    dump = os.path.join(tmp, f"{name}.jsonl")
    write_script(script, [{"frames": 1}, *steps])  # the first frame loads the start scene
    args = ["--prefs", prefs] if extra_args is None else extra_args
    return [exe, "--headless", "--content", CONTENT, "--scene", "Till", "--script", script, "--dump", dump,
            *args], dump


def stored_prefs(path):
    if not os.path.exists(path):
        return None
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}
    finally:
        db.close()


def holds(prefs, expected):
    """The case's keys with its values (the game adds keys of its own, such as the high score)."""
    return prefs is not None and all(prefs.get(k) == v for k, v in expected.items())


def first_dump(dump):
    try:
        with open(dump, "rb") as f:
            line = f.readline()
        return json.loads(line)["value"]["prefs"] if line.endswith(b"\n") else None
    except (OSError, ValueError, KeyError):
        return None


def make_store(exe, case, tmp, prefs):
    make = case.get("make")
    if not make:
        return
    if "sqlite" in make:
        db = sqlite3.connect(prefs, isolation_level=None)
        for statement in make["sqlite"]:
            db.execute(statement)
        db.close()
    else:
        script = os.path.join(tmp, "make.json")
        with open(script, "w") as f:
            json.dump({"prefs": make["game"], "steps": []}, f)
        subprocess.run([exe, "--headless", "--content", CONTENT, "--scene", "Till", "--script", script,
                        "--prefs", prefs], check=True, capture_output=True, timeout=TIMEOUT)
    if "patch" in case:
        with open(prefs, "r+b") as f:
            for offset, byte in case["patch"].items():
                f.seek(offset)
                f.write(bytes([byte]))


def wait_for_dump(dump, proc, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end and proc.poll() is None:
        if first_dump(dump) is not None:
            return True
        time.sleep(0.02)
    return False


def run_plain(exe, case, tmp, prefs, problems):
    cmd, dump = game_cmd(exe, tmp, "run", prefs, case["steps"], case.get("args"))
    proc = subprocess.run(prlimit(case.get("limits", ())) + cmd, capture_output=True, timeout=TIMEOUT)
    return proc.returncode, proc.stdout + proc.stderr, dump


def run_readonly(exe, case, tmp, prefs, problems):
    folder = os.path.dirname(prefs)
    out = os.path.join(tmp, "out")
    os.makedirs(out)
    os.chmod(tmp, 0o755)
    os.chmod(out, 0o777)
    os.chmod(prefs, 0o444)
    os.chmod(folder, 0o555)
    user = []
    if os.geteuid() == 0:
        user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        # The build may live where that user cannot look (a clone under /root): it
        # plays copies of the binary and the content.
        exe = shutil.copy(exe, os.path.join(tmp, "sirencity"))
        content = shutil.copytree(CONTENT, os.path.join(tmp, "content"))
        for root, dirs, files in os.walk(content):
            for name in dirs + files:
                os.chmod(os.path.join(root, name), 0o755)
    cmd, _ = game_cmd(exe, out, "run", prefs, case["steps"])
    if user:
        cmd[cmd.index(CONTENT)] = content
    env = dict(os.environ, HOME=out, XDG_CACHE_HOME=out, XDG_CONFIG_HOME=out, XDG_DATA_HOME=out)
    try:
        proc = subprocess.run(user + prlimit() + cmd, capture_output=True, timeout=TIMEOUT, env=env)
    finally:
        os.chmod(folder, 0o755)
    if user and b"setpriv" in proc.stderr and proc.returncode != 0:
        problems.append("setpriv cannot run the game as another user here: " + proc.stderr.decode(errors="replace"))
    return proc.returncode, proc.stdout + proc.stderr, os.path.join(out, "run.jsonl")


def run_second(exe, case, tmp, prefs, problems):
    """The first run pays a coin and holds the store; the case's run plays meanwhile."""
    first_cmd, first_dump_file = game_cmd(exe, tmp, "first", prefs, [*pay(1), {"state": "paid"}, HOLD])
    first = subprocess.Popen(prlimit() + first_cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        if not wait_for_dump(first_dump_file, first):
            problems.append("the first run never reached its hold")
            return None, b"", ""
        code, output, dump = run_plain(exe, case, tmp, prefs, problems)
        first.send_signal(signal.SIGTERM)
        first_output = first.communicate(timeout=TIMEOUT)[0]
        if first.returncode != -signal.SIGTERM:
            problems.append(f"the first run ended with {first.returncode} on SIGTERM\n"
                            + first_output.decode(errors="replace")[-2000:])
        return code, output, dump
    finally:
        if first.poll() is None:
            first.kill()
            first.wait()


def run_signal(exe, case, tmp, prefs, problems):
    cmd, dump = game_cmd(exe, tmp, "run", prefs, case["steps"])
    proc = subprocess.Popen(prlimit() + cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        if not wait_for_dump(dump, proc):
            problems.append("the run never reached its hold")
        proc.send_signal(getattr(signal, case["signal"]))
        output = proc.communicate(timeout=TIMEOUT)[0]
        return proc.returncode, output, dump
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


RUNNERS = {"plain": run_plain, "readonly": run_readonly, "second": run_second, "signal": run_signal}


def exit_name(code):
    if code is None:
        return "none"
    return signal.Signals(-code).name if code < 0 else str(code)


def run_case(exe, case, tmp):
    problems = []
    store = os.path.join(tmp, "store")
    os.makedirs(store)
    prefs = os.path.join(store, "prefs.db")
    make_store(exe, case, tmp, prefs)
    try:
        code, output, dump = RUNNERS[case.get("mode", "plain")](exe, case, tmp, prefs, problems)
    except subprocess.TimeoutExpired:
        return ["did not end within the time limit"], ""
    text = output.decode("utf-8", errors="replace")
    expected = str(case.get("exit", 0))
    if exit_name(code) != expected:
        problems.append(f"ended with {exit_name(code)}, expected {expected}")
    for pattern, count in case.get("log", {}).items():
        found = len(re.findall(pattern, text))
        if found != count:
            problems.append(f"{found} lines match {pattern!r}, expected {count}")
    if "dump" in case and not holds(first_dump(dump), case["dump"]):
        problems.append(f"the run saw the prefs {first_dump(dump)!r}, expected {case['dump']!r}")
    if "stored" in case and not holds(stored_prefs(prefs), case["stored"]):
        problems.append(f"the file holds {stored_prefs(prefs)!r}, expected {case['stored']!r}")
    return problems, text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--address-limit", type=int, default=1 << 30,
                    help="bytes of address space for each run; 0 for none (sanitizer builds)")
    ap.add_argument("names", nargs="*", help="only these cases")
    args = ap.parse_args()
    LIMITS[0] = f"--as={args.address_limit}" if args.address_limit else "--as=unlimited"
    cases = [c for c in CASES if not args.names or c["name"] in args.names]
    failed = 0
    for case in cases:
        with tempfile.TemporaryDirectory(prefix="sc_store_") as tmp:
            problems, output = run_case(args.exe, case, tmp)
        if problems:
            failed += 1
            print(f"FAIL {case['name']}: " + "; ".join(problems) + "\n" + output[-3000:])
        else:
            print(f"ok   {case['name']}")
    print(f"{len(cases) - failed} of {len(cases)} cases ok")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
