#!/bin/bash
# Run by readme_block.sh in the Debian root, as root, after the README's
# install-and-schedule block: checks what it set up.
#   readme_checks.sh CRONTAB_PATH CRONTAB_COMMAND
set -euo pipefail
cron_path=$1
cron_command=$2
board=/srv/bbs/almanac
today=$(date +%m%d%y)
scratch_copy=$(mktemp)
trap 'rm -f "$scratch_copy"' EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

# Today's pages are the board user's, with entries: an entry line is in the
# entry colour of the example (yellow), past the headings' rows.
page=$board/OUT/$today.ANS
if [ ! -f "$page" ]; then fail "the first run made no $page"; fi
if [ "$(stat -c %U "$page")" != bbs ]; then fail "$page is not the board user's"; fi
entries=$(grep -c $'^\e\\[[0-9]*;1H\e\\[33;40;1m.*[^ \r]' "$page" || true)
if [ "$entries" -eq 0 ]; then fail "today's page has no entries: $(cat -v "$page")"; fi
echo "today's page $page: $entries entries"

# The units with the drop-in.
if ! verify=$(systemd-analyze verify almanac@srv-bbs-almanac.service almanac@srv-bbs-almanac.timer 2>&1); then
  fail "systemd-analyze verify: $verify"
fi
if [ -n "$verify" ]; then fail "systemd-analyze verify says: $verify"; fi
if [ ! -L /etc/systemd/system/timers.target.wants/almanac@srv-bbs-almanac.timer ]; then
  fail "the timer is not enabled"
fi
echo "systemd-analyze verify: passed; the timer enabled"

# The service's command as the service starts it: as the user its drop-ins
# name, in its directory, with its PATH and nothing else of the environment.
unit=/lib/systemd/system/almanac@.service
user=$(cat /etc/systemd/system/almanac@.service.d/*.conf | sed -n 's/^User=//p')
if [ "$user" != bbs ]; then fail "the service runs as \"$user\", not as the board's user"; fi
service_path=$(sed -n 's/^Environment=PATH=//p' "$unit")
service_command=$(sed -n 's/^ExecStart=//p' "$unit")
service() {
  (cd "$board" && runuser -u "$user" -- env -i PATH="$service_path" "$service_command")
}
# The crontab's line as cron runs it: the board user's /bin/sh, the
# crontab's PATH, from the user's home.
cron() {
  (cd / && runuser -u bbs -- env -i PATH="$cron_path" HOME=/srv/bbs SHELL=/bin/sh /bin/sh -c "$cron_command")
}
# The morning before the run: today's pages not made yet.
morning() {
  rm -f "$board"/OUT/*
}
one_line() {
  [ "$(printf '%s\n' "$1" | wc -l)" -eq 1 ]
}

morning
if ! journal=$(service); then fail "the service's command failed: $journal"; fi
if ! one_line "$journal"; then fail "a night that went well logged: $journal"; fi
morning
if ! cron; then fail "the crontab's line failed"; fi
log=$(cat "$board/almanac.log")
if ! one_line "$log"; then fail "a night that went well logged: $log"; fi
echo "a night that went well: $journal"

# The service's sandbox as installed, with the board's drop-ins.
security=$(systemd-analyze security --offline=true --no-pager almanac@srv-bbs-almanac.service 2>&1 || true)
exposure=$(printf '%s\n' "$security" | sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\) .*/\1/p')
if ! awk -v exposure="$exposure" 'BEGIN { exit !(exposure != "" && exposure <= 2.0) }'; then
  fail "systemd-analyze security rates the service \"$exposure\": $security"
fi
echo "systemd-analyze security: $exposure"

# A birthday of today's added in UTF-8, first in today's month file: the
# run ends well, the night does not.
month_file=$board/$(LC_ALL=C date +%b | tr a-z A-Z).DAT
cp -p "$month_file" "$scratch_copy"
runuser -u bbs -- sed -i "1i B$(date +%m%d) Zo\xc3\xab B\xc3\xbcrgi\r" "$month_file"
morning
status=0
journal=$(service) || status=$?
if [ "$status" -ne 3 ]; then fail "a night with a UTF-8 entry ended $status: $journal"; fi
if ! printf '%s\n' "$journal" | grep -q "^$(basename "$month_file"):1: today's entry .* is UTF-8 text"; then
  fail "no line for the UTF-8 entry in: $journal"
fi
cp -p "$scratch_copy" "$month_file"
echo "a spoiled night: $journal"

# ALMANAC.CFG saved by an editor that writes LF line ends.
runuser -u bbs -- sed -i 's/\r$//' "$board/ALMANAC.CFG"
morning
if journal=$(service); then fail "the service's command succeeded with LF line ends"; fi
morning
if cron; then fail "the crontab's line succeeded with LF line ends"; fi
log=$(tail -n +2 "$board/almanac.log")
for lines in "$journal" "$log"; do
  if ! printf '%s\n' "$lines" | grep -q 'Input past end of file in module ALMANAC'; then
    fail "no fatal line in: $lines"
  fi
  if ! printf '%s\n' "$lines" | grep -q '^ALMANAC.CFG record [0-9]*: lines end in LF alone.*; fix: sed -i '; then
    fail "no --check finding for ALMANAC.CFG with its fix in: $lines"
  fi
  if printf '%s\n' "$lines" | grep -q $'[\r\e]'; then fail "CRs or escape codes in: $lines"; fi
done
echo "a failed night, in the journal and in the log:"
printf '%s\n' "$log"

# The fix the finding gives, run as printed by the board's user in the board
# directory, with what the base system has: the next night goes well.
fix=$(printf '%s\n' "$journal" | sed -n 's/^ALMANAC.CFG record [0-9]*: lines end in LF alone.*; fix: //p')
(cd "$board" && runuser -u bbs -- /bin/sh -c "$fix")
morning
if ! journal=$(service); then fail "after the printed fix, $fix, the night failed: $journal"; fi
echo "the printed fix mends ALMANAC.CFG: $fix"
