// A rectangle of text: lines of equal display width. Panels and grids are blocks.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace panels {

class Block {
 public:
  // Each line takes exactly width() columns.
  const std::vector<std::string>& lines() const noexcept { return lines_; }
  std::size_t width() const noexcept { return width_; }
  std::size_t height() const noexcept { return lines_.size(); }

  // The lines joined by '\n', without a final newline.
  std::string str() const;
  friend std::ostream& operator<<(std::ostream& os, const Block& block);

 protected:
  Block() = default;
  void assign(std::vector<std::string> lines, std::size_t width) {
    lines_ = std::move(lines);
    width_ = width;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t width_ = 0;
};

}  // namespace panels
