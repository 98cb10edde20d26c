/*
 * Joins each drawable point to the one before it, drawing segments as they come, except that a
 * chain of points within one pixel column is held back as a vertical run. A point outside that
 * column or a gap draws the run, so the last one appears only after gap() or finish(). Each piece
 * given to add() starts from the stored trail and stores it back, so a line continues across
 * pieces.
 */
#include "platform/quillgraph/LineDrawer.hpp"

#include <cmath>

namespace quillgraph {

inline void LineDrawer::gap(Trail& t) noexcept {
  if (t.in_run) canvas_.column(t.run_x, t.run_low, t.run_high, color_, pattern_);
  t.in_run = false;
  t.joined = false;
}

void LineDrawer::gap() noexcept { gap(trail_); }

[[gnu::always_inline]] inline void LineDrawer::add_mapped(Trail& t, double x, double y, double px, double py) noexcept {
  Canvas::End end;
  const bool inside = canvas_.end_at(px, py, end);
  bool cells = false;  // whether the cells near `end` are found
  if (t.joined && inside && t.last_inside && end.ix() == t.last_end.ix()) {
    if (!t.in_run) {
      t.in_run = true;
      t.run_x = end.ix();
      t.run_low = t.run_high = t.last_end.iy();
    }
    // Points at rows 5, 9 and 3 of one column widen the run to 3 through 9, drawn by one column()
    // call.
    t.run_low = end.iy() < t.run_low ? end.iy() : t.run_low;
    t.run_high = end.iy() > t.run_high ? end.iy() : t.run_high;
  } else {
    if (t.in_run) canvas_.column(t.run_x, t.run_low, t.run_high, color_, pattern_);
    t.in_run = false;
    if (inside) {
      canvas_.find_cells(end);
      cells = true;
    }
    if (!t.joined) {
      // A line from the point to itself, so that a point with gaps on both sides still shows.
      if (inside) canvas_.line(end, end, color_, pattern_);
    } else if (inside && t.last_inside) {
      // The last end has no cells yet when it was part of a run or came from continue_from().
      if (!t.last_cells) canvas_.find_cells(t.last_end);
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
  t.last_cells = cells;
}

void LineDrawer::continue_from(double x, double y) noexcept {
  gap(trail_);
  // With no place on the axes, the point leaves just the gap, and the next one starts afresh.
  if (!map_.drawable(x, y)) return;
  trail_.joined = true;
  trail_.last_x = x;
  trail_.last_y = y;
  trail_.last_inside = canvas_.end_at(map_.px(x), map_.py(y), trail_.last_end);
  trail_.last_cells = false;
}

void LineDrawer::add(double x, double y) noexcept { add(&x, &y, 1); }

void LineDrawer::add(const double* xs, const double* ys, std::size_t n) noexcept {
  Trail t = trail_;
  // On linear axes (the usual case) every finite value is drawable, and its
  // pixel is a product away: nothing to look up per point.
  const bool linear = map_.x().linear() && map_.y().linear();
  const double ox = map_.x().origin(), sx = map_.x().scale(), oy = map_.y().origin(), sy = map_.y().scale();
  for (std::size_t i = 0; i < n; ++i) {
    const double x = xs[i], y = ys[i];
    if (linear ? std::isfinite(x) && std::isfinite(y) : map_.drawable(x, y))
      add_mapped(t, x, y, linear ? (x - ox) * sx : map_.px(x), linear ? (y - oy) * sy : map_.py(y));
    else
      gap(t);
  }
  trail_ = t;
}

}  // namespace quillgraph
