#!/bin/bash
# Builds almanac, weekday and fxcomp in several ways of compiling and linking
# them, counts the instructions of each program and times a whole run of
# every way, taking turns with the same-work floor, and writes
# bench/link-options.md.
#
#   BENCH_BUILD=DIR ...   variant builds go to DIR-<way> (default build-bench)
#   BENCH_RUNS=N ...      timed runs of each command (default 300)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
base=${BENCH_BUILD:-$source_dir/build-bench}
runs=${BENCH_RUNS:-300}

# way | compile flags | link options of the three programs
static="-static-libstdc++;-static-libgcc"
sections="-ffunction-sections -fdata-sections"
# What dpkg-buildflags adds for hardening (cmake/hardening.cmake), without
# its -g and -O2: fortified functions and the stack protector; the link binds
# at once with read-only relocations. Position-independent code is the
# compiler's default in every way.
hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong"
ways=(
  "shared libstdc++ and libgcc|-O3 -DNDEBUG|"
  "static libstdc++ and libgcc|-O3 -DNDEBUG|$static"
  "static, -fno-plt|-O3 -DNDEBUG -fno-plt|$static"
  "static, -Wl,-z,now|-O3 -DNDEBUG|$static;-Wl,-z,now"
  "static, --gc-sections|-O3 -DNDEBUG $sections|$static;-Wl,--gc-sections"
  "static, LTO|-O3 -DNDEBUG -flto=auto|$static;-flto=auto"
  "static, --gc-sections and LTO (built so)|-O3 -DNDEBUG $sections -flto=auto|$static;-Wl,--gc-sections;-flto=auto"
  "the same, hardened (the package's and ci's builds)|-O3 -DNDEBUG $sections -flto=auto $hardening|$static;-Wl,--gc-sections;-flto=auto;-Wl,-z,relro;-Wl,-z,now"
)

source "$here/lib.sh"
cd "$source_dir"
cmake --preset bench -B "$base" >/dev/null
build_quietly "$base" almanac-bench-files bench-launch bench-alternate same-work
scratch=$(mktemp -d /tmp/almXXXXXX)
trap 'rm -rf "$scratch"' EXIT

builds=()
for i in "${!ways[@]}"; do
  IFS='|' read -r name flags links <<<"${ways[$i]}"
  build=$base-link$i
  cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DALMANAC_TESTS=OFF -DALMANAC_LTO=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=$flags" "-DALMANAC_PROGRAM_LINK_OPTIONS=$links" >/dev/null
  build_quietly "$build" almanac weekday fxcomp
  cp "$base/almanac-bench-files" "$build/"
  builds+=("$build")
done

lay_out_morning "${builds[1]}" "$scratch"
cd "$scratch"
unset COMSPEC
today=$(date +%m%d%y)

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
commands=("same-work floor" "$base/bench-launch 1 PATH=/usr/bin:/bin $base/same-work")
for i in "${!ways[@]}"; do
  build=${builds[$i]}
  sh prepare.sh
  {
    echo "$(PATH="$build:$PATH" instructions "$build/almanac")"
    echo "$(instructions "$build/weekday")"
    echo "$(instructions "$build/fxcomp" "OUT\\$today")"
  } > "counts$i.txt"
  # Through the launcher, to find the helper programs of its own build on PATH.
  commands+=("$i" "$base/bench-launch 1 PATH=$build:/usr/bin:/bin $build/almanac")
done
"$base/bench-alternate" --runs "$runs" --warmup 20 --prepare "sh prepare.sh" --csv times.csv "${commands[@]}" >/dev/null

field_of() { awk -F, -v name="$1" -v column="$2" 'NR > 1 && $1 == name { print $column }' times.csv; }
{
  cat <<EOF
# Ways of building the programs

Written by \`bench/link_options.sh\` on $(date -u +%Y-%m-%d), on $(nproc) processors,
$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(uname -sr).
A full run of each way (a dated run with the page script on, started through
\`bench-launch 1\` to put its own build first on PATH) takes turns with the
same-work floor started the same way (\`bench-alternate\`, $runs turns);
the instructions are callgrind's, of each program alone.

| way | almanac (KiB) | weekday (KiB) | fxcomp (KiB) | almanac instructions | weekday | fxcomp | full run, median (ms) | × same-work (run by run) |
| --- | --- | --- | --- | --- | --- | --- | --- | --- |
EOF
  for i in "${!ways[@]}"; do
    IFS='|' read -r name flags links <<<"${ways[$i]}"
    build=${builds[$i]}
    sizes=$(for program in almanac weekday fxcomp; do echo -n "$(( $(stat -c %s "$build/$program") / 1024 )) | "; done)
    mapfile -t counts < "counts$i.txt"
    printf '| %s | %s%s | %s | %s | %.2f | %.3f |\n' "$name" "$sizes" "${counts[0]}" "${counts[1]}" "${counts[2]}" \
      "$(awk "BEGIN { print $(field_of "$i" 4) * 1000 }")" "$(field_of "$i" 9)"
  done
  cat <<EOF

The same-work floor: $(awk "BEGIN { printf \"%.2f\", $(field_of "same-work floor" 4) * 1000 }") ms (median).
CMakeLists.txt builds the programs the last way but one in optimised builds
(\`ALMANAC_LTO\`, on by default; \`ALMANAC_PROGRAM_LINK_OPTIONS\` holds the
static libstdc++ and libgcc). Linking libstdc++ and libgcc in spares the
loader a second shared library and most of its symbol look-ups at every one
of a run's three starts; the C library stays shared, for libfaketime. The
programs link static libraries of the layers, so each takes only the objects
it uses; --gc-sections also drops the unused functions inside them, LTO
inlines across the layers and leaves the programs about half as large:
more instructions, but fewer pages to map and fault in, and the fastest
runs (the two ways with LTO differ by less than the noise between one
invocation and the next).
Binding at once (\`-z now\`) and \`-fno-plt\` make the loader resolve every
symbol a program names, not only those it calls.
The hardened way is what the package is built with (\`ALMANAC_HARDENING\`,
on in the \`package\` and \`ci\` presets): fortified string and memory
functions, the stack protector, and relocations bound at start and then made
read-only. The programs may run as root from a timer, so that protection is
kept at what a run pays for it (the last two rows).
EOF
} > "$here/link-options.md"
cat "$here/link-options.md"
