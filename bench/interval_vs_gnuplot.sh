#!/usr/bin/env bash
# A whole program plotting sin over [0, 10] against gnuplot's dumb terminal,
# both about 80 x 24 characters, at 10^5 and 10^6 samples; prints how many
# times faster ours is (goal: at least 20x), from paired runs, and exits
# with status 1 when a goal is missed.
# usage: bench/interval_vs_gnuplot.sh BUILD_DIR [ROUNDS]
set -euo pipefail
dir=${1:?usage: bench/interval_vs_gnuplot.sh BUILD_DIR [ROUNDS]}
rounds=${2:-7}
ours="$dir/bench/interval_plot"
goal=20
source "$(dirname "$0")/paired_runs.bash"

[ -x "$ours" ] || { echo "no $ours: build with -DQUILL_BENCH=ON first" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "gnuplot is not installed: nothing to compare with"
  exit 0
fi

status=0
for n in 100000 1000000; do
  run_ours() { "$ours" "$n"; }
  run_gnuplot() { gnuplot -e "set terminal dumb 80 24; set samples $n; plot [0:10] sin(x)"; }
  read -r ours_s gnuplot_s ratio < <(paired_ratio "$rounds" run_ours run_gnuplot)
  line=$(awk -v n="$n" -v o="$ours_s" -v g="$gnuplot_s" -v r="$ratio" -v goal="$goal" 'BEGIN {
    printf "sin over [0, 10], %d samples: ours %.1f ms, gnuplot %.1f ms; gnuplot / ours: %.1fx (goal >= %dx)%s\n",
           n, o * 1e3, g * 1e3, r, goal, (r >= goal ? "" : "  MISSED")
  }')
  echo "$line"
  [[ $line == *MISSED ]] && status=1
done
exit $status
