#!/bin/bash
# The package installed, removed and purged by piuparts in a fresh Debian 12
# root leaves that root as it found it. The root piuparts makes the first
# time is kept as CACHE_DIR/piuparts-bookworm.tgz and used from then on.
#   piuparts.sh PACKAGE_BUILD_DIR CACHE_DIR
set -euo pipefail
build=$1
cache=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root (piuparts)"
  exit 77
fi
if ! command -v piuparts >/dev/null; then
  echo "SKIP: piuparts is missing (Debian: piuparts)"
  exit 77
fi
package=$(ls "$build"/almanac_*.deb)
base=$cache/piuparts-bookworm.tgz
mkdir -p "$cache"
if [ -f "$base" ]; then
  root=(--basetgz "$base")
else
  root=(--save "$base")
fi
log=$cache/piuparts.log
if ! piuparts --distribution bookworm --mirror http://deb.debian.org/debian "${root[@]}" "$package" >"$log" 2>&1; then
  tail -n 40 "$log"
  exit 1
fi
grep 'PASS:' "$log"
