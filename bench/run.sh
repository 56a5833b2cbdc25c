#!/bin/bash
# Builds Release, then times whole runs side by side with the floor of three
# process starts and with BSD calendar on the same entries, runs the
# in-process benchmarks, counts the system calls of one run and its peak
# memory, and writes bench/results.md.
#
#   bench/run.sh            build in build-bench (the bench preset)
#   BENCH_BUILD=DIR ...     build in DIR instead
#   BENCH_RUNS=N ...        timed runs of each command (default 500)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${BENCH_BUILD:-$source_dir/build-bench}
runs=${BENCH_RUNS:-500}
results=$here/results.md

for tool in hyperfine strace calendar /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (Debian: hyperfine strace calendar time)" >&2; exit 1; }
done

source "$here/lib.sh"
cd "$source_dir"
cmake --preset bench -B "$build" >/dev/null
build_quietly "$build" almanac weekday fxcomp almanac_bench almanac-bench-files bench-launch

scratch=$(mktemp -d /tmp/almXXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

lay_out_morning "$build" "$scratch"
month=$(date +%m) day=$(date +%d)
export PATH="$build:$PATH"
unset COMSPEC

echo "== whole runs"
hyperfine -N --warmup 20 --runs "$runs" --prepare "sh prepare.sh" --export-csv times.csv \
  -n "floor: true three times" "$build/bench-launch 3 /usr/bin/true" \
  -n "true once" "/usr/bin/true" \
  -n "full run" "$build/almanac" \
  -n "full run with COMSPEC a no-op" "$build/bench-launch 1 COMSPEC=/usr/bin/true $build/almanac" \
  -n "calendar" "calendar -f calendar.txt -A 0 -t $month$day"

echo "== in-process benchmarks"
"$build/almanac_bench" --benchmark_min_time=0.5 --benchmark_out=inprocess.csv --benchmark_out_format=csv

sh prepare.sh
strace -f -c -o strace-count.txt "$build/almanac" >/dev/null
sh prepare.sh
strace -f -y -s 10 -e trace=read,write -o strace-io.txt "$build/almanac" >/dev/null
sh prepare.sh
/usr/bin/time -f "%M" -o rss.txt "$build/almanac" >/dev/null

month_file=$(LC_ALL=C date +%b | tr a-z A-Z).DAT
bash "$here/report.sh" "$scratch" "$month$day" "$month_file" > "$results"
echo "== wrote $results"
sed -n '/^## Whole runs/,/^## In-process/p' "$results"
