#!/usr/bin/env python3
"""Reads the results bench/run left in OUT_DIR and prints one table of ratios.

OUT_DIR holds Google Benchmark JSON files (core, physics, rescue, scaling, and peers when
the peers' plain C++ limits were built) and memory.txt (peak RSS lines). The engine
peer's figures are read from the peers' recorded summary (--engine FILE), never measured
here. Exits 1 when a goal was missed.
"""
import argparse
import json
import os
import re
import statistics
import sys

SCALE_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(out, name):
    """{benchmark name: {"us": median real time per iteration in µs, counters...}}."""
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("error_occurred"):
            continue
        aggregate = b.get("run_type") == "aggregate"
        if aggregate and b.get("aggregate_name") != "median":
            continue
        key = b.get("run_name", b["name"])
        entry = dict(b, us=b["real_time"] * SCALE_US[b["time_unit"]])
        runs.setdefault(key, []).append(entry)
    # A median aggregate when there is one, else the median of the plain runs.
    result = {}
    for key, entries in runs.items():
        medians = [e for e in entries if e.get("run_type") == "aggregate"]
        if medians:
            result[key] = medians[0]
        else:
            pick = dict(entries[0])
            for field in entries[0]:
                values = [e[field] for e in entries if isinstance(e.get(field), (int, float))]
                if len(values) == len(entries) and not isinstance(entries[0][field], bool):
                    pick[field] = statistics.median(values)
            result[key] = pick
    return result


def engine_figures(path):
    """The engine peer's release-runtime medians from the recorded summary table."""
    if not path or not os.path.exists(path):
        return {}
    rows = {}
    for line in open(path, encoding="utf-8"):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2:
            continue
        m = re.search(r"\*\*([0-9.]+)\*\*", cells[1])
        if m:
            rows[cells[0]] = float(m.group(1))
    wanted = {
        "dispatch_1000": "dispatch frame, N=1,000",
        "dispatch_10000": "dispatch frame, N=10,000",
        "physics": "physics step, 200 awake boxes",
        "scene_load": "scene load = parse+instance+enter tree",
        "scene_parse": "scene parse only",
    }
    found = {}
    for key, prefix in wanted.items():
        for label, value in rows.items():
            if label.startswith(prefix):
                found[key] = value
                break
    return found


class Table:
    def __init__(self):
        self.rows = []
        self.missed = 0
        self.met = 0

    def add(self, what, ours, base, ratio="", goal="", verdict=None):
        if verdict is True:
            self.met += 1
        elif verdict is False:
            self.missed += 1
        mark = "" if verdict is None else ("met" if verdict else "MISSED")
        self.rows.append((what, ours, base, ratio, goal, mark))

    def print(self):
        head = ("measure", "ours", "baseline", "ratio", "goal", "")
        widths = [max(len(r[i]) for r in self.rows + [head]) for i in range(6)]
        line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
        print(line(head))
        print("  ".join("-" * w for w in widths).rstrip())
        for r in self.rows:
            print(line(r))


# The rendering goals: each scene's frame rate over glmark2's "shadow" scene, measured in
# the same repetition on the same two cores (bench/render/run).
RENDER_GOALS = {"GamePlay": 0.5, "GamePlay1": 1.0, "MainMenu": 1.0, "LevelSelection": 1.0,
                "VehicleSelection": 1.0}


def render_rows(t, data):
    """The rendering rows from bench/render/run's results (render.json)."""
    ref = data["glmark2"]
    if not ref:
        return
    for scene, goal in RENDER_GOALS.items():
        fps = data["scenes"].get(scene, [])
        if len(fps) != len(ref):
            continue
        ratio = statistics.median(f / r for f, r in zip(fps, ref))
        label = "GamePlay (LevelNo 4, reached with PLAY)" if scene == "GamePlay" else scene
        t.add(f"frame rate, {label}, 1280x720, 2 cores", f"{statistics.median(fps):.1f} fps",
              f"{statistics.median(ref):.1f} fps glmark2 shadow", f"{ratio:.2f}x", f">= {goal:g}x", ratio >= goal)
    if data.get("lowest") and len(data["lowest"]) == len(data["scenes"]["GamePlay"]):
        gain = statistics.median(lo / d for lo, d in zip(data["lowest"], data["scenes"]["GamePlay"]))
        t.add("  GamePlay at quality 0 (lowest)", f"{statistics.median(data['lowest']):.1f} fps",
              f"{statistics.median(data['scenes']['GamePlay']):.1f} fps at quality 5 (default)", f"{gain:.2f}x",
              ">= 2x", gain >= 2.0)
    if data.get("first_frame_s"):
        first = statistics.median(data["first_frame_s"])
        t.add("first frame of GamePlay after PLAY, window", f"{first:.3f} s", "", "", "<= 0.2 s", first <= 0.2)
    if data.get("peak_rss_mib"):
        rss = max(data["peak_rss_mib"])
        t.add("peak RSS, window, GamePlay", f"{rss:.1f} MiB", "", "", "<= 128 MiB", rss <= 128)


def us(v):
    return f"{v:,.1f} us" if v >= 10 else f"{v:.2f} us"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--engine", help="the peers' recorded summary (results/summary.md)")
    args = ap.parse_args()

    core, physics = load(args.out, "core"), load(args.out, "physics")
    rescue, scaling, peers = load(args.out, "rescue"), load(args.out, "scaling"), load(args.out, "peers")
    engine = engine_figures(args.engine)
    t = Table()

    # --- dispatch ---
    for n in (1000, 10000):
        frame, plain = core.get(f"BM_RunFrame/{n}"), core.get(f"BM_PlainVirtualLoop/{n}")
        label = f"dispatch, {n // 1000}k components (whole frame)"
        if frame and plain:
            r = frame["us"] / plain["us"]
            t.add(label, us(frame["us"]), f"{us(plain['us'])} plain virtual loop", f"{r:.2f}x", "<= 2x", r <= 2.0)
        peer = peers.get(f"BM_Dispatch/{n}")
        if frame and peer:
            t.add("  same, vs the peers' plain loop (own process)", us(frame["us"]), us(peer["us"]),
                  f"{frame['us'] / peer['us']:.2f}x")
        if frame and f"dispatch_{n}" in engine:
            e = engine[f"dispatch_{n}"]
            f = e / frame["us"]
            t.add("  same, vs the engine peer (recorded)", us(frame["us"]), us(e), f"{f:.0f}x faster", ">= 30x faster",
                  f >= 30)

    # --- physics ---
    service = physics.get("BM_ServiceRatio/rounds:5/iterations:1/manual_time")
    world = physics.get("BM_Ratio/rounds:5/iterations:1/manual_time")
    if service:
        r = service["service_us"] / service["plain_us"]
        t.add("physics step, 200 boxes + 50 triggers (scene objects, service)", us(service["service_us"]),
              f"{us(service['plain_us'])} Bullet alone", f"{r:.2f}x", "<= 1.2x", r <= 1.2)
    if world:
        t.add("  same, through PhysicsWorld alone", us(world["ours_us"]), f"{us(world['plain_us'])} Bullet alone",
              f"{world['ours_us'] / world['plain_us']:.2f}x")
    peer = peers.get("BM_Physics/sleep:0/manifold:1/iterations:1/manual_time")
    if service and peer:
        t.add("  same, vs the peers' Bullet alone (own process)", us(service["service_us"]),
              us(peer["per_step_us"]), f"{service['service_us'] / peer['per_step_us']:.2f}x")
    if service and "physics" in engine:
        t.add("  same, vs the engine peer (recorded; GJK triggers)", us(service["service_us"]), us(engine["physics"]),
              f"{engine['physics'] / service['service_us']:.1f}x faster")

    # --- scene load ---
    load_, parse = core.get("BM_SceneLoad"), core.get("BM_NlohmannParseOurs")
    if load_ and parse:
        r = load_["us"] / parse["us"]
        t.add("scene load, 2,001 objects (read+parse+build+lifecycle)", us(load_["us"]),
              f"{us(parse['us'])} nlohmann parse, same file", f"{r:.2f}x", "<= 0.6x", r <= 0.6)
    peer = peers.get("BM_JsonParse")
    if load_ and peer:
        t.add("  same, vs the peers' nlohmann parse of their file", us(load_["us"]), us(peer["us"]),
              f"{load_['us'] / peer['us']:.2f}x")
    if load_ and "scene_load" in engine:
        f = engine["scene_load"] / load_["us"]
        t.add("  same, vs the engine peer's load (recorded)", us(load_["us"]), us(engine["scene_load"]),
              f"{f:.0f}x faster", ">= 10x faster", f >= 10)

    # --- rescue frame ---
    full, bare = rescue.get("BM_RescueFrame"), rescue.get("BM_RescueFrameBare")
    if full:
        t.add("rescue-level frame (physics, walkers, 47 rigs, camera, radar)", us(full["us"]),
              f"{us(bare['us'])} without walkers and bystanders" if bare else "",
              f"{full['us'] / bare['us']:.2f}x" if bare else "", "figure")

    # --- memory ---
    mem = os.path.join(args.out, "memory.txt")
    if os.path.exists(mem):
        for line in open(mem):
            label, _, value = line.rstrip("\n").partition("\t")
            if value:
                t.add(label, value, "", "", "figure")

    # --- rendering ---
    render = os.path.join(args.out, "render.json")
    if os.path.exists(render):
        render_rows(t, json.load(open(render)))

    # --- growth ---
    per = {}
    for n in (1000, 10000, 100000):
        frame, plain = scaling.get(f"BM_ScalingFrame/{n}"), scaling.get(f"BM_ScalingPlain/{n}")
        if not frame or not plain:
            continue
        per[n] = (frame["us"] * 1000 / n, plain["us"] * 1000 / n)
        t.add(f"frame of {n // 1000}k moving objects", f"{us(frame['us'])}, {per[n][0]:.2f} ns/object",
              f"{us(plain['us'])}, {per[n][1]:.2f} ns/object plain", f"{frame['us'] / plain['us']:.2f}x")
    if 1000 in per and 100000 in per:
        g, gp = per[100000][0] / per[1000][0], per[100000][1] / per[1000][1]
        # 1.00x = linear. A figure, not a goal: past 10k the objects leave the caches,
        # and the frame's per-object cost rises with the memory's, not with N.
        t.add("  per-object cost growth 1k -> 100k", f"{g:.2f}x", f"{gp:.2f}x plain loop", f"{g / gp:.2f}x",
              "figure (1.00x = linear)")

    t.print()
    print(f"\n{t.met} goals met, {t.missed} missed")
    return 1 if t.missed else 0


if __name__ == "__main__":
    sys.exit(main())
