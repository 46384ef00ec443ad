#!/usr/bin/env python3
""""GamePlay" drawn through OpenGL ES 3.0 (--gles) looks as it does through OpenGL 3.3 core.

  gles_matches_gl.py --exe BIN --content DIR --keep DIR

For the default quality and for quality 0 (the scene drawn smaller and stretched), the
real game runs twice under a virtual X server (xvfb-run), once per context kind, with a
fixed frame time so both runs reach the same picture, and saves a screenshot after the
same number of frames. The two must agree: the GLES run's log names an ES context and the
desktop run's does not, the sizes match, every 16x16 block's mean colour is within
BLOCK_TOLERANCE per channel, and at most PIXEL_SHARE of the pixels differ by more than
PIXEL_TOLERANCE in a channel. Both screenshots and a picture of the differences stay in
the --keep folder. Exits 77 (skipped) when xvfb-run is missing.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# The PNG reader and the run environment of the window test; no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "view"))
from window_run import SKIP, environment, read_png  # noqa: E402

WIDTH, HEIGHT = 640, 360
BLOCK = 16
BLOCK_TOLERANCE = 6.0
PIXEL_TOLERANCE = 24
PIXEL_SHARE = 0.01


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def shoot(exe, content, quality, gles, shot, tmp):
    """Runs the game to a screenshot; returns (problem or None, the log)."""
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", exe, "--content", content, "--fresh", "--seed", "1",
           "--scene", "GamePlay", "--size", f"{WIDTH}x{HEIGHT}", "--quality", str(quality), "--frame-dt",
           "0.0166667", "--frames", "20", "--screenshot", shot, "--verbose"] + (["--gles"] if gles else [])
    run = subprocess.run(cmd, env=environment(tmp, True), capture_output=True, text=True, timeout=150)
    out = run.stdout + run.stderr
    if run.returncode != 0 or not os.path.exists(shot):
        return f"exit {run.returncode}, no screenshot", out
    renderer = [line for line in out.splitlines() if "renderer: " in line]
    if not renderer:
        return "no renderer line in the log", out
    if gles != ("OpenGL ES" in renderer[0]):
        return f"wanted {'an ES' if gles else 'a desktop'} context, got: {renderer[0].strip()}", out
    return None, out


def differences(a, b):
    """The lines that say how the pictures differ (empty when they agree), and a
    picture of the differences: red where a pixel is off, the desktop one dimmed elsewhere."""
    problems, picture, off = [], [], 0
    for ra, rb in zip(a, b):
        line = []
        for pa, pb in zip(ra, rb):
            if max(abs(x - y) for x, y in zip(pa, pb)) > PIXEL_TOLERANCE:
                off += 1
                line.append((255, 0, 0))
            else:
                line.append(tuple(c // 3 for c in pa))
        picture.append(line)
    if off > PIXEL_SHARE * WIDTH * HEIGHT:
        problems.append(f"{off} pixels ({100 * off / (WIDTH * HEIGHT):.2f}%) differ by more than "
                        f"{PIXEL_TOLERANCE} in a channel; at most {100 * PIXEL_SHARE:g}% may")
    worst = []
    for by in range(0, HEIGHT, BLOCK):
        for bx in range(0, WIDTH, BLOCK):
            sa, sb, n = [0, 0, 0], [0, 0, 0], 0
            for y in range(by, min(by + BLOCK, HEIGHT)):
                for x in range(bx, min(bx + BLOCK, WIDTH)):
                    n += 1
                    for c in range(3):
                        sa[c] += a[y][x][c]
                        sb[c] += b[y][x][c]
            d = max(abs(sa[c] - sb[c]) / n for c in range(3))
            if d > BLOCK_TOLERANCE:
                worst.append((d, bx, by, [round(v / n) for v in sa], [round(v / n) for v in sb]))
    worst.sort(reverse=True)
    for d, bx, by, ma, mb in worst[:8]:
        problems.append(f"block at ({bx}, {by}): mean {ma} on desktop GL, {mb} on GLES "
                        f"(off by {d:.1f}, at most {BLOCK_TOLERANCE:g})")
    if len(worst) > 8:
        problems.append(f"... and {len(worst) - 8} more blocks")
    return problems, picture


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--keep", required=True, help="folder the screenshots and the difference picture stay in")
    a = parser.parse_args()
    if not shutil.which("xvfb-run"):
        print("SKIPPED: xvfb-run is not installed, so no window can open here "
              "(scripts/packages.txt lists xvfb and xauth; ./test installs them)")
        return SKIP
    os.makedirs(a.keep, exist_ok=True)
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for quality in (5, 0):
            pictures = {}
            for gles in (False, True):
                shot = os.path.join(a.keep, f"GamePlay-q{quality}-{'gles' if gles else 'gl'}.png")
                if os.path.exists(shot):
                    os.remove(shot)
                problem, out = shoot(a.exe, a.content, quality, gles, shot, tmp)
                if problem:
                    print(f"quality {quality}, {'--gles' if gles else 'desktop GL'}: {problem}; log:\n{out}")
                    return 1
                width, height, rows = read_png(shot)
                if (width, height) != (WIDTH, HEIGHT):
                    print(f"{shot}: {width}x{height}, not the --size {WIDTH}x{HEIGHT}")
                    return 1
                pictures[gles] = rows
            problems, picture = differences(pictures[False], pictures[True])
            diff = os.path.join(a.keep, f"GamePlay-q{quality}-diff.png")
            write_png(diff, WIDTH, HEIGHT, picture)
            if problems:
                failed = True
                print(f"quality {quality}: the GLES screenshot differs from the desktop GL one "
                      f"(both and {os.path.basename(diff)} are in {a.keep}):")
                print("\n".join("  " + p for p in problems))
            else:
                print(f"quality {quality}: GLES and desktop GL screenshots agree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
