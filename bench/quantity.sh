#!/usr/bin/env bash
# Plots of quantities against the host over the same plain numbers, and
# number_unit against a plain copy loop, side by side in one run of paired
# rounds; one process, one thread, pinned to one processor.
# usage: bench/quantity.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/quantity.sh BUILD_DIR [benchmark flags...]}
shift
# The last processor this process may use.
cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }' | tail -1)
echo "pinned to cpu $cpu, one thread"
exec taskset -c "$cpu" "$dir/bench/quantity_bench" "$@"
