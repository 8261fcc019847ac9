#!/usr/bin/env bash
# How the loaders and the scripted input scale: wall time and peak memory of
#  - a scene of 100,000 (and 200,000) root objects, loaded and played one frame;
#  - a scene of 100,000 box colliders, loaded, then played for 10 s of game time;
#  - level 1 played for 60 s with a scripted timeline of 1,000,000 events, beside
#    the same 60 s with a timeline of 2 events (the ordinary replay speed).
#   bench/scale/scale.sh [BUILD_DIR]     (default: build/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
game="$build/app/stackway"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$root/content" <<'PY'
import json, os, sys
work, content = sys.argv[1], sys.argv[2]
def scene(dir, name, objects):
    os.makedirs(f"{dir}/scenes", exist_ok=True)
    with open(f"{dir}/scenes/{name}.json", "w") as f:
        json.dump({"objects": objects}, f, separators=(",", ":"))
big = f"{work}/big"
os.makedirs(big)
json.dump({"scenes": ["Roots 100000", "Roots 200000", "Boxes 100000"]}, open(f"{big}/scenes.json", "w"))
for n in (100000, 200000):
    scene(big, f"Roots {n}", [{"name": f"O{i}", "position": [i % 1000, 0, i // 1000]} for i in range(n)])
scene(big, "Boxes 100000",
      [{"name": f"B{i}", "position": [(i % 316) * 2.0, 0, (i // 316) * 2.0],
        "components": [{"type": "Engine::BoxCollider", "fields": {"size": [1, 1, 1]}}]} for i in range(100000)])
def timeline(path, count, seconds):
    with open(path, "w") as f:
        f.write('{"events":[')
        for i in range(count):
            at = seconds * i / count
            f.write((',' if i else '') + '{"at":%.6f,"%s":"mouse0"}' % (at, "down" if i % 2 == 0 else "up"))
        f.write(']}')
timeline(f"{work}/million.json", 1000000, 60.0)
timeline(f"{work}/two.json", 2, 60.0)
PY

measure() {  # label, arguments...
  local label="$1"; shift
  local out
  out=$( { /usr/bin/time -f "%e %M" "$game" --headless --data-dir "$work/data" "$@" >/dev/null 2>"$work/err"; } 2>&1 ) || true
  local line; line=$(tail -1 "$work/err")
  echo "$label: $line (wall s, peak KB)"
}
# /usr/bin/time writes to stderr after the program: its line is the last one there.
measure "100,000 root objects, load and 1 frame" --content "$work/big" --level 0 --frames 1
measure "200,000 root objects, load and 1 frame" --content "$work/big" --level 1 --frames 1
measure "100,000 box colliders, load and 1 frame" --content "$work/big" --level 2 --frames 1
measure "100,000 box colliders, load and 10 s of play" --content "$work/big" --level 2 --seconds 10
measure "level 1, 60 s, timeline of 2 events" --content "$root/content" --level 1 --seconds 60 --input "$work/two.json"
measure "level 1, 60 s, timeline of 1,000,000 events" --content "$root/content" --level 1 --seconds 60 --input "$work/million.json"
