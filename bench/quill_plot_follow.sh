#!/usr/bin/env bash
# quill-plot --follow fed 10^5 lines a second through a pipe for a few
# seconds, drawing on a pseudo-terminal of 80 x 24, quill-plot pinned to one
# core and the feeder to another. Goals: it keeps up (once the input ends,
# the last drawing comes within one --rate period), and it redraws at most
# once a period (at most rate x seconds + 2 drawings: the first, one a
# period, and the last at the end of the input).
# usage: bench/quill_plot_follow.sh BUILD_DIR [SECONDS]
set -euo pipefail
dir=${1:?usage: bench/quill_plot_follow.sh BUILD_DIR [SECONDS]}
seconds=${2:-3}
qp=$(cd "$dir" && pwd)/bin/quill-plot
[ -x "$qp" ] || { echo "quill_plot_follow: $qp is not built" >&2; exit 1; }
cores=$(nproc)
quill_core=0
feed_core=$((cores > 1 ? 1 : 0))
exec python3 "$(dirname "$0")/follow_feed.py" "$qp" "$seconds" "$quill_core" "$feed_core"
