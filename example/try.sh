#!/bin/sh
# Runs almanac on a scratch copy of the example and shows today's page.
set -e
here=$(cd "$(dirname "$0")" && pwd)
bin=${ALMANAC_BIN:-$here/../build}
scratch=$(mktemp -d /tmp/almXXXXXX)
cp -R "$here"/. "$scratch"/
rm -f "$scratch/try.sh"
cd "$scratch"
PATH="$bin:$PATH" "$bin/almanac" || echo "almanac ended with status $?"
echo
echo "Outputs in $scratch/OUT:"
ls -l OUT
for page in OUT/*.ANS; do cat "$page"; done
echo
