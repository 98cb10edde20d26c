#include "platform/quillgraph/Canvas.hpp"

#include <algorithm>
#include <stdexcept>

namespace quillgraph {

namespace {

constexpr std::size_t max_cells = std::size_t{1} << 24;

// Clips the segment to [0, w] x [0, h] (Liang-Barsky); false when nothing is left.
bool clip(double& x0, double& y0, double& x1, double& y1, double w, double h) noexcept {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  if (x0 >= 0 && x0 <= w && x1 >= 0 && x1 <= w && y0 >= 0 && y0 <= h && y1 >= 0 && y1 <= h) {
    // Inside: the loop below would keep t0 = 0 and t1 = 1.
    x1 = x0 + dx;
    y1 = y0 + dy;
    return true;
  }
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0, w - x0, y0, h - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ox = x0, oy = y0;
  x0 = ox + t0 * dx;
  y0 = oy + t0 * dy;
  x1 = ox + t1 * dx;
  y1 = oy + t1 * dy;
  return true;
}

// std::lround for the clipped coordinates here (far below 2^63), inline:
// v minus its truncation is exact. No branches: the halves fall at random.
long round_half_away(double v) noexcept {
  const long i = static_cast<long>(v);
  const double f = v - static_cast<double>(i);
  return i + static_cast<long>(f >= 0.5) - static_cast<long>(f <= -0.5);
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

void Canvas::line(double x0, double y0, double x1, double y1, Color color) noexcept {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const double w = static_cast<double>(pixel_width() - 1), h = static_cast<double>(pixel_height() - 1);
  if (!clip(x0, y0, x1, y1, w, h)) return;
  const double dx = x1 - x0, dy = y1 - y0;
  const double steps = std::ceil(std::max(std::abs(dx), std::abs(dy)));
  if (steps < 1) {
    set_pixel(static_cast<std::size_t>(round_half_away(x0)), static_cast<std::size_t>(round_half_away(y0)), color);
    return;
  }
  const auto n = static_cast<std::size_t>(steps);
  for (std::size_t i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / steps;
    set_pixel(static_cast<std::size_t>(round_half_away(x0 + t * dx)),
              static_cast<std::size_t>(round_half_away(y0 + t * dy)), color);
  }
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
