/*
 * Fits a value axis around horizontal bars and their texts, then draws both. fit_bar_axis has to
 * run before draw_bars, which reads the limits from the frame to turn values into dots. Both
 * measure texts with text_columns, so the room set aside matches the room used. Bars are placed in
 * dots and texts in cells, with dots_per_column and dots_per_row linking the two.
 */
#include "platform/quillgraph/BarDrawing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph::detail {

namespace {

// A whole pixel coordinate as a dot within [0, last].
std::size_t dot_within(double d, std::size_t last) {
  // The negated test also sends NaN to 0. Both bounds are tested before the cast, because
  // converting a double that size_t cannot hold is undefined.
  if (!(d > 0)) return 0;
  return d >= static_cast<double>(last) ? last : static_cast<std::size_t>(d);
}

}  // namespace

void fit_bar_axis(PlotFrame& frame, std::size_t columns, const std::vector<double>& values,
                  const std::vector<std::string>& texts) {
  const bool log = frame.x_axis().scale == Scale::log10;
  Extent data;
  // Bars start at zero on a linear axis, so zero must be inside the limits; a log axis has no zero
  // to include.
  if (!log) data.add(0, Scale::linear);
  std::size_t right = 0, left = 0;  // columns the texts need past the ends
  for (std::size_t i = 0; i < values.size(); ++i) {
    data.add(values[i], frame.x_axis().scale);
    // The two extra columns cover the blank cell draw_bars leaves between bar and text, and one to
    // spare.
    const std::size_t need = i < texts.size() ? text_columns(texts[i]) + 2 : 0;
    (values[i] < 0 ? left : right) = std::max(values[i] < 0 ? left : right, need);
  }
  if (data.empty()) {
    frame.fit_x_axis(data);
    return;
  }
  const double c = static_cast<double>(columns);
  // Computed in double so that texts wider than the canvas give a negative room, which the next
  // test catches, instead of wrapping around.
  const double room = c - static_cast<double>(left + right);
  if (room < c / 4 || data.min == data.max) {
    // Too narrow for the texts: bars first, texts cut.
    frame.fit_x_axis(data);
    return;
  }
  // In the axis's own coordinates (log10 on a log scale), halved against overflow.
  const double lo = log ? std::log10(data.min) : data.min, hi = log ? std::log10(data.max) : data.max;
  // Half the axis span that one column covers. For values up to 100 on 45 columns, the text "100"
  // needs 5, so room is 40, half is 50 / 40 = 1.25 and the upper limit becomes 100 + 2.5 * 5 =
  // 112.5.
  const double half = (hi / 2 - lo / 2) / room;
  const double a = lo - half * 2 * static_cast<double>(left), b = hi + half * 2 * static_cast<double>(right);
  Extent wide;
  if (log) {
    wide.add(std::pow(10.0, a), Scale::log10);
    wide.add(std::pow(10.0, b), Scale::log10);
  } else {
    // Widening limits near the largest double can overflow to infinity; the data's own limit is
    // used then.
    wide.add(std::isfinite(a) ? a : data.min, Scale::linear);
    wide.add(std::isfinite(b) ? b : data.max, Scale::linear);
  }
  if (wide.empty()) wide = data;
  frame.fit_x_axis(wide);
}

void fill_dots(Canvas& canvas, std::size_t x0, std::size_t y0, std::size_t x1, std::size_t y1, Color color) {
  // Without this, the subtractions below would wrap around on a canvas with no dots.
  if (canvas.pixel_width() == 0 || canvas.pixel_height() == 0) return;
  x1 = std::min(x1, canvas.pixel_width() - 1);
  y1 = std::min(y1, canvas.pixel_height() - 1);
  for (std::size_t y = y0; y <= y1; ++y)
    for (std::size_t x = x0; x <= x1; ++x) canvas.set_pixel(x, y, color);
}

void write_text(Canvas& canvas, long column, std::size_t row, const std::string& text, Color color) {
  // One character a cell: the texts written here (numbers, with × and
  // superscript digits) are one column wide each.
  for (std::size_t i = 0; i < text.size(); ++column) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    // Characters left of column 0 are skipped but still advance the column, so the rest of the
    // text keeps its place.
    if (column >= 0) canvas.put_marker(static_cast<std::size_t>(column), row, std::string_view(&text[i], n), color);
    i += n;
  }
}

std::size_t text_columns(const std::string& text) { return display_width(text); }

void draw_bars(const PlotFrame& frame, Canvas& canvas, const std::vector<double>& values,
               const std::vector<std::string>& texts, const std::vector<Color>& colors) {
  const Axis& axis = frame.x_axis();
  const AxisMap map(axis, canvas.pixel_width(), false);
  const std::size_t last = canvas.pixel_width() - 1, dx = canvas.dots_per_column(), dy = canvas.dots_per_row();
  const bool log = axis.scale == Scale::log10;
  // If the limits leave out zero, bars start at the limit nearest to it: limits of 5 to 20 give a
  // base of 5.
  const double base = log ? axis.min : std::clamp(0.0, axis.min, axis.max);
  const double p0 = map(base);
  bool negative = false;
  for (std::size_t i = 0; i < values.size() && i < canvas.rows(); ++i) {
    const double v = values[i];
    const std::string& text = i < texts.size() ? texts[i] : std::string();
    negative = negative || v < 0;
    // Counted in cells, not dots: with 2 dots a column, a bar ending at dot 19 ends in cell 9 and
    // its text starts in cell 11.
    long text_at;
    const bool drawable = map.drawable(v) && v != base;
    const double p1 = drawable ? map(v) : p0;
    // The dots whose centres lie between the base and the value, at least one.
    const std::size_t from = dot_within(std::ceil(std::min(p0, p1)), last);
    // Rounding inwards can cross over: positions 3.2 and 3.7 give from 4 and floor 3, and the max
    // keeps dot 4.
    const std::size_t to = std::max(from, dot_within(std::floor(std::max(p0, p1)), last));
    if (drawable) fill_dots(canvas, from, i * dy, to, i * dy + dy - 1, i < colors.size() ? colors[i] : Color{});
    if (!drawable)
      text_at = static_cast<long>(dot_within(std::round(p0), last) / dx) + 1;
    else if (v > base)
      text_at = static_cast<long>(to / dx) + 2;
    else
      text_at = static_cast<long>(from / dx) - 1 - static_cast<long>(text_columns(text));
    // A text with no room past its bar's end goes over the bar's end instead.
    const long room = static_cast<long>(canvas.columns()) - static_cast<long>(text_columns(text));
    // The lower bound is applied last, so a text wider than the canvas, with negative room, starts
    // at column 0 and loses its end.
    text_at = std::max(0L, std::min(text_at, room));
    if (!text.empty()) write_text(canvas, text_at, i, text, Color{});
  }
  // Zero must lie strictly inside the limits; only then is p0 the position of zero and not of a
  // limit.
  if (negative && !log && axis.min < 0 && axis.max > 0)
    canvas.column(dot_within(std::round(p0), last), 0, canvas.pixel_height() - 1, Color{});
}

}  // namespace quillgraph::detail
