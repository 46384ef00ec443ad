#!/usr/bin/env python3
"""Reads the results bench/run left in OUT_DIR and prints one table of ratios.

OUT_DIR holds Google Benchmark JSON files, one per executable and round (core.r1.json,
core.r2.json, ...: core, physics, rescue, scaling, prefs, and peers when the peers' plain
C++ limits were built) and memory.txt (peak RSS lines). The engine peer's lines (--engine
FILE: the RESULT lines bench/run collected in this session, each with its round) pair
with our medians of the same round. A row that could not be measured says "not run" and
fails the run.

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
    """{key: {round: value}} from the engine peer's RESULT lines of this session."""
    found = {}
    if not path or not os.path.exists(path):
        return found
    for line in open(path, encoding="utf-8"):
        if not line.startswith("RESULT "):
            continue
        f = dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)
        rnd = int(f.get("round", "0"))
        bench = f.get("bench")
        if bench == "dispatch" and "per_frame_us" in f:
            found.setdefault(f"dispatch_{f.get('n')}", {})[rnd] = float(f["per_frame_us"])
        elif bench == "physics" and f.get("sleep", "0") == "0" and "per_frame_us" in f:
            found.setdefault("physics", {})[rnd] = float(f["per_frame_us"])
        elif bench == "scene_load" and "load_us" in f:
            found.setdefault("scene_load", {})[rnd] = float(f["load_us"])
    return found


def faster(entry, field, engine_rounds):
    """Per round: the engine's figure over our median of that round."""
    ours = per_round(entry, field)
    return [engine_rounds[r] / ours[r] for r in sorted(set(ours) & set(engine_rounds))]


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

    def not_run(self, what, why, goal=""):
        """A row that could not be measured: it counts as a failure."""
        self.missed += 1
        self.rows.append((what, "not run", why, "", goal, "not run"))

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
    if data.get("gles") and len(data["gles"]) == len(ref):
        goal = RENDER_GOALS["GamePlay"]
        ratio = statistics.median(f / r for f, r in zip(data["gles"], ref))
        t.add("  GamePlay under --gles (OpenGL ES 3.0), default quality", f"{statistics.median(data['gles']):.1f} fps",
              f"{statistics.median(ref):.1f} fps glmark2 shadow", f"{ratio:.2f}x", f">= {goal:g}x", ratio >= goal)
        desktop = data["scenes"].get("GamePlay", [])
        if len(desktop) == len(ref):
            t.add("    same, vs GamePlay on desktop GL", f"{statistics.median(data['gles']):.1f} fps",
                  f"{statistics.median(desktop):.1f} fps", spread([g / d for g, d in zip(data["gles"], desktop)]))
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
    ap.add_argument("--engine", help="the engine peer's RESULT lines of this session (engine.txt)")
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
        goal = 50 if n == 10000 else 30
        f = faster(frame, "us", engine[f"dispatch_{n}"]) if frame and engine.get(f"dispatch_{n}") else []
        if f:
            e = list(engine[f"dispatch_{n}"].values())
            t.add("  same, vs the engine peer's whole frame (run here)", us(frame["us"]), spread(e, "{:.0f} us"),
                  spread(f, "{:.0f}x") + " faster", f">= {goal}x faster", statistics.median(f) >= goal)
        elif frame:
            t.not_run("  same, vs the engine peer's whole frame", "no engine figures from this session",
                      f">= {goal}x faster")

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
    f = faster(service, "service_us", engine["physics"]) if service and engine.get("physics") else []
    if f:
        t.add("  same, vs the engine peer (run here; GJK triggers)", us(service["service_us"]),
              spread(list(engine["physics"].values()), "{:.0f} us"), spread(f, "{:.1f}x") + " faster")
    elif service:
        t.not_run("  same, vs the engine peer", "no engine figures from this session")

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
    f = faster(load_, "us", engine["scene_load"]) if load_ and engine.get("scene_load") else []
    if f:
        t.add("  same, vs the engine peer's load (run here)", us(load_["us"]),
              spread(list(engine["scene_load"].values()), "{:.0f} us"), spread(f, "{:.0f}x") + " faster",
              ">= 10x faster", statistics.median(f) >= 10)
    elif load_:
        t.not_run("  same, vs the engine peer's load", "no engine figures from this session", ">= 10x faster")

    # --- unloading roots: the cost per root must not grow with their number ---
    small, large = core.get("BM_UnloadRoots/1000"), core.get("BM_UnloadRoots/100000")
    if small and large:
        g = [r * 1000 / 100000 for r in ratios(large, small)]
        t.add("unload a scene of N roots, per root 100k / 1k", f"{large['us'] / 100:.0f} ns at 100k",
              f"{small['us']:.0f} ns at 1k", spread(g), "<= 3x (quadratic: ~100x)", statistics.median(g) <= 3.0)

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

    # --- growth: BM_ScalingRounds, each ratio taken as interleaved pairs round by round in
    # one run; each figure is the median over bench/run's rounds of that run's median, in
    # brackets the least and the greatest over all of them ---
    rounds_ = next((scaling.get(k) for k in scaling.runs if k.startswith("BM_ScalingRounds")), None)
    if rounds_:
        def mmm(key, unit=""):
            runs = list(rounds_["samples"].values())
            lo, hi = min(e[f"{key}_min"] for e in runs), max(e[f"{key}_max"] for e in runs)
            mid = rounds_[f"{key}_median"]
            return f"{mid:.2f}{unit} ({lo:.2f}-{hi:.2f})"

        for n in (1000, 10000, 100000):
            ratio = rounds_[f"frame_vs_plain_{n}_median"]
            t.add(f"frame of {n // 1000}k moving objects, per object", mmm(f"frame_{n}_ns", " ns"),
                  mmm(f"plain_{n}_ns", " ns") + " plain loop", mmm(f"frame_vs_plain_{n}", "x"), "<= 1.5x",
                  ratio <= 1.5)
        g = rounds_["growth_frame_median"]
        t.add("  per-object cost 100k / 1k, whole frame", mmm("growth_frame", "x"),
              mmm("growth_plain", "x") + " plain loop", "", "<= 1.1x (1.00x = linear)", g <= 1.1)
        d = rounds_["growth_dispatch_median"]
        t.add("  per-object cost 100k / 1k, every-frame dispatch alone", mmm("growth_dispatch", "x"),
              mmm("dispatch_1000_ns", " ns") + " at 1k", "", "<= 1.1x", d <= 1.1)
    else:
        t.not_run("frame of N moving objects", "the scaling bench left no results")

    t.print()
    print(f"\n{t.met} goals met, {t.missed} missed")
    return 1 if t.missed else 0


if __name__ == "__main__":
    sys.exit(main())
