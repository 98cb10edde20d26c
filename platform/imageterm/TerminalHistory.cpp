/*
 * Keeps a small table of terminals by device number, where a lookup finds or creates the entry and
 * a full table drops one first. Adding or erasing can move the entries, which is why a returned
 * reference does not last.
 */
#include "platform/imageterm/TerminalHistory.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace imageterm::detail {

namespace {

using std::chrono::milliseconds;

constexpr std::size_t terminals_kept = 16;
constexpr milliseconds longest_wait{10'000};

struct Entry {
  dev_t terminal;
  std::uint64_t used;  // when it was last asked for, in calls
  TerminalHistory history;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> kept;
  return kept;
}

// Serves as the clock for Entry::used: a higher number means more recently looked up.
std::uint64_t calls = 0;

}  // namespace

milliseconds TerminalHistory::wait(milliseconds timeout) const noexcept {
  if (lateness <= lateness.zero()) return timeout;
  // With a timeout of 1 s, a lateness of 2 s gives 2.5 s and one of 12 s gives 10 s. The upper
  // bound is never below `timeout`, as std::clamp requires.
  const auto patient = std::chrono::ceil<milliseconds>(lateness + lateness / 4);
  return std::clamp(patient, timeout, std::max(timeout, longest_wait));
}

TerminalHistory& history_of(dev_t terminal) {
  auto& kept = entries();
  ++calls;
  for (Entry& e : kept)
    if (e.terminal == terminal) {
      e.used = calls;
      return e.history;
    }
  if (kept.size() == terminals_kept) {
    // Room is made by the terminal left longest ago, one that owes nothing
    // when there is one.
    const auto oldest = [](const Entry& a, const Entry& b) {
      // false sorts before true, so an entry owing nothing goes first even if used more recently.
      return std::pair(a.history.owed != 0, a.used) < std::pair(b.history.owed != 0, b.used);
    };
    kept.erase(std::min_element(kept.begin(), kept.end(), oldest));
  }
  kept.push_back({terminal, calls, {}});
  return kept.back().history;
}

void forget_history(dev_t terminal) noexcept {
  auto& kept = entries();
  std::erase_if(kept, [&](const Entry& e) { return e.terminal == terminal; });
}

}  // namespace imageterm::detail
