#!/usr/bin/env bash
# The section of docs/benchmarks.md for one benchmark script, for `./quill
# bench` (no benchmark of its own, so `./quill bench` does not run it):
# how both sides are run, from the script's opening comment, and every
# figure line the run printed (a ratio with its goal, or for comparison).
# usage: bench/figures_table.bash SCRIPT OUTPUT_FILE
set -euo pipefail
script=$1 output=$2
echo "## $(basename "$script" .sh)"
echo
# The opening comment, without its usage line.
awk 'NR == 1 && /^#!/ { next } /^#/ { if ($0 ~ /^# *usage:/) exit; sub(/^# ?/, ""); print; next } { exit }' "$script" |
  sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' 
echo
echo "| figure | result |"
echo "|---|---|"
grep -E '[0-9.]+x \((goal|for comparison)|not measured' "$output" |
  sed -E 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/\|/\\|/g; s/^ +//; s/^(.*): ([0-9.]+x .*)$/| \1 | \2 |/' ||
  echo "| (no figures printed) | |"
echo
