#!/bin/bash
# The README's install-and-schedule block, taken from the README itself and
# run as written, as root, in a fresh Debian 12 root: the package installed
# as the README installs it, the board set up, run once by its user and
# scheduled. Then, in that root:
# - the board user's first run made today's pages, with entries;
# - systemd-analyze verify passes on the units with the User= drop-in, and
#   the timer is enabled;
# - the service's command, started as the service starts it (its user,
#   directory and PATH), and the README's crontab line, run as the board's
#   user, each leave one line for a night that goes well;
# - systemd-analyze security rates the installed service with the drop-in
#   at most 2.0;
# - a birthday of today's added in UTF-8: the service's command ends 3 with
#   a line for it;
# - with ALMANAC.CFG saved with LF line ends, each leaves the run's fatal
#   line and --check's finding for the file, with the fix;
# - removing the package stops and disables the board's timer and names it,
#   and purging it keeps the board and its user.
#   readme_block.sh SOURCE_DIR PACKAGE_BUILD_DIR CACHE_DIR
# The Debian root is made once by debootstrap (minbase, with calendar, which
# the package recommends, systemd for systemctl and systemd-analyze, and
# man-db for the manual page the units name) and kept as a tar file in
# CACHE_DIR; every run unpacks a fresh copy of it.
set -euo pipefail
source_dir=$1
package_build=$2
cache=$3
readme=$source_dir/README.md

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root (debootstrap, chroot, useradd)"
  exit 77
fi
for tool in debootstrap unshare chroot; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (Debian: debootstrap util-linux coreutils)"
    exit 77
  fi
done

# The lines of the fenced block that follows the README line starting with
# MARKER.
block_after() {
  awk -v marker="$1" '
    index($0, marker) == 1 { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$readme"
}
setup_block=$(block_after '<!-- install-and-schedule:')
crontab=$(block_after '<!-- crontab:')
install_line=$(grep -m 1 '^apt-get install ./build-package/' "$readme")
if [ -z "$setup_block" ] || [ -z "$crontab" ]; then
  echo "the README has no install-and-schedule block or no crontab block"
  exit 1
fi

root_tar=$cache/debian12-minbase.tar
if [ ! -f "$root_tar" ]; then
  mkdir -p "$cache"
  rm -rf "$cache/root"
  debootstrap --variant=minbase --include=calendar,systemd,man-db bookworm "$cache/root" >"$cache/debootstrap.log"
  tar -C "$cache/root" -cf "$root_tar.new" .
  mv "$root_tar.new" "$root_tar"
  rm -rf "$cache/root"
fi

scratch=$(mktemp -d /tmp/almXXXXXX)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mkdir "$root"
tar -C "$root" -xf "$root_tar"
mkdir "$root/root/build-package"
cp "$package_build"/almanac_*.deb "$root/root/build-package/"

cp "$(dirname "$0")/readme_checks.sh" "$(dirname "$0")/removal_checks.sh" "$root/root/"

# Runs bash with ARGUMENTS in the Debian root, as root with a login's
# environment, in a mount namespace of its own with a /proc, so that
# nothing stays mounted.
in_root() {
  unshare --mount --fork --mount-proc="$root/proc" \
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb SYSTEMD_OFFLINE=1 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -euo pipefail "$@"
}

echo "== the README's install-and-schedule block"
printf 'cd /root\n%s\n%s\n' "$install_line" "$setup_block" >"$root/root/readme-block.sh"
in_root /root/readme-block.sh

echo "== checks"
cron_path=$(printf '%s\n' "$crontab" | sed -n 's/^PATH=//p')
cron_command=$(printf '%s\n' "$crontab" | awk '/^[0-9]/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
in_root /root/readme_checks.sh "$cron_path" "$cron_command"
echo "== removing and purging the package"
in_root /root/removal_checks.sh
echo "passed"
