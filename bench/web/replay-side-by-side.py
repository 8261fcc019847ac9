#!/usr/bin/env python3
"""The web build's headless replay speed under node beside the desktop build's.

    bench/web/replay-side-by-side.py [--levels 1,3,17] [--runs 3] [--core 0] [--cores 0,1]
                                     [--rounds 3] [--node-program JS] [--desktop-program PROGRAM]

Both programs play the same work with the autoplay bot, taking turns, pinned to
the same cores, and each figure is the fastest of RUNS runs (a replay does the
same work every time; a shared machine only adds to it). Speed is simulated
seconds per wall second. Four views of the same comparison, each printed:

- per level, whole process, on one core (CORE): the desktop program
  (build/app/stackway) against the node program (build-web/app/stackway-node.js),
  one process per level, start-up (node compiling the wasm) included;
- the same without each run's start-up (a run of zero frames, measured apart);
- the same on two cores (CORES): V8 compiles on background threads, the desktop
  program has one thread;
- every level in one process, round after round (bench/replay/EveryLevel.cpp,
  built as build/bench/replay/stackway_every_level and, on demand, as
  build-web/bench/replay/stackway-every-level-node.js), on one core and on two:
  the first round (compiling included) and the steady state (the fastest later round).

Appends the per-level rows to replay-results-<machine>.csv (the program column
names the cores when there are two) and the rounds to every-level-results-<machine>.csv.
"""
import argparse
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PROGRAMS = {
    "desktop": [os.path.join(ROOT, "build/app/stackway")],
    "node": ["node", os.path.join(ROOT, "build-web/app/stackway-node.js")],
}
EVERY_LEVEL = {
    "desktop": [os.path.join(ROOT, "build/bench/replay/stackway_every_level")],
    "node": ["node", os.path.join(ROOT, "build-web/bench/replay/stackway-every-level-node.js")],
}
BUILD_HINT = {
    "desktop": "./test builds it",
    "node": "source tools/web/env.sh && cmake --build build-web --target stackway-every-level-node",
}


def machine():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return "-".join(line.split(":", 1)[1].split()[:2])
    return "unknown"


# node reads every certificate named by NODE_EXTRA_CA_CERTS as it starts (on
# this machine about 90 ms of each run); the replays open no connection, so
# the programs run without it, as on a machine that does not set it.
ENVIRONMENT = {k: v for k, v in os.environ.items() if k != "NODE_EXTRA_CA_CERTS"}


def run(command, cpus, data):
    """One run from an empty data folder: its wall time and its output."""
    shutil.rmtree(data, ignore_errors=True)
    start = time.monotonic()
    out = subprocess.run(["taskset", "-c", cpus] + command + ["--data-dir", data],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=ENVIRONMENT)
    wall = time.monotonic() - start
    if out.returncode != 0:
        sys.exit(f"error: {' '.join(command)} failed ({out.returncode}):\n{out.stdout[-2000:]}")
    return wall, out.stdout


def fastest(command, runs, cpus, data):
    best = None
    for _ in range(runs):
        wall, text = run(command, cpus, data)
        m = re.search(r"^outcome: (\w+) .*seconds=([0-9.]+)", text, re.M)
        if not m:
            sys.exit(f"error: {' '.join(command)} did not report an outcome:\n{text[-2000:]}")
        if best is None or wall < best[0]:
            best = (wall, float(m.group(2)), m.group(1))
    return best


def per_level(levels, runs, cpus, data, csv, stamp):
    """Each level in its own process; the totals of simulated and wall seconds, and the start-up."""
    totals = {name: [0.0, 0.0] for name in PROGRAMS}
    startup = {name: fastest(cmd + ["--headless", "--frames", "0"], runs, cpus, data)[0]
               for name, cmd in PROGRAMS.items()}
    label = "" if "," not in cpus else f" cores={cpus}"
    for level in levels:
        line = [f"level {level:2}:"]
        for name, cmd in PROGRAMS.items():
            wall, sim, outcome = fastest(cmd + ["--headless", "--autoplay", "--level", str(level),
                                                "--log-level", "error"], runs, cpus, data)
            totals[name][0] += sim
            totals[name][1] += wall
            with open(csv, "a") as f:
                f.write(f"{stamp},{name}{label},{level},{sim:.3f},{wall:.4f},{startup[name]:.4f},{sim / wall:.0f}\n")
            line.append(f"{name} {sim / wall:5.0f}x ({wall:.3f} s, {outcome})")
        print("  ".join(line), flush=True)
    return totals, startup


def every_level(levels, rounds, runs, cpus, data, csv, stamp):
    """Every level in one process, ROUNDS rounds, fastest of RUNS processes: per program
    the first round's and the fastest later round's speed."""
    out = {}
    for name, cmd in EVERY_LEVEL.items():
        first = steady = None
        for _ in range(runs):
            wall, text = run(cmd + ["--rounds", str(rounds), "--levels", ",".join(map(str, levels))], cpus, data)
            found = re.findall(r"^round (\d+): (\d+) levels, (\d+) success, ([0-9.]+) s simulated in ([0-9.]+) s wall",
                               text, re.M)
            if len(found) != rounds:
                sys.exit(f"error: {' '.join(cmd)} did not report its rounds:\n{text[-2000:]}")
            speeds = [float(r[3]) / float(r[4]) for r in found]
            with open(csv, "a") as f:
                for r, speed in zip(found, speeds):
                    f.write(f"{stamp},{name},{cpus},{r[0]},{r[1]},{r[3]},{r[4]},{speed:.0f}\n")
            first = max(first or 0, speeds[0])
            if rounds > 1:
                steady = max(steady or 0, max(speeds[1:]))
        out[name] = (first, steady)
        print(f"every level in one process, cores {cpus}: {name} first round {first:.0f}x"
              + (f", steady {steady:.0f}x" if steady else ""), flush=True)
    return out


def share(node, desktop):
    return f"node at {100 * node / desktop:.0f} %"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default=None, help="comma-separated level indices (default: every level)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--core", type=int, default=0, help="the core of the one-core figures")
    parser.add_argument("--cores", default=None, help="the two cores of the two-core figures (default: CORE,CORE+1)")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of the every-level workload (0: leave it out)")
    parser.add_argument("--node-program", help="another build's stackway-node.js (to compare two builds)")
    parser.add_argument("--desktop-program", help="another build's desktop program")
    args = parser.parse_args()
    if args.node_program:
        PROGRAMS["node"] = ["node", os.path.abspath(args.node_program)]
    if args.desktop_program:
        PROGRAMS["desktop"] = [os.path.abspath(args.desktop_program)]
    one = str(args.core)
    two = args.cores or f"{args.core},{args.core + 1}"
    for name, command in PROGRAMS.items():
        if not os.path.exists(command[-1]):
            sys.exit(f"error: {command[-1]} is not built (./test builds both)")
    if args.rounds > 0:
        for name, command in EVERY_LEVEL.items():
            if not os.path.exists(command[-1]):
                sys.exit(f"error: {command[-1]} is not built ({BUILD_HINT[name]}; or --rounds 0)")
    if args.levels:
        levels = [int(x) for x in args.levels.split(",")]
    else:
        with open(os.path.join(ROOT, "content/scenes.json")) as f:
            levels = list(range(1, len(json.load(f)["scenes"])))
    csv = os.path.join(HERE, f"replay-results-{machine()}.csv")
    if not os.path.exists(csv):
        with open(csv, "w") as f:
            f.write("date,commit,program,level,simulated_s,wall_s,startup_s,per_wall_s\n")
    long_csv = os.path.join(HERE, f"every-level-results-{machine()}.csv")
    if not os.path.exists(long_csv):
        with open(long_csv, "w") as f:
            f.write("date,commit,program,cores,round,levels,simulated_s,wall_s,per_wall_s\n")
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE,
                            text=True).stdout.strip() or "unknown"
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    stamp = f"{now},{commit}"
    data = tempfile.mkdtemp()
    summary = []
    try:
        for cpus in (one, two):
            totals, startup = per_level(levels, args.runs, cpus, data, csv, stamp)
            d, n = totals["desktop"], totals["node"]
            print(f"start-up alone, cores {cpus}: desktop {startup['desktop']:.3f} s, node {startup['node']:.3f} s")
            summary.append(f"per level, whole process, cores {cpus}: desktop {d[0] / d[1]:.0f}x, node {n[0] / n[1]:.0f}x;"
                           f" {share(n[0] / n[1], d[0] / d[1])}")
            # The same without each run's start-up (the run of zero frames).
            d_run = d[0] / (d[1] - len(levels) * startup["desktop"])
            n_run = n[0] / (n[1] - len(levels) * startup["node"])
            summary.append(f"per level, without start-up, cores {cpus}: desktop {d_run:.0f}x, node {n_run:.0f}x;"
                           f" {share(n_run, d_run)}")
        if args.rounds > 0:
            for cpus in (one, two):
                speeds = every_level(levels, args.rounds, args.runs, cpus, data, long_csv, stamp)
                (d1, ds), (n1, ns) = speeds["desktop"], speeds["node"]
                summary.append(f"every level in one process, first round, cores {cpus}: desktop {d1:.0f}x, node {n1:.0f}x;"
                               f" {share(n1, d1)}")
                if ds and ns:
                    summary.append(f"every level in one process, steady (fastest later round), cores {cpus}: desktop"
                                   f" {ds:.0f}x, node {ns:.0f}x; {share(ns, ds)}")
    finally:
        shutil.rmtree(data, ignore_errors=True)
    print("target: node at least 50 % of the desktop's speed")
    for line in summary:
        print(line)


if __name__ == "__main__":
    main()
