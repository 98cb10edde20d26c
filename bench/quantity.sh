#!/usr/bin/env bash
# Plots of quantities against the host over the same plain numbers, and
# number_unit against a plain copy loop, side by side in one run.
# usage: bench/quantity.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/quantity.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/quantity_bench" "$@"
