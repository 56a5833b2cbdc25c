#!/bin/bash
# Builds the fuzz targets and runs each for SECONDS on a scratch copy of its
# corpus. Fails on the first finding; its input is kept in BUILD_DIR/findings.
# usage: fuzz/run.sh SECONDS [BUILD_DIR]   (BUILD_DIR defaults to build-fuzz)
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR]}
build=$(realpath -m "${2:-$(dirname "$0")/../build-fuzz}")
cd "$(dirname "$0")/.."
targets=(field_reader configuration run)

cmake --preset fuzz -B "$build"
cmake --build "$build" -j4 --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d /tmp/almXXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  cp -r "fuzz/corpus/$target" "$scratch/$target"
  echo "fuzzing $target for $seconds s"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -max_len=65536 \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$scratch/$target"
done
