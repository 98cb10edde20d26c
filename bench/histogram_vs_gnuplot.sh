#!/usr/bin/env bash
# quill-plot --hist against gnuplot's dumb terminal binning the same file
# (smooth frequency with boxes), 10^6 values into 20 bins, whole process
# against whole process, both pinned to the same single processor (each
# runs one thread). Paired, interleaved rounds; the figure is the median of
# the per-round ratios gnuplot / quill-plot, wall time, with the CPU time of
# each beside it. Below its goal it is marked MISSED and the script exits 1.
# usage: bench/histogram_vs_gnuplot.sh BUILD_DIR [ROUNDS]
set -euo pipefail
dir=${1:?usage: bench/histogram_vs_gnuplot.sh BUILD_DIR [ROUNDS]}
rounds=${2:-11}
goal=5
qp=$(cd "$dir" && pwd)/bin/quill-plot
[ -x "$qp" ] || { echo "histogram_vs_gnuplot: $qp is not built" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "histogram_vs_gnuplot: gnuplot is not installed (Debian: gnuplot-nox); skipped" >&2
  exit 0
fi
[ -x /usr/bin/time ] || { echo "histogram_vs_gnuplot: /usr/bin/time is missing (Debian: time)" >&2; exit 1; }
source "$(dirname "$0")/paired_runs.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }' | tail -1)

# 10^6 normal values, one a line (Box-Muller).
awk 'BEGIN { srand(3); for (i = 0; i < 1000000; i++) printf "%.6f\n", sqrt(-2 * log(1 - rand())) * cos(6.283185307179586 * rand()) }' >values
read -r lo hi < <(sort -g values | sed -n '1p;$p' | paste -sd' ')
width=$(awk -v lo="$lo" -v hi="$hi" 'BEGIN { printf "%.17g", (hi - lo) / 20 }')
gp="set terminal dumb 80 24; bin(x) = $lo + $width * floor((x - $lo) / $width);"
ours() { taskset -c "$cpu" "$qp" --hist --bins 20 values; }
theirs() { taskset -c "$cpu" gnuplot -e "$gp plot 'values' using (bin(\$1)):(1.0) smooth frequency with boxes notitle"; }

# The same counts: quill-plot's at the bars' ends, gnuplot's from its table
# (where the greatest value alone starts a bin of its own, which quill-plot's
# last bin includes).
ours | sed -n 's/.*[^0-9]\([0-9][0-9]*\) *[│|]$/\1/p' >ours.txt
gnuplot -e "$gp set table 'table.txt'; plot 'values' using (bin(\$1)):(1.0) smooth frequency notitle" >/dev/null
awk '$3 == "i" { print int($2 + 0.5) }' table.txt >theirs.txt
if [ "$(wc -l <theirs.txt)" -eq 21 ]; then
  awk 'NR < 20 { print } NR == 20 { last = $1 } NR == 21 { print last + $1 }' theirs.txt >t && mv t theirs.txt
fi
if cmp -s ours.txt theirs.txt; then
  echo "the same counts in each of the $(wc -l <ours.txt) bins"
else
  echo "the counts differ: the ratio compares different work"; paste ours.txt theirs.txt | head -25; exit 1
fi

: >times
for ((r = 0; r < rounds; r++)); do
  if ((r % 2)); then
    g=$(paired_time_us theirs); q=$(paired_time_us ours)
  else
    q=$(paired_time_us ours); g=$(paired_time_us theirs)
  fi
  echo "$q $g" >>times
done
cpu_ms() { /usr/bin/time -f '%U %S' -o cpu.txt "$@" >/dev/null; awk '{ printf "%.1f", ($1 + $2) * 1000 }' cpu.txt; }
qcpu=$(cpu_ms taskset -c "$cpu" "$qp" --hist --bins 20 values)
gcpu=$(cpu_ms taskset -c "$cpu" gnuplot -e "$gp plot 'values' using (bin(\$1)):(1.0) smooth frequency with boxes notitle")
qm=$(awk '{ print $1 }' times | paired_median)
gm=$(awk '{ print $2 }' times | paired_median)
ratio=$(awk '{ print $2 / $1 }' times | paired_median)
awk -v r="$ratio" -v g="$goal" -v q="$qm" -v gp="$gm" -v qc="$qcpu" -v gc="$gcpu" -v c="$cpu" -v n="$rounds" 'BEGIN {
  printf "quill-plot --hist of 10^6 values from a file, both pinned to cpu %s, one thread each, %d rounds: %.1fx (goal >= %gx)%s\n", c, n, r, g, (r < g ? " MISSED" : "")
  printf "  wall: quill-plot %.1f ms, gnuplot %.1f ms; CPU: quill-plot %s ms, gnuplot %s ms\n", q / 1000, gp / 1000, qc, gc
  exit r < g }'
