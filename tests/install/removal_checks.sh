#!/bin/bash
# Run by readme_block.sh in the Debian root, as root, after readme_checks.sh:
# removing the package stops and disables the board's timer and names it;
# purging it keeps the board and its user.
set -euo pipefail
timer=almanac@srv-bbs-almanac.timer
board=/srv/bbs/almanac

fail() {
  echo "FAILED: $*"
  exit 1
}

if ! removed=$(DEBIAN_FRONTEND=noninteractive apt-get remove -y almanac 2>&1); then
  fail "apt-get remove almanac: $removed"
fi
if ! printf '%s\n' "$removed" | grep -q "^almanac: stopped and disabled $timer;"; then
  fail "apt-get remove named no timer: $removed"
fi
if [ -e "/etc/systemd/system/timers.target.wants/$timer" ]; then fail "$timer is still enabled"; fi
echo "removed: $(printf '%s\n' "$removed" | grep '^almanac: ')"

if ! purged=$(DEBIAN_FRONTEND=noninteractive apt-get purge -y almanac 2>&1); then
  fail "apt-get purge almanac: $purged"
fi
if ! id bbs >/dev/null 2>&1; then fail "purging removed the board's user"; fi
for file in ALMANAC.CFG YESTER.DAT; do
  if [ "$(stat -c %U "$board/$file" 2>/dev/null)" != bbs ]; then fail "purging took $board/$file"; fi
done
echo "purged: the board $board and its user bbs kept"
