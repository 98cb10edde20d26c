// A column of numbers kept in memory in blocks of fixed size: 8 bytes a
// value, with no reallocation as it grows.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "contract/IndexIterator.hpp"

namespace columns {

class StoredColumn {
 public:
  using value_type = double;
  using iterator = quillgraph::IndexIterator<StoredColumn>;
  using const_iterator = iterator;

  // A block and its allocation header fill whole pages.
  static constexpr std::size_t block = (std::size_t{1} << 16) - 4;

  void push_back(double v) {
    if (size_ % block == 0) blocks_.push_back(std::make_unique_for_overwrite<double[]>(block));
    blocks_.back()[size_ % block] = v;
    ++size_;
  }
  // n values from `from`, each `stride` values after the one before.
  void append(const double* from, std::size_t n, std::size_t stride) {
    for (std::size_t done = 0; done < n;) {
      if (size_ % block == 0) blocks_.push_back(std::make_unique_for_overwrite<double[]>(block));
      double* to = blocks_.back().get() + size_ % block;
      const std::size_t room = block - size_ % block, take = n - done < room ? n - done : room;
      for (std::size_t i = 0; i < take; ++i) to[i] = from[(done + i) * stride];
      size_ += take;
      done += take;
    }
  }
  std::size_t size() const noexcept { return size_; }
  double operator[](std::size_t i) const noexcept { return blocks_[i / block][i % block]; }
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, size_}; }

 private:
  std::vector<std::unique_ptr<double[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace columns
