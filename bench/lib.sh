# Shell helpers of the bench scripts (sourced).

# build_quietly DIR TARGET...: builds the targets in DIR, showing the build's
# output only when it fails.
build_quietly() {
  local dir=$1
  shift
  if ! cmake --build "$dir" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target "$@" >"$dir/bench-build.log" 2>&1; then
    cat "$dir/bench-build.log" >&2
    exit 1
  fi
}

# lay_out_morning BUILD DIR: lays out DIR for whole runs of today with the
# programs of BUILD: the bench files of today's date, and DIR/prepare.sh,
# which puts back the state of a morning before each run (YESTER.DAT names
# yesterday, whose outputs are there to be deleted; today's outputs are not
# made yet). The files are made for the real date: faking the clock would load
# a library into every process timed.
lay_out_morning() {
  local build=$1 dir=$2
  local yesterday today
  yesterday=$(date -d yesterday +%m%d%y) today=$(date +%m%d%y)
  "$build/almanac-bench-files" "$dir" "$(date +%m)" "$(date +%d)" "$(date +%w)"
  printf '%s\r\n' "$yesterday" >"$dir/YESTER.DAT"
  (
    cd "$dir"
    unset COMSPEC
    PATH="$build:$PATH" "$build/almanac" >/dev/null
  )
  mkdir -p "$dir/morning/OUT"
  for file in "$dir/OUT/$today".*; do cp "$file" "$dir/morning/OUT/$yesterday.${file##*.}"; done
  printf '%s\r\n' "$yesterday" >"$dir/morning/YESTER.DAT"
  cat >"$dir/prepare.sh" <<'END'
rm -f OUT/*
cp morning/OUT/* OUT/
cp morning/YESTER.DAT YESTER.DAT
END
}
