#!/usr/bin/env bash
# The host's braille line plot against a plain loop that sets one dot per point; prints ratios.
# usage: bench/host.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/host.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/host_bench" "$@"
