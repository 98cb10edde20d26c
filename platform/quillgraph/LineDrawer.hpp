// A line series drawn point by point: neighbouring points are joined, and a
// point without a place on the axes (NaN, infinite, not positive on a log
// scale) leaves a gap. Points may come in any number of pieces.
#pragma once

#include <cstddef>

#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Color.hpp"
#include "platform/quillgraph/PixelMap.hpp"

namespace quillgraph {

class LineDrawer {
 public:
  LineDrawer(Canvas& canvas, const PixelMap& map, Color color, LinePattern pattern) noexcept
      : canvas_(canvas), map_(map), color_(color), pattern_(pattern) {}
  LineDrawer(const LineDrawer&) = delete;
  LineDrawer& operator=(const LineDrawer&) = delete;
  ~LineDrawer() { finish(); }

  void add(double x, double y) noexcept;
  void add(const double* xs, const double* ys, std::size_t n) noexcept;
  // A gap: the next point starts a new line.
  void gap() noexcept;
  // Draws what is held back; later points start a new line.
  void finish() noexcept { gap(); }

 private:
  void add_point(double x, double y) noexcept;
  void end_run() noexcept;

  Canvas& canvas_;
  const PixelMap& map_;
  Color color_;
  LinePattern pattern_;

  bool joined_ = false;      // a previous point to join
  bool last_inside_ = false;
  double last_x_ = 0, last_y_ = 0;    // in data coordinates
  double last_px_ = 0, last_py_ = 0;  // in pixels
  std::size_t last_ix_ = 0, last_iy_ = 0;

  // Segments between points of one pixel column, inside the canvas, cover
  // exactly the dots between their end rows: such a chain is kept as one
  // vertical run of dots and drawn when the column changes (a dash pattern
  // counts its rows, as on any steep line).
  bool in_run_ = false;
  std::size_t run_x_ = 0, run_low_ = 0, run_high_ = 0;
};

}  // namespace quillgraph
