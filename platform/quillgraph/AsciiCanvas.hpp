// A canvas of plain ASCII: each cell is 2 x 3 dots drawn as the character
// closest to their shape.
#pragma once

#include "platform/quillgraph/Canvas.hpp"

namespace quillgraph {

class AsciiCanvas final : public Canvas {
 public:
  AsciiCanvas(std::size_t columns, std::size_t rows) : Canvas(columns, rows, 2, 3) {}
  Owned<Graphics> clone_graphics() const override;
  Owned<Canvas> blank(std::size_t columns, std::size_t rows) const override;
  bool ascii_only() const noexcept override { return true; }
  const std::vector<std::string>& markers() const override;

 protected:
  std::string_view glyph(std::uint8_t mask) const noexcept override;
};

QUILLGRAPH_KIND_NAME(AsciiCanvas, "AsciiCanvas");

}  // namespace quillgraph
