// A canvas: character cells, each split into a few pixels ("dots"). Drawing
// sets dots in pixel coordinates (x to the right, y down, 0 at the top left);
// each kind turns the dots of one cell into a glyph. A cell may instead hold a
// marker glyph, which wins over its dots.
#pragma once

#include <algorithm>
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
#include "platform/quillgraph/LinePattern.hpp"
#include "platform/quillgraph/LineSteps.hpp"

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
    const std::uint8_t before = masks_[cell];
    masks_[cell] = static_cast<std::uint8_t>(before | (1u << (dy * dots_x_ + dx)));
    if (masks_[cell] == full_mask_ && before != full_mask_) ++full_cells_[row];
    colors_[cell] = color;
    note_color(color);
  }
  bool pixel(std::size_t px, std::size_t py) const noexcept;

  // A line between two points in pixel coordinates (fractions allowed),
  // clipped to the canvas: whatever the ends, finite ones draw the visible
  // part of the line and non-finite ones draw nothing. The dots are those of
  // LineSteps; a pattern other than solid leaves some of them out.
  void line(double x0, double y0, double x1, double y1, Color color,
            LinePattern pattern = LinePattern::solid) noexcept;
  // The same for ends given in long double, which may lie far beyond the
  // range of double.
  void line_wide(long double x0, long double y0, long double x1, long double y1, Color color,
                 LinePattern pattern = LinePattern::solid) noexcept;

  // The dot a coordinate from -0.5 up rounds to (halves up); a signed
  // conversion, which costs one instruction where an unsigned one branches.
  static std::size_t dot_of(double p) noexcept { return static_cast<std::size_t>(static_cast<long>(p + 0.5)); }

  // Whether a pixel coordinate rounds to a dot of the canvas.
  bool inside_x(double px) const noexcept { return px > -0.5 && px < static_cast<double>(pixel_width()) - 0.5; }
  bool inside_y(double py) const noexcept { return py > -0.5 && py < static_cast<double>(pixel_height()) - 0.5; }

  // A canvas of the same kind and another size, with nothing drawn.
  virtual std::unique_ptr<Canvas> blank(std::size_t columns, std::size_t rows) const = 0;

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
  // A line whose ends lie within the canvas's dots, from -0.5 to the last
  // dot + 0.5 on both axes: no clipping needed.
  void line_within(double x0, double y0, double x1, double y1, Color color, LinePattern pattern) noexcept;
  template <unsigned DY>
  void solid_line(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept;
  template <unsigned DY, bool OneColor>
  void solid_steps(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept;

  // Whether every cell drawn so far has one color, the first drawn: then a
  // line of that color only needs to set the dots that are not set yet.
  void note_color(Color color) noexcept {
    if (!drawn_) {
      drawn_ = true;
      first_color_ = color;
    } else if (color != first_color_) {
      one_color_ = false;
    }
  }
  bool drawn_ = false, one_color_ = true;
  Color first_color_;
  // The mask of a cell with every dot set, and how many such cells each row
  // holds: a line of the one color across rows that are full changes nothing.
  std::uint8_t full_mask_;
  std::vector<std::uint32_t> full_cells_;
  bool rows_full(std::size_t first_dot_row, std::size_t last_dot_row) const noexcept;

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
