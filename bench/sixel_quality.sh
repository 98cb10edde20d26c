#!/usr/bin/env bash
# Sixel quality against chafa and img2sixel: on each picture of a test set
# (a gradient, photo-like noise, 1-pixel lines, a translucent picture over
# black; 320 x 240, made by bench/sixel_quality) and each setting (palette of
# 16, 64 or 256 colors; no dithering or Floyd-Steinberg diffusion), the PSNR
# of the decoded sixel against the pixels over black. Every sixel, ours and
# the peers', is decoded by ImageMagick (convert) and measured by compare.
# Ours encodes the picture from the array in memory (the translucent one as
# RGBA, composited by sixel_encode); the peers read those pixels composited
# over black from a PNG file, as neither composites a translucent PNG the
# same way (img2sixel drops the opacity).
#   chafa:     chafa -f sixels -c full --dither none|diffusion: its palette of
#              256 colors chosen for the picture (its smaller palettes are the
#              fixed terminal ones, so there it is not compared)
#   img2sixel: img2sixel -p N -d none|fs
# Goal: ours at most 1 dB below the lower of the peers' PSNR for the same
# setting. A missed goal prints MISSED and makes the script exit 1.
# usage: bench/sixel_quality.sh BUILD_DIR
set -euo pipefail
dir=${1:?usage: bench/sixel_quality.sh BUILD_DIR}
tool=$(cd "$dir" && pwd)/bench/sixel_quality
[ -x "$tool" ] || { echo "sixel_quality: $tool is not built" >&2; exit 1; }
for peer in chafa img2sixel convert compare; do
  command -v "$peer" >/dev/null ||
    { echo "sixel_quality: $peer is not installed (Debian: chafa, libsixel-bin, imagemagick)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" make "$work"

# psnr SIXEL REFERENCE: decibels of the decoded SIXEL against REFERENCE
# (a large number for identical pixels).
psnr() {
  convert "sixel:$1" "$work/decoded.png"
  local db
  db=$(compare -metric PSNR "$2" "$work/decoded.png" null: 2>&1 || true)
  case $db in
    inf) echo 99 ;;
    *[0-9]*) echo "$db" ;;
    *) echo "sixel_quality: compare failed on $1: $db" >&2; exit 1 ;;
  esac
}

missed=0
printf '%-12s %6s %-9s %8s %8s %8s %8s\n' picture colors dither ours chafa img2sixel goal
for name in gradient noise lines translucent; do
  ref=$work/$name.ref.png
  for colors in 16 64 256; do
    for dither in none diffusion; do
      "$tool" encode "$name" "$colors" "$dither" >"$work/ours.six"
      ours=$(psnr "$work/ours.six" "$ref")
      img2sixel -p "$colors" -d "$([ "$dither" = diffusion ] && echo fs || echo none)" "$ref" >"$work/img2sixel.six"
      theirs=$(psnr "$work/img2sixel.six" "$ref")
      lower=$theirs
      chafa_db=-
      if [ "$colors" = 256 ]; then
        chafa -f sixels -c full --dither "$dither" --size 40x30 --font-ratio 1 "$ref" >"$work/chafa.six"
        chafa_db=$(psnr "$work/chafa.six" "$ref")
        lower=$(awk -v a="$lower" -v b="$chafa_db" 'BEGIN { print (a < b ? a : b) }')
      fi
      goal=$(awk -v l="$lower" 'BEGIN { printf "%.2f", l - 1 }')
      verdict=
      if ! awk -v o="$ours" -v g="$goal" 'BEGIN { exit !(o >= g) }'; then
        verdict=MISSED
        missed=1
      fi
      printf '%-12s %6s %-9s %8.2f %8s %8.2f %8s %s\n' "$name" "$colors" "$dither" "$ours" \
        "$([ "$chafa_db" = - ] && echo - || printf '%.2f' "$chafa_db")" "$theirs" ">=$goal" "$verdict"
    done
  done
done
echo "(PSNR in dB of each decoded sixel against the pixels over black; goal: at most 1 dB below the lower peer)"
exit $missed
