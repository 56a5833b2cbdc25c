#!/bin/bash
# Builds the Debian package from the source tree into DIR, as the README's
# `cmake --workflow --preset package` does: the package the tests of the
# install label check and install.
#   package.sh SOURCE_DIR DIR
set -euo pipefail
source_dir=$1
build=$2
for tool in dpkg-buildflags dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (Debian: dpkg-dev)"
    exit 77
  fi
done
cd "$source_dir"
cmake --preset package -B "$build" >/dev/null
cmake --build "$build" -j 4 >/dev/null
rm -f "$build"/almanac_*.deb
cd "$build"
cpack -G DEB >/dev/null
ls "$build"/almanac_*.deb
