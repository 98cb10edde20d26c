// A canvas: character cells, each split into a few pixels ("dots"). Drawing
// sets dots in pixel coordinates (x to the right, y down, 0 at the top left);
// each kind turns the dots of one cell into a glyph. A cell may instead hold a
// marker glyph, which wins over its dots.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/quillgraph/Color.hpp"
#include "platform/quillgraph/Graphics.hpp"

namespace quillgraph {

class Canvas : public Graphics {
 public:
  std::unique_ptr<Canvas> clone() const;

  std::size_t columns() const noexcept final { return columns_; }
  std::size_t rows() const noexcept final { return rows_; }
  std::size_t pixel_width() const noexcept { return columns_ * dots_x_; }
  std::size_t pixel_height() const noexcept { return rows_ * dots_y_; }
  unsigned dots_per_column() const noexcept { return dots_x_; }
  unsigned dots_per_row() const noexcept { return dots_y_; }

  void set_pixel(std::size_t px, std::size_t py, Color color) noexcept {
    if (px >= pixel_width() || py >= pixel_height()) return;
    const auto [column, dx] = split(px, dots_x_);
    const auto [row, dy] = split(py, dots_y_);
    const std::size_t cell = row * columns_ + column;
    masks_[cell] |= static_cast<std::uint8_t>(1u << (dy * dots_x_ + dx));
    colors_[cell] = color;
  }
  bool pixel(std::size_t px, std::size_t py) const noexcept;

  // A line between two points in pixel coordinates; a segment within one dot
  // costs one set_pixel.
  void segment(double x0, double y0, double x1, double y1, Color color) noexcept {
    const double w = static_cast<double>(pixel_width()) - 0.5, h = static_cast<double>(pixel_height()) - 0.5;
    if (x0 >= -0.5 && x0 < w && y0 >= -0.5 && y0 < h && x1 >= -0.5 && x1 < w && y1 >= -0.5 && y1 < h) {
      const auto ix = static_cast<std::size_t>(x0 + 0.5), iy = static_cast<std::size_t>(y0 + 0.5);
      if (ix == static_cast<std::size_t>(x1 + 0.5) && iy == static_cast<std::size_t>(y1 + 0.5)) {
        set_pixel(ix, iy, color);
        return;
      }
    }
    line(x0, y0, x1, y1, color);
  }

  // A line between two points in pixel coordinates (fractions allowed),
  // clipped to the canvas; non-finite ends draw nothing.
  void line(double x0, double y0, double x1, double y1, Color color) noexcept;

  // A marker glyph (one column wide) in the cell at (column, row).
  void put_marker(std::size_t column, std::size_t row, std::string_view glyph, Color color);

  void render_row(std::size_t row, ColorDepth depth, std::string& out) const final;

  // Marker glyphs for scatter series, in the order they are handed out.
  virtual const std::vector<std::string>& markers() const;

 protected:
  Canvas(std::size_t columns, std::size_t rows, unsigned dots_x, unsigned dots_y);
  Canvas(const Canvas&) = default;
  Canvas& operator=(const Canvas&) = default;

  // The glyph for a cell whose dots are `mask` (bit dy * dots_x + dx); mask is never 0.
  virtual std::string_view glyph(std::uint8_t mask) const noexcept = 0;

 private:
  // v / d and v % d, for the dots per cell that canvases have without a
  // division instruction.
  static std::pair<std::size_t, unsigned> split(std::size_t v, unsigned d) noexcept {
    switch (d) {
      case 2:
        return {v >> 1, static_cast<unsigned>(v & 1)};
      case 3:
        return {v / 3, static_cast<unsigned>(v % 3)};
      case 4:
        return {v >> 2, static_cast<unsigned>(v & 3)};
      default:
        return {v / d, static_cast<unsigned>(v % d)};
    }
  }

  std::size_t columns_, rows_;
  unsigned dots_x_, dots_y_;
  std::vector<std::uint8_t> masks_;
  std::vector<Color> colors_;
  std::vector<std::uint16_t> marker_of_;  // 0: none, else index + 1 into marker_glyphs_
  std::vector<std::string> marker_glyphs_;
};

}  // namespace quillgraph
