// A column of numbers kept in memory: 8 bytes a value, in chunks of 2^20
// values (8 MiB, of which only what is written takes memory) that are never
// moved as the column grows. Every chunk but the last is full, so value i is
// found by a shift and a mask, and the chunk list costs next to nothing.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "contract/IndexIterator.hpp"

namespace columns {

class StoredColumn {
 public:
  using value_type = double;
  using iterator = quillgraph::IndexIterator<StoredColumn>;
  using const_iterator = iterator;

  // The values follow the last.
  void append(std::span<const double> values) {
    while (!values.empty()) {
      if ((size_ & mask) == 0) chunks_.emplace_back().reserve(chunk_values);
      const std::size_t room = chunk_values - (size_ & mask), n = values.size() < room ? values.size() : room;
      chunks_.back().insert(chunks_.back().end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
      size_ += n;
      values = values.subspan(n);
    }
  }
  void push_back(double v) { append(std::span<const double>(&v, 1)); }

  std::size_t size() const noexcept { return size_; }
  double operator[](std::size_t i) const noexcept { return chunks_[i >> shift][i & mask]; }
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, size_}; }

 private:
  static constexpr unsigned shift = 20;
  static constexpr std::size_t chunk_values = std::size_t{1} << shift, mask = chunk_values - 1;
  std::vector<std::vector<double>> chunks_;  // each reserved whole, so never moved
  std::size_t size_ = 0;
};

}  // namespace columns
