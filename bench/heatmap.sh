#!/usr/bin/env bash
# heatmap of a 2000 x 2000 matrix to 80 columns against one pass that reads every value and finds its
# limits (the memory-bound floor), in one thread of one process; prints the ratio beside its goal.
# usage: bench/heatmap.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/heatmap.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/heatmap_bench" "$@"
