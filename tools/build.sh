#!/usr/bin/env bash
# Configures (once) and builds the tree incrementally.
#   tools/build.sh BUILD_DIR [cmake options...]
# STACKWAY_JOBS=N limits the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
jobs="${STACKWAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@"
elif [[ $# -gt 0 ]]; then
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "$jobs"
