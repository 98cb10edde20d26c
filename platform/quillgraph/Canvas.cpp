#include "platform/quillgraph/Canvas.hpp"

#include <algorithm>
#include <stdexcept>

namespace quillgraph {

namespace {

constexpr std::size_t max_cells = std::size_t{1} << 24;

struct Box {
  long double lo_x, hi_x, lo_y, hi_y;
};

enum : unsigned { left = 1, right = 2, above = 4, below = 8 };

unsigned outcode(long double x, long double y, const Box& b) noexcept {
  return (x < b.lo_x ? left : x > b.hi_x ? right : 0u) | (y < b.lo_y ? above : y > b.hi_y ? below : 0u);
}

// Clips the segment to the box (Cohen-Sutherland), in long double, where no
// difference of two finite doubles overflows. A crossing of an edge is
// computed from the end nearer to it, and the edge coordinate is set
// exactly, so that a line from far away keeps its place through the box
// (a parameter along the whole line would lose it). False when nothing is left.
bool clip(long double& x0, long double& y0, long double& x1, long double& y1, const Box& b) noexcept {
  unsigned c0 = outcode(x0, y0, b), c1 = outcode(x1, y1, b);
  for (int round = 0; round < 8; ++round) {
    if ((c0 | c1) == 0) return true;
    if (c0 & c1) return false;
    const bool first = c0 != 0;
    const unsigned c = first ? c0 : c1;
    long double& x = first ? x0 : x1;
    long double& y = first ? y0 : y1;
    if (c & (left | right)) {
      const long double edge = c & left ? b.lo_x : b.hi_x;
      const bool from0 = std::abs(edge - x0) <= std::abs(edge - x1);
      const long double slope = (y1 - y0) / (x1 - x0);
      y = (from0 ? y0 : y1) + slope * (edge - (from0 ? x0 : x1));
      x = edge;
    } else {
      const long double edge = c & above ? b.lo_y : b.hi_y;
      const bool from0 = std::abs(edge - y0) <= std::abs(edge - y1);
      const long double slope = (x1 - x0) / (y1 - y0);
      x = (from0 ? x0 : x1) + slope * (edge - (from0 ? y0 : y1));
      y = edge;
    }
    (first ? c0 : c1) = outcode(x, y, b) & ~(c & (left | right) ? left | right : above | below);
  }
  return (c0 & c1) == 0;
}

long double clamp(long double v, long double lo, long double hi) noexcept { return v < lo ? lo : v > hi ? hi : v; }

// The dot of a coordinate from -0.5 to last + 0.5: the nearest, halves up,
// the edges to the edge dots.
std::size_t nearest_dot(double v, std::size_t last) noexcept {
  const auto i = static_cast<std::size_t>(static_cast<long>(v + 0.5));  // v + 0.5 > -1: truncates to 0 or more
  return i < last ? i : last;
}

}  // namespace

Canvas::Canvas(std::size_t columns, std::size_t rows, unsigned dots_x, unsigned dots_y)
    : columns_(columns), rows_(rows), dots_x_(dots_x), dots_y_(dots_y) {
  if (columns == 0 || rows == 0)
    throw std::invalid_argument("a canvas needs at least one column and one row, got " + std::to_string(columns) +
                                " x " + std::to_string(rows));
  if (columns > max_cells / rows)
    throw std::invalid_argument("a canvas of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cells is too large");
  masks_.assign(columns * rows, 0);
  full_mask_ = static_cast<std::uint8_t>((1u << (dots_x * dots_y)) - 1);
  full_cells_.assign(rows, 0);
  colors_.assign(columns * rows, Color());
  marker_of_.assign(columns * rows, 0);
}

std::unique_ptr<Canvas> Canvas::clone() const {
  return std::unique_ptr<Canvas>(static_cast<Canvas*>(clone_graphics().release()));
}

bool Canvas::pixel(std::size_t px, std::size_t py) const noexcept {
  if (px >= pixel_width() || py >= pixel_height()) return false;
  const auto [column, dx] = split(px, dots_x_);
  const auto [row, dy] = split(py, dots_y_);
  return masks_[row * columns_ + column] & (1u << (dy * dots_x_ + dx));
}

void Canvas::line(double x0, double y0, double x1, double y1, Color color, LinePattern pattern) noexcept {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const double w = static_cast<double>(pixel_width()) - 0.5, h = static_cast<double>(pixel_height()) - 0.5;
  if (x0 >= -0.5 && x0 <= w && x1 >= -0.5 && x1 <= w && y0 >= -0.5 && y0 <= h && y1 >= -0.5 && y1 <= h)
    line_within(x0, y0, x1, y1, color, pattern);
  else
    line_wide(x0, y0, x1, y1, color, pattern);
}

void Canvas::line_wide(long double x0, long double y0, long double x1, long double y1, Color color,
                       LinePattern pattern) noexcept {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const long double w = static_cast<long double>(pixel_width()) - 0.5L;
  const long double h = static_cast<long double>(pixel_height()) - 0.5L;
  if (!clip(x0, y0, x1, y1, Box{-0.5L, w, -0.5L, h})) return;
  line_within(static_cast<double>(clamp(x0, -0.5L, w)), static_cast<double>(clamp(y0, -0.5L, h)),
              static_cast<double>(clamp(x1, -0.5L, w)), static_cast<double>(clamp(y1, -0.5L, h)), color, pattern);
}

void Canvas::line_within(double x0, double y0, double x1, double y1, Color color, LinePattern pattern) noexcept {
  const LineSteps steps = LineSteps::of(x0, y0, x1, y1);
  const std::size_t last_x = pixel_width() - 1, last_y = pixel_height() - 1;
  const std::size_t end_x = nearest_dot(x1, last_x), end_y = nearest_dot(y1, last_y);
  if (pattern == LinePattern::solid && dots_x_ == 2) {
    switch (dots_y_) {
      case 4:
        return solid_line<4>(steps, end_x, end_y, color);
      case 3:
        return solid_line<3>(steps, end_x, end_y, color);
      case 2:
        return solid_line<2>(steps, end_x, end_y, color);
      default:
        break;
    }
  }
  auto put = [&](std::size_t ix, std::size_t iy) {
    if (pattern == LinePattern::solid || pattern_keeps(pattern, steps.steep ? iy : ix)) set_pixel(ix, iy, color);
  };
  for (std::size_t i = 0; i < steps.count; ++i) put(steps.dot_x(i, last_x), steps.dot_y(i, last_y));
  put(end_x, end_y);
}

// The same dots for a solid line on a canvas two dots wide and DY high, with
// the cell arithmetic known at compile time and no bounds to check.
bool Canvas::rows_full(std::size_t first_dot_row, std::size_t last_dot_row) const noexcept {
  for (std::size_t row = first_dot_row / dots_y_; row <= last_dot_row / dots_y_; ++row)
    if (full_cells_[row] != columns_) return false;
  return true;
}

template <unsigned DY>
void Canvas::solid_line(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept {
  note_color(color);
  // Many lines over a small canvas fill it: then a line of the same color
  // across full rows has nothing left to set.
  if (one_color_ && !full_cells_.empty()) {
    const std::size_t start_y = steps.dot_y(0, pixel_height() - 1);
    if (rows_full(std::min(start_y, end_y), std::max(start_y, end_y))) return;
  }
  if (one_color_)
    solid_steps<DY, true>(steps, end_x, end_y, color);
  else
    solid_steps<DY, false>(steps, end_x, end_y, color);
}

template <unsigned DY, bool OneColor>
void Canvas::solid_steps(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept {
  const auto last_x = static_cast<std::int64_t>(pixel_width() - 1), last_y = static_cast<std::int64_t>(pixel_height() - 1);
  const std::size_t columns = columns_;
  std::uint8_t* const masks = masks_.data();
  Color* const colors = colors_.data();
  auto put = [&](std::size_t ix, std::size_t iy) {
    const std::size_t cell = iy / DY * columns + (ix >> 1);
    const auto bit = static_cast<std::uint8_t>(1u << (iy % DY * 2 + (ix & 1)));
    // Many lines over few dots set the same dots again and again: reading is
    // cheaper than writing back what is there. In one color, a cell whose
    // dot is set has that color already.
    if (!(masks[cell] & bit) || (!OneColor && colors[cell] != color)) {
      const std::uint8_t before = masks[cell];
      masks[cell] = static_cast<std::uint8_t>(before | bit);
      full_cells_[iy / DY] += masks[cell] == full_mask_ && before != full_mask_;
      colors[cell] = color;
    }
  };
  const std::int64_t step_x = steps.step_x, step_y = steps.step_y;
  const std::size_t count = steps.count;
  std::int64_t x = steps.x + LineSteps::half, y = steps.y + LineSteps::half;
  // The steps move one way along each axis, so the first and the last tell
  // whether any needs clamping to the canvas (only ends on its very edge do).
  const auto steps_left = static_cast<std::int64_t>(count - 1);
  const std::int64_t x_last = x + steps_left * step_x, y_last = y + steps_left * step_y;
  auto within = [](std::int64_t a, std::int64_t b, std::int64_t last) {
    return std::min(a, b) >= 0 && (std::max(a, b) >> LineSteps::bits) <= last;
  };
  if (within(x, x_last, last_x) && within(y, y_last, last_y)) {
    for (std::size_t i = 0; i < count; ++i, x += step_x, y += step_y)
      put(static_cast<std::size_t>(x >> LineSteps::bits), static_cast<std::size_t>(y >> LineSteps::bits));
  } else {
    for (std::size_t i = 0; i < count; ++i, x += step_x, y += step_y) {
      const std::int64_t ix = x >> LineSteps::bits, iy = y >> LineSteps::bits;
      put(static_cast<std::size_t>(ix < 0 ? 0 : ix > last_x ? last_x : ix),
          static_cast<std::size_t>(iy < 0 ? 0 : iy > last_y ? last_y : iy));
    }
  }
  put(end_x, end_y);
}

void Canvas::put_marker(std::size_t column, std::size_t row, std::string_view glyph, Color color) {
  if (column >= columns_ || row >= rows_) return;
  auto it = std::find(marker_glyphs_.begin(), marker_glyphs_.end(), glyph);
  if (it == marker_glyphs_.end()) {
    if (marker_glyphs_.size() >= 0xfffe) throw std::length_error("too many distinct marker glyphs on one canvas");
    marker_glyphs_.emplace_back(glyph);
    it = marker_glyphs_.end() - 1;
  }
  std::size_t cell = row * columns_ + column;
  marker_of_[cell] = static_cast<std::uint16_t>(it - marker_glyphs_.begin() + 1);
  colors_[cell] = color;
  note_color(color);
}

void Canvas::render_row(std::size_t row, ColorDepth depth, std::string& out) const {
  const bool color = depth != ColorDepth::none;
  if (row >= rows_) throw std::out_of_range("canvas row " + std::to_string(row) + " of " + std::to_string(rows_));
  Color current;
  for (std::size_t c = 0; c < columns_; ++c) {
    std::size_t cell = row * columns_ + c;
    std::string_view g = " ";
    if (marker_of_[cell])
      g = marker_glyphs_[marker_of_[cell] - 1];
    else if (masks_[cell])
      g = glyph(masks_[cell]);
    if (color) {
      Color want = g == " " ? Color() : colors_[cell];
      if (want != current) {
        if (!current.is_default()) out += ansi_reset;
        want.append_ansi(out, depth);
        current = want;
      }
    }
    out += g;
  }
  if (color && !current.is_default()) out += ansi_reset;
}

const std::vector<std::string>& Canvas::markers() const {
  static const std::vector<std::string> unicode = {"•", "×", "+", "◆", "○", "▲", "■", "▼"};
  return unicode;
}

}  // namespace quillgraph
