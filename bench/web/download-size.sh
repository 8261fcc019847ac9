#!/usr/bin/env bash
# What a browser downloads to play: the installed web version's script, wasm
# and content data, each compressed with gzip -9 as a web server would send it.
#   bench/web/download-size.sh [SITE_DIR]     (default build-web/site, made by ./play --web or ./test)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
site="${1:-$here/../../build-web/site}"
total=0
for file in stackway.js stackway.wasm stackway.data index.html shell.js; do
  [[ -f "$site/$file" ]] || { echo "error: $site/$file is missing (build the web version first)" >&2; exit 2; }
  raw=$(stat -c %s "$site/$file")
  packed=$(gzip -9c "$site/$file" | wc -c)
  total=$((total + packed))
  printf "%-14s %10d bytes, %9d gzip\n" "$file" "$raw" "$packed"
done
awk -v t="$total" 'BEGIN {printf "download, gzip: %d bytes = %.2f MB (target at most 4 MB)\n", t, t / 1e6}'
