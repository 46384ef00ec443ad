#!/usr/bin/env python3
"""Runs the sirencity binary on the driver cases of one case file and checks them.

A case file is {"runs": [RUN...]}, the runs played in order in one scratch folder
(so a later run can read the preference file an earlier one left). RUN:
  "script":     the driver script, inline (an object), or
  "scriptText": the script as raw text (for scripts that are not JSON);
  "args":       more command-line arguments ("{tmp}" is the scratch folder);
                without "--prefs" in them the run gets --fresh;
  "exit":       the expected exit code (default 0);
  "dump":       the expected dump, one JSON value per line; numbers match within 1e-4,
                and inside "prefs" an int never matches a float;
  "log":        regular expressions that must each match the run's console output.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile


def same(expected, actual, where):
    # Preference types matter: an int and a float of the same value differ there.
    if ".prefs" in where and type(expected) is not type(actual):
        raise AssertionError(f"{where}: expected {expected!r}, got {actual!r} (another type)")
    if isinstance(expected, bool) or isinstance(actual, bool):
        if expected is not actual:
            raise AssertionError(f"{where}: expected {expected!r}, got {actual!r}")
    elif isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        if abs(expected - actual) > 1e-4:
            raise AssertionError(f"{where}: expected {expected!r}, got {actual!r}")
    elif isinstance(expected, dict) and isinstance(actual, dict):
        if expected.keys() != actual.keys():
            raise AssertionError(f"{where}: expected keys {sorted(expected)}, got {sorted(actual)}")
        for k in expected:
            same(expected[k], actual[k], f"{where}.{k}")
    elif isinstance(expected, list) and isinstance(actual, list):
        if len(expected) != len(actual):
            raise AssertionError(f"{where}: expected {len(expected)} elements, got {len(actual)}: {actual!r}")
        for i, (e, a) in enumerate(zip(expected, actual)):
            same(e, a, f"{where}[{i}]")
    elif expected != actual or type(expected) is not type(actual):
        raise AssertionError(f"{where}: expected {expected!r}, got {actual!r}")


def play(exe, content, run, index, tmp):
    script = os.path.join(tmp, f"script{index}.json")
    with open(script, "w") as f:
        f.write(run["scriptText"] if "scriptText" in run else json.dumps(run["script"]))
    dump = os.path.join(tmp, f"dump{index}.jsonl")
    args = [a.replace("{tmp}", tmp) for a in run.get("args", [])]
    if "--prefs" not in args:
        args.append("--fresh")
    cmd = [exe, "--headless", "--content", content, "--script", script, "--dump", dump] + args
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    output = proc.stdout + proc.stderr
    where = f"run {index}"
    if proc.returncode != run.get("exit", 0):
        raise AssertionError(f"{where}: exit code {proc.returncode}, expected {run.get('exit', 0)}\n{output}")
    for pattern in run.get("log", []):
        if not re.search(pattern, output):
            raise AssertionError(f"{where}: no line matches {pattern!r} in:\n{output}")
    if "dump" in run:
        lines = []
        if os.path.exists(dump):
            with open(dump) as f:
                lines = [json.loads(line) for line in f if line.strip()]
        same(run["dump"], lines, f"{where} dump")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("case")
    a = parser.parse_args()
    with open(a.case) as f:
        case = json.load(f)
    with tempfile.TemporaryDirectory(prefix="sc-driver-") as tmp:
        for i, run in enumerate(case["runs"]):
            try:
                play(a.exe, a.content, run, i, tmp)
            except AssertionError as e:
                print(f"{os.path.basename(a.case)}: {e}", file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
