// A column of numbers kept in memory: 8 bytes a value, in chunks handed
// over whole by the threads that parsed them (no copy, no reallocation as
// it grows), found through a directory of every 4096th row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "contract/IndexIterator.hpp"

namespace columns {

class StoredColumn {
 public:
  using value_type = double;
  using iterator = quillgraph::IndexIterator<StoredColumn>;
  using const_iterator = iterator;

  // `size` values at `values`.
  struct Chunk {
    std::unique_ptr<double[]> values;
    std::size_t size = 0;
  };

  // The values of `chunk` follow the last, which it now holds.
  void append(Chunk&& chunk) {
    if (chunk.size == 0) return;
    const std::size_t end = size_ + chunk.size;
    chunks_.push_back({std::move(chunk.values), size_});
    for (std::size_t row = directory_.size() << shift; row < end; row += std::size_t{1} << shift)
      directory_.push_back(static_cast<std::uint32_t>(chunks_.size() - 1));
    size_ = end;
  }

  std::size_t size() const noexcept { return size_; }
  double operator[](std::size_t i) const noexcept {
    const Stored& c = chunks_[chunk_of(i)];
    return c.values[i - c.start];
  }
  // Value i (below size()), starting the search at `chunk`, which is left at
  // its chunk: reading in order then finds each chunk once.
  double at(std::size_t i, std::size_t& chunk) const noexcept {
    if (chunk >= chunks_.size() || i - chunks_[chunk].start >= end_of(chunk) - chunks_[chunk].start)
      chunk = chunk_of(i);
    return chunks_[chunk].values[i - chunks_[chunk].start];
  }
  // Calls f(values, n) on the spans of consecutive values that hold rows
  // [lo, hi) (hi at most size()), chunk by chunk; safe from several threads.
  template <class F>
  void visit_spans(std::size_t lo, std::size_t hi, F&& f) const {
    if (lo >= hi) return;
    for (std::size_t c = chunk_of(lo); lo < hi; ++c) {
      const std::size_t end = std::min(end_of(c), hi);
      f(chunks_[c].values.get() + (lo - chunks_[c].start), end - lo);
      lo = end;
    }
  }
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, size_}; }

 private:
  struct Stored {
    std::unique_ptr<double[]> values;
    std::size_t start;  // the row of values[0]
  };

  std::size_t end_of(std::size_t c) const noexcept { return c + 1 < chunks_.size() ? chunks_[c + 1].start : size_; }
  // The last chunk that starts at or before row i, between the chunks of the
  // directory's rows around it.
  std::size_t chunk_of(std::size_t i) const noexcept {
    const std::size_t d = i >> shift;
    const auto first = chunks_.begin() + directory_[d];
    const auto last = d + 1 < directory_.size() ? chunks_.begin() + directory_[d + 1] + 1 : chunks_.end();
    const auto after = std::upper_bound(first, last, i, [](std::size_t row, const Stored& c) { return row < c.start; });
    return static_cast<std::size_t>(after - chunks_.begin()) - 1;
  }

  static constexpr unsigned shift = 12;
  std::vector<Stored> chunks_;
  std::vector<std::uint32_t> directory_;  // the chunk that holds row k << shift
  std::size_t size_ = 0;
};

}  // namespace columns
