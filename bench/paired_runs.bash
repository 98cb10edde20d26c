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
  local start end  # run in a subshell by its callers, so these names are safe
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

# paired_ratio ROUNDS OURS PEER: "ours_seconds peer_seconds peer/ours". Its
# locals start with _pr_, so that the commands may use any names of their own.
paired_ratio() {
  local _pr_rounds=$1 _pr_ours=$2 _pr_peer=$3 _pr_r _pr_o _pr_p _pr_ratio _pr_times
  "$_pr_ours" >/dev/null
  "$_pr_peer" >/dev/null
  _pr_times=$(mktemp)
  for ((_pr_r = 0; _pr_r < _pr_rounds; _pr_r++)); do
    if ((_pr_r % 2)); then
      _pr_p=$(paired_time_us "$_pr_peer")
      _pr_o=$(paired_time_us "$_pr_ours")
    else
      _pr_o=$(paired_time_us "$_pr_ours")
      _pr_p=$(paired_time_us "$_pr_peer")
    fi
    echo "$_pr_o $_pr_p" >>"$_pr_times"
  done
  _pr_o=$(awk '{ print $1 }' "$_pr_times" | paired_median)
  _pr_p=$(awk '{ print $2 }' "$_pr_times" | paired_median)
  _pr_ratio=$(awk '{ print ($1 > 0 ? $2 / $1 : 0) }' "$_pr_times" | paired_median)
  rm -f "$_pr_times"
  awk -v o="$_pr_o" -v p="$_pr_p" -v r="$_pr_ratio" 'BEGIN { print o / 1e6, p / 1e6, r }'
}
