# Paired timing of two whole processes, for the peer scripts in bench/ to
# source (it is no benchmark of its own, so `./quill bench` does not run it).
#
#   run_ours() { "$ours" data; }
#   run_peer() { gnuplot -e "..."; }
#   read -r ours_s peer_s ratio < <(paired_ratio 7 run_ours run_peer)
#
# runs both once to warm up and fail early, then ROUNDS rounds of one run
# each, alternating which goes first; prints the median seconds of each and
# the median over rounds of peer time / our time (paired runs, never a ratio
# of two medians taken apart). Output of the commands is thrown away.

# Microseconds of one run of a command. Bash 5 reads the clock without
# starting a process; older shells ask date.
paired_time_us() {
  local start end
  if [ -n "${EPOCHREALTIME:-}" ]; then
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null
    end=${EPOCHREALTIME/[.,]/}
  else
    start=$(($(date +%s%N) / 1000))
    "$@" >/dev/null
    end=$(($(date +%s%N) / 1000))
  fi
  echo $((10#$end - 10#$start))
}

paired_median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# paired_ratio ROUNDS OURS PEER: "ours_seconds peer_seconds peer/ours"
paired_ratio() {
  local rounds=$1 ours=$2 peer=$3 r o p times
  "$ours" >/dev/null
  "$peer" >/dev/null
  times=$(mktemp)
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      p=$(paired_time_us "$peer")
      o=$(paired_time_us "$ours")
    else
      o=$(paired_time_us "$ours")
      p=$(paired_time_us "$peer")
    fi
    echo "$o $p" >>"$times"
  done
  o=$(awk '{ print $1 }' "$times" | paired_median)
  p=$(awk '{ print $2 }' "$times" | paired_median)
  r=$(awk '{ print ($1 > 0 ? $2 / $1 : 0) }' "$times" | paired_median)
  rm -f "$times"
  echo "$(awk -v v="$o" 'BEGIN { print v / 1e6 }') $(awk -v v="$p" 'BEGIN { print v / 1e6 }') $r"
}
