// A canvas: character cells, each split into a few pixels ("dots"). Drawing
// sets dots in pixel coordinates (x to the right, y down, 0 at the top left);
// each kind turns the dots of one cell into a glyph. A cell may instead hold a
// marker glyph, which wins over its dots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/quillgraph/Color.hpp"
#include "platform/quillgraph/Graphics.hpp"
#include "platform/quillgraph/LinePattern.hpp"
#include "platform/quillgraph/LineSteps.hpp"
#include "platform/quillgraph/SettledCells.hpp"

namespace quillgraph {

class Canvas : public Graphics {
 public:
  // The most cells a canvas holds.
  static constexpr std::size_t max_cells = std::size_t{1} << 24;

  Owned<Canvas> clone() const;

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
    const auto bit = static_cast<std::uint8_t>(1u << (dy * dots_x_ + dx));
    if ((masks_[cell] & bit) && colors_[cell] == color) return;
    masks_[cell] = static_cast<std::uint8_t>(masks_[cell] | bit);
    colors_[cell] = color;
    wrote(color, masks_[cell]);
  }
  bool pixel(std::size_t px, std::size_t py) const noexcept;
  // Makes room to keep the dots that dash patterns leave out, which
  // renderings with color then draw; without it they are dropped. Plots call
  // it before they draw a line series with a pattern.
  void keep_left_out_dots();
  // Whether a dash pattern left the dot out, and it was kept.
  bool left_out(std::size_t px, std::size_t py) const noexcept;

  // A line between two points in pixel coordinates (fractions allowed),
  // clipped to the canvas: whatever the ends, finite ones draw the visible
  // part of the line and non-finite ones draw nothing. The dots are those of
  // LineSteps; a pattern other than solid leaves some of them out (drawn
  // only in renderings with color, unless the pattern is explicit).
  void line(double x0, double y0, double x1, double y1, Color color,
            LinePattern pattern = LinePattern::solid) noexcept;
  // The same for ends given in long double, which may lie far beyond the
  // range of double.
  void line_wide(long double x0, long double y0, long double x1, long double y1, Color color,
                 LinePattern pattern = LinePattern::solid) noexcept;
  // The dots of pixel column x from row low to row high: the dots of a chain
  // of lines within the column. A pattern counts rows, as on any steep line.
  void column(std::size_t x, std::size_t low, std::size_t high, Color color,
              LinePattern pattern = LinePattern::solid) noexcept;

  // The dot a coordinate from -0.5 up rounds to (halves up); a signed
  // conversion, which costs one instruction where an unsigned one branches.
  static std::size_t dot_of(double p) noexcept { return static_cast<std::size_t>(static_cast<long>(p + 0.5)); }

  // Whether a pixel coordinate rounds to a dot of the canvas.
  bool inside_x(double px) const noexcept { return px > -0.5 && px < right_edge_; }
  bool inside_y(double py) const noexcept { return py > -0.5 && py < bottom_edge_; }

  // A point of the canvas as the end of lines, for a series that joins many
  // points: what the lines that end there need is worked out once for all of
  // them, and they are drawn without clipping.
  class End {
   public:
    // The end at pixel (0, 0).
    End() = default;
    // The nearest dot.
    std::size_t ix() const noexcept { return ix_; }
    std::size_t iy() const noexcept { return iy_; }

   private:
    friend class Canvas;
    End(double px, double py, std::size_t ix, std::size_t iy, std::size_t right, std::size_t bottom) noexcept
        : px_(px), py_(py), ix_(ix), iy_(iy), right_(right), bottom_(bottom) {}
    double px_ = 0, py_ = 0;
    std::size_t ix_ = 0, iy_ = 0;
    // A box of cells that holds every dot a line ending here can set near
    // the end (the steps of a line drift a little from the exact line): the
    // whole canvas, until find_cells finds the few cells near it.
    std::size_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  };
  // Whether (px, py) rounds to a dot of the canvas; then `end` is the end
  // there.
  bool end_at(double px, double py, End& end) const noexcept {
    if (!inside_x(px) || !inside_y(py)) return false;
    end = End(px, py, std::min(dot_of(px), last_dot_x_), std::min(dot_of(py), last_dot_y_), columns_ - 1, rows_ - 1);
    return true;
  }
  // Narrows the cells of an end to those near it.
  void find_cells(End& end) const noexcept {
    // The dots of a line are those of its steps and its end. The steps drift
    // from the exact line by less than 2^-32 of a dot each, and a line on a
    // canvas takes at most 2^26 of them, so the dots of a line near an end
    // are those of points within that drift of it. The margin is wider, for
    // the rounding of the cells found by a product (under 2^-24 of a dot).
    constexpr double drift = 1.0 / 16;
    static_assert(static_cast<double>(max_cells) * 4 / LineSteps::one < drift / 2);
    // The cell of a dot coordinate; from -0.5 - drift up it truncates to 0.
    const auto cell = [](double v, double per_dot) { return static_cast<std::size_t>(static_cast<long>(v * per_dot)); };
    end.left_ = cell(end.px_ + (0.5 - drift), per_dot_x_);
    end.top_ = cell(end.py_ + (0.5 - drift), per_dot_y_);
    end.right_ = std::min(cell(end.px_ + (0.5 + drift), per_dot_x_), columns_ - 1);
    end.bottom_ = std::min(cell(end.py_ + (0.5 + drift), per_dot_y_), rows_ - 1);
  }
  // The line between two ends: the dots of line() between their points.
  // Many long lines over a small canvas soon fill it, and from then on most
  // of them cross only cells already full in their color: the box of cells
  // around the ends tells so at once, and such a line has nothing to set.
  void line(const End& a, const End& b, Color color, LinePattern pattern = LinePattern::solid) noexcept {
    if (settled_.holds_for(color) &&
        settled_.box_settled(std::min(a.left_, b.left_), std::min(a.top_, b.top_), std::max(a.right_, b.right_),
                             std::max(a.bottom_, b.bottom_)))
      return;
    steps_between(a.px_, a.py_, b.px_, b.py_, b.ix_, b.iy_, color, pattern);
  }

  // A canvas of the same kind and another size, with nothing drawn.
  virtual Owned<Canvas> blank(std::size_t columns, std::size_t rows) const = 0;

  // The drawing made `columns` wide: each dot moves to the column in the same
  // place across the width (markers likewise), rows stay. For a plot fitted
  // again after it was drawn, a grid column's share of a terminal say.
  void resample_columns(std::size_t columns);

  // Adds what `layer` (a canvas of the same kind and size) holds as drawn by
  // one series in `color`: its dots, left-out dots and markers, as if they
  // had been drawn here. Within a series the order of its dots makes no
  // difference, so a series drawn in parts on layers of their own gives the
  // same canvas.
  void merge_series(const Canvas& layer, Color color);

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
  void line_within(double x0, double y0, double x1, double y1, Color color, LinePattern pattern) noexcept {
    line(end_near(x0, y0), end_near(x1, y1), color, pattern);
  }
  // The end at a point from -0.5 to the last dot + 0.5 on both axes.
  End end_near(double px, double py) const noexcept {
    End end(px, py, std::min(dot_of(px), last_dot_x_), std::min(dot_of(py), last_dot_y_), columns_ - 1, rows_ - 1);
    find_cells(end);
    return end;
  }
  // The line between two ends, dot by dot: its steps, then the end dot.
  // (The ends go by their parts: an end whose address is taken is kept in
  // memory, and copying it from there stalls.)
  void steps_between(double x0, double y0, double x1, double y1, std::size_t end_x, std::size_t end_y, Color color,
                     LinePattern pattern) noexcept;
  template <unsigned DY>
  void solid_line(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept;
  template <unsigned DY, bool OneColor>
  bool solid_steps(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept;
  // Counts a line about to be drawn dot by dot. After lines of 8 steps per
  // cell of the canvas, the summary of settled cells is taken again if a
  // cell may have become settled: it costs at most an eighth of them.
  void walked(std::size_t steps, Color color) noexcept;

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

  // Any write of a cell's dots or color, which then has these dots.
  void wrote(Color color, std::uint8_t mask) noexcept {
    note_color(color);
    settled_.drawing(color);
    filled_ = filled_ || mask == full_mask_;
  }
  // The mask of a cell with every dot set.
  std::uint8_t full_mask_;
  SettledCells settled_;
  std::size_t walked_ = 0;  // steps of lines drawn dot by dot since the last take
  bool filled_ = false;     // a write of a full cell since the last take: it may be settled now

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
  // For the ends of lines: the last dot on each axis, the edges of the
  // canvas in pixel coordinates, and cells per dot.
  std::size_t last_dot_x_, last_dot_y_;
  double right_edge_, bottom_edge_, per_dot_x_, per_dot_y_;
  std::vector<std::uint8_t> masks_;
  std::vector<Color> colors_;
  // The dots that dash patterns left out, with the color of the last one in
  // each cell; empty until a pattern leaves one out.
  void leave_out(std::size_t px, std::size_t py, Color color) noexcept;
  std::vector<std::uint8_t> left_out_;
  std::vector<Color> left_out_colors_;
  std::vector<std::uint16_t> marker_of_;  // 0: none, else index + 1 into marker_glyphs_
  std::vector<std::string> marker_glyphs_;
};

}  // namespace quillgraph
