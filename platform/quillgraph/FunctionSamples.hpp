// The values of a function at sample points in increasing order, kept as
// little as its line needs: within one pixel column, a chain of points joined
// by segments covers exactly the rows between its lowest and highest point,
// so each chain keeps its first, lowest, highest and last point; beyond the
// left and right edge only the points that join the line to the canvas are
// kept. Memory follows the canvas's width, not the number of points, and the
// line drawn from what is kept has the dots of the line through every point
// (unless gaps split a column into more than a few dozen chains).
//
// Consecutive runs of the points may be summarised apart, on several threads,
// and appended in order: the result is the one of a single pass, provided no
// two runs share a pixel column (see same_column).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph {

class FunctionSamples {
 public:
  // `x` maps x values to pixel columns of a canvas `pixels` dots wide; y is
  // kept in data units, since the y limits are known only at the end.
  FunctionSamples(const AxisMap& x, std::size_t pixels, Scale yscale) noexcept;

  // The next point; x never less than that of the point before.
  void add(double x, double y);
  // The next n points.
  void add(const double* xs, const double* ys, std::size_t n);

  // Whether two x values fall into the same pixel column of the canvas. Runs
  // may be split between any two points for which this is false.
  bool same_column(double a, double b) const noexcept;

  // The summary of the run of points that follows this one's, as if its
  // points had been added here.
  void append(FunctionSamples&& next);

  // The smallest and largest y seen.
  const Extent& y_extent() const noexcept { return extent_; }

  // The points to draw as a line, in order; a NaN y stands for a gap.
  struct Points {
    std::vector<double> xs, ys;
  };
  Points finish();

 private:
  struct Point {
    double x, y;
  };
  struct Chain {
    Point first, lo, hi, last;
  };
  enum class Region { left, column, right };
  // What the first point added was: it alone depends on the points before it.
  enum class Start { none, undrawable, left, inside };

  void emit(Point p);
  void emit_gap();
  void flush_column();
  void merge_last_inner_chain();

  const AxisMap* x_;
  double right_edge_;
  Scale yscale_;
  Extent extent_;
  Points out_;

  Start start_ = Start::none;
  bool gap_ = true;  // the next point is not joined to the one before
  Region region_ = Region::left;
  bool have_left_ = false;
  Point left_{0, 0};
  bool right_done_ = false;
  std::size_t column_ = 0;
  bool head_joined_ = false;
  std::vector<Chain> chains_;  // of the current column; the last may be open
  bool chain_open_ = false;
};

}  // namespace quillgraph
