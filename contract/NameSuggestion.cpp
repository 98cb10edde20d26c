#include "contract/NameSuggestion.hpp"

#include <algorithm>

namespace quillgraph {

std::size_t edit_distance(std::string_view a, std::string_view b) {
  // Three rows of the table: two back, one back and this one.
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

std::optional<std::string> closest_name(std::string_view name, const std::vector<std::string_view>& known,
                                        std::size_t most) {
  std::optional<std::string> best;
  std::size_t best_distance = most + 1;
  for (std::string_view candidate : known) {
    // Names far longer or shorter cannot be near; this also bounds the work for long inputs.
    const std::size_t gap = name.size() > candidate.size() ? name.size() - candidate.size() : candidate.size() - name.size();
    if (gap > most) continue;
    if (const std::size_t d = edit_distance(name, candidate); d < best_distance) {
      best_distance = d;
      best = std::string(candidate);
    }
  }
  return best;
}

}  // namespace quillgraph
