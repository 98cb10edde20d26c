// A canvas of quadrant blocks: each cell is 2 x 2 dots.
#pragma once

#include "platform/quillgraph/Canvas.hpp"

namespace quillgraph {

class BlockCanvas final : public Canvas {
 public:
  BlockCanvas(std::size_t columns, std::size_t rows) : Canvas(columns, rows, 2, 2) {}
  Owned<Graphics> clone_graphics() const override;
  Owned<Canvas> blank(std::size_t columns, std::size_t rows) const override;

 protected:
  std::string_view glyph(std::uint8_t mask) const noexcept override;
};

QUILLGRAPH_KIND_NAME(BlockCanvas, "BlockCanvas");

}  // namespace quillgraph
