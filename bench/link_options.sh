#!/bin/bash
# Builds almanac, weekday and fxcomp in several ways of compiling and linking
# them, times the start of each program and a whole run for every way side by
# side, and writes bench/link-options.md.
#
#   BENCH_BUILD=DIR ...   variant builds go to DIR-<way> (default build-bench)
#   BENCH_RUNS=N ...      timed runs of each command (default 300)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
base=${BENCH_BUILD:-$source_dir/build-bench}
runs=${BENCH_RUNS:-300}

# way | compile flags | link options of the three programs
ways=(
  "O3 (Release), shared libstdc++|-O3 -DNDEBUG|"
  "O2, shared libstdc++|-O2 -DNDEBUG|"
  "Os, shared libstdc++|-Os -DNDEBUG|"
  "O2, static libstdc++ and libgcc|-O2 -DNDEBUG|-static-libstdc++;-static-libgcc"
  "Os, static libstdc++ and libgcc|-Os -DNDEBUG|-static-libstdc++;-static-libgcc"
  "O2, static, gc-sections|-O2 -DNDEBUG -ffunction-sections -fdata-sections|-static-libstdc++;-static-libgcc;-Wl,--gc-sections"
  "O2, static, no-plt|-O2 -DNDEBUG -fno-plt|-static-libstdc++;-static-libgcc"
  "O2, static, no-pie|-O2 -DNDEBUG|-static-libstdc++;-static-libgcc;-no-pie"
  "O2, static, no-pie, bind now|-O2 -DNDEBUG|-static-libstdc++;-static-libgcc;-no-pie;-Wl,-z,now"
)

source "$here/lib.sh"
cd "$source_dir"
cmake --preset bench -B "$base" >/dev/null
build_quietly "$base" almanac-bench-files bench-launch
scratch=$(mktemp -d /tmp/almXXXXXX)
trap 'rm -rf "$scratch"' EXIT

builds=()
for i in "${!ways[@]}"; do
  IFS='|' read -r name flags links <<<"${ways[$i]}"
  build=$base-link$i
  cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DALMANAC_TESTS=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=$flags" "-DALMANAC_PROGRAM_LINK_OPTIONS=$links" >/dev/null
  build_quietly "$build" almanac weekday fxcomp
  cp "$base/almanac-bench-files" "$build/"
  builds+=("$build")
done

lay_out_morning "${builds[0]}" "$scratch"
cd "$scratch"
unset COMSPEC
today=$(date +%m%d%y)
sh prepare.sh
PATH="${builds[0]}:$PATH" "${builds[0]}/almanac" >/dev/null
cp "OUT/$today.TFX" page.TFX


commands=()
for i in "${!ways[@]}"; do
  build=${builds[$i]}
  commands+=(-n "$i weekday" "$build/weekday")
  commands+=(-n "$i fxcomp" "$build/fxcomp page")
  commands+=(-n "$i almanac --version" "$build/almanac --version")
  # Through the launcher, to find the helper programs of its own build on PATH.
  commands+=(-n "$i full run" "$base/bench-launch 1 PATH=$build:/usr/bin:/bin $build/almanac")
done
hyperfine -N --warmup 10 --runs "$runs" --prepare "sh prepare.sh" --export-csv times.csv "${commands[@]}" >/dev/null

mean_of() { awk -F, -v name="$1" 'NR > 1 && $1 == name { printf "%.2f", $2 * 1000 }' times.csv; }
{
  cat <<EOF
# Ways of building the programs

Written by \`bench/link_options.sh\` on $(date -u +%Y-%m-%d), on $(nproc) processors,
$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(uname -sr).
Mean wall times in milliseconds (hyperfine \`-N\`, $runs runs each, all ways
side by side in one invocation). weekday writes WEEKDAY.DAT; fxcomp compiles
a page script; a full run is a dated run with the page script on, started
through \`bench-launch 1\` to put its own build first on PATH (the same extra
start for every way).

| way | almanac (KiB) | weekday | fxcomp | almanac --version | full run |
| --- | --- | --- | --- | --- | --- |
EOF
  for i in "${!ways[@]}"; do
    IFS='|' read -r name flags links <<<"${ways[$i]}"
    size=$(( $(stat -c %s "${builds[$i]}/almanac") / 1024 ))
    echo "| $name | $size | $(mean_of "$i weekday") | $(mean_of "$i fxcomp") | $(mean_of "$i almanac --version") | $(mean_of "$i full run") |"
  done
  cat <<EOF

CMakeLists.txt builds the programs the fourth way (\`ALMANAC_PROGRAM_LINK_OPTIONS\`):
linking libstdc++ and libgcc in spares the loader about half a millisecond at
every start, three times a run; the C library stays shared for libfaketime.
The other options change the starts by less than the noise between runs.
EOF
} > "$here/link-options.md"
cat "$here/link-options.md"
