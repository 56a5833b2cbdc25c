#!/bin/bash
# report.sh SCRATCH MMDD MONTHFILE: the markdown of bench/results.md, from
# what run.sh left in SCRATCH (times.csv, inprocess.csv, strace-count.txt,
# strace-floor.txt, strace-io.txt, instructions.txt, rss.txt).
set -euo pipefail
scratch=$1 date=$2 month_file=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$scratch"

field_of() { awk -F, -v name="$1" -v column="$2" 'NR > 1 && $1 == name { print $column }' times.csv; }
floor=$(field_of "same-work floor" 2)
starts=$(field_of "floor: three process starts" 2)
full=$(field_of "full run" 2)
full_pairs=$(field_of "full run" 9)
cal=$(field_of "calendar" 2)
own=$(field_of "almanac with the floor's helpers" 2)
# The floor a run may come to: closer where flushes cost what they cost on a disk.
goal=$([ "$(df --output=fstype "$scratch" | tail -1)" = tmpfs ] && echo 1.15 || echo 1.10)
verdict() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "**not met**"; fi; }
ratio() { awk "BEGIN { printf \"%.2f\", $1 }"; }
calls_of() { awk -v name="$2" '$NF == name { print $4 }' "$1"; }
value_of() { awk -v name="$2" '$1 == name { print $2 }' "$1"; }

cat <<EOF
# Speed of a daily run

Written by \`bench/run.sh\` on $(date -u +%Y-%m-%d) at $(date -u +%H:%M) UTC, commit $(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo unknown).
The whole runs take turns, one run of each command after the other
(\`bench-alternate\`: $(field_of "full run" 10) timed turns after 20 untimed), so that a drift of the
machine's speed touches them all alike. Before every run the directory is
put back in the state of a morning: yesterday's four outputs in OUT,
YESTER.DAT naming them, today's not made yet.

Machine: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1),
$(uname -sr), scratch directory on $(df --output=fstype "$scratch" | tail -1)
($(findmnt -no OPTIONS -T "$scratch" 2>/dev/null | cut -d, -f1-3)).

## Whole runs

| command | mean ± σ (ms) | median (ms) | min (ms) | × same-work (means) | × same-work (run by run) | × three starts |
| --- | --- | --- | --- | --- | --- | --- |
EOF
awk -F, -v starts="$starts" 'NR > 1 {
  printf "| %s | %.2f ± %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", $1, $2 * 1000, $3 * 1000, $4 * 1000, $5 * 1000, $8, $9, $2 / starts
}' times.csv

cat <<EOF

"Run by run" is the median of the ratios of each turn's run to the
same-work run of the same turn.

- A full run (almanac, which runs \`weekday\` and \`fxcomp\` found on PATH,
  dated names, page script on) is $(ratio "$full_pairs") times the same-work floor run by
  run, $(ratio "$full / $floor") by the means (goal: at most $goal; judged run by run, which
  neither a drift of the machine nor a few slow runs of one command move):
  $(verdict "$full_pairs <= $goal").
  Against three bare process starts it is $(ratio "$full / $starts") times.
- Against \`calendar -f calendar.txt -A 0 -t $date\` on the same 1,002
  entries: the full run's mean is $(ratio "$full / $cal") times calendar's
  (goal: at most 1.15): $(verdict "$full <= 1.15 * $cal").
- Flushes (\`fsync\`) of a full run, its three programs together: $(calls_of strace-count.txt fsync);
  of the same-work floor: $(calls_of strace-floor.txt fsync).

The same-work floor is \`bench/tools/same_work.c\`, built as a small C
program is (\`-O2\`, the C library shared as the three programs have it).
In three processes, started with \`posix_spawn\` and waited for as a run
starts its two, it does the file work of a run with plain POSIX calls: the
first starts the second, which replaces WEEKDAY.DAT; then it reads
ALMANAC.CFG, WEEKDAY.DAT, the month file (in 500-byte reads) and YESTER.DAT,
writes the previous-name file, replaces YESTER.DAT, reads OUT once and
unlinks yesterday's four outputs, picks today's lines by their keys, writes
the three outputs (512-byte writes) and starts the third, which reads the
page script and replaces the .SVG. Every file it writes it writes as a run
does: to a temporary file beside it, flushed (\`fsync\`) when it is kept,
renamed over its name, and each directory flushed once after the last
rename into it in each process: six files and four directories, the
previous-name file, deleted again, not flushed. It knows every name, so it
looks none up; it parses nothing but the keys and draws no title panel.

The three-starts floor is the static \`bench-launch\` starting
\`/usr/bin/true\` twice, waiting for each, and then becoming the third by
exec; \`true once\` is one bare start. The no-op run points COMSPEC at
\`/usr/bin/true\`, so the weekday command, the delete and the page compile
each start \`true\` instead. "almanac with the floor's helpers" is the real
almanac finding the floor's own weekday and fxcomp first on PATH (copies of
\`same-work\` under those names, which then do the helper's part alone). How
the three programs are built and linked, and what the other ways cost, is in
\`link-options.md\` (\`bench/link_options.sh\`).

## Where a full run spends more than the floor

The same turns split what a full run costs beyond the floor into almanac's
own part and the helpers' (means):

| part | more than the floor (ms) | share of the floor |
| --- | --- | --- |
| almanac itself (almanac with the floor's helpers − the floor) | $(awk "BEGIN { printf \"%.3f\", ($own - $floor) * 1000 }") | $(awk "BEGIN { printf \"%.1f %%\", ($own - $floor) / $floor * 100 }") |
| weekday and fxcomp (full run − almanac with the floor's helpers) | $(awk "BEGIN { printf \"%.3f\", ($full - $own) * 1000 }") | $(awk "BEGIN { printf \"%.1f %%\", ($full - $own) / $floor * 100 }") |

Each helper alone, taking turns with the floor's (\`bench-alternate\`, the
page script put back before every run):

| command | mean ± σ (ms) | median (ms) | × the first |
| --- | --- | --- | --- |
EOF
awk -F, 'NR > 1 { printf "| %s | %.3f ± %.3f | %.3f | %.2f |\n", $1, $2 * 1000, $3 * 1000, $4 * 1000, $8 }' helpers.csv
cat "$source_dir/bench/remaining-costs.md"
cat <<EOF

## Instructions and memory of each program

Instructions executed by each program alone (\`valgrind --tool=callgrind\`,
which does not follow the programs it starts; the dynamic loader's start
included), and its peak resident set (\`/usr/bin/time\`; almanac's own with
COMSPEC pointing at \`true\`, the full run's the largest of its three
processes):

| program | instructions | peak resident set (KiB) |
| --- | --- | --- |
| almanac | $(value_of instructions.txt almanac) | $(value_of rss.txt almanac) |
| weekday | $(value_of instructions.txt weekday) | $(value_of rss.txt weekday) |
| fxcomp | $(value_of instructions.txt fxcomp) | $(value_of rss.txt fxcomp) |
| full run | | $(value_of rss.txt full-run) |
| same-work, its first process | $(value_of instructions.txt same-work) | $(value_of rss.txt same-work) |

- almanac alone: $(value_of instructions.txt almanac) instructions (goal: at most 600,000):
  $(verdict "$(value_of instructions.txt almanac) <= 600000").
- Peak resident set of a full run: $(value_of rss.txt full-run) KiB (goal: under 8 MiB): $(verdict "$(value_of rss.txt full-run) < 8192").

## System calls of one full run

\`strace -f -c\`, almanac and the programs it runs, against the same-work
floor's; "before" is commit 9dde63f, whose programs read a directory
again under each name they gave it (OUT, ./OUT, the path from the root),
planned each output four times and drew the start-up panel in thirty writes:

| call | before | full run | same-work |
| --- | --- | --- | --- |
| newfstatat | 149 | $(calls_of strace-count.txt newfstatat) | $(calls_of strace-floor.txt newfstatat) |
| getdents64 | 66 | $(calls_of strace-count.txt getdents64) | $(calls_of strace-floor.txt getdents64) |
| openat | 83 | $(calls_of strace-count.txt openat) | $(calls_of strace-floor.txt openat) |
| write | 41 | $(calls_of strace-count.txt write) | $(calls_of strace-floor.txt write) |
| all | 1034 | $(calls_of strace-count.txt total) | $(calls_of strace-floor.txt total) |

The full run:

\`\`\`
$(cat strace-count.txt)
\`\`\`

The same-work floor:

\`\`\`
$(cat strace-floor.txt)
\`\`\`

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

## Every read and write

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
EOF

