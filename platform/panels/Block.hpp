// A rectangle of text: lines of equal display width. Panels and grids are blocks.
// A block may hold its lines a second time, as they read without color (of a
// panel given a plain rendering of its text): those print where color does not.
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
  // The same lines as they print without color: of a panel given a plain
  // rendering of its text, that one's; otherwise these lines without their
  // color sequences.
  std::vector<std::string> plain_lines() const;
  // What plain_lines() are made of: their color sequences are removed when
  // they print. For laying blocks out.
  const std::vector<std::string>& plain_source() const noexcept { return plain_.empty() ? lines_ : plain_; }
  bool has_plain_text() const noexcept { return !plain_.empty(); }
  std::size_t width() const noexcept { return width_; }
  std::size_t height() const noexcept { return lines_.size(); }

  // The lines joined by '\n', without a final newline, colored as a plot's
  // text rendering is (colors::ColorPolicy): plain unless `color` is true (or
  // the process policy says otherwise), and then at colors::text_color_depth.
  // In color, the lines keep whatever color sequences their text holds;
  // plain, they are plain_lines().
  std::string str() const;
  std::string str(const quillgraph::KeywordSet& options) const;
  // Written as a plot is: plain where a plot would be (a pipe, NO_COLOR), and
  // colors downgraded to the depth of the stream's terminal.
  friend std::ostream& operator<<(std::ostream& os, const Block& block);

 protected:
  Block() = default;
  // `plain`: empty (the lines print without their colors), or as many lines
  // as `lines`, of the same width.
  void assign(std::vector<std::string> lines, std::vector<std::string> plain, std::size_t width) {
    lines_ = std::move(lines);
    plain_ = std::move(plain);
    width_ = width;
  }

 private:
  std::vector<std::string> lines_, plain_;
  std::size_t width_ = 0;
};

}  // namespace panels
