#!/usr/bin/env bash
# Keyword sets against a plain vector of (name, std::any) pairs, and large ones
# against a vector of entries with an unordered_map index; prints ratios.
# usage: bench/contract.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/contract.sh BUILD_DIR [benchmark flags...]}
shift
exec "$dir/bench/contract_bench" "$@"
