#!/usr/bin/env bash
# Headless replay speed: every level played start to end by the autoplay bot,
# one process per level, pinned to one core. Speed is simulated seconds per
# second of the process's CPU time (user + system) and per wall second.
#   bench/replay/replay-speed.sh [BUILD_DIR] [CORE] [RUNS]
# Each level is played RUNS times (default 3) and its fastest run counts: a replay
# does the same work every time, and a shared or virtual machine only ever adds
# to it (on this one the same run varies by up to a fifth from minute to minute).
# Appends one row per level to results-<machine>.csv beside this script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
core="${2:-0}"
runs="${3:-3}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "error: RUNS must be a whole number from 1 (got '$runs')" >&2; exit 2; }
program="$build/app/stackway"
content="$here/../../content"
[[ -x "$program" ]] || { echo "error: $program not built (run ./test or ./play first)" >&2; exit 2; }
machine="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1 | awk '{print $1"-"$2}')"
csv="$here/results-${machine:-unknown}.csv"
[[ -f "$csv" ]] || echo "date,commit,level,simulated_s,cpu_s,wall_s,per_cpu_s,per_wall_s" > "$csv"
commit="$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)"
levels=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["scenes"]) - 1)' "$content/scenes.json")
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
total_sim=0 total_cpu=0
for ((level = 1; level <= levels; level++)); do
  # CPU time to the microsecond from the child's resource usage (GNU time prints it cut to
  # hundredths, which for runs of a twentieth of a second is too coarse).
  out="$(python3 - "$core" "$runs" "$data/$level" "$program" --headless --autoplay --level "$level" \
            --log-level error <<'PY' 2>&1
import os, shutil, subprocess, sys, time
core, runs, data, argv = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
best = None
for _ in range(runs):
    shutil.rmtree(data, ignore_errors=True)  # every run starts from a fresh profile
    start = time.monotonic()
    child = subprocess.Popen(["taskset", "-c", core] + argv + ["--data-dir", data],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = child.stdout.read()
    _, _, usage = os.wait4(child.pid, 0)
    run = (usage.ru_utime + usage.ru_stime, usage.ru_utime, usage.ru_stime, time.monotonic() - start, output)
    if best is None or run[0] < best[0]:
        best = run
sys.stdout.write(best[4].decode(errors="replace"))
print(f"time {best[1]:.6f} {best[2]:.6f} {best[3]:.6f}")
PY
)"
  sim=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' <<< "$out")
  read -r user sys wall < <(sed -n 's/^time //p' <<< "$out")
  [[ -n "$sim" && -n "$user" ]] || { echo "error: level $level did not report: $out" >&2; exit 1; }
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}')
  row=$(awk -v l="$level" -v sim="$sim" -v c="$cpu" -v w="$wall" \
        'BEGIN {printf "%d,%.3f,%.4f,%.4f,%.0f,%.0f", l, sim, c, w, (c > 0 ? sim / c : 0), (w > 0 ? sim / w : 0)}')
  echo "$(date -u +%Y-%m-%dT%H:%M:%SZ),$commit,$row" >> "$csv"
  echo "$row" | awk -F, '{printf "level %s: %s s of play, %s s CPU, %s s wall: %sx per CPU second, %sx per wall second\n", $1, $2, $3, $4, $5, $6}'
  total_sim=$(awk -v a="$total_sim" -v b="$sim" 'BEGIN {print a + b}')
  total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN {print a + b}')
done
awk -v s="$total_sim" -v c="$total_cpu" 'BEGIN {printf "all levels: %.0f s of play in %.3f s CPU: %.0fx (target 500x)\n", s, c, s / c}'
