#include "platform/quillgraph/SeriesDrawing.hpp"

namespace quillgraph {

SeriesDrawing::SeriesDrawing(PlotFrame& frame, Canvas& canvas, const KeywordSet& kw, SeriesKind kind,
                             std::string_view operation)
    : canvas_(canvas), map_(frame, canvas), style_(frame.begin_series(kw, kind, canvas, operation)) {
  if (kind == SeriesKind::line) {
    if (style_.pattern != LinePattern::solid && !is_explicit(style_.pattern)) canvas_.keep_left_out_dots();
    line_.emplace(canvas_, map_, style_.color, style_.pattern);
  }
}

void SeriesDrawing::add(const double* xs, const double* ys, std::size_t n) {
  if (line_)
    line_->add(xs, ys, n);
  else
    add_points(xs, ys, n);
}

// One dot or marker per point; points outside the limits are not drawn.
void SeriesDrawing::add_points(const double* xs, const double* ys, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!map_.drawable(xs[i], ys[i])) continue;
    const double px = map_.px(xs[i]), py = map_.py(ys[i]);
    if (!canvas_.inside_x(px) || !canvas_.inside_y(py)) continue;
    const auto ix = Canvas::dot_of(px), iy = Canvas::dot_of(py);
    if (style_.marker.empty())
      canvas_.set_pixel(ix, iy, style_.color);
    else
      canvas_.put_marker(ix / canvas_.dots_per_column(), iy / canvas_.dots_per_row(), style_.marker, style_.color);
  }
}

}  // namespace quillgraph
