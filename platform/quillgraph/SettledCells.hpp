// Which cells of a canvas a line of one color would leave as they are: those
// with every dot set, in that color. Many long lines over a small canvas fill
// it soon, and from then on most lines only cross such cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/quillgraph/Color.hpp"

namespace quillgraph {

// A summary taken now and then: for any box of cells, how many were not
// settled in the summary's color when it was taken. It holds while only that
// color is drawn (any other drops it), since such drawing only adds dots and
// keeps the color: a cell settled at the take is settled still, so a box
// with no unsettled cell then has none now.
class SettledCells {
 public:
  // Counts the cells of `columns` x `rows` (masks and colors row by row) that
  // are not settled for `color`.
  void take(const std::uint8_t* masks, const Color* colors, std::uint8_t full_mask, std::size_t columns,
            std::size_t rows, Color color);

  // Drawing in `color`: a color other than the summary's ends it.
  void drawing(Color color) noexcept {
    if (color != color_) valid_ = false;
  }

  void drop() noexcept { valid_ = false; }

  bool holds_for(Color color) const noexcept { return valid_ && color == color_; }

  // Whether every cell of columns c0..c1 and rows r0..r1 (inclusive) was
  // settled at the take; holds_for must be true.
  bool box_settled(std::size_t c0, std::size_t r0, std::size_t c1, std::size_t r1) const noexcept {
    const std::uint32_t* const top = unsettled_.data() + r0 * stride_;
    const std::uint32_t* const bottom = unsettled_.data() + (r1 + 1) * stride_;
    return bottom[c1 + 1] - bottom[c0] - top[c1 + 1] + top[c0] == 0;
  }

 private:
  bool valid_ = false;
  Color color_;
  std::size_t stride_ = 0;  // columns + 1
  // unsettled_[r * stride_ + c]: the unsettled cells of rows < r and columns < c.
  std::vector<std::uint32_t> unsettled_;
};

}  // namespace quillgraph
