// A rectangle of text: lines of equal display width. Panels and grids are blocks.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "contract/KeywordSet.hpp"

namespace panels {

class Block {
 public:
  // Each line takes exactly width() columns.
  const std::vector<std::string>& lines() const noexcept { return lines_; }
  std::size_t width() const noexcept { return width_; }
  std::size_t height() const noexcept { return lines_.size(); }

  // The lines joined by '\n', without a final newline, colored as a plot's
  // text rendering is (colors::ColorPolicy): plain unless `color` is true (or
  // the process policy says otherwise), and then at colors::text_color_depth.
  // The lines themselves keep whatever color sequences their text holds.
  std::string str() const;
  std::string str(const quillgraph::KeywordSet& options) const;
  // Written as a plot is: plain where a plot would be (a pipe, NO_COLOR), and
  // colors downgraded to the depth of the stream's terminal.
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
