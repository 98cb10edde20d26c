#!/usr/bin/env bash
# A whole process that plots a file of "x y" pairs as about 80 x 24 characters:
# plot_file against gnuplot's dumb terminal, run in turn on the same data.
# Prints per size the median time of each and the median of the ratios of
# runs made side by side.
# usage: bench/host_vs_gnuplot.sh BUILD_DIR [REPETITIONS]
set -euo pipefail
dir=${1:?usage: bench/host_vs_gnuplot.sh BUILD_DIR [REPETITIONS]}
reps=${2:-7}
plot_file=$(cd "$dir" && pwd)/bench/plot_file
[ -x "$plot_file" ] || { echo "host_vs_gnuplot: $plot_file is not built" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "host_vs_gnuplot: gnuplot is not installed (Debian: gnuplot-nox); skipped" >&2
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A sine over two periods with a little noise.
make_data() {
  awk -v n="$1" 'BEGIN {
    srand(1)
    for (i = 0; i < n; i++) {
      x = 12.566370614359172 * i / n
      printf "%.6f %.6f\n", x, sin(x) + 0.05 * (rand() - 0.5)
    }
  }' >data
}

# Microseconds of one run of the command, its output thrown away. Bash 5
# reads the clock without starting a process; older shells ask date.
time_us() {
  local start end
  if [ -n "${EPOCHREALTIME:-}" ]; then
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null
    end=${EPOCHREALTIME/[.,]/}
  else
    start=$(($(date +%s%N) / 1000))
    "$@" >/dev/null
    end=$(($(date +%s%N) / 1000))
  fi
  echo $((10#$end - 10#$start))
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

run_quill() { "$plot_file" data; }
run_gnuplot() { gnuplot -e "set terminal dumb 80 24; plot 'data' with lines notitle"; }

for n in 10000 100000 1000000; do
  make_data "$n"
  run_quill >/dev/null  # warm the page cache, and fail early
  run_gnuplot >/dev/null
  : >times
  for ((r = 0; r < reps; r++)); do
    # alternate which goes first, so that neither always follows the other
    if ((r % 2)); then
      g=$(time_us run_gnuplot)
      q=$(time_us run_quill)
    else
      q=$(time_us run_quill)
      g=$(time_us run_gnuplot)
    fi
    echo "$q $g" >>times
  done
  # times: medians of each; the ratio: the median of the ratios of runs side by side
  q=$(awk '{ print $1 }' times | median)
  g=$(awk '{ print $2 }' times | median)
  ratio=$(awk '{ print $2 / $1 }' times | median)
  awk -v n="$n" -v q="$q" -v g="$g" -v r="$ratio" 'BEGIN {
    printf "10^%d points: quillgraph %.1f ms, gnuplot %.1f ms, ratio gnuplot/quillgraph %.1f (goal >= 10 at 10^6)\n",
           length(n) - 1, q / 1000, g / 1000, r
  }'
done
