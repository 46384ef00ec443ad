#!/usr/bin/env python3
"""A screenshot of "GamePlay" from the real game under a virtual X server (xvfb-run).

  gameplay_screenshot.py --exe BIN --content DIR

The game starts at "GamePlay" with an empty store, saves a PNG after a few frames and
quits by itself. The picture must be the rescue city, not a blank or one-colour
window: many colours, none covering most of it, a blue sky in the top third, the grass
and the trees' green (meshes lit by the sun), the road's grey and the HUD's red health
bar at the top left. Exits 77 (skipped) when xvfb-run is missing.
"""
import argparse
import collections
import os
import shutil
import subprocess
import sys
import tempfile

# The PNG reader and the run environment of the window test; no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "view"))
from window_run import SKIP, environment, read_png  # noqa: E402

WIDTH, HEIGHT = 640, 360


def sky(p):
    r, g, b = p
    return b >= 170 and b > r + 25 and b >= g


def green(p):
    r, g, b = p
    return g > r + 40 and g > b + 40


def grey(p):
    r, g, b = p
    return max(p) - min(p) < 12 and 30 <= r <= 200


def red(p):
    r, g, b = p
    return r >= 150 and g < 90 and b < 90


def problems_of(rows):
    """What makes the picture not the city seen from the ambulance, as a list of lines."""
    samples = [(x, y, rows[y][x]) for y in range(0, HEIGHT, 3) for x in range(0, WIDTH, 3)]
    counts = collections.Counter(p for _, _, p in samples)
    problems = []
    if len(counts) < 50:
        problems.append(f"only {len(counts)} colours: a blank picture")
    colour, n = counts.most_common(1)[0]
    if n > len(samples) // 2:
        problems.append(f"{colour} covers {100 * n // len(samples)}% of the picture")

    def share(test, region=lambda x, y: True):
        inside = [p for x, y, p in samples if region(x, y)]
        return sum(1 for p in inside if test(p)) / max(1, len(inside))

    top_third = lambda x, y: y < HEIGHT // 3  # noqa: E731
    top_left = lambda x, y: x < WIDTH // 3 and y < HEIGHT // 4  # noqa: E731
    for name, test, region, least in (("blue sky in the top third", sky, top_third, 0.02),
                                      ("green grass or trees", green, lambda x, y: True, 0.02),
                                      ("grey road or pavement", grey, lambda x, y: True, 0.05),
                                      ("red health bar at the top left", red, top_left, 0.01)):
        got = share(test, region)
        if got < least:
            problems.append(f"no {name}: {100 * got:.1f}% of its samples, at least {100 * least:.0f}% wanted")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--content", required=True)
    a = parser.parse_args()
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIPPED: xvfb-run is not installed, so no window can open here "
              "(scripts/packages.txt lists xvfb and xauth; ./test installs them)")
        return SKIP
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "GamePlay.png")
        cmd = [xvfb, "-a", "-s", "-screen 0 1280x720x24", a.exe, "--content", a.content, "--fresh",
               "--seed", "1", "--scene", "GamePlay", "--size", f"{WIDTH}x{HEIGHT}",
               "--screenshot", shot, "--frames", "20"]
        run = subprocess.run(cmd, env=environment(tmp, True), capture_output=True, text=True, timeout=150)
        out = run.stdout + run.stderr
        if run.returncode != 0 or not os.path.exists(shot):
            print(f"exit {run.returncode}, no screenshot; log:\n{out}")
            return 1
        width, height, rows = read_png(shot)
        if (width, height) != (WIDTH, HEIGHT):
            print(f"size {width}x{height}, not the --size {WIDTH}x{HEIGHT}")
            return 1
        problems = problems_of(rows)
        if problems:
            print("\n".join(problems))
            return 1
    print(f"GamePlay screenshot {width}x{height}: sky, grass, road and HUD present")
    return 0


if __name__ == "__main__":
    sys.exit(main())
