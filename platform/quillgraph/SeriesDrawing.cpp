/*
 * Puts a series' points on the canvas. The constructor settles the style once, and each add() then
 * sends its piece either to the line drawer, which exists only for a line series, or to the loop
 * that places single dots and markers.
 */
#include "platform/quillgraph/SeriesDrawing.hpp"

namespace quillgraph {

SeriesDrawing::SeriesDrawing(PlotFrame& frame, Canvas& canvas, const KeywordSet& kw, SeriesKind kind,
                             std::string_view operation)
    : canvas_(canvas), map_(frame, canvas), style_(frame.begin_series(kw, kind, canvas, operation)) {
  if (kind == SeriesKind::line) {
    // Asked for before the line drawer is made; add_in_parts repeats this test for its layers, so
    // the two conditions must change together.
    if (style_.pattern != LinePattern::solid && !is_explicit(style_.pattern)) canvas_.keep_left_out_dots();
    line_.emplace(canvas_, map_, style_.color, style_.pattern);
  }
}

void SeriesDrawing::add(const double* xs, const double* ys, std::size_t n) {
  if (line_)
    line_->add(xs, ys, n);
  else
    add_points(canvas_, map_, style_, xs, ys, n);
}

// One dot or marker per point; points outside the limits are not drawn.
void SeriesDrawing::add_points(Canvas& canvas, const PixelMap& map, const PlotFrame::SeriesStyle& style,
                               const double* xs, const double* ys, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!map.drawable(xs[i], ys[i])) continue;
    const double px = map.px(xs[i]), py = map.py(ys[i]);
    // Tested on the pixel position, before it becomes a dot index, so that an outside point never
    // reaches the canvas.
    if (!canvas.inside_x(px) || !canvas.inside_y(py)) continue;
    const auto ix = Canvas::dot_of(px), iy = Canvas::dot_of(py);
    // No marker means a single dot. A marker fills a character cell, so the dot indices are
    // divided down: with 2 dots a column, dot 7 lies in column 3.
    if (style.marker.empty())
      canvas.set_pixel(ix, iy, style.color);
    else
      canvas.put_marker(ix / canvas.dots_per_column(), iy / canvas.dots_per_row(), style.marker, style.color);
  }
}

}  // namespace quillgraph
