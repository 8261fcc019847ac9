#!/usr/bin/env python3
"""The web build's headless replay speed under node beside the desktop build's.

    bench/web/replay-side-by-side.py [--levels 1,3,17] [--runs 3] [--core 0]
                                     [--node-program JS] [--desktop-program PROGRAM]

Every level is played start to end by the autoplay bot, by the desktop program
(build/app/stackway) and by the web build's node program
(build-web/app/stackway-node.js), taking turns, each pinned to the same core.
Each level's fastest of RUNS runs counts (a replay does the same work every
time; a shared machine only adds to it). Speed is simulated seconds per wall
second of the whole process, start-up (node compiling the wasm) included; the
start-up alone is measured with a run of zero frames and shown beside it.
Appends one row per level and program to replay-results-<machine>.csv beside this
script.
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


def fastest(command, runs, core, data):
    best = None
    for _ in range(runs):
        shutil.rmtree(data, ignore_errors=True)
        start = time.monotonic()
        out = subprocess.run(["taskset", "-c", str(core)] + command + ["--data-dir", data],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=ENVIRONMENT)
        wall = time.monotonic() - start
        m = re.search(r"^outcome: (\w+) .*seconds=([0-9.]+)", out.stdout, re.M)
        if out.returncode != 0 or not m:
            sys.exit(f"error: {' '.join(command)} did not report an outcome:\n{out.stdout[-2000:]}")
        if best is None or wall < best[0]:
            best = (wall, float(m.group(2)), m.group(1))
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default=None, help="comma-separated level indices (default: every level)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--node-program", help="another build's stackway-node.js (to compare two builds)")
    parser.add_argument("--desktop-program", help="another build's desktop program")
    args = parser.parse_args()
    if args.node_program:
        PROGRAMS["node"] = ["node", os.path.abspath(args.node_program)]
    if args.desktop_program:
        PROGRAMS["desktop"] = [os.path.abspath(args.desktop_program)]
    for name, command in PROGRAMS.items():
        if not os.path.exists(command[-1]):
            sys.exit(f"error: {command[-1]} is not built (./test builds both)")
    if args.levels:
        levels = [int(x) for x in args.levels.split(",")]
    else:
        with open(os.path.join(ROOT, "content/scenes.json")) as f:
            levels = list(range(1, len(json.load(f)["scenes"])))
    csv = os.path.join(HERE, f"replay-results-{machine()}.csv")
    if not os.path.exists(csv):
        with open(csv, "w") as f:
            f.write("date,commit,program,level,simulated_s,wall_s,startup_s,per_wall_s\n")
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE,
                            text=True).stdout.strip() or "unknown"
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    data = tempfile.mkdtemp()
    totals = {name: [0.0, 0.0] for name in PROGRAMS}
    try:
        startup = {name: fastest(cmd + ["--headless", "--frames", "0"], args.runs, args.core, data)[0]
                   for name, cmd in PROGRAMS.items()}
        for level in levels:
            line = [f"level {level:2}:"]
            for name, cmd in PROGRAMS.items():
                wall, sim, outcome = fastest(cmd + ["--headless", "--autoplay", "--level", str(level),
                                                    "--log-level", "error"], args.runs, args.core, data)
                totals[name][0] += sim
                totals[name][1] += wall
                with open(csv, "a") as f:
                    f.write(f"{now},{commit},{name},{level},{sim:.3f},{wall:.4f},{startup[name]:.4f},"
                            f"{sim / wall:.0f}\n")
                line.append(f"{name} {sim / wall:5.0f}x ({wall:.3f} s, {outcome})")
            print("  ".join(line), flush=True)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    d, n = totals["desktop"], totals["node"]
    print(f"start-up alone: desktop {startup['desktop']:.3f} s, node {startup['node']:.3f} s")
    print(f"all: desktop {d[0] / d[1]:.0f}x, node {n[0] / n[1]:.0f}x per wall second; "
          f"node at {100 * (n[0] / n[1]) / (d[0] / d[1]):.0f} % of the desktop's (target at least 50 %)")
    # The same without each run's start-up (the run of zero frames).
    d_run = d[0] / (d[1] - len(levels) * startup["desktop"])
    n_run = n[0] / (n[1] - len(levels) * startup["node"])
    print(f"without start-up: desktop {d_run:.0f}x, node {n_run:.0f}x; node at {100 * n_run / d_run:.0f} %")


if __name__ == "__main__":
    main()
