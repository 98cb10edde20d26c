// The area inside a plot's border: a grid of character cells that renders
// itself row by row. Canvases and image graphics are the two kinds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/quillgraph/ColorPolicy.hpp"
#include "platform/quillgraph/Owned.hpp"

namespace quillgraph {

class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual Owned<Graphics> clone_graphics() const = 0;
  virtual std::size_t columns() const noexcept = 0;
  virtual std::size_t rows() const noexcept = 0;
  // Appends row `row` (0 is the top), with ANSI color sequences of `depth`
  // (none: plain text).
  virtual void render_row(std::size_t row, ColorDepth depth, std::string& out) const = 0;
  // Whether the rendering is plain ASCII, so the frame can match it.
  virtual bool ascii_only() const noexcept { return false; }
  // Lines shown right of the frame from its first row down, such as a
  // heatmap's color bar; none for most graphics.
  virtual std::vector<std::string> key(ColorDepth) const { return {}; }

 protected:
  Graphics() = default;
  Graphics(const Graphics&) = default;
  Graphics& operator=(const Graphics&) = default;
};

}  // namespace quillgraph
