// The rows of one piece, kept by slot while they are parsed, and their
// limits: what the threads hand over to the columns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/columns/RowParser.hpp"
#include "platform/columns/Span.hpp"

namespace columns::detail {

struct KeptRows {
  std::vector<std::vector<double>> values;  // by slot; none when not kept
  std::vector<Span> spans;                  // by slot
  PieceResult result;

  // A sink for the rows of `text`, which keeps their values when `keep`.
  struct Sink {
    KeptRows* rows;
    void operator()(const double* row) {
      for (std::size_t c = 0; c < rows->spans.size(); ++c) rows->spans[c].add(row[c]);
      for (std::size_t c = 0; c < rows->values.size(); ++c) rows->values[c].push_back(row[c]);
    }
  };
  Sink start(std::string_view text, std::size_t slots, bool keep) {
    spans.assign(slots, {});
    values.assign(keep ? slots : 0, {});
    // No more rows than lines: the memory is taken once, by this thread.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (auto& v : values) v.reserve(lines);
    return {this};
  }
};

}  // namespace columns::detail
