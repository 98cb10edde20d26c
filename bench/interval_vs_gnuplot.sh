#!/usr/bin/env bash
# A whole program plotting sin over [0, 10] against gnuplot's dumb terminal,
# both about 80 x 24 characters, at 10^5 and 10^6 samples; prints how many
# times faster ours is (goal: at least 20x). Uses hyperfine when it is
# installed, otherwise a loop that alternates the two programs.
# usage: bench/interval_vs_gnuplot.sh BUILD_DIR [RUNS]
set -euo pipefail
dir=${1:?usage: bench/interval_vs_gnuplot.sh BUILD_DIR [RUNS]}
runs=${2:-5}
ours="$dir/bench/interval_plot"
goal=20

[ -x "$ours" ] || { echo "no $ours: build with -DQUILL_BENCH=ON first" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "gnuplot is not installed: nothing to compare with"
  exit 0
fi

gnuplot_script() { echo "set terminal dumb 80 24; set samples $1; plot [0:10] sin(x)"; }

# Median seconds of each command, one per line: ours, then gnuplot.
measure_hyperfine() {
  local n=$1 csv log
  csv=$(mktemp)
  log=$(mktemp)
  if ! hyperfine --shell=none --warmup 1 --runs "$runs" --style none --export-csv "$csv" \
    "$ours $n" "gnuplot -e '$(gnuplot_script "$n")'" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$csv" "$log"
    return 1
  fi
  # command,mean,stddev,median,user,system,min,max
  awk -F, 'NR > 1 { print $4 }' "$csv"
  rm -f "$csv" "$log"
}

measure_loop() {
  local n=$1 i start mid end ours_ns=() gnuplot_ns=()
  "$ours" "$n" >/dev/null
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$ours" "$n" >/dev/null
    mid=$(date +%s%N)
    gnuplot -e "$(gnuplot_script "$n")" >/dev/null
    end=$(date +%s%N)
    ours_ns+=($((mid - start)))
    gnuplot_ns+=($((end - mid)))
  done
  for times in "${ours_ns[*]}" "${gnuplot_ns[*]}"; do
    tr ' ' '\n' <<<"$times" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] / 1e9 }'
  done
}

for n in 100000 1000000; do
  if command -v hyperfine >/dev/null; then
    times=$(measure_hyperfine "$n")
  else
    times=$(measure_loop "$n")
  fi
  ours_s=$(sed -n 1p <<<"$times")
  gnuplot_s=$(sed -n 2p <<<"$times")
  awk -v n="$n" -v o="$ours_s" -v g="$gnuplot_s" -v goal="$goal" 'BEGIN {
    r = g / o
    printf "sin over [0, 10], %d samples: ours %.1f ms, gnuplot %.1f ms; gnuplot / ours: %.1fx (goal >= %dx)%s\n",
           n, o * 1e3, g * 1e3, r, goal, (r >= goal ? "" : "  MISSED")
  }'
done
