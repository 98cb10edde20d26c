#!/usr/bin/env bash
# histogram() of 10^7 doubles into 20 bins against numpy.histogram (Debian's
# python3-numpy) on the same values, in one run of paired rounds; both
# processes pinned to the same single processor, one thread each.
# usage: bench/histogram.sh BUILD_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?usage: bench/histogram.sh BUILD_DIR [benchmark flags...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$dir" --parallel "${QUILL_JOBS:-4}" --target histogram_bench >&2
python=$(command -v /usr/bin/python3 || command -v python3 || true)
# The last processor this process may use.
cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }' | tail -1)
echo "both pinned to cpu $cpu"
export OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 MKL_NUM_THREADS=1
cd "$dir"
exec taskset -c "$cpu" ./bench/histogram_bench ${python:+--python="$python" --numpy-script="$root/bench/histogram_numpy.py"} "$@"
