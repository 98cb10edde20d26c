/*
 * Stores a plot's dots in character cells and turns them into text. A cell has a bit mask of dots,
 * a single color for all of them and, if set, a marker that hides them. Segments that leave the
 * canvas are clipped by line_wide first; steps_between then walks the dots, handing solid lines on
 * the usual cell sizes to the faster solid_line. Once enough steps are walked and some cell is
 * full, walked takes a summary of settled cells, which later lines and columns use to skip work.
 * render_row reads masks, markers and colors without changing them.
 */
#include "platform/quillgraph/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace quillgraph {

namespace {

struct Box {
  long double lo_x, hi_x, lo_y, hi_y;
};

// One bit for each side, so that codes can be combined: a shared bit means that both ends lie
// beyond the same side. Rows count downwards, so above stands for the smaller y.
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
  // Moving an end to one edge can leave it outside another, so the codes are computed anew each
  // round. The number of rounds is bounded in case rounding keeps an end outside; line_wide clamps
  // what is left.
  for (int round = 0; round < 8; ++round) {
    if ((c0 | c1) == 0) return true;
    // Both ends lie beyond one side, so no part of the segment can cross the box.
    if (c0 & c1) return false;
    const bool first = c0 != 0;
    const unsigned c = first ? c0 : c1;
    long double& x = first ? x0 : x1;
    long double& y = first ? y0 : y1;
    if (c & (left | right)) {
      const long double edge = c & left ? b.lo_x : b.hi_x;
      const bool from0 = std::abs(edge - x0) <= std::abs(edge - x1);
      // The divisor is not zero: one end is beyond this edge and the other is not, or the test for
      // a shared bit would have returned. From (-10, 0) to (10, 20) with the edge at -0.5, the
      // first end is nearer, the slope is 1 and y becomes 9.5.
      const long double slope = (y1 - y0) / (x1 - x0);
      y = (from0 ? y0 : y1) + slope * (edge - (from0 ? x0 : x1));
      x = edge;
    } else {
      const long double edge = c & above ? b.lo_y : b.hi_y;
      const bool from0 = std::abs(edge - y0) <= std::abs(edge - y1);
      const long double slope = (x1 - x0) / (y1 - y0);
      x = (from0 ? x0 : x1) + slope * (edge - (from0 ? y0 : y1));
      // The end now lies on this edge, and the next line clears the bits of that axis, leaving
      // only the other axis to test.
      y = edge;
    }
    (first ? c0 : c1) = outcode(x, y, b) & ~(c & (left | right) ? left | right : above | below);
  }
  return (c0 & c1) == 0;
}

long double clamp(long double v, long double lo, long double hi) noexcept { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

Canvas::Canvas(std::size_t columns, std::size_t rows, unsigned dots_x, unsigned dots_y)
    : columns_(columns),
      rows_(rows),
      dots_x_(dots_x),
      dots_y_(dots_y),
      last_dot_x_(columns * dots_x - 1),
      last_dot_y_(rows * dots_y - 1),
      right_edge_(static_cast<double>(columns * dots_x) - 0.5),
      bottom_edge_(static_cast<double>(rows * dots_y) - 0.5),
      per_dot_x_(1.0 / dots_x),
      per_dot_y_(1.0 / dots_y) {
  // Must come before the next check, which divides by rows. The dot limits above wrap around for a
  // size of zero, but this throw keeps such an object from existing.
  if (columns == 0 || rows == 0)
    throw std::invalid_argument("a canvas needs at least one column and one row, got " + std::to_string(columns) +
                                " x " + std::to_string(rows));
  // Compares by division, since columns * rows could overflow before it was compared.
  if (columns > max_cells / rows)
    throw std::invalid_argument("a canvas of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cells is too large");
  masks_.assign(columns * rows, 0);
  // A cell with all its dots set: 2 x 2 dots give 15, 2 x 4 give 255. More than eight dots would
  // not fit the mask.
  full_mask_ = static_cast<std::uint8_t>((1u << (dots_x * dots_y)) - 1);
  colors_.assign(columns * rows, Color());
  // Zero means no marker; other values are an index into marker_glyphs_ plus one.
  marker_of_.assign(columns * rows, 0);
}

Owned<Canvas> Canvas::clone() const {
  // The cast relies on clone_graphics of a canvas returning a canvas. Ownership passes straight
  // from the released pointer to the new owner.
  return Owned<Canvas>(static_cast<Canvas*>(clone_graphics().release()));
}

bool Canvas::pixel(std::size_t px, std::size_t py) const noexcept {
  if (px >= pixel_width() || py >= pixel_height()) return false;
  const auto [column, dx] = split(px, dots_x_);
  const auto [row, dy] = split(py, dots_y_);
  // Dot (5, 6) with cells of 2 x 4 is in column 2, row 1, at dx 1 and dy 2, which is bit 2 * 2 + 1
  // = 5.
  return masks_[row * columns_ + column] & (1u << (dy * dots_x_ + dx));
}

bool Canvas::left_out(std::size_t px, std::size_t py) const noexcept {
  if (left_out_.empty() || px >= pixel_width() || py >= pixel_height()) return false;
  const auto [column, dx] = split(px, dots_x_);
  const auto [row, dy] = split(py, dots_y_);
  return left_out_[row * columns_ + column] & (1u << (dy * dots_x_ + dx));
}

// Left out dots are recorded only after this call; until then the vectors are empty and leave_out
// does nothing. A second call keeps what has been recorded.
void Canvas::keep_left_out_dots() {
  if (!left_out_.empty()) return;
  left_out_.assign(masks_.size(), 0);
  left_out_colors_.assign(masks_.size(), Color());
}

void Canvas::leave_out(std::size_t px, std::size_t py, Color color) noexcept {
  if (left_out_.empty() || px >= pixel_width() || py >= pixel_height()) return;
  const auto [column, dx] = split(px, dots_x_);
  const auto [row, dy] = split(py, dots_y_);
  const std::size_t cell = row * columns_ + column;
  left_out_[cell] = static_cast<std::uint8_t>(left_out_[cell] | (1u << (dy * dots_x_ + dx)));
  left_out_colors_[cell] = color;
}

void Canvas::line(double x0, double y0, double x1, double y1, Color color, LinePattern pattern) noexcept {
  // Callers may pass NaN for a point that has no place on the canvas; the whole segment is then
  // dropped.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // A dot covers half a unit on each side of its whole coordinate, so the canvas reaches from -0.5
  // to its width less 0.5.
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
  // The box has the same limits that line tests against. Clamping afterwards takes off what
  // rounding left outside them.
  if (!clip(x0, y0, x1, y1, Box{-0.5L, w, -0.5L, h})) return;
  line_within(static_cast<double>(clamp(x0, -0.5L, w)), static_cast<double>(clamp(y0, -0.5L, h)),
              static_cast<double>(clamp(x1, -0.5L, w)), static_cast<double>(clamp(y1, -0.5L, h)), color, pattern);
}

void Canvas::steps_between(double x0, double y0, double x1, double y1, std::size_t end_x, std::size_t end_y,
                           Color color, LinePattern pattern) noexcept {
  const LineSteps steps = LineSteps::of(x0, y0, x1, y1);
  // Comes before the drawing, so that a summary taken here already serves this line.
  walked(steps.count, color);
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
  const std::size_t last_x = pixel_width() - 1, last_y = pixel_height() - 1;
  // With an explicit pattern the gaps stay empty; with others their dots are recorded by
  // leave_out, for render_row to draw when there is color.
  const bool keep_left_out = !is_explicit(pattern);
  auto put = [&](std::size_t ix, std::size_t iy) {
    // The pattern counts along the axis the line mostly follows, by position on the canvas and not
    // by distance from the line's start.
    if (pattern == LinePattern::solid || pattern_keeps(pattern, steps.steep ? iy : ix))
      set_pixel(ix, iy, color);
    else if (keep_left_out)
      leave_out(ix, iy, color);
  };
  for (std::size_t i = 0; i < steps.count; ++i) put(steps.dot_x(i, last_x), steps.dot_y(i, last_y));
  // The end dot is put separately, and under the same pattern as the steps.
  put(end_x, end_y);
}

void Canvas::column(std::size_t x, std::size_t low, std::size_t high, Color color, LinePattern pattern) noexcept {
  // The whole column is refused, not cut, when it reaches past the canvas. The test of low against
  // high also keeps the length below from wrapping around.
  if (x > last_dot_x_ || high > last_dot_y_ || low > high) return;
  const std::size_t cell_x = split(x, dots_x_).first;
  // Nothing in this stretch could change, so it is neither drawn nor counted as walked.
  if (settled_.holds_for(color) &&
      settled_.box_settled(cell_x, split(low, dots_y_).first, cell_x, split(high, dots_y_).first))
    return;
  walked(high - low + 1, color);
  const bool keep_left_out = !is_explicit(pattern);
  for (std::size_t y = low; y <= high; ++y)
    if (pattern == LinePattern::solid || pattern_keeps(pattern, y))
      set_pixel(x, y, color);
    else if (keep_left_out)
      leave_out(x, y, color);
}

void Canvas::walked(std::size_t steps, Color color) noexcept {
  walked_ += steps;
  // Taking the summary reads the whole canvas, so it waits for eight steps a cell: 9600 on 80 x 15
  // cells. Without a full cell since the last one the count keeps growing, and the summary follows
  // at the first call after a cell fills.
  if (walked_ < masks_.size() * 8 || !filled_) return;
  // Without memory for the summary, lines are drawn dot by dot.
  try {
    settled_.take(masks_.data(), colors_.data(), full_mask_, columns_, rows_, color);
  } catch (const std::bad_alloc&) {
    // The function is noexcept, so an exception that got out would end the program.
    settled_.drop();
  }
  walked_ = 0;
  filled_ = false;
}

// The same dots for a solid line on a canvas two dots wide and DY high, with
// the cell arithmetic known at compile time and no bounds to check.
template <unsigned DY>
void Canvas::solid_line(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept {
  note_color(color);
  settled_.drawing(color);
  // Chosen after note_color has seen this color. The variant for one color need not compare the
  // colors of cells.
  const bool filled =
      one_color_ ? solid_steps<DY, true>(steps, end_x, end_y, color) : solid_steps<DY, false>(steps, end_x, end_y, color);
  // Kept until walked takes the next summary, so a later line that fills nothing does not clear
  // it.
  filled_ = filled_ || filled;
}

// Whether a cell was written that is full now.
template <unsigned DY, bool OneColor>
bool Canvas::solid_steps(const LineSteps& steps, std::size_t end_x, std::size_t end_y, Color color) noexcept {
  const auto last_x = static_cast<std::int64_t>(pixel_width() - 1), last_y = static_cast<std::int64_t>(pixel_height() - 1);
  const std::size_t columns = columns_;
  std::uint8_t* const masks = masks_.data();
  Color* const colors = colors_.data();
  bool filled = false;
  auto put = [&](std::size_t ix, std::size_t iy) {
    const std::size_t cell = iy / DY * columns + (ix >> 1);
    const auto bit = static_cast<std::uint8_t>(1u << (iy % DY * 2 + (ix & 1)));
    // Many lines over few dots set the same dots again and again: reading is
    // cheaper than writing back what is there. In one color, a cell whose
    // dot is set has that color already.
    if (!(masks[cell] & bit) || (!OneColor && colors[cell] != color)) {
      masks[cell] = static_cast<std::uint8_t>(masks[cell] | bit);
      colors[cell] = color;
      filled = filled || masks[cell] == full_mask_;
    }
  };
  // Positions are integers with LineSteps::bits bits of fraction. Half is added once here, so each
  // step needs only an addition and a shift to find its dot.
  const std::int64_t x0 = steps.x + LineSteps::half, y0 = steps.y + LineSteps::half;
  const std::int64_t step_x = steps.step_x, step_y = steps.step_y;
  // The steps move one way along each axis, so the first and the last tell
  // whether any needs clamping to the canvas (only ends on its very edge do).
  const auto steps_left = static_cast<std::int64_t>(steps.count - 1);
  auto within = [](std::int64_t a, std::int64_t b, std::int64_t last) {
    // The sign is tested before the shift, on the whole position, so a start just below zero
    // counts as outside.
    return std::min(a, b) >= 0 && (std::max(a, b) >> LineSteps::bits) <= last;
  };
  const bool clamp = !within(x0, x0 + steps_left * step_x, last_x) || !within(y0, y0 + steps_left * step_y, last_y);
  auto clamped = [](std::int64_t d, std::int64_t last) { return static_cast<std::size_t>(d < 0 ? 0 : d > last ? last : d); };
  // Steps first to last, one by one.
  auto each = [&](std::size_t first, std::size_t last) {
    std::int64_t x = x0 + static_cast<std::int64_t>(first) * step_x, y = y0 + static_cast<std::int64_t>(first) * step_y;
    if (!clamp) {
      for (std::size_t i = first; i <= last; ++i, x += step_x, y += step_y)
        put(static_cast<std::size_t>(x >> LineSteps::bits), static_cast<std::size_t>(y >> LineSteps::bits));
    } else {
      for (std::size_t i = first; i <= last; ++i, x += step_x, y += step_y)
        put(clamped(x >> LineSteps::bits, last_x), clamped(y >> LineSteps::bits, last_y));
    }
  };
  // Over a canvas that fills up, long stretches of a line cross only cells
  // that are settled for its color. The dots of a stretch of steps lie in
  // the box of its first and last dots: a stretch whose box is settled is
  // skipped, others are halved, down to a few steps.
  const bool skip_settled = settled_.holds_for(color);
  auto box_settled = [&](std::size_t first, std::size_t last) {
    // Clamped in all cases, so that the cells asked about are on the canvas. A line may run
    // backwards along an axis, hence the min and max below.
    const std::size_t xa = clamped((x0 + static_cast<std::int64_t>(first) * step_x) >> LineSteps::bits, last_x);
    const std::size_t xb = clamped((x0 + static_cast<std::int64_t>(last) * step_x) >> LineSteps::bits, last_x);
    const std::size_t ya = clamped((y0 + static_cast<std::int64_t>(first) * step_y) >> LineSteps::bits, last_y);
    const std::size_t yb = clamped((y0 + static_cast<std::int64_t>(last) * step_y) >> LineSteps::bits, last_y);
    return settled_.box_settled(std::min(xa, xb) >> 1, std::min(ya, yb) / DY, std::max(xa, xb) >> 1,
                                std::max(ya, yb) / DY);
  };
  auto stretch = [&](auto& self, std::size_t first, std::size_t last) -> void {
    // Up to 16 steps are drawn directly, as asking about smaller boxes would gain little. Steps 0
    // to 99 split into 0 to 49 and 50 to 99, each tested by itself.
    if (!skip_settled || last - first < 16) return each(first, last);
    const std::size_t middle = first + (last - first) / 2;
    if (!box_settled(first, middle)) self(self, first, middle);
    if (!box_settled(middle + 1, last)) self(self, middle + 1, last);
  };
  stretch(stretch, 0, steps.count - 1);
  // Put even when the last stretch was skipped.
  put(end_x, end_y);
  return filled;
}

void Canvas::resample_columns(std::size_t columns) {
  if (columns == columns_) return;
  // Everything is drawn into a separate canvas first, so a width that the constructor refuses
  // leaves this one as it was.
  Owned<Canvas> to = blank(columns, rows_);  // the same kind, which holds nothing beyond a Canvas
  if (!left_out_.empty()) to->keep_left_out_dots();
  const std::size_t from_width = pixel_width(), to_width = to->pixel_width();
  // Going from 160 dots to 80, dots 100 and 101 both land on 50. Going from 80 to 160, dot 3 lands
  // on 6 and dot 7 stays empty: widening leaves gaps. The result is below to_width for each px
  // below from_width.
  const auto moved = [&](std::size_t px) { return px * to_width / from_width; };
  for (std::size_t row = 0; row < rows_; ++row)
    for (std::size_t column = 0; column < columns_; ++column) {
      const std::size_t cell = row * columns_ + column;
      for (unsigned dy = 0; dy < dots_y_; ++dy)
        for (unsigned dx = 0; dx < dots_x_; ++dx) {
          const auto bit = 1u << (dy * dots_x_ + dx);
          const std::size_t px = moved(column * dots_x_ + dx), py = row * dots_y_ + dy;
          if (masks_[cell] & bit) to->set_pixel(px, py, colors_[cell]);
          if (!left_out_.empty() && (left_out_[cell] & bit)) to->leave_out(px, py, left_out_colors_[cell]);
        }
      // Comes after the cell's dots, so that the marker's color is the one that stays. When
      // narrowing puts two markers in one cell, the later column wins.
      if (marker_of_[cell])
        to->put_marker(column * columns / columns_, row, marker_glyphs_[marker_of_[cell] - 1], colors_[cell]);
    }
  // Assigns only the Canvas part, the new column count included.
  Canvas::operator=(*to);
}

void Canvas::merge_series(const Canvas& layer, Color color) {
  // Cells are merged by index and masks bit by bit, which means the same dots only if both grids
  // and both cell shapes agree.
  if (layer.columns_ != columns_ || layer.rows_ != rows_ || layer.dots_x_ != dots_x_ || layer.dots_y_ != dots_y_)
    throw std::invalid_argument("a layer of another size or kind cannot be merged into a canvas");
  const bool left_out = !layer.left_out_.empty();
  if (left_out) keep_left_out_dots();
  for (std::size_t cell = 0; cell < masks_.size(); ++cell) {
    if (const std::uint8_t m = layer.masks_[cell]) {
      masks_[cell] = static_cast<std::uint8_t>(masks_[cell] | m);
      // A cell has one color, so the merged layer takes over the cells it has dots in, including
      // dots that were there before.
      colors_[cell] = color;
      wrote(color, masks_[cell]);
    }
    if (left_out && layer.left_out_[cell]) {
      left_out_[cell] = static_cast<std::uint8_t>(left_out_[cell] | layer.left_out_[cell]);
      left_out_colors_[cell] = color;
    }
    if (layer.marker_of_[cell])
      put_marker(cell % columns_, cell / columns_, layer.marker_glyphs_[layer.marker_of_[cell] - 1], color);
  }
}

void Canvas::put_marker(std::size_t column, std::size_t row, std::string_view glyph, Color color) {
  // A marker off the canvas is dropped without an error.
  if (column >= columns_ || row >= rows_) return;
  auto it = std::find(marker_glyphs_.begin(), marker_glyphs_.end(), glyph);
  if (it == marker_glyphs_.end()) {
    // Indices are stored plus one in 16 bits; with this limit the largest stored value is 0xfffe.
    if (marker_glyphs_.size() >= 0xfffe) throw std::length_error("too many distinct marker glyphs on one canvas");
    marker_glyphs_.emplace_back(glyph);
    it = marker_glyphs_.end() - 1;
  }
  std::size_t cell = row * columns_ + column;
  marker_of_[cell] = static_cast<std::uint16_t>(it - marker_glyphs_.begin() + 1);
  // The mask is left alone: the marker hides the dots in the text, while pixel still reports them.
  colors_[cell] = color;
  wrote(color, masks_[cell]);
}

void Canvas::render_row(std::size_t row, ColorDepth depth, std::string& out) const {
  const bool color = depth != ColorDepth::none;
  if (row >= rows_) throw std::out_of_range("canvas row " + std::to_string(row) + " of " + std::to_string(rows_));
  // With color, the dots that patterns left out are drawn too.
  const bool all_dots = color && !left_out_.empty();
  Color current;
  for (std::size_t c = 0; c < columns_; ++c) {
    std::size_t cell = row * columns_ + c;
    const std::uint8_t mask = all_dots ? static_cast<std::uint8_t>(masks_[cell] | left_out_[cell]) : masks_[cell];
    std::string_view g = " ";
    if (marker_of_[cell])
      g = marker_glyphs_[marker_of_[cell] - 1];
    else if (mask)
      g = glyph(mask);
    if (color) {
      // The color of left out dots counts only in a cell with no drawn dot and no marker;
      // otherwise the cell's own color covers both.
      const Color& dots = all_dots && !masks_[cell] && !marker_of_[cell] ? left_out_colors_[cell] : colors_[cell];
      Color want = g == " " ? Color() : dots;
      // Codes are written only where the color changes. Blanks ask for the default color, so a
      // colored run ends before a gap and begins again after it.
      if (want != current) {
        if (!current.is_default()) out += ansi_reset;
        want.append_ansi(out, depth);
        current = want;
      }
    }
    out += g;
  }
  // Ends the color with the row, so that it does not run into the text that follows.
  if (color && !current.is_default()) out += ansi_reset;
}

const std::vector<std::string>& Canvas::markers() const {
  static const std::vector<std::string> unicode = {"•", "×", "+", "◆", "○", "▲", "■", "▼"};
  return unicode;
}

}  // namespace quillgraph
