#!/usr/bin/env python3
"""Runs the sirencity binary with a window and checks what it leaves behind.

  window_run.py --exe BIN --content DIR screenshot   under a virtual X server (xvfb-run):
      a screenshot after a few frames, the run quits by itself, the picture is the scene
      (sky above, the ground and blocks below, the canvas's button at the bottom left);
      exits 77 (skipped) when xvfb-run is missing.
  window_run.py --exe BIN --content DIR no-display   without any display: the clear
      message, then the headless demo for --frames frames.
  window_run.py --exe BIN --content DIR failed-scene   under a virtual X server, started at
      a scene whose file is not JSON: the window says so in a band across the top and
      goes back to the first scene of the build list, which is drawn under the band.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIP = 77


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise ValueError(f"{path}: depth {depth} colour type {colour} not handled")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def environment(tmp, display):
    env = dict(os.environ)
    # Mesa's shader cache and libpulse's settings stay out of the home directory.
    env.update(HOME=tmp, XDG_CACHE_HOME=tmp, ALSOFT_DRIVERS="null")
    if not display:
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
    return env


def screenshot(exe, content, tmp):
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIPPED: xvfb-run is not installed (scripts/packages.txt lists xvfb and xauth)")
        return SKIP
    shot = os.path.join(tmp, "shot.png")
    cmd = [xvfb, "-a", "-s", "-screen 0 1280x720x24", exe, "--content", content, "--fresh",
           "--size", "640x360", "--screenshot", shot, "--frames", "12", "--verbose"]
    run = subprocess.run(cmd, env=environment(tmp, True), capture_output=True, text=True, timeout=120)
    out = run.stdout + run.stderr
    if run.returncode != 0 or "Screenshot saved: " + shot not in out:
        print(f"exit {run.returncode}, log:\n{out}")
        return 1
    width, height, rows = read_png(shot)
    problems = []
    if (width, height) != (640, 360):
        problems.append(f"size {width}x{height}, not the --size 640x360")
    colours = {px for row in rows[::4] for px in row[::4]}
    if len(colours) < 50:
        problems.append(f"only {len(colours)} colours: a blank picture")
    sky = rows[10][320]
    if not sky[2] > sky[0]:
        problems.append(f"no blue sky at the top: {sky}")
    button = rows[330][60]  # the white "Pause" button, 20 px from the bottom left
    if min(button) < 200:
        problems.append(f"no button at the bottom left: {button}")
    if problems:
        print("\n".join(problems))
        return 1
    rate = [line for line in out.splitlines() if " fps" in line]
    print(f"screenshot {width}x{height} with {len(colours)} colours; {rate[-1] if rate else ''}")
    # Without --verbose a window run's console keeps to warnings and errors, and the
    # log file still gets every line.
    log = os.path.join(tmp, "quiet.log")
    quiet = subprocess.run(cmd[:-1] + ["--log", log], env=environment(tmp, True), capture_output=True, text=True,
                           timeout=120)
    chatter = [line for line in (quiet.stdout + quiet.stderr).splitlines() if line.startswith("I ")]
    with open(log) as f:
        kept = f.read()
    if quiet.returncode != 0 or chatter or "I Screenshot saved: " not in kept:
        print(f"a quiet window run: exit {quiet.returncode}, info lines on the console: {chatter[:5]}")
        return 1
    return 0


def failed_scene(exe, content, tmp):
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIPPED: xvfb-run is not installed (scripts/packages.txt lists xvfb and xauth)")
        return SKIP
    folder = os.path.join(tmp, "content")
    shutil.copytree(content, folder)
    build = os.path.join(folder, "scenes", "build.json")
    scenes = json.load(open(build))["scenes"]
    with open(build, "w") as f:
        json.dump({"scenes": scenes + ["Broken"]}, f)
    with open(os.path.join(folder, "scenes", "Broken.scene.json"), "w") as f:
        f.write('{"objects": [')
    shot = os.path.join(tmp, "shot.png")
    cmd = [xvfb, "-a", "-s", "-screen 0 1280x720x24", exe, "--content", folder, "--fresh", "--scene", "Broken",
           "--size", "640x360", "--screenshot", shot, "--frames", "12", "--verbose"]
    run = subprocess.run(cmd, env=environment(tmp, True), capture_output=True, text=True, timeout=120)
    out = run.stdout + run.stderr
    said = f'Window: The scene "Broken" could not be loaded; back to "{scenes[0]}"'
    if run.returncode != 0 or said not in out or "Screenshot saved: " + shot not in out:
        print(f"exit {run.returncode}, expected the line {said!r}; log:\n{out}")
        return 1
    width, height, rows = read_png(shot)
    problems = []
    band = [px for row in rows[4:40] for px in row[::2]]
    if sum(1 for px in band if max(px) < 60) < len(band) // 2:
        problems.append("no dark band across the top")
    if not any(px[0] > 180 and px[1] > 150 and px[2] < 120 for px in band):
        problems.append("no notice text in the band")
    button = rows[330][60]  # the first scene's "Pause" button at the bottom left
    if min(button) < 200:
        problems.append(f"the first scene is not drawn under the notice: {button}")
    if problems:
        print("\n".join(problems))
        return 1
    return 0


def no_display(exe, content, tmp):
    cmd = [exe, "--content", content, "--fresh", "--frames", "3"]
    run = subprocess.run(cmd, env=environment(tmp, False), capture_output=True, text=True, timeout=60)
    out = run.stdout + run.stderr
    if run.returncode != 0 or "running the headless demo instead" not in out or \
            "Headless demo: 3 frames" not in out:
        print(f"exit {run.returncode}, log:\n{out}")
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("case", choices=["screenshot", "no-display", "failed-scene"])
    a = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        if a.case == "screenshot":
            return screenshot(a.exe, a.content, tmp)
        if a.case == "failed-scene":
            return failed_scene(a.exe, a.content, tmp)
        return no_display(a.exe, a.content, tmp)


if __name__ == "__main__":
    sys.exit(main())
