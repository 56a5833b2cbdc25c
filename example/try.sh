#!/bin/sh
# Runs almanac on a scratch copy of the example, with the system's calendar
# files imported into it when there are any, and shows today's colour page.
set -e
here=$(cd "$(dirname "$0")" && pwd)
bin=${ALMANAC_BIN:-$here/../build}
scratch=$(mktemp -d /tmp/almXXXXXX)
cp -R "$here"/. "$scratch"/
rm -f "$scratch/try.sh"
cd "$scratch"

calendars=/usr/share/calendar
if [ -r "$calendars/calendar.birthday" ] && [ -r "$calendars/calendar.history" ] &&
   [ -r "$calendars/calendar.holiday" ]; then
  mkdir imported
  "$bin/almanac-import" --output imported \
    --birthdays "$calendars/calendar.birthday" \
    --events "$calendars/calendar.history" \
    --celebrations "$calendars/calendar.holiday"
  for month in imported/*.DAT; do cat "$month" >> "$(basename "$month")"; done
  rm -r imported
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
