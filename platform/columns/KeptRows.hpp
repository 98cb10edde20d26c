// The rows of a pair of pieces parsed side by side, kept by slot while they
// are parsed, and their limits: what the threads hand over to the columns.
// Both pieces' rows share one vector a slot, so that a column has half as
// many chunks to keep track of.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/columns/RowParser.hpp"
#include "platform/columns/Span.hpp"
#include "platform/columns/StoredColumn.hpp"

namespace columns::detail {

// A cache line of its own: the threads that fill neighbours share none.
struct alignas(64) KeptRows {
  std::vector<StoredColumn::Chunk> values;  // by slot; none when not kept
  std::vector<Span> spans;                  // by slot, of both pieces
  PieceResult result[2];                    // by piece

  // A sink for the rows of one piece, which keeps their values from `at` on,
  // or else their spans: kept values are spanned once the pair is parsed,
  // in one run over each column.
  struct Sink {
    KeptRows* rows;
    std::size_t at;
    void operator()(const double* row) {
      if (rows->values.empty()) {
        for (std::size_t c = 0; c < rows->spans.size(); ++c) rows->spans[c].add(row[c]);
        return;
      }
      for (std::size_t c = 0; c < rows->values.size(); ++c) rows->values[c].values[at] = row[c];
      ++at;
    }
  };
  Sink sinks[2];  // by piece, set by start()

  // The sinks for the rows of `first` and `second` (empty when there is
  // none), which keep their values when `keep`: the first piece's from the
  // start, the second's after as many as the first has lines.
  void start(std::string_view first, std::string_view second, std::size_t slots, bool keep) {
    spans.assign(slots, {});
    values.clear();
    values.resize(keep ? slots : 0);
    result[0] = result[1] = {};
    // No more rows than lines: the memory is taken once, by this thread.
    second_from_ = lines_in(first);
    const std::size_t lines = second_from_ + lines_in(second);
    for (auto& v : values) v = {std::make_unique_for_overwrite<double[]>(lines), lines};
    sinks[0] = {this, 0};
    sinks[1] = {this, second_from_};
  }
  // After parsing: the second piece's rows follow the first's at once.
  void close() {
    const std::size_t first = sinks[0].at, second = sinks[1].at - second_from_;
    for (std::size_t c = 0; c < values.size(); ++c) {
      StoredColumn::Chunk& v = values[c];
      if (first != second_from_)
        std::memmove(v.values.get() + first, v.values.get() + second_from_, second * sizeof(double));
      v.size = first + second;
      Span& span = spans[c];
      for (std::size_t i = 0; i < v.size; ++i) span.add(v.values[i]);
    }
  }

 private:
  static std::size_t lines_in(std::string_view text) noexcept {
    // Counted a byte wide, 255 bytes at a time: many bytes at once.
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += 255) {
      unsigned char ends = 0;
      const std::size_t stop = std::min(text.size(), i + 255);
      for (std::size_t j = i; j < stop; ++j) ends = static_cast<unsigned char>(ends + (text[j] == '\n'));
      n += ends;
    }
    return n + (!text.empty() && text.back() != '\n');
  }
  std::size_t second_from_ = 0;  // where the second piece's rows go
};

}  // namespace columns::detail
