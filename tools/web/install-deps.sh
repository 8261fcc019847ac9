#!/usr/bin/env bash
# Installs what the web version needs: the Debian packages of
# tools/debian-packages-web.txt (and npm when there is no npm command), then
# the browser tests' npm packages into tests/web/node_modules, exactly as
# tests/web/package-lock.json pins them (checked against its hashes; no
# install scripts are run). Only what is missing is installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$root/tools/install-deps.sh" "$root/tools/debian-packages-web.txt"
command -v npm >/dev/null || "$root/tools/install-deps.sh" <(echo npm)

tests="$root/tests/web"
stamp="$tests/node_modules/.package-lock.json"
if [[ ! -f "$stamp" || "$tests/package-lock.json" -nt "$stamp" ]]; then
  npm ci --prefix "$tests" --ignore-scripts --no-audit --no-fund
fi
