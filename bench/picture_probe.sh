#!/usr/bin/env bash
# The cell-size probe against a bare query round trip on the same
# pseudo-terminal, side by side in one run; prints the ratio and its goal.
# usage: bench/picture_probe.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/picture_probe.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/picture_probe_bench" "$@"
