#!/usr/bin/env python3
"""Runs `sirencity --autoplay` headless on a fresh store and checks what it reports.

Every line it prints must be a level line ("level <n> (set-up <s>): won|lost in <t> s"),
a mission line ("objective mission: won|lost in <t> s") or the summary
("<w> won, <l> lost"), which comes last and counts the lines before it; the exit code
is 0 exactly when every played level was won. Then the expectations:
  --levels N             the rescue levels asked for: N level lines, levels 1..N in
                         order when all are won, each set-up the one its level plays
                         (levels 7..10 as set-ups 3..6)
  --all-won              every rescue level won, each within its set-up's time limit
  --mission              the objective mission played once, and won within its clock
                         (MISSION_LIMIT game seconds)
  --block-at NAME X Z     (with --content) play on a copy of the content in which the
                         objective mission's object NAME stands at (X, Z) instead
Extra arguments after `--` go to sirencity.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# A win ends with the stars its results panel gave ("won in 14.6 s, 3 stars").
LEVEL = re.compile(r"^level (\d+) \(set-up (\d+)\): (won|lost) in (\d+\.\d) s(?: \((.+)\))?(?:, [123] stars?)?$")
MISSION = re.compile(r"^objective mission: (won|lost) in (\d+\.\d) s(?: \((.+)\))?(?:, [123] stars?)?$")
SUMMARY = re.compile(r"^(\d+) won, (\d+) lost$")
LIMITS = {1: 90, 2: 90, 3: 120, 4: 120, 5: 120, 6: 140}
MISSION_LIMIT = 120


def set_up(level):
    return level if level <= 6 else level - 4


def moved_content(content, tmp, moves):
    """A copy of `content` with the mission scene's named objects moved on the ground."""
    copy = os.path.join(tmp, "content")
    shutil.copytree(content, copy)
    path = os.path.join(copy, "scenes", "GamePlay1.scene.json")
    with open(path) as f:
        scene = json.load(f)
    wanted = {name: (float(x), float(z)) for name, x, z in moves}
    found = set()

    def walk(o):
        if isinstance(o, dict):
            if o.get("name") in wanted:
                x, z = wanted[o["name"]]
                y = o.get("position", [0, 0, 0])[1]
                o["position"] = [x, y, z]
                found.add(o["name"])
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)

    walk(scene)
    if found != set(wanted):
        sys.exit(f"{path}: no object named {sorted(set(wanted) - found)}")
    with open(path, "w") as f:
        json.dump(scene, f)
    return copy


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--levels", type=int, required=True)
    ap.add_argument("--all-won", action="store_true")
    ap.add_argument("--mission", action="store_true")
    ap.add_argument("--timeout", type=float, default=600)
    ap.add_argument("--content", help="the content folder to copy for --block-at")
    ap.add_argument("--block-at", nargs=3, action="append", default=[], metavar=("NAME", "X", "Z"))
    ap.add_argument("extra", nargs="*")
    a = ap.parse_args()
    cmd = [a.exe, "--autoplay", "--headless", "--fresh", "--levels", str(a.levels)] + a.extra
    with tempfile.TemporaryDirectory() as tmp:
        if a.block_at:
            cmd += ["--content", moved_content(a.content, tmp, a.block_at)]
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=a.timeout)
    lines = [l for l in p.stdout.splitlines() if l.strip()]
    print(p.stdout, end="")
    problems = []
    levels, missions, summary = [], [], None
    for i, line in enumerate(lines):
        if m := LEVEL.match(line):
            levels.append((int(m[1]), int(m[2]), m[3] == "won", float(m[4])))
        elif m := MISSION.match(line):
            missions.append((m[1] == "won", float(m[2])))
        elif (m := SUMMARY.match(line)) and i == len(lines) - 1:
            summary = (int(m[1]), int(m[2]))
        else:
            problems.append(f"unexpected output line: {line!r}")
    won = sum(l[2] for l in levels) + sum(m[0] for m in missions)
    played = len(levels) + len(missions)
    if summary is None:
        problems.append("no summary line at the end")
    elif summary != (won, played - won):
        problems.append(f"summary {summary} does not count the lines ({won} won of {played})")
    if p.returncode != (0 if played and won == played else 1):
        problems.append(f"exit code {p.returncode} with {won} of {played} won")
    if len(levels) != a.levels:
        problems.append(f"{len(levels)} level lines for --levels {a.levels}")
    for n, s, _, _ in levels:
        if s != set_up(n):
            problems.append(f"level {n} played as set-up {s}")
    if all(l[2] for l in levels) and [l[0] for l in levels] != list(range(1, len(levels) + 1)):
        problems.append(f"levels played {[l[0] for l in levels]}, not 1..{len(levels)}")
    if a.all_won:
        for n, s, ok, t in levels:
            if not ok:
                problems.append(f"level {n} lost")
            elif t > LIMITS[s]:
                problems.append(f"level {n} took {t} s, over set-up {s}'s {LIMITS[s]} s")
    if a.mission:
        if len(missions) != 1:
            problems.append(f"the objective mission played {len(missions)} times")
        for ok, t in missions:
            if not ok:
                problems.append(f"the objective mission lost in {t} s")
            elif t > MISSION_LIMIT:
                problems.append(f"the objective mission took {t} s, over its {MISSION_LIMIT} s")
    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    if p.returncode not in (0, 1):
        print(p.stderr, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
