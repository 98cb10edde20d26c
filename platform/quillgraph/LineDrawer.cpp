#include "platform/quillgraph/LineDrawer.hpp"

namespace quillgraph {

inline void LineDrawer::gap(Trail& t) noexcept {
  if (t.in_run) canvas_.column(t.run_x, t.run_low, t.run_high, color_, pattern_);
  t.in_run = false;
  t.joined = false;
}

void LineDrawer::gap() noexcept { gap(trail_); }

void LineDrawer::add(double x, double y) noexcept { add_point(trail_, x, y); }

void LineDrawer::add(const double* xs, const double* ys, std::size_t n) noexcept {
  Trail t = trail_;
  for (std::size_t i = 0; i < n; ++i) add_point(t, xs[i], ys[i]);
  trail_ = t;
}

inline void LineDrawer::add_point(Trail& t, double x, double y) noexcept {
  if (!map_.drawable(x, y)) {
    gap(t);
    return;
  }
  Canvas::End end;
  const bool inside = canvas_.end_at(map_.px(x), map_.py(y), end);
  if (t.joined && inside && t.last_inside && end.ix == t.last_end.ix) {
    if (!t.in_run) {
      t.in_run = true;
      t.run_x = end.ix;
      t.run_low = t.run_high = t.last_end.iy;
    }
    t.run_low = end.iy < t.run_low ? end.iy : t.run_low;
    t.run_high = end.iy > t.run_high ? end.iy : t.run_high;
  } else {
    if (t.in_run) canvas_.column(t.run_x, t.run_low, t.run_high, color_, pattern_);
    t.in_run = false;
    if (!t.joined) {
      if (inside) canvas_.line(end, end, color_, pattern_);
    } else if (inside && t.last_inside) {
      canvas_.line(t.last_end, end, color_, pattern_);
    } else {
      // An end beyond the canvas: its exact place, however far away.
      canvas_.line_wide(map_.wide_px(t.last_x), map_.wide_py(t.last_y), map_.wide_px(x), map_.wide_py(y), color_,
                        pattern_);
    }
  }
  t.joined = true;
  t.last_x = x;
  t.last_y = y;
  t.last_inside = inside;
  if (inside) t.last_end = end;
}

}  // namespace quillgraph
