#!/usr/bin/env bash
# What the host header costs a user: one translation unit that includes
# platform/quillgraph/Quillgraph.hpp and draws one line plot, against one that
# includes only <vector>, <string> and <iostream>; both compiled with
# g++ -std=c++20 -O2 -c, each compiler process pinned to the same single
# core, in paired rounds (alternating order). The figure is the median over
# rounds of (host unit time / plain unit time), wall time of the whole
# compiler process (one thread; its CPU time is the same within noise).
# Goal: at most 2x. Peak memory of both is shown beside it.
# usage: bench/header_cost.sh BUILD_DIR [ROUNDS]
set -euo pipefail
rounds=${2:-9}
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${QUILL_HEADER_CXX:-g++}
command -v "$cxx" >/dev/null || { echo "header_cost: $cxx is not installed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "header_cost: /usr/bin/time is missing (Debian: time)" >&2; exit 1; }
# The last processor this process may use, for both sides.
core=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')

source "$(dirname "$0")/paired_runs.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/host.cpp" <<'CPP'
#include "platform/quillgraph/Quillgraph.hpp"
int main() {
  auto plot = quillgraph::lineplot({0.0, 1.0, 2.0}, {1.0, 3.0, 2.0}, {{"title", "one line"}});
  std::cout << plot << '\n';
}
CPP
cat >"$work/plain.cpp" <<'CPP'
#include <iostream>
#include <string>
#include <vector>
int main() {
  std::vector<std::string> lines{"one line"};
  for (const auto& l : lines) std::cout << l << '\n';
}
CPP
compile() { taskset -c "$core" "$cxx" -std=c++20 -O2 -I"$root" -c "$work/$1.cpp" -o "$work/$1.o"; }
run_ours() { compile host; }
run_peer() { compile plain; }
read -r ours_s peer_s peer_over_ours < <(paired_ratio "$rounds" run_ours run_peer)
peak() { /usr/bin/time -f %M taskset -c "$core" "$cxx" -std=c++20 -O2 -I"$root" -c "$work/$1.cpp" -o "$work/$1.o" 2>&1 >/dev/null | tail -1; }
ratio=$(awk -v r="$peer_over_ours" 'BEGIN { print (r > 0 ? 1 / r : 1e9) }')
detail=$(printf '%s -O2 -c on core %s, %d rounds: %.2f s and %d MB against %.2f s and %d MB' "$cxx" "$core" "$rounds" \
  "$ours_s" "$(($(peak host) / 1024))" "$peer_s" "$(($(peak plain) / 1024))")
if awk -v r="$ratio" 'BEGIN { exit !(r <= 2) }'; then
  printf 'host header unit / <vector> <string> <iostream> unit: %.2fx (goal <= 2x), %s\n' "$ratio" "$detail"
else
  printf 'host header unit / <vector> <string> <iostream> unit: %.2fx (goal <= 2x) MISSED, %s\n' "$ratio" "$detail"
  exit 1
fi
