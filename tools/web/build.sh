#!/usr/bin/env bash
# Configures (once) and builds the web version with Debian's emscripten, then
# installs it into BUILD_DIR/site: the one folder of static files (page,
# script, wasm, content data) that any web server can serve.
#   tools/web/build.sh BUILD_DIR [cmake options...]
# Bullet's source comes from Debian (fetch-bullet.sh) into BUILD_DIR/deps and
# is compiled there once. STACKWAY_WEB_JOBS=N limits the parallel jobs
# (default: STACKWAY_JOBS, else every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
dir="$1"; shift
jobs="${STACKWAY_WEB_JOBS:-${STACKWAY_JOBS:-$(nproc 2>/dev/null || echo 2)}}"
source "$here/env.sh"
mkdir -p "$dir"
if [[ ! -f "$dir/build.ninja" ]]; then
  bullet="$("$here/fetch-bullet.sh" "$dir/deps")"
  emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSTACKWAY_BULLET_SOURCE="$bullet" "$@"
elif [[ $# -gt 0 ]]; then
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "$jobs"
# A fresh folder each time, so nothing stale is served.
rm -rf "$dir/site"
cmake --install "$dir" --prefix "$dir/site" >/dev/null
