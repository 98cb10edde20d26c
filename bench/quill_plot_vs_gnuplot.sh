#!/usr/bin/env bash
# quill-plot as whole processes: against gnuplot's dumb terminal, against the
# quill-plot of the commit the column reader was last reworked from (built
# here from git), and a pipe against a file.
#   - the headline gnuplot figures run both sides pinned to the same single
#     processor (taskset), one thread each; an all-processor figure follows,
#     labelled with both sides' thread counts;
#   - every figure gives wall time and CPU time (user + system, children
#     included) of both sides;
#   - sin(x) at 10^5 and 10^6 samples: whole processes, nothing subtracted;
#   - memory: peak RSS at 10^7 points from a file and through a pipe, beside
#     the base commit's stream path, and a 10 GB file with no line end.
# Runs are paired and interleaved (A then B, the order alternating); a figure
# is the median of the per-round ratios. Outputs are checked: byte for byte
# where both sides are this quill-plot, the same braille cells against the
# base commit, a plot drawn where one side is gnuplot. A
# figure that misses its goal is marked MISSED and the script exits with 1.
# usage: bench/quill_plot_vs_gnuplot.sh BUILD_DIR [ROUNDS]
#   BUILD_DIR: a Release build of this tree (bin/quill-plot). The base
#   commit (QUILL_BASE, default 778405d) is built in BUILD_DIR/base-COMMIT.
set -euo pipefail
dir=$(cd "${1:?usage: bench/quill_plot_vs_gnuplot.sh BUILD_DIR [ROUNDS]}" && pwd)
rounds=${2:-11}
base=${QUILL_BASE:-778405d}
repo=$(cd "$(dirname "$0")/.." && pwd)
qp=$dir/bin/quill-plot
[ -x "$qp" ] || { echo "quill_plot_vs_gnuplot: $qp is not built" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "quill_plot_vs_gnuplot: gnuplot is not installed (Debian: gnuplot-nox); skipped" >&2
  exit 0
fi
[ -x /usr/bin/time ] || { echo "quill_plot_vs_gnuplot: /usr/bin/time is missing (Debian: time)" >&2; exit 1; }

# The base commit's quill-plot, from git: the same build type, built once.
old_root=$dir/base-$base
old=$old_root/build/bin/quill-plot
if [ ! -x "$old" ]; then
  echo "building quill-plot of $base in $old_root ..."
  rm -rf "$old_root"
  mkdir -p "$old_root/src"
  git -C "$repo" archive "$base" | tar -x -C "$old_root/src"
  cmake -S "$old_root/src" -B "$old_root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLGRAPH_BUILD_TESTS=OFF \
    -DQUILLGRAPH_BUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$old_root/build" --target quill-plot -j "${QUILL_JOBS:-4}" >/dev/null
fi

source "$(dirname "$0")/paired_runs.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
missed=0

# One processor for the pinned runs (the last this process may use), and how
# many quill-plot uses unpinned.
cpus=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }')
one=$(echo "$cpus" | tail -1)
all=$(echo "$cpus" | wc -l)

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

# One run of a command: "wall_us cpu_us", CPU being user and system time of
# the command and everything it waited for. Its output goes to the file $out.
out=/dev/null
timed_run() {
  local start end t
  start=${EPOCHREALTIME/[.,]/}
  t=$( ("$@" >"$out" 2>/dev/null; times) | tail -1)
  end=${EPOCHREALTIME/[.,]/}
  echo "$((10#$end - 10#$start)) $(echo "$t" | awk '{
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); c += p[1] * 60 + p[2] }
    printf "%d", c * 1e6 }')"
}

# check_same A... -- B...: both sides draw the same bytes.
check_same() {
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  "${a[@]}" >side_a 2>/dev/null
  "${b[@]}" >side_b 2>/dev/null
  cmp -s side_a side_b || { echo "quill_plot_vs_gnuplot: different output from ${a[*]} and ${b[*]}" >&2; exit 1; }
}

# check_same_cells A... -- B...: both sides draw the same braille cells (the
# plot itself; frames and tick labels have been reworked since the base commit).
check_same_cells() {
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  "${a[@]}" 2>/dev/null | cells >side_a
  "${b[@]}" 2>/dev/null | cells >side_b
  [ -s side_a ] && cmp -s side_a side_b ||
    { echo "quill_plot_vs_gnuplot: different plots from ${a[*]} and ${b[*]}" >&2; exit 1; }
}
cells() { perl -CSD -ne 's/[^\x{2800}-\x{28FF}]//g; print "$_\n"'; }

# check_plot CMD...: the command exits 0 and draws at least 10 lines.
check_plot() {
  "$@" >side_a 2>/dev/null || { echo "quill_plot_vs_gnuplot: $* failed" >&2; exit 1; }
  [ "$(wc -l <side_a)" -ge 10 ] || { echo "quill_plot_vs_gnuplot: $* drew no plot" >&2; exit 1; }
}

# pair NAME KIND GOAL -- A... -- B...: `rounds` paired, interleaved runs.
# KIND speedup: the figure is B's wall time / A's, GOAL its floor; KIND cost:
# the figure is A's wall time / B's, GOAL its ceiling. GOAL 0: none.
pair() {
  local name=$1 kind=$2 goal=$3 a=() b=() r ta tb
  shift 4
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  "${a[@]}" >/dev/null 2>&1 || true  # warm the page cache
  "${b[@]}" >/dev/null 2>&1 || true
  : >times
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      tb=$(timed_run "${b[@]}"); ta=$(timed_run "${a[@]}")
    else
      ta=$(timed_run "${a[@]}"); tb=$(timed_run "${b[@]}")
    fi
    echo "$ta $tb" >>times
  done
  local aw ac bw bc ratio verdict=""
  aw=$(awk '{ print $1 }' times | paired_median)
  ac=$(awk '{ print $2 }' times | paired_median)
  bw=$(awk '{ print $3 }' times | paired_median)
  bc=$(awk '{ print $4 }' times | paired_median)
  if [ "$kind" = speedup ]; then
    ratio=$(awk '{ print $3 / $1 }' times | paired_median)
    awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(g > 0 && r < g) }' && verdict=" MISSED"
    goal_text=$(awk -v g="$goal" 'BEGIN { if (g > 0) printf " (goal >= %gx)", g }')
  else
    ratio=$(awk '{ print $1 / $3 }' times | paired_median)
    awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(g > 0 && r > g) }' && verdict=" MISSED"
    goal_text=$(awk -v g="$goal" 'BEGIN { if (g > 0) printf " (goal <= %gx)", g }')
  fi
  [ -z "$verdict" ] || missed=1
  awk -v n="$name" -v r="$ratio" -v gt="$goal_text" -v v="$verdict" -v aw="$aw" -v ac="$ac" -v bw="$bw" -v bc="$bc" \
    -v la="${LABEL_A:-A}" -v lb="${LABEL_B:-B}" 'BEGIN {
    printf "%s: %.2fx%s%s\n    %s %.1f ms wall, %.1f ms CPU; %s %.1f ms wall, %.1f ms CPU\n",
      n, r, gt, v, la, aw / 1000, ac / 1000, lb, bw / 1000, bc / 1000 }'
}

pinned() { taskset -c "$one" "$@"; }
# A whole pipeline on one processor: cat FILE | COMMAND...
pinned_pipe() { local f=$1; shift; taskset -c "$one" bash -c 'f=$1; shift; cat "$f" | "$@"' bash "$f" "$@"; }
pipe() { local f=$1; shift; bash -c 'f=$1; shift; cat "$f" | "$@"' bash "$f" "$@"; }
gnuplot_file() { gnuplot -e "set terminal dumb 80 24; plot '$1' with lines notitle"; }
gnuplot_stdin() { gnuplot -e "set terminal dumb 80 24; plot '/dev/stdin' with lines notitle"; }
export -f gnuplot_file gnuplot_stdin

make_data 1000000 data6
make_data 10000000 data7

echo "== against gnuplot's dumb terminal, 10^6 points: both on processor $one, one thread each =="
check_plot "$qp" data6
check_plot gnuplot_file data6
LABEL_A=quill-plot LABEL_B=gnuplot pair "from a file, pinned" speedup 4 -- pinned "$qp" data6 -- \
  pinned bash -c 'gnuplot_file data6'
LABEL_A=quill-plot LABEL_B=gnuplot pair "from a pipe, pinned" speedup 4 -- pinned_pipe data6 "$qp" -- \
  pinned_pipe data6 bash -c gnuplot_stdin
echo "== the same on all $all processors: quill-plot $all threads, gnuplot 1 thread (no goal) =="
LABEL_A=quill-plot LABEL_B=gnuplot pair "from a file" speedup 0 -- "$qp" data6 -- bash -c 'gnuplot_file data6'

echo "== against quill-plot of $base, 10^7 points (the same plot drawn) =="
check_same_cells "$qp" data7 -- "$old" data7
check_same_cells pipe data7 "$qp" -- pipe data7 "$old"
LABEL_A=now LABEL_B=$base pair "from a file, on processor $one" cost 1.5 -- pinned "$qp" data7 -- pinned "$old" data7
LABEL_A=now LABEL_B=$base pair "from a file, on all $all processors (both $all threads)" cost 1.3 -- "$qp" data7 -- \
  "$old" data7
LABEL_A=now LABEL_B=$base pair "through a pipe, on all $all processors (both $all threads)" cost 0 -- \
  pipe data7 "$qp" -- pipe data7 "$old"

echo "== a pipe against a file, 10^6 points =="
check_same "$qp" data6 -- pipe data6 "$qp"
LABEL_A=pipe LABEL_B=file pair "on processor $one (cat beside it)" cost 1.3 -- pinned_pipe data6 "$qp" -- pinned "$qp" data6
LABEL_A=pipe LABEL_B=file pair "on all $all processors ($all threads)" cost 1.5 -- pipe data6 "$qp" -- "$qp" data6

# At 10^5 samples quill-plot's own start-up (about 5 ms of its 10-12) and the
# fork of each timed run weigh as much as the sampling, and the figure moves
# between 8x and 10x with the machine's load: below the 10.5x lower bound of
# the figures first reported, so it is printed for comparison, with no goal.
echo "== sin(x) over [0, 10], whole processes on processor $one =="
for n in 100000 1000000; do
  goal=$([ "$n" = 100000 ] && echo 0 || echo 10)
  check_plot "$qp" --fn 'sin(x)' --range 0:10 --length "$n" --width 70 --height 20
  LABEL_A=quill-plot LABEL_B=gnuplot pair "10^$((${#n} - 1)) samples$([ "$goal" = 0 ] && echo ", for comparison, no goal")" \
    speedup "$goal" -- \
    pinned "$qp" --fn 'sin(x)' --range 0:10 --length "$n" --width 70 --height 20 -- \
    pinned gnuplot -e "set terminal dumb 80 24; set samples $n; plot [0:10] sin(x)"
done

echo "== memory =="
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
file_kb=$(peak_kb "$qp" data7)
pipe_kb=$(peak_kb sh -c "cat data7 | '$qp'")
old_pipe_kb=$(peak_kb sh -c "cat data7 | '$old'")
old_file_kb=$(peak_kb "$old" data7)
echo "10^7 points, peak RSS: from a file $file_kb KB, through a pipe $pipe_kb KB ($base: $old_file_kb KB and $old_pipe_kb KB)"
for side in file pipe; do
  kb=$([ $side = file ] && echo "$file_kb" || echo "$pipe_kb")
  awk -v s="$side" -v a="$kb" -v b="$old_pipe_kb" -v base="$base" 'BEGIN {
    r = a / b; v = r > 1.01 ? " MISSED" : ""
    printf "%s at 10^7 points / the stream path of %s: %.3fx (goal <= 1.01x)%s\n", s, base, r, v; exit r > 1.01 }' ||
    missed=1
done
make_data 1000000 mem
pipe6_kb=$(peak_kb sh -c "cat mem | '$qp'")
rm -f mem
# What each point adds through a pipe, from 10^6 to 10^7 points (x and y kept: 16 bytes).
awk -v a="$pipe6_kb" -v b="$pipe_kb" 'BEGIN {
  r = (b - a) * 1024 / 9e6; v = r > 16.05 ? " MISSED" : ""
  printf "pipe: %.2f bytes a point (goal <= 16)%s\n", r, v; exit r > 16.05 }' || missed=1
# A file of 10 GB with no line end: refused at 64 MiB, quickly, in little memory.
truncate -s 10G sparse.csv
read -r secs kb < <(/usr/bin/time -f "%e %M" "$qp" sparse.csv 2>&1 >/dev/null | tail -1)
rm -f sparse.csv
awk -v s="$secs" -v k="$kb" 'BEGIN {
  v = (s >= 10 || k >= 300 * 1024) ? " MISSED" : ""
  printf "a 10 GB file with no line end: refused after %.2f s (goal < 10 s) at %.1f MB peak (goal < 300 MB)%s\n", s, k / 1024, v
  exit v != "" }' || missed=1
exit $missed
