#!/usr/bin/env bash
# A grid of 16 plots: panels::grid against FTXUI's gridbox (built here from
# ../shared/peers/ftxui when that folder exists, into build/ftxui) and against
# Rich (Debian's python3-rich), side by side in one run; prints the ratios.
# usage: bench/panels.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/panels.sh BUILD_DIR [benchmark flags...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
ftxui_source="$root/../shared/peers/ftxui"
ftxui_build="$root/build/ftxui"

if [ -f "$ftxui_source/CMakeLists.txt" ]; then
  if [ ! -f "$ftxui_build/libftxui-dom.a" ]; then
    cmake -S "$ftxui_source" -B "$ftxui_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DFTXUI_ENABLE_INSTALL=OFF -DFTXUI_QUIET=ON >/dev/null
    cmake --build "$ftxui_build" --parallel "${QUILL_JOBS:-4}" >&2
  fi
  cmake -S "$root" -B "$dir" -DQUILL_FTXUI_SOURCE="$ftxui_source" -DQUILL_FTXUI_BUILD="$ftxui_build" >/dev/null
else
  echo "FTXUI source not found beside the repository ($ftxui_source): comparing with Rich only" >&2
fi
cmake --build "$dir" --parallel "${QUILL_JOBS:-4}" --target panels_bench >&2

# Debian's own Python, which has python3-rich, before any other on the PATH.
python=$(command -v /usr/bin/python3 || command -v python3 || true)
cd "$dir"
exec ./bench/panels_bench ${python:+--python="$python" --rich-script="$root/bench/panels_rich.py"} "$@"
