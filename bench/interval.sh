#!/usr/bin/env bash
# A plot over an interval against the host's lineplot over the same sample
# points, side by side in one run; prints the ratios.
# usage: bench/interval.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/interval.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/interval_bench" "$@"
