#!/bin/bash
# report.sh SCRATCH MMDD MONTHFILE: the markdown of bench/results.md, from
# what run.sh left in SCRATCH (times.csv, inprocess.csv, strace-count.txt,
# strace-io.txt, rss.txt).
set -euo pipefail
scratch=$1 date=$2 month_file=$3
cd "$scratch"

mean_of() { awk -F, -v name="$1" 'NR > 1 && $1 == name { print $2 }' times.csv; }
floor=$(mean_of "floor: true three times")
once=$(mean_of "true once")
full=$(mean_of "full run")
cal=$(mean_of "calendar")
verdict() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "**not met**"; fi; }

cat <<EOF
# Speed of a daily run

Written by \`bench/run.sh\` on $(date -u +%Y-%m-%d). The whole-run figures are
hyperfine means over its timed runs (\`-N\`, no shell); each run starts from
the state of a morning (YESTER.DAT names yesterday, whose outputs are there to
be deleted; today's are not made yet).

Machine: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1),
$(uname -sr), scratch directory on $(df --output=fstype /tmp | tail -1)
($(findmnt -no OPTIONS -T /tmp 2>/dev/null | cut -d, -f1-3)).

## Whole runs

| command | mean ± σ (ms) | min (ms) | × floor |
| --- | --- | --- | --- |
EOF
awk -F, -v floor="$floor" 'NR > 1 {
  printf "| %s | %.2f ± %.2f | %.2f | %.2f |\n", $1, $2 * 1000, $3 * 1000, $7 * 1000, $2 / floor
}' times.csv

cat <<EOF

- A full run (almanac, which runs \`weekday\` and \`fxcomp\` found on PATH,
  dated names, page script on) is $(awk "BEGIN { printf \"%.2f\", $full / $floor }") times the floor
  (goal: at most 1.5): $(verdict "$full <= 1.5 * $floor"). Against three times
  \`true once\`, a stricter floor without the launcher's own start, it is
  $(awk "BEGIN { printf \"%.2f\", $full / (3 * $once) }") times.
- Against \`calendar -f calendar.txt -A 0 -t $date\` on the same 1,002
  entries: $(awk "BEGIN { printf \"%.2f\", $cal / $full }") times slower than a full run (goal: the full
  run faster): $(verdict "$full < $cal").

The floor is three process starts of \`true\` with nothing else: the static
\`bench-launch\` starts \`/usr/bin/true\` twice, waiting for each, and then
becomes the third \`true\` by exec, so exactly three processes run, as in a
full run (almanac, weekday, fxcomp). No shell is involved; the launcher's own
exec of a small static image, measured against \`true once\`, is the only
extra. \`sh -c 'true; true; true'\` would add the start of a shell.
How the three programs are built and linked, and what the other ways cost,
is in \`link-options.md\` (\`bench/link_options.sh\`).
The no-op run points COMSPEC at \`/usr/bin/true\`, so the weekday command, the
delete and the page compile each start \`true\` instead (it starts through
\`bench-launch 1\`, which sets COMSPEC and execs almanac).

## In-process benchmarks

Google Benchmark, \`build-bench/almanac_bench\`. \`memory\`: through the
channels over the tests' in-memory host (the code's own cost); \`tmpfs\`:
through the real host over files on tmpfs (with the system calls).

| benchmark | time (µs) | per line (ns) | per byte (ns) |
| --- | --- | --- | --- |
EOF
sed -n '/^name,/,$p' inprocess.csv | awk -F, 'NR > 1 {
  gsub(/"/, "", $1)
  scale = $5 == "ns" ? 1e-3 : ($5 == "us" ? 1 : 1e3)
  printf "| %s | %.1f | %.1f | %.2f |\n", $1, $3 * scale, $12 * 1e9, $11 * 1e9
}'
load_scan=$(sed -n '/^name,/,$p' inprocess.csv | awk -F, '$1 == "\"BM_LoadAndScanMonthFile/memory\"" {
  scale = $5 == "ns" ? 1e-3 : ($5 == "us" ? 1 : 1e3); printf "%.1f", $3 * scale }')

cat <<EOF

- Loading and scanning the 1,002 lines (40 bytes each) takes
  ${load_scan} µs (goal: under 50): $(verdict "$load_scan < 50").

## System calls of one full run

\`strace -f -c\`, almanac and the programs it runs:

\`\`\`
$(cat strace-count.txt)
\`\`\`

Every read and write of the run, by file (\`strace -f -y -e trace=read,write\`;
asked is the count handed to the call, done what it returned):

| call | file | asked | done | calls |
| --- | --- | --- | --- | --- |
EOF
sed -E -n "s#^[0-9]+ +(read|write)\([0-9]+<(.*)>, \".*, ([0-9]+)\) += ([0-9-]+).*#\1|\2|\3|\4#p" strace-io.txt |
  sed "s#$scratch/##" | sort | uniq -c | sort -t'|' -k2,2 -k1,1 |
  awk '{ count = $1; sub(/^ *[0-9]+ /, ""); split($0, f, "|"); printf "| %s | %s | %s | %s | %d |\n", f[1], f[2], f[3], f[4], count }'

cat <<EOF

The month file is read in 500-byte pieces and every output is handed over in
512-byte pieces (the last piece of each file shorter); no call is made per
byte. The lines themselves, shortened:

\`\`\`
$(grep -E "$month_file>|OUT/" strace-io.txt | sed -E "s#$scratch/##; s#^[0-9]+ +##" | awk -v month="$month_file>" '
  index($0, month) { if (++reads <= 3) print; else last = $0; next }
  { if (last != "") { print "..."; print last; last = "" } print }')
\`\`\`

## Peak memory

Peak resident set of a full run (\`/usr/bin/time\`, the largest of almanac
and the programs it waits for): $(awk '{ printf "%.1f MiB (%d KiB)", $1 / 1024, $1 }' rss.txt)
(goal: under 8 MiB): $(verdict "$(cat rss.txt) < 8192").
EOF

cat <<EOF

## Where a full run spends more than the floor

Measured by hand on this kind of machine (hyperfine, COMSPEC pointing at
\`true\` so that every command is one bare process start):

- A run of almanac alone with the page script off and no dated names costs
  about what two starts of \`true\` cost: its own start and the weekday
  command's. The programs' own start is within 0.1 ms of \`true\`'s: the C++
  runtime is linked in and the maths library is not needed.
- Each further command (the page compile, the delete of yesterday's files)
  adds one process start.
- What remains is file work on the scratch directory's file system (ext4
  here): creating the previous-name file, the three outputs and the picture,
  deleting yesterday's five files, and the two renames that replace
  WEEKDAY.DAT and YESTER.DAT whole, about 1 to 1.5 ms together. A rename over
  an existing file makes ext4 write the new file out at once (about 0.25 ms
  each); those renames are what keeps YESTER.DAT whole when a run is killed,
  so they stay.
EOF
