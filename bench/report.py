#!/usr/bin/env python3
"""Reads the results bench/run left in OUT_DIR and prints one table of ratios.

OUT_DIR holds Google Benchmark JSON files, one per executable and round (core.r1.json,
core.r2.json, ...: core, physics, rescue, scaling, prefs, and peers when the peers' plain
C++ limits were built) and memory.txt (peak RSS lines). The engine peer's figures are read
from the peers' recorded summary (--engine FILE), never measured here.

Every repetition is a sample, keyed by (round, repetition). A ratio of two benchmarks of
one executable pairs the samples of the same key (their repetitions ran interleaved in
that process); a ratio across executables pairs the rounds' medians (the rounds alternate
whole processes). Each ratio prints as median (min-max) over its pairs; a goal is judged
on the median. Exits 1 when a goal was missed.
"""
import argparse
import json
import os
import re
import statistics
import sys

SCALE_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def samples(out, name):
    """{benchmark name: {(round, repetition): entry with "us" = real time per iteration in µs}}."""
    found = {}
    files = sorted(f for f in os.listdir(out) if re.fullmatch(re.escape(name) + r"\.r(\d+)\.json", f))
    for f in files:
        rnd = int(re.fullmatch(re.escape(name) + r"\.r(\d+)\.json", f).group(1))
        for b in json.load(open(os.path.join(out, f)))["benchmarks"]:
            if b.get("error_occurred") or b.get("run_type") == "aggregate":
                continue
            key = b.get("run_name", b["name"])
            entry = dict(b, us=b["real_time"] * SCALE_US[b["time_unit"]])
            found.setdefault(key, {})[(rnd, b.get("repetition_index", 0))] = entry
    return found


class Bench:
    """The samples of one executable: medians by name (get) and paired ratios (ratio)."""

    def __init__(self, out, name):
        self.name = name
        self.runs = samples(out, name)

    def get(self, key):
        """The median of each numeric field over the samples, or None."""
        runs = self.runs.get(key)
        if not runs:
            return None
        entries = list(runs.values())
        pick = dict(entries[0])
        for field, value in entries[0].items():
            values = [e[field] for e in entries if isinstance(e.get(field), (int, float))]
            if isinstance(value, (int, float)) and not isinstance(value, bool) and len(values) == len(entries):
                pick[field] = statistics.median(values)
        pick["samples"] = runs
        return pick


def per_round(entry, field):
    """{round: median of `field` over that round's repetitions}."""
    by = {}
    for (rnd, _), e in entry["samples"].items():
        by.setdefault(rnd, []).append(e[field])
    return {rnd: statistics.median(v) for rnd, v in by.items()}


def ratios(a, b, fa="us", fb="us", same_process=True):
    """Ratios a/b over the pairs: samples of the same key within one process, round medians
    across processes. `b` may be a number (a recorded figure)."""
    if isinstance(b, (int, float)):
        return [e[fa] / b for e in a["samples"].values()]
    if same_process:
        keys = sorted(set(a["samples"]) & set(b["samples"]))
        return [a["samples"][k][fa] / b["samples"][k][fb] for k in keys]
    ra, rb = per_round(a, fa), per_round(b, fb)
    return [ra[r] / rb[r] for r in sorted(set(ra) & set(rb))]


def spread(values, fmt="{:.2f}x"):
    """ "1.57x (1.50-1.66)": the median, then the least and the greatest."""
    m = statistics.median(values)
    if len(values) < 2:
        return fmt.format(m)
    return f"{fmt.format(m)} ({fmt.format(min(values)).rstrip('x')}-{fmt.format(max(values))})"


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

    core, physics = Bench(args.out, "core"), Bench(args.out, "physics")
    rescue, scaling, peers = Bench(args.out, "rescue"), Bench(args.out, "scaling"), Bench(args.out, "peers")
    prefs = Bench(args.out, "prefs")
    engine = engine_figures(args.engine)
    t = Table()

    # --- dispatch ---
    for n in (1000, 10000):
        frame, plain = core.get(f"BM_RunFrame/{n}"), core.get(f"BM_PlainVirtualLoop/{n}")
        label = f"dispatch, {n // 1000}k components (whole frame)"
        if frame and plain:
            r = ratios(frame, plain)
            t.add(label, us(frame["us"]), f"{us(plain['us'])} plain virtual loop", spread(r), "<= 2x",
                  statistics.median(r) <= 2.0)
        peer = peers.get(f"BM_Dispatch/{n}")
        if frame and peer:
            t.add("  same, vs the peers' plain loop (own process)", us(frame["us"]), us(peer["us"]),
                  spread(ratios(frame, peer, same_process=False)))
        if frame and f"dispatch_{n}" in engine:
            e = engine[f"dispatch_{n}"]
            f = [1 / r for r in ratios(frame, e)]
            t.add("  same, vs the engine peer (recorded)", us(frame["us"]), us(e), spread(f, "{:.0f}x") + " faster",
                  ">= 30x faster", statistics.median(f) >= 30)

    # --- physics ---
    service = physics.get("BM_ServiceRatio/rounds:5/iterations:1/manual_time")
    world = physics.get("BM_Ratio/rounds:5/iterations:1/manual_time")
    if service:
        r = ratios(service, service, "service_us", "plain_us")
        t.add("physics step, 200 boxes + 50 triggers (scene objects, service)", us(service["service_us"]),
              f"{us(service['plain_us'])} Bullet alone", spread(r), "<= 1.2x", statistics.median(r) <= 1.2)
    if world:
        t.add("  same, through PhysicsWorld alone", us(world["ours_us"]), f"{us(world['plain_us'])} Bullet alone",
              spread(ratios(world, world, "ours_us", "plain_us")))
    peer = peers.get("BM_Physics/sleep:0/manifold:1/iterations:1/manual_time")
    if service and peer:
        t.add("  same, vs the peers' Bullet alone (own process)", us(service["service_us"]),
              us(peer["per_step_us"]), spread(ratios(service, peer, "service_us", "per_step_us", same_process=False)))
    if service and "physics" in engine:
        f = [1 / r for r in ratios(service, engine["physics"], "service_us")]
        t.add("  same, vs the engine peer (recorded; GJK triggers)", us(service["service_us"]), us(engine["physics"]),
              spread(f, "{:.1f}x") + " faster")

    # --- scene load ---
    load_, parse = core.get("BM_SceneLoad"), core.get("BM_NlohmannParseOurs")
    if load_ and parse:
        r = ratios(load_, parse)
        t.add("scene load, 2,001 objects (read+parse+build+lifecycle)", us(load_["us"]),
              f"{us(parse['us'])} nlohmann parse, same file", spread(r), "<= 0.6x", statistics.median(r) <= 0.6)
    peer = peers.get("BM_JsonParse")
    if load_ and peer:
        t.add("  same, vs the peers' nlohmann parse of their file", us(load_["us"]), us(peer["us"]),
              spread(ratios(load_, peer, same_process=False)))
    if load_ and "scene_load" in engine:
        f = [1 / r for r in ratios(load_, engine["scene_load"])]
        t.add("  same, vs the engine peer's load (recorded)", us(load_["us"]), us(engine["scene_load"]),
              spread(f, "{:.0f}x") + " faster", ">= 10x faster", statistics.median(f) >= 10)

    # --- rescue frame ---
    full, bare = rescue.get("BM_RescueFrame"), rescue.get("BM_RescueFrameBare")
    if full:
        t.add("rescue-level frame (physics, walkers, 47 rigs, camera, radar)", us(full["us"]),
              f"{us(bare['us'])} without walkers and bystanders" if bare else "",
              spread(ratios(full, bare)) if bare else "", "figure")

    # --- preference store save, per call ---
    save = next((prefs.get(k) for k in prefs.runs if k.startswith("BM_SaveBesideRawSqlite/")), None)
    if save:
        t.add("prefs save() of one key, median per call (files on disk)", us(save["store_median_us"]),
              f"{us(save['raw_median_us'])} raw SQLite upsert+commit", spread(ratios(save, save, "store_median_us",
                                                                                   "raw_median_us")), "figure")
        t.add("  same, slowest call", us(save["store_max_us"]), f"{us(save['raw_max_us'])} raw SQLite",
              spread(ratios(save, save, "store_max_us", "raw_max_us")), "figure")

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
        per[n] = (frame, plain)
        t.add(f"frame of {n // 1000}k moving objects", f"{us(frame['us'])}, {frame['us'] * 1000 / n:.2f} ns/object",
              f"{us(plain['us'])}, {plain['us'] * 1000 / n:.2f} ns/object plain", spread(ratios(frame, plain)))
    if 1000 in per and 100000 in per:
        # Per sample: ns per object at 100k over ns per object at 1k, both from the same
        # repetition of the same process (the sizes ran interleaved). 1.00x = linear. A
        # figure, not a goal: past 10k the objects leave the caches.
        g = [r * 1000 / 100000 for r in ratios(per[100000][0], per[1000][0])]
        gp = [r * 1000 / 100000 for r in ratios(per[100000][1], per[1000][1])]
        rel = [a / b for a, b in zip(g, gp)]
        t.add("  per-object cost growth 1k -> 100k", spread(g), spread(gp) + " plain loop", spread(rel),
              "figure (1.00x = linear)")

    t.print()
    print(f"\n{t.met} goals met, {t.missed} missed")
    return 1 if t.missed else 0


if __name__ == "__main__":
    sys.exit(main())
