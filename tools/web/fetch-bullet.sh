#!/usr/bin/env bash
# Fetches Debian's source package of Bullet into DIR (once) with a private apt
# set-up inside DIR: its own source list, package lists and cache, so the
# machine's apt configuration is neither read for sources nor changed.
#   tools/web/fetch-bullet.sh DIR
# Prints the unpacked source folder. The version is the one the desktop build
# links (libbullet-dev), so both builds simulate with the same Bullet.
set -euo pipefail
dir="$1"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
existing=$(find "$dir" -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
if [[ -n "$existing" && -f "$existing/src/btBulletDynamicsCommon.h" ]]; then
  echo "$existing"
  exit 0
fi

apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
apt_opts=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1"
  -q
)
apt-get "${apt_opts[@]}" update >&2
version=$(dpkg-query -W -f='${Version}' libbullet-dev 2>/dev/null || true)
(cd "$dir" && apt-get "${apt_opts[@]}" source "bullet${version:+=$version}" >&2)
found=$(find "$dir" -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
[[ -n "$found" && -f "$found/src/btBulletDynamicsCommon.h" ]] ||
  { echo "error: Debian's Bullet source did not unpack in $dir" >&2; exit 1; }
echo "$found"
