#include "platform/quillgraph/LineDrawer.hpp"

namespace quillgraph {

void LineDrawer::end_run() noexcept {
  if (!in_run_) return;
  for (std::size_t y = run_low_; y <= run_high_; ++y)
    if (pattern_ == LinePattern::solid || pattern_keeps(pattern_, y)) canvas_.set_pixel(run_x_, y, color_);
  in_run_ = false;
}

void LineDrawer::gap() noexcept {
  end_run();
  joined_ = false;
}

void LineDrawer::add(double x, double y) noexcept { add_point(x, y); }

void LineDrawer::add(const double* xs, const double* ys, std::size_t n) noexcept {
  for (std::size_t i = 0; i < n; ++i) add_point(xs[i], ys[i]);
}

inline void LineDrawer::add_point(double x, double y) noexcept {
  if (!map_.drawable(x, y)) {
    gap();
    return;
  }
  const double px = map_.px(x), py = map_.py(y);
  const bool inside = canvas_.inside_x(px) && canvas_.inside_y(py);
  const std::size_t ix = inside ? Canvas::dot_of(px) : 0;
  const std::size_t iy = inside ? Canvas::dot_of(py) : 0;
  if (joined_ && inside && last_inside_ && ix == last_ix_) {
    if (!in_run_) {
      in_run_ = true;
      run_x_ = ix;
      run_low_ = run_high_ = last_iy_;
    }
    run_low_ = iy < run_low_ ? iy : run_low_;
    run_high_ = iy > run_high_ ? iy : run_high_;
  } else {
    end_run();
    if (!joined_) {
      if (inside) canvas_.line(px, py, px, py, color_, pattern_);
    } else if (inside && last_inside_) {
      canvas_.line(last_px_, last_py_, px, py, color_, pattern_);
    } else {
      // An end beyond the canvas: its exact place, however far away.
      canvas_.line_wide(map_.wide_px(last_x_), map_.wide_py(last_y_), map_.wide_px(x), map_.wide_py(y), color_,
                        pattern_);
    }
  }
  joined_ = true;
  last_inside_ = inside;
  last_x_ = x;
  last_y_ = y;
  last_px_ = px;
  last_py_ = py;
  last_ix_ = ix;
  last_iy_ = iy;
}

}  // namespace quillgraph
