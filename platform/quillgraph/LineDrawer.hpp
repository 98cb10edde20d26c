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
  // Starts a new line at (x, y) without drawing the point: the next point is
  // joined to it. For a line drawn in parts, from the last point of the part
  // before.
  void continue_from(double x, double y) noexcept;
  // A gap: the next point starts a new line.
  void gap() noexcept;
  // Draws what is held back; later points start a new line.
  void finish() noexcept { gap(); }

 private:
  // What one point hands on to the next. A piece of points works on a copy
  // of its own, which the compiler keeps in registers.
  struct Trail {
    bool joined = false;            // a previous point to join
    double last_x = 0, last_y = 0;  // in data coordinates
    bool last_inside = false;       // whether it rounds to a dot of the canvas
    Canvas::End last_end{};         // then its end
    bool last_cells = false;        // whether the cells of that end are found

    // Segments between points of one pixel column, inside the canvas, cover
    // exactly the dots between their end rows: such a chain is kept as one
    // vertical run of dots and drawn when the column changes (a dash pattern
    // counts its rows, as on any steep line).
    bool in_run = false;
    std::size_t run_x = 0, run_low = 0, run_high = 0;
  };

  // A drawable point, at (px, py) in pixels.
  void add_mapped(Trail& t, double x, double y, double px, double py) noexcept;
  void gap(Trail& t) noexcept;

  Canvas& canvas_;
  const PixelMap& map_;
  Color color_;
  LinePattern pattern_;
  Trail trail_;
};

}  // namespace quillgraph
