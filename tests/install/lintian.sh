#!/bin/bash
# The package as Debian would take it: lintian, pedantic and informational
# tags included, finds nothing (an accepted tag needs an override in the
# package, with its reason), and the service's PATH names each directory once.
#   lintian.sh PACKAGE_BUILD_DIR
set -euo pipefail
build=$1
if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is missing (Debian: lintian)"
  exit 77
fi
package=$(ls "$build"/almanac_*.deb)
# lintian says on its standard error that it runs as root; its findings go
# to the standard output.
tags=$(lintian --pedantic -I "$package")
if [ -n "$tags" ]; then
  printf 'lintian --pedantic -I found:\n%s\n' "$tags"
  exit 1
fi
unit=$(dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/lib/systemd/system/almanac@.service)
path=$(printf '%s\n' "$unit" | sed -n 's/^Environment=PATH=//p')
if [ "$path" != /usr/bin:/bin ]; then
  echo "the service's PATH is \"$path\", not /usr/bin:/bin"
  exit 1
fi
echo "lintian --pedantic -I: no tags; PATH=$path"
