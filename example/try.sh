#!/bin/bash
# Runs almanac on a scratch copy of the example, its month files made anew
# from the system's calendar files when there are any, and shows today's
# colour page.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${ALMANAC_BIN:-$here/../build}
scratch=$(mktemp -d /tmp/almXXXXXX)
cp -R "$here"/. "$scratch"/
rm -f "$scratch/try.sh"
cd "$scratch"
mkdir -p OUT

calendars=/usr/share/calendar
found=yes
for name in birthday history usholiday christian holiday; do
  if [ ! -r "$calendars/calendar.$name" ]; then
    found=no
  fi
done
if [ "$found" = yes ]; then
  # The example's own month files give way to the new ones: the scratch board
  # keeps no copies of them and lists none of their lines.
  rm -f ./???.DAT
  "$bin/almanac-import" --system-calendars --output .
fi

status=0
PATH="$bin:$PATH" "$bin/almanac" || status=$?
echo
if [ "$status" -ne 0 ]; then
  echo "almanac ended with status $status"
fi
for page in OUT/*.ANS; do
  if [ -f "$page" ]; then
    cat "$page"
  fi
done
echo
echo "Today's outputs, in $scratch/OUT:"
ls -l OUT
