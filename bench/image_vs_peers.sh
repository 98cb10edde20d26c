#!/usr/bin/env bash
# Whole processes on the same PNG files (a generated picture of 1024 and 4096
# pixels a side, made here, not kept): image_show against its peers, runs side
# by side in alternating order; the figure is the median over rounds of
# (our time / peer time).
#   text:  an image plot 80 columns wide    vs chafa's symbols at 80 x 40 cells
#   sixel: sixel_encode 800 pixels wide     vs chafa's and img2sixel's sixels of 800 x 800
# Goals: text no slower than chafa; sixel no slower than img2sixel, within
# 1.5x of chafa, and no more than 1.5x chafa's bytes. A missed goal prints
# MISSED and makes the script exit 1.
# usage: bench/image_vs_peers.sh BUILD_DIR [ROUNDS]
set -euo pipefail
dir=${1:?usage: bench/image_vs_peers.sh BUILD_DIR [ROUNDS]}
rounds=${2:-9}
show=$(cd "$dir" && pwd)/bench/image_show
[ -x "$show" ] || { echo "image_vs_peers: $show is not built" >&2; exit 1; }
for peer in chafa img2sixel; do
  command -v "$peer" >/dev/null || { echo "image_vs_peers: $peer is not installed (Debian: chafa, libsixel-bin)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export COLORTERM=truecolor  # both write 24-bit color

time_us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

missed=0
# report NAME RATIO GOAL: one line, MISSED when RATIO > GOAL
report() {
  if awk -v r="$2" -v g="$3" 'BEGIN { exit !(r <= g) }'; then
    printf '%s: %.2fx (goal <= %sx)\n' "$1" "$2" "$3"
  else
    printf '%s: %.2fx (goal <= %sx) MISSED\n' "$1" "$2" "$3"
    missed=1
  fi
}

# paired NAME GOAL OURS... -- PEER...: ratio of our time to the peer's, run in turn
paired() {
  local name=$1 goal=$2 ours=() peer=() r o p
  shift 2
  while [ "$1" != -- ]; do ours+=("$1"); shift; done
  shift
  peer=("$@")
  "${ours[@]}" >/dev/null && "${peer[@]}" >/dev/null  # warm the page cache, and fail early
  : >times
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      p=$(time_us "${peer[@]}")
      o=$(time_us "${ours[@]}")
    else
      o=$(time_us "${ours[@]}")
      p=$(time_us "${peer[@]}")
    fi
    echo "$o $p" >>times
  done
  printf '  %s: ours %.1f ms, peer %.1f ms\n' "$name" "$(awk '{ print $1 / 1000 }' times | median)" \
    "$(awk '{ print $2 / 1000 }' times | median)"
  report "$name" "$(awk '{ print $1 / $2 }' times | median)" "$goal"
}

for side in 1024 4096; do
  png=picture$side.png
  "$show" make "$png" "$side"
  echo "== $side x $side pixels =="
  paired "imageplot text $side / chafa symbols" 1 "$show" text "$png" 80 -- \
    chafa -f symbols -c full --size 80x40 "$png"
  paired "sixel_encode $side / chafa sixels" 1.5 "$show" sixel "$png" 800 -- \
    chafa -f sixels --size 100x100 --font-ratio 1 "$png"
  paired "sixel_encode $side / img2sixel" 1 "$show" sixel "$png" 800 -- img2sixel -w 800 "$png"
  ours=$("$show" sixel "$png" 800 | wc -c)
  theirs=$(chafa -f sixels --size 100x100 --font-ratio 1 "$png" | wc -c)
  printf '  sixel bytes: ours %d, chafa %d\n' "$ours" "$theirs"
  report "sixel bytes $side / chafa's" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')" 1.5
done
exit $missed
