/*
 * Builds a table of running totals, from which box_settled counts the unsettled cells of a box of
 * any size with four lookups.
 */
#include "platform/quillgraph/SettledCells.hpp"

namespace quillgraph {

void SettledCells::take(const std::uint8_t* masks, const Color* colors, std::uint8_t full_mask, std::size_t columns,
                        std::size_t rows, Color color) {
  stride_ = columns + 1;
  // Row 0 and column 0 stay zero, so boxes at the canvas edge need no special case.
  unsettled_.assign((rows + 1) * stride_, 0);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::uint32_t* const above = unsettled_.data() + r * stride_;
    std::uint32_t* const here = unsettled_.data() + (r + 1) * stride_;
    std::uint32_t in_row = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      const std::size_t cell = r * columns + c;
      in_row += masks[cell] != full_mask || colors[cell] != color;
      // For 2 x 2 cells with only the diagonal unsettled, the table's last row is 0, 1, 2.
      here[c + 1] = above[c + 1] + in_row;
    }
  }
  color_ = color;
  valid_ = true;
}

}  // namespace quillgraph
