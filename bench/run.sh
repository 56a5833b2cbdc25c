#!/bin/bash
# Builds Release, then times whole runs taking turns with the same-work floor
# (the file work of a run done by a small C program in three processes), the
# floor of three process starts and BSD calendar on the same entries; runs
# the in-process benchmarks; counts the system calls of one run, the
# instructions and the peak memory of each program; writes bench/results.md.
#
#   bench/run.sh            build in build-bench (the bench preset)
#   BENCH_BUILD=DIR ...     build in DIR instead
#   BENCH_RUNS=N ...        timed runs of each command (default 500)
#   BENCH_SCRATCH=DIR ...   the runs in a directory made in DIR (default
#                           /tmp), a tmpfs say, where flushes cost nothing
#   BENCH_RESULTS=FILE ...  write FILE instead of bench/results.md
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${BENCH_BUILD:-$source_dir/build-bench}
runs=${BENCH_RUNS:-500}
results=${BENCH_RESULTS:-$here/results.md}

for tool in strace valgrind calendar /usr/bin/time; do
  if ! command -v "$tool" >/dev/null; then
    echo "run.sh: $tool is missing (Debian: strace valgrind calendar time)" >&2
    exit 1
  fi
done

source "$here/lib.sh"
cd "$source_dir"
cmake --preset bench -B "$build" >/dev/null
build_quietly "$build" almanac weekday fxcomp almanac_bench almanac-bench-files bench-launch bench-alternate same-work

scratch=$(mktemp -d "${BENCH_SCRATCH:-/tmp}/almXXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

lay_out_morning "$build" "$scratch"
month=$(date +%m) day=$(date +%d) today_name=$(date +%m%d%y)
export PATH="$build:$PATH"
unset COMSPEC

# The floor's helpers under the helpers' names (copies: the run starts a
# program by its real path), for a run of almanac with
# them: what almanac itself costs beyond the floor.
mkdir floor-helpers
cp "$build/same-work" floor-helpers/weekday
cp "$build/same-work" floor-helpers/fxcomp

echo "== whole runs, taking turns"
"$build/bench-alternate" --runs "$runs" --warmup 20 --prepare "sh prepare.sh" --csv times.csv \
  "same-work floor" "$build/same-work" \
  "floor: three process starts" "$build/bench-launch 3 /usr/bin/true" \
  "true once" "/usr/bin/true" \
  "full run" "$build/almanac" \
  "almanac with the floor's helpers" "PATH=$scratch/floor-helpers:$PATH $build/almanac" \
  "full run with COMSPEC a no-op" "COMSPEC=/usr/bin/true $build/almanac" \
  "calendar" "calendar -f calendar.txt -A 0 -t $month$day"

echo "== the helpers alone, taking turns"
sh prepare.sh
"$build/almanac" >/dev/null
cp "OUT/$today_name.TFX" page.TFX
"$build/bench-alternate" --runs "$runs" --warmup 20 --prepare "cp page.TFX OUT/$today_name.TFX" --csv helpers.csv \
  "same-work weekday" "$scratch/floor-helpers/weekday" \
  "weekday" "$build/weekday" \
  "same-work fxcomp" "$scratch/floor-helpers/fxcomp OUT\\$today_name" \
  "fxcomp" "$build/fxcomp OUT\\$today_name"

echo "== in-process benchmarks"
"$build/almanac_bench" --benchmark_min_time=0.5 --benchmark_out=inprocess.csv --benchmark_out_format=csv

echo "== system calls, instructions, memory"
sh prepare.sh
strace -f -c -o strace-count.txt "$build/almanac" >/dev/null
sh prepare.sh
strace -f -c -o strace-floor.txt "$build/same-work" >/dev/null
sh prepare.sh
strace -f -y -s 10 -e trace=read,write -o strace-io.txt "$build/almanac" >/dev/null

# Instructions of each program alone (callgrind follows no child), and the
# peak resident set of each: almanac's with COMSPEC pointing at true, so
# that its children are not the largest.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
sh prepare.sh
{
  echo "almanac $(instructions "$build/almanac")"
  echo "weekday $(instructions "$build/weekday")"
  echo "fxcomp $(instructions "$build/fxcomp" "OUT\\$today_name")"
  sh prepare.sh
  echo "same-work $(instructions "$build/same-work")"
} > instructions.txt
peak() { /usr/bin/time -f "%M" -o peak.txt "$@" >/dev/null; echo "$(cat peak.txt)"; }
sh prepare.sh
{
  echo "almanac $(peak env COMSPEC=/usr/bin/true "$build/almanac")"
  echo "weekday $(peak "$build/weekday")"
  sh prepare.sh
  "$build/almanac" >/dev/null
  echo "fxcomp $(peak "$build/fxcomp" "OUT\\$today_name")"
  sh prepare.sh
  echo "full-run $(peak "$build/almanac")"
  sh prepare.sh
  echo "same-work $(peak "$build/same-work")"
} > rss.txt

month_file=$(LC_ALL=C date +%b | tr a-z A-Z).DAT
bash "$here/report.sh" "$scratch" "$month$day" "$month_file" > "$results"
echo "== wrote $results"
sed -n '/^## Whole runs/,/^## In-process/p' "$results"
