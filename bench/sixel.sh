#!/usr/bin/env bash
# sixel_encode against direct calls of libchafa and libsixel on the same
# pixels, in one process; prints ratios against their goals.
# usage: bench/sixel.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/sixel.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/sixel_bench" --rounds=7 "$@"
