// A column of numbers kept in memory: 8 bytes a value, in chunks handed
// over whole by the threads that parsed them (no copy, no reallocation as
// it grows), found through a directory of every 1024th row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "contract/IndexIterator.hpp"

namespace columns {

class StoredColumn {
 public:
  using value_type = double;
  using iterator = quillgraph::IndexIterator<StoredColumn>;
  using const_iterator = iterator;

  // The values of `chunk` follow the last, which it now holds.
  void append(std::vector<double>&& chunk) {
    if (chunk.empty()) return;
    const std::size_t end = size_ + chunk.size();
    chunks_.push_back(std::move(chunk));
    starts_.back() = size_;
    starts_.push_back(end);
    for (std::size_t row = directory_.size() << shift; row < end; row += std::size_t{1} << shift)
      directory_.push_back(static_cast<std::uint32_t>(chunks_.size() - 1));
    size_ = end;
  }
  void push_back(double v) {
    std::vector<double> one{v};
    append(std::move(one));
  }

  std::size_t size() const noexcept { return size_; }
  double operator[](std::size_t i) const noexcept {
    const std::size_t c = chunk_of(i);
    return chunks_[c][i - starts_[c]];
  }
  // Value i (below size()), starting the search at `chunk`, which is left at
  // its chunk: reading in order then finds each chunk once.
  double at(std::size_t i, std::size_t& chunk) const noexcept {
    if (chunk >= chunks_.size() || i - starts_[chunk] >= chunks_[chunk].size()) chunk = chunk_of(i);
    return chunks_[chunk][i - starts_[chunk]];
  }
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, size_}; }

 private:
  std::size_t chunk_of(std::size_t i) const noexcept {
    std::size_t c = directory_[i >> shift];
    while (starts_[c + 1] <= i) ++c;
    return c;
  }

  static constexpr unsigned shift = 10;
  std::vector<std::vector<double>> chunks_;
  std::vector<std::size_t> starts_{0};  // the first row of each chunk, then size_
  std::vector<std::uint32_t> directory_;  // the chunk that holds row k << shift
  std::size_t size_ = 0;
};

}  // namespace columns
