// The default canvas: each cell is a braille pattern of 2 x 4 dots.
#pragma once

#include "platform/quillgraph/Canvas.hpp"

namespace quillgraph {

class BrailleCanvas final : public Canvas {
 public:
  BrailleCanvas(std::size_t columns, std::size_t rows) : Canvas(columns, rows, 2, 4) {}
  Owned<Graphics> clone_graphics() const override;
  Owned<Canvas> blank(std::size_t columns, std::size_t rows) const override;

 protected:
  std::string_view glyph(std::uint8_t mask) const noexcept override;
};

QUILLGRAPH_KIND_NAME(BrailleCanvas, "BrailleCanvas");

}  // namespace quillgraph
