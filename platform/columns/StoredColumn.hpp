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
  std::size_t size() const noexcept { return size_; }
  double operator[](std::size_t i) const noexcept { return blocks_[i / block][i % block]; }
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, size_}; }

 private:
  std::vector<std::unique_ptr<double[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace columns
