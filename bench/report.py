#!/usr/bin/env python3
"""Reads the results bench/run left in OUT_DIR and prints one table of ratios.

OUT_DIR holds Google Benchmark JSON files (core, physics, rescue, scaling, and peers when
the peers' plain C++ limits were built) and memory.txt (peak RSS lines). The engine
peer's lines (--engine FILE, the RESULT lines bench/run collected in this session, each
with its round) pair with our dispatch frames of the same rounds (engine-ours-R.json).
Exits 1 when a goal was missed or a row could not be measured ("not run").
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


def spread(values, fmt="{:.2f}"):
    """'median (min-max)' of a list of numbers."""
    lo, mid, hi = min(values), statistics.median(values), max(values)
    return f"{fmt.format(mid)} ({fmt.format(lo)}-{fmt.format(hi)})"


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

    core, physics = load(args.out, "core"), load(args.out, "physics")
    rescue, scaling, peers = load(args.out, "rescue"), load(args.out, "scaling"), load(args.out, "peers")
    engine = engine_figures(args.engine)
    ours_rounds = {}
    for name in sorted(os.listdir(args.out)):
        m = re.fullmatch(r"engine-ours-(\d+)\.json", name)
        if m:
            ours_rounds[int(m.group(1))] = load(args.out, name[:-5])
    t = Table()

    def engine_median(key):
        return statistics.median(engine[key].values()) if engine.get(key) else None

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
        # Round by round: the engine's whole frame over ours measured just before it.
        goal = 50 if n == 10000 else 30
        label = "  same, vs the engine peer's whole frame (run here, interleaved)"
        factors = [e / ours_rounds[r][f"BM_RunFrame/{n}"]["us"] for r, e in engine.get(f"dispatch_{n}", {}).items()
                   if f"BM_RunFrame/{n}" in ours_rounds.get(r, {})]
        if factors:
            ours = [ours_rounds[r][f"BM_RunFrame/{n}"]["us"] for r in engine[f"dispatch_{n}"] if r in ours_rounds]
            t.add(label, spread(ours, "{:.1f}") + " us", spread(list(engine[f"dispatch_{n}"].values()), "{:.0f}") + " us",
                  spread(factors, "{:.0f}") + "x faster", f">= {goal}x faster", statistics.median(factors) >= goal)
        else:
            t.not_run(label, "no engine figures from this session", f">= {goal}x faster")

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
    if service and engine.get("physics"):
        e = engine_median("physics")
        t.add("  same, vs the engine peer (run here; GJK triggers)", us(service["service_us"]),
              spread(list(engine["physics"].values()), "{:.0f}") + " us", f"{e / service['service_us']:.1f}x faster")
    elif service:
        t.not_run("  same, vs the engine peer", "no engine figures from this session")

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
    if load_ and engine.get("scene_load"):
        f = engine_median("scene_load") / load_["us"]
        t.add("  same, vs the engine peer's load (run here)", us(load_["us"]),
              spread(list(engine["scene_load"].values()), "{:.0f}") + " us", f"{f:.0f}x faster", ">= 10x faster",
              f >= 10)
    elif load_:
        t.not_run("  same, vs the engine peer's load", "no engine figures from this session", ">= 10x faster")

    # --- unloading roots: the cost per root must not grow with their number ---
    small, large = core.get("BM_UnloadRoots/1000"), core.get("BM_UnloadRoots/100000")
    if small and large:
        per_small, per_large = small["us"] * 1000 / 1000, large["us"] * 1000 / 100000
        g = per_large / per_small
        t.add("unload a scene of N roots, per root 100k / 1k", f"{per_large:.0f} ns at 100k",
              f"{per_small:.0f} ns at 1k", f"{g:.2f}x", "<= 3x (quadratic: ~100x)", g <= 3.0)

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

    # --- growth: BM_ScalingRounds, every case interleaved round by round ---
    rounds = next((v for k, v in scaling.items() if k.startswith("BM_ScalingRounds")), None)
    if rounds:
        def c(key):
            return [rounds[f"{key}_min"], rounds[f"{key}_median"], rounds[f"{key}_max"]]

        def mmm(key, unit=""):
            lo, mid, hi = c(key)
            return f"{mid:.2f}{unit} ({lo:.2f}-{hi:.2f})"

        for n in (1000, 10000, 100000):
            ratio = rounds[f"frame_vs_plain_{n}_median"]
            t.add(f"frame of {n // 1000}k moving objects, per object", mmm(f"frame_{n}_ns", " ns"),
                  mmm(f"plain_{n}_ns", " ns") + " plain loop", mmm(f"frame_vs_plain_{n}", "x"), "<= 1.5x",
                  ratio <= 1.5)
        g = rounds["growth_frame_median"]
        t.add("  per-object cost 100k / 1k, whole frame", mmm("growth_frame", "x"),
              mmm("growth_plain", "x") + " plain loop", "", "<= 1.1x (1.00x = linear)", g <= 1.1)
        d = rounds["growth_dispatch_median"]
        t.add("  per-object cost 100k / 1k, every-frame dispatch alone", mmm("growth_dispatch", "x"),
              mmm("dispatch_1000_ns", " ns") + " at 1k", "", "<= 1.1x", d <= 1.1)
    else:
        t.not_run("frame of N moving objects", "the scaling bench left no results")

    t.print()
    print(f"\n{t.met} goals met, {t.missed} missed")
    return 1 if t.missed else 0


if __name__ == "__main__":
    sys.exit(main())
