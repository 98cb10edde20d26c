#!/usr/bin/env bash
# Whole processes on the same PNG files (a generated picture of 1024 and 4096
# pixels a side, made here, not kept), both sides pinned to the same one core
# (taskset -c CORE), in paired rounds of alternating order; a time figure is
# the median over rounds of (our time / peer time), wall and CPU (user +
# system) alike. Each run reads the PNG file, scales the picture and writes
# its output to a pipe.
#   text:  an image plot 80 columns wide against chafa's symbols at 80 x 40 cells
#   sixel: sixel_encode with its defaults (libsixel, 256 colors, no
#          dithering), 800 pixels wide, against img2sixel -w 800 (its
#          defaults: 256 colors, dithering as it chooses): time, bytes, and
#          PSNR of each decoded by ImageMagick against the source scaled by
#          ImageMagick to the decoded size; img2sixel -d none beside it,
#          for comparison, no goal
#   ordered: sixel_encode with ordered dithering, which it hands to libchafa,
#          against chafa -f sixels --dither ordered: chafa's own encoder, so
#          the output is checked byte-identical and only the time compared
# Threads: ours scales sources of 2^20 pixels or more with up to 8 threads
# and encodes on one; img2sixel runs one; chafa as many as it sees cores.
# Pinned to one core, every thread of a side shares it.
# Goals: text no slower than chafa; sixel at most img2sixel's bytes at a PSNR
# no lower, in at most 1.1x its time; ordered byte-identical to chafa's and
# within 1.5x of its time. A missed goal prints MISSED and makes the script
# exit 1.
# usage: bench/image_vs_peers.sh BUILD_DIR [ROUNDS] [CORE]
set -euo pipefail
dir=${1:?usage: bench/image_vs_peers.sh BUILD_DIR [ROUNDS] [CORE]}
rounds=${2:-9}
core=${3:-1}
show=$(cd "$dir" && pwd)/bench/image_show
[ -x "$show" ] || { echo "image_vs_peers: $show is not built" >&2; exit 1; }
for peer in chafa img2sixel convert compare taskset; do
  command -v "$peer" >/dev/null ||
    { echo "image_vs_peers: $peer is not installed (Debian: chafa, libsixel-bin, imagemagick, util-linux)" >&2; exit 1; }
done

# The whole script runs pinned, so each side and everything it starts do.
if [ "${QUILL_PINNED_CORE:-}" != "$core" ]; then
  QUILL_PINNED_CORE=$core exec taskset -c "$core" bash "$0" "$dir" "$rounds" "$core"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export COLORTERM=truecolor  # both write 24-bit color

missed=0
# report NAME VALUE GOAL [higher]: one line, MISSED when VALUE is above GOAL
# (below it with "higher").
report() {
  local ok
  if [ "$3" = 0 ]; then
    printf '%s: %.2fx (for comparison, no goal)\n' "$1" "$2"
    return
  fi
  if [ "${4:-}" = higher ]; then
    ok=$(awk -v v="$2" -v g="$3" 'BEGIN { print (v >= g) }')
    printf '%s: %.2f (goal >= %s)' "$1" "$2" "$3"
  else
    ok=$(awk -v v="$2" -v g="$3" 'BEGIN { print (v <= g) }')
    printf '%s: %.2fx (goal <= %sx)' "$1" "$2" "$3"
  fi
  if [ "$ok" = 1 ]; then echo; else echo " MISSED"; missed=1; fi
}

# One run of a command, in a subshell of its own: "wall_us cpu_us" (CPU:
# user and system time of the process and its children, as the shell that
# waited for them counts them).
measured_run() {
  local w0 w1
  w0=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null
  w1=${EPOCHREALTIME/[.,]/}
  times >"$work/cpu.$BASHPID"
  awk -v wall=$((10#$w1 - 10#$w0)) 'NR == 2 {
    s = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] }
    printf "%d %d\n", wall, s * 1e6 }' "$work/cpu.$BASHPID"
  rm -f "$work/cpu.$BASHPID"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired NAME GOAL: run_ours against run_peer (defined by the caller), in
# paired rounds of alternating order, after one warm-up run of each.
paired() {
  local r o p times=$work/times
  measured_run run_ours >/dev/null
  measured_run run_peer >/dev/null
  : >"$times"
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      p=$(measured_run run_peer)
      o=$(measured_run run_ours)
    else
      o=$(measured_run run_ours)
      p=$(measured_run run_peer)
    fi
    echo "$o $p" >>"$times"
  done
  printf '  %s: ours %.1f ms wall, %.1f ms CPU; peer %.1f ms wall, %.1f ms CPU\n' "$1" \
    "$(awk '{ print $1 / 1e3 }' "$times" | median)" "$(awk '{ print $2 / 1e3 }' "$times" | median)" \
    "$(awk '{ print $3 / 1e3 }' "$times" | median)" "$(awk '{ print $4 / 1e3 }' "$times" | median)"
  report "$1, wall" "$(awk '{ print ($3 > 0 ? $1 / $3 : 1e9) }' "$times" | median)" "$2"
  report "$1, CPU" "$(awk '{ print ($4 > 0 ? $2 / $4 : 1e9) }' "$times" | median)" "$2"
}

# psnr SIXEL SOURCE: dB of the decoded SIXEL against SOURCE scaled to its size.
psnr() {
  convert "sixel:$1" decoded.png
  convert "$2" -resize "$(identify -format '%wx%h' decoded.png)!" reference.png
  compare -metric PSNR reference.png decoded.png null: 2>&1 || true
}

echo "(both sides pinned to core $core; $rounds paired rounds)"
for side in 1024 4096; do
  png=picture$side.png
  "$show" make "$png" "$side"
  echo "== $side x $side pixels =="
  run_ours() { "$show" text "$png" 80; }
  run_peer() { chafa -f symbols -c full --size 80x40 "$png"; }
  paired "imageplot text $side / chafa symbols" 1

  run_ours() { "$show" sixel "$png" 800; }
  run_peer() { img2sixel -w 800 "$png"; }
  paired "sixel_encode $side / img2sixel" 1.1
  run_ours >ours.six
  run_peer >peer.six
  ours_db=$(psnr ours.six "$png")
  peer_db=$(psnr peer.six "$png")
  printf '  sixel bytes: ours %d, img2sixel %d; PSNR: ours %.2f dB, img2sixel %.2f dB\n' \
    "$(wc -c <ours.six)" "$(wc -c <peer.six)" "$ours_db" "$peer_db"
  report "sixel bytes $side / img2sixel's" "$(awk -v a="$(wc -c <ours.six)" -v b="$(wc -c <peer.six)" 'BEGIN { print a / b }')" 1
  report "sixel PSNR $side, dB" "$ours_db" "$(printf '%.2f' "$peer_db")" higher

  # img2sixel with our default's dithering (none): for comparison, no goal.
  run_peer() { img2sixel -w 800 -d none "$png"; }
  paired "sixel_encode $side / img2sixel -d none" 0
  run_peer >peer.six
  printf '  img2sixel -d none: %d bytes, PSNR %.2f dB\n' "$(wc -c <peer.six)" "$(psnr peer.six "$png")"

  run_ours() { "$show" sixel "$png" 800 ordered; }
  run_peer() { chafa -f sixels --dither ordered --dither-grain 4x4 --size 100x100 --font-ratio 1 "$png"; }
  run_ours >ours.six
  run_peer >peer.six
  if cmp -s ours.six peer.six; then
    echo "  ordered: byte-identical to chafa's output (the same encoder, libchafa)"
  else
    echo "  ordered: output differs from chafa's MISSED"
    missed=1
  fi
  paired "sixel_encode ordered $side / chafa" 1.5
done
exit $missed
