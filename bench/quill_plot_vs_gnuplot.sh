#!/usr/bin/env bash
# quill-plot against gnuplot's dumb terminal, whole process against whole
# process, both about 80 x 24 characters:
#   - a file of 10^6 "x y" lines, on all the processors and with both pinned
#     to the same 2; and a file of 10^6 unsorted points drawn as a line, where
#     each segment crosses much of the plot (and as a scatter, which is
#     mostly the reading of them);
#   - memory: peak RSS beside the file's size as the points grow, and bytes
#     a point when the data comes through a pipe;
#   - sin(x) over [0, 10] at 10^5 and 10^6 samples, the goals for the time
#     beyond start-up (measured apart, with --version and gnuplot -e exit).
# Runs are paired and interleaved (A then B, the order alternating); a figure
# is the median of the per-round ratios gnuplot / quill-plot. A figure below
# its goal is marked MISSED and the script exits with status 1.
# usage: bench/quill_plot_vs_gnuplot.sh BUILD_DIR [ROUNDS]
set -euo pipefail
dir=${1:?usage: bench/quill_plot_vs_gnuplot.sh BUILD_DIR [ROUNDS]}
rounds=${2:-11}
qp=$(cd "$dir" && pwd)/bin/quill-plot
[ -x "$qp" ] || { echo "quill_plot_vs_gnuplot: $qp is not built" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "quill_plot_vs_gnuplot: gnuplot is not installed (Debian: gnuplot-nox); skipped" >&2
  exit 0
fi
[ -x /usr/bin/time ] || { echo "quill_plot_vs_gnuplot: /usr/bin/time is missing (Debian: time)" >&2; exit 1; }

source "$(dirname "$0")/paired_runs.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
missed=0

# A sine over two periods with a little noise: n lines of "x y".
make_data() {
  awk -v n="$1" 'BEGIN {
    srand(1)
    for (i = 0; i < n; i++) {
      x = 12.566370614359172 * i / n
      printf "%.6f %.6f\n", x, sin(x) + 0.05 * (rand() - 0.5)
    }
  }' >"$2"
}

# pair NAME GOAL -- QUILL_COMMAND... -- GNUPLOT_COMMAND...: runs both in turn,
# `rounds` times, and prints their medians and the median ratio against the goal
# (0: no goal). With START_Q and START_G set (microseconds of each start-up),
# the goal is for the time beyond start-up, and the whole-process ratio is
# printed beside it.
pair() {
  local name=$1 goal=$2 q=() g=() r t1 t2
  shift 3
  while [ "$1" != "--" ]; do q+=("$1"); shift; done
  shift
  g=("$@")
  "${q[@]}" >/dev/null  # warm the page cache, and fail early
  "${g[@]}" >/dev/null
  : >times
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      t2=$(paired_time_us "${g[@]}"); t1=$(paired_time_us "${q[@]}")
    else
      t1=$(paired_time_us "${q[@]}"); t2=$(paired_time_us "${g[@]}")
    fi
    echo "$t1 $t2" >>times
  done
  local qm gm ratio whole="" sq=${START_Q:-0} sg=${START_G:-0}
  qm=$(awk '{ print $1 }' times | paired_median)
  gm=$(awk '{ print $2 }' times | paired_median)
  ratio=$(awk -v sq="$sq" -v sg="$sg" '{ print ($2 - sg) / ($1 - sq) }' times | paired_median)
  if [ "$sq" != 0 ]; then
    whole=$(awk '{ print $2 / $1 }' times | paired_median | awk '{ printf ", whole process %.1fx", $1 }')
    name="$name, beyond start-up"
  fi
  if awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(g > 0 && r < g) }'; then
    missed=1
    verdict=" MISSED"
  else
    verdict=""
  fi
  awk -v n="$name" -v r="$ratio" -v g="$goal" -v q="$qm" -v gp="$gm" -v v="$verdict" -v w="$whole" 'BEGIN {
    printf "%s: %.1fx%s%s   (quill-plot %.1f ms, gnuplot %.1f ms%s)\n", n, r, (g > 0 ? sprintf(" (goal >= %gx)", g) : ""), v, q / 1000, gp / 1000, w
  }'
}

# Two processors for the pinned runs: the last two this process may use.
two=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }' | tail -2 | paste -sd,)

# n points scattered at random over the same area, in no order: n lines of "x y".
make_unsorted_data() {
  awk -v n="$1" 'BEGIN {
    srand(2)
    for (i = 0; i < n; i++) printf "%.6f %.6f\n", 12.566370614359172 * rand(), 2 * rand() - 1
  }' >"$2"
}

plot_gnuplot() { gnuplot -e "set terminal dumb 80 24; plot '$1' with lines notitle"; }

echo "== a file of points =="
make_data 1000000 data6
pair "10^6 points from a file" 10 -- "$qp" data6 -- plot_gnuplot data6
pair "10^6 points from a file, both pinned to cpus $two" 8 -- taskset -c "$two" "$qp" data6 -- taskset -c "$two" gnuplot -e "set terminal dumb 80 24; plot 'data6' with lines notitle"

make_unsorted_data 1000000 unsorted6
pair "10^6 unsorted points from a file, drawn as a line" 10 -- "$qp" unsorted6 -- plot_gnuplot unsorted6
# The same points as a scatter: reading them, with little drawing.
pair "10^6 unsorted points from a file, as a scatter" 0 -- "$qp" --scatter unsorted6 -- \
  gnuplot -e "set terminal dumb 80 24; plot 'unsorted6' with points notitle"
rm -f unsorted6

echo "== memory =="
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
base=$(printf '1 1\n' | peak_kb "$qp")
echo "peak RSS of a one-point plot: $base KB"
declare -A beside pipe
for n in 100000 1000000 10000000; do
  make_data "$n" mem
  size_kb=$(($(stat -c %s mem) / 1024))
  file_kb=$(peak_kb "$qp" mem)
  pipe[$n]=$(peak_kb sh -c "cat mem | '$qp'")
  beside[$n]=$((file_kb - size_kb))
  echo "10^$((${#n} - 1)) points: from the file $file_kb KB peak RSS, of which $size_kb KB the mapped text and ${beside[$n]} KB beside it; through a pipe ${pipe[$n]} KB"
done
rm -f mem
# The file: memory beside the mapping stays about constant: less than twice
# as much at 10^7 points as at 10^5.
awk -v a="${beside[100000]}" -v b="${beside[10000000]}" 'BEGIN {
  r = b / a; v = r > 2 ? " MISSED" : ""
  printf "file: memory beside the mapping at 10^7 points / at 10^5 points: %.2fx (goal <= 2x)%s\n", r, v; exit r > 2 }' || missed=1
# The pipe: what each point adds, from 10^6 to 10^7 points (x and y kept: 16 bytes).
awk -v a="${pipe[1000000]}" -v b="${pipe[10000000]}" 'BEGIN {
  r = (b - a) * 1024 / 9e6; v = r > 16.05 ? " MISSED" : ""
  printf "pipe: %.2f bytes a point (goal <= 16)%s\n", r, v; exit r > 16.05 }' || missed=1

echo "== sin(x) over [0, 10] =="
pair "start-up: --version against gnuplot -e exit" 0 -- "$qp" --version -- gnuplot -e "exit"
START_Q=$(awk '{ print $1 }' times | paired_median)
START_G=$(awk '{ print $2 }' times | paired_median)
export START_Q START_G
pair "10^5 samples" 10 -- "$qp" --fn 'sin(x)' --range 0:10 --length 100000 --width 70 --height 20 -- \
  gnuplot -e "set terminal dumb 80 24; set samples 100000; plot [0:10] sin(x)"
pair "10^6 samples" 20 -- "$qp" --fn 'sin(x)' --range 0:10 --length 1000000 --width 70 --height 20 -- \
  gnuplot -e "set terminal dumb 80 24; set samples 1000000; plot [0:10] sin(x)"
exit $missed
