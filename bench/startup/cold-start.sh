#!/usr/bin/env bash
# Cold start to the first rendered frame: the whole program started in a window
# (under Xvfb when there is no display), one frame drawn, then shut down. The
# wall time of the process is an upper bound on the time to the first frame.
#   bench/startup/cold-start.sh [BUILD_DIR] [RUNS]
# Appends one row per run to results-<machine>.csv beside this script and prints
# the median.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-20}"
program="$build/app/stackway"
[[ -x "$program" ]] || { echo "error: $program not built (run ./test or ./play first)" >&2; exit 2; }
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
machine="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1 | awk '{print $1"-"$2}')"
csv="$here/results-${machine:-unknown}.csv"
[[ -f "$csv" ]] || echo "date,run,wall_ms,load_average" > "$csv"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
times=()
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s%N)
  # The sound library's complaints on a machine without a sound card are not the
  # program's: kept aside, shown only if the run fails.
  "$program" --frames 1 --level 1 --data-dir "$data" --log-level error > /dev/null 2> "$data/stderr" ||
    { cat "$data/stderr" >&2; exit 1; }
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  times+=("$ms")
  echo "$(date -u +%Y-%m-%dT%H:%M:%SZ),$i,$ms,$(cut -d' ' -f1 /proc/loadavg)" >> "$csv"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "cold start to first frame: median ${median} ms over $runs runs (target 300 ms); rows in $csv"
