#!/usr/bin/env bash
# Whole processes on the same PNG files (a generated picture of 1024 and 4096
# pixels a side, made here, not kept): image_show against its peers, runs side
# by side in alternating order (bench/paired_runs.bash); the figure is the
# median over rounds of (our time / peer time).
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

source "$(dirname "$0")/paired_runs.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export COLORTERM=truecolor  # both write 24-bit color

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

# paired NAME GOAL: run_ours against run_peer (defined by the caller), in
# paired rounds; the figure is our time over the peer's.
paired() {
  local ours_s peer_s peer_over_ours
  read -r ours_s peer_s peer_over_ours < <(paired_ratio "$rounds" run_ours run_peer)
  printf '  %s: ours %.1f ms, peer %.1f ms\n' "$1" "$(awk -v t="$ours_s" 'BEGIN { print t * 1e3 }')" \
    "$(awk -v t="$peer_s" 'BEGIN { print t * 1e3 }')"
  report "$1" "$(awk -v r="$peer_over_ours" 'BEGIN { print (r > 0 ? 1 / r : 1e9) }')" "$2"
}

for side in 1024 4096; do
  png=picture$side.png
  "$show" make "$png" "$side"
  echo "== $side x $side pixels =="
  run_ours() { "$show" text "$png" 80; }
  run_peer() { chafa -f symbols -c full --size 80x40 "$png"; }
  paired "imageplot text $side / chafa symbols" 1
  run_ours() { "$show" sixel "$png" 800; }
  run_peer() { chafa -f sixels --size 100x100 --font-ratio 1 "$png"; }
  paired "sixel_encode $side / chafa sixels" 1.5
  run_peer() { img2sixel -w 800 "$png"; }
  paired "sixel_encode $side / img2sixel" 1
  ours=$("$show" sixel "$png" 800 | wc -c)
  theirs=$(chafa -f sixels --size 100x100 --font-ratio 1 "$png" | wc -c)
  printf '  sixel bytes: ours %d, chafa %d\n' "$ours" "$theirs"
  report "sixel bytes $side / chafa's" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')" 1.5
done
exit $missed
