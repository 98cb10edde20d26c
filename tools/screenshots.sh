#!/usr/bin/env bash
# Screenshots of the gallery as a real terminal shows it: each shot runs some
# of the gallery's sections in xterm (a VT340, so sixel graphics show) on a
# virtual X display, and captures the window as a PNG.
# usage: tools/screenshots.sh GALLERY OUT_DIR
# Needs xterm, xvfb, imagemagick (import) and x11-apps (Debian packages).
set -euo pipefail
gallery=$(realpath "${1:?usage: tools/screenshots.sh GALLERY OUT_DIR}")
out=${2:?usage: tools/screenshots.sh GALLERY OUT_DIR}
mkdir -p "$out"
out=$(realpath "$out")
for tool in xterm Xvfb import convert; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x2400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number"

# shot NAME COLUMNS ROWS SECTION...: the sections in a COLUMNS x ROWS xterm.
# The program inside asks the terminal for its device attributes once the
# gallery is done: the answer comes after xterm has taken in everything
# before it. It then reports the window and waits for the end of input.
shot() {
  local name=$1 columns=$2 rows=$3
  shift 3
  mkfifo "$work/$name.ready"
  cat >"$work/$name.sh" <<INNER
"$gallery" $* || echo "gallery failed: \$?"
printf '\\033[?25l'
stty -icanon -echo
printf '\\033[c'
IFS= read -r -d c _
echo "\$WINDOWID" >"$work/$name.ready"
exec cat >/dev/null
INNER
  xterm -ti vt340 -geometry "${columns}x${rows}+0+0" -fa 'DejaVu Sans Mono' -fs 10 \
    -bg '#1d1f21' -fg '#d0d0d0' -xrm 'XTerm*numColorRegisters: 256' -xrm 'XTerm*sixelScrolling: true' \
    -xrm 'XTerm*cursorColor: #1d1f21' -T "quillgraph gallery" \
    -e env TERM=xterm-256color COLUMNS="$columns" bash "$work/$name.sh" &
  local term=$!
  local window
  read -r window <"$work/$name.ready"
  # Cut to what the gallery drew, with a margin of the background's color.
  import -window "$window" png:- | convert - -trim +repage -bordercolor '#1d1f21' -border 12 "$out/$name.png"
  kill "$term" 2>/dev/null || true
  wait "$term" 2>/dev/null || true
  echo "screenshots: $out/$name.png"
}

shot plots 90 80 plots intervals
shot images 90 44 images
shot grid 120 50 grid
