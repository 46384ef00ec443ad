#!/usr/bin/env python3
"""Kills a running game with SIGKILL at random moments and checks that no saved coin is lost.

Each round starts `sirencity --headless --script` as this script's own child on one
preference file that lives through every round. The driver script pays a coin in a loop
(activating the fixture's "Pay" object runs lvlcmplt, which adds a coin through
GameManager::SetCoins; that saves the store and returns only once the save is durable)
and after each payment writes a `state` line, flushed at once, with the balance. After a
random delay (seeded, so a failing round repeats) the child, and only the child, is
killed by its pid with SIGKILL.

The order inside one payment is: save (durable) -> dump line. So when the child dies:
  - every balance a complete dump line shows was saved before the line was written;
  - the kill may land after the save and before its line, leaving one coin more.
The rule checked is therefore: stored balance == last dumped balance, or that + 1; with
no payment line at all, the balance the round started with (the round's first `state`
line, written before any payment, must show the previous round's stored balance, which
is how each round also checks that the store still opens after the previous kill). A
last line cut short by the kill is ignored. After the last round a plain run reads the
balance once more and sqlite3 checks the file's integrity.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

PAYMENTS_PER_SCRIPT = 4000


def write_script(path, payments):
    steps = [{"frames": 1}, {"state": "start"}]
    for _ in range(payments):
        steps += [{"activate": {"target": "Pay", "active": True}}, {"state": "paid"},
                  {"activate": {"target": "Pay", "active": False}}, {"frames": 1}]
    with open(path, "w") as f:
        json.dump({"steps": steps}, f)


def dumped_balances(path):
    """The balances of the dump's complete lines, in order: (label, coins)."""
    out = []
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return out
    for line in data.split(b"\n")[:-1]:  # the piece after the last newline may be cut short
        entry = json.loads(line)
        out.append((entry["state"], entry["value"]["prefs"].get("key_coins", 0)))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=9)
    ap.add_argument("--max-delay", type=float, default=0.4, help="seconds; each kill lands in [0, this)")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="sc_kill_") as tmp:
        script = os.path.join(tmp, "pay.json")
        write_script(script, PAYMENTS_PER_SCRIPT)
        prefs = os.path.join(tmp, "prefs.db")
        stored = 0
        kills = 0
        landed_after_save = 0
        for round_no in range(args.kills):
            dump = os.path.join(tmp, "dump.jsonl")
            if os.path.exists(dump):
                os.remove(dump)
            delay = rng.uniform(0.0, args.max_delay)
            cmd = [args.exe, "--headless", "--content", args.content, "--scene", "Till",
                   "--script", script, "--prefs", prefs, "--dump", dump]
            child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(delay)
            if child.poll() is not None:
                err = child.stderr.read().decode(errors="replace")
                sys.exit(f"round {round_no}: the child ended (exit {child.returncode}) before the kill at "
                         f"{delay:.3f} s; lengthen the script\n{err}")
            os.kill(child.pid, signal.SIGKILL)
            child.wait()
            child.stderr.close()
            kills += 1
            lines = dumped_balances(dump)
            where = f"round {round_no} (seed {args.seed}, kill after {delay:.3f} s)"
            if lines:
                if lines[0] != ("start", stored):
                    sys.exit(f"{where}: the run opened the store with {lines[0]}, expected ('start', {stored})")
                last = lines[-1][1]
                allowed = {last, last + 1}
            else:
                allowed = {stored}
            after = read_balance(args, tmp, prefs, where)
            if after not in allowed:
                sys.exit(f"{where}: the store holds {after} coins; the dump's last saved balance allows "
                         f"{sorted(allowed)}")
            if lines and after == lines[-1][1] + 1:
                landed_after_save += 1
            stored = after
        # sqlite3 itself finds the file sound once the game is done with it.
        db = sqlite3.connect(prefs)
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        coins = db.execute("SELECT value FROM prefs WHERE key = 'key_coins'").fetchone()
        db.close()
        if check != "ok":
            sys.exit(f"integrity_check: {check}")
        # No row yet (every kill came before the first payment) reads as the game's
        # default balance, 0.
        saved = 0 if coins is None else coins[0]
        if saved != stored:
            sys.exit(f"sqlite3 reads key_coins {coins}, the game read {stored}")
    print(f"{kills} kills, {stored} coins saved in all, {landed_after_save} kills between a save and its line, "
          f"{time.monotonic() - started:.1f} s")


def read_balance(args, tmp, prefs, where):
    """Opens the store the way the game does and returns its balance."""
    script = os.path.join(tmp, "read.json")
    with open(script, "w") as f:
        json.dump({"steps": [{"state": "read"}]}, f)
    dump = os.path.join(tmp, "read.jsonl")
    proc = subprocess.run([args.exe, "--headless", "--content", args.content, "--scene", "Till",
                           "--script", script, "--prefs", prefs, "--dump", dump],
                          capture_output=True, text=True, timeout=60)
    if proc.returncode != 0:
        sys.exit(f"{where}: reading the store back exited {proc.returncode}\n{proc.stdout}{proc.stderr}")
    if "Preferences file" in proc.stdout + proc.stderr:
        sys.exit(f"{where}: the game complained about the store\n{proc.stdout}{proc.stderr}")
    with open(dump) as f:
        return json.loads(f.readline())["value"]["prefs"].get("key_coins", 0)


if __name__ == "__main__":
    main()
