// Drawing series of data onto a plot's canvas.
#pragma once

#include <cmath>
#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/Options.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Defaults.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph::detail {

// Data coordinates to pixel coordinates of one plot's canvas.
class PixelMap {
 public:
  PixelMap(const PlotFrame& frame, const Canvas& canvas) noexcept : x_(frame.x_axis()), y_(frame.y_axis()) {
    x0_ = x_.transform(x_.min);
    y1_ = y_.transform(y_.max);
    sx_ = static_cast<double>(canvas.pixel_width() - 1) / (x_.transform(x_.max) - x0_);
    sy_ = static_cast<double>(canvas.pixel_height() - 1) / (y1_ - y_.transform(y_.min));
  }
  double px(double x) const noexcept { return (x_.transform(x) - x0_) * sx_; }
  double py(double y) const noexcept { return (y1_ - y_.transform(y)) * sy_; }

 private:
  Axis x_, y_;
  double x0_, y1_, sx_, sy_;
};

inline void check_lengths(std::string_view operation, std::size_t nx, std::size_t ny) {
  if (nx != ny)
    throw std::invalid_argument(std::string(operation) + ": x and y need the same length, got " +
                                std::to_string(nx) + " and " + std::to_string(ny));
}

// Joins neighbouring points; a point that is NaN or infinite (or not positive
// on a log scale) leaves a gap.
//
// With many points a pixel column holds thousands of them. Segments between
// points of one column, inside the canvas, cover exactly the dots between
// their end rows, so such a chain is kept as one vertical run of dots and
// drawn when the column changes: the same dots, at a compare per point.
template <class X, class Y>
void draw_lines(Canvas& canvas, const PixelMap& map, const X& xs, const Y& ys, Color color) {
  const double w = static_cast<double>(canvas.pixel_width() - 1);
  const double h = static_cast<double>(canvas.pixel_height() - 1);
  auto xi = std::ranges::begin(xs);
  auto yi = std::ranges::begin(ys);
  const auto n = static_cast<std::size_t>(std::ranges::size(xs));

  bool joined = false, last_inside = false;
  double last_x = 0, last_y = 0;
  std::size_t last_ix = 0, last_iy = 0;
  bool in_run = false;
  std::size_t run_x = 0, run_low = 0, run_high = 0;
  auto end_run = [&] {
    if (!in_run) return;
    for (std::size_t y = run_low; y <= run_high; ++y) canvas.set_pixel(run_x, y, color);
    in_run = false;
  };

  for (std::size_t i = 0; i < n; ++i, ++xi, ++yi) {
    const double px = map.px(static_cast<double>(*xi)), py = map.py(static_cast<double>(*yi));
    if (!std::isfinite(px) || !std::isfinite(py)) {
      end_run();
      joined = false;
      continue;
    }
    const bool inside = px >= 0 && px <= w && py >= 0 && py <= h;
    const std::size_t ix = inside ? static_cast<std::size_t>(px + 0.5) : 0;
    const std::size_t iy = inside ? static_cast<std::size_t>(py + 0.5) : 0;
    if (joined && inside && last_inside && ix == last_ix) {
      if (!in_run) {
        in_run = true;
        run_x = ix;
        run_low = run_high = last_iy;
      }
      run_low = iy < run_low ? iy : run_low;
      run_high = iy > run_high ? iy : run_high;
    } else {
      end_run();
      if (joined)
        canvas.segment(last_x, last_y, px, py, color);
      else
        canvas.segment(px, py, px, py, color);
    }
    last_x = px;
    last_y = py;
    last_inside = inside;
    last_ix = ix;
    last_iy = iy;
    joined = true;
  }
  end_run();
}

// One dot or marker per point; points outside the limits are not drawn.
template <class X, class Y>
void draw_points(Canvas& canvas, const PixelMap& map, const X& xs, const Y& ys, const PlotFrame::SeriesStyle& style) {
  const double w = static_cast<double>(canvas.pixel_width()) - 0.5, h = static_cast<double>(canvas.pixel_height()) - 0.5;
  auto xi = std::ranges::begin(xs);
  auto yi = std::ranges::begin(ys);
  const auto n = static_cast<std::size_t>(std::ranges::size(xs));
  for (std::size_t i = 0; i < n; ++i, ++xi, ++yi) {
    const double px = map.px(static_cast<double>(*xi)), py = map.py(static_cast<double>(*yi));
    if (!(px >= -0.5 && px < w && py >= -0.5 && py < h)) continue;  // also NaN
    const auto ix = static_cast<std::size_t>(px + 0.5), iy = static_cast<std::size_t>(py + 0.5);
    if (style.marker.empty())
      canvas.set_pixel(ix, iy, style.color);
    else
      canvas.put_marker(ix / canvas.dots_per_column(), iy / canvas.dots_per_row(), style.marker, style.color);
  }
}

template <class C, class X, class Y>
Plot<C>& add_series(Plot<C>& plot, const X& xs, const Y& ys, const KeywordSet& kw, SeriesKind kind,
                    std::string_view operation) {
  check_lengths(operation, std::ranges::size(xs), std::ranges::size(ys));
  Canvas& canvas = plot.graphics();
  const auto style = plot.begin_series(kw, kind, canvas.markers(), operation);
  const PixelMap map(plot, canvas);
  if (kind == SeriesKind::line)
    draw_lines(canvas, map, xs, ys, style.color);
  else
    draw_points(canvas, map, xs, ys, style);
  return plot;
}

// The canvas option of a new plot, then its plot options and series options.
struct NewPlotOptions {
  Type canvas;
  KeywordSet plot, series;
};

inline NewPlotOptions new_plot_options(const KeywordSet& kw) {
  auto [canvas, rest] = take_options(kw, option("canvas", kind<Type>, [] { return KEYWORDS.canvas.get(); }));
  auto [plot, series] = split_plot_options(rest);
  return {canvas.get<Type>(), std::move(plot), std::move(series)};
}

template <class X, class Y>
Plot<Canvas> new_series_plot(const X& xs, const Y& ys, const KeywordSet& kw, SeriesKind kind,
                             std::string_view operation) {
  check_lengths(operation, std::ranges::size(xs), std::ranges::size(ys));
  const NewPlotOptions options = new_plot_options(kw);
  check_option_names(options.series, series_option_names(), operation);
  const PlotConfig config = plot_config(options.canvas, options.plot);
  Plot<Canvas> plot(from_config, config, extent_of(xs, config.xscale), extent_of(ys, config.yscale));
  add_series(plot, xs, ys, options.series, kind, operation);
  return plot;
}

template <class X, class F>
std::vector<double> evaluate(const X& xs, const F& f) {
  std::vector<double> ys;
  ys.reserve(static_cast<std::size_t>(std::ranges::size(xs)));
  for (const auto& x : xs) ys.push_back(static_cast<double>(f(static_cast<double>(x))));
  return ys;
}

// Series names for a vector of n functions: the `name` option (a vector of
// texts, one a function) or f1, f2, ...
std::vector<std::string> function_names(const Value& name, std::size_t n);

template <class X, class FV>
Plot<Canvas> new_function_plot(const X& xs, const FV& fs, const KeywordSet& kw) {
  auto [name, rest] = take_options(kw, option("name"));
  const NewPlotOptions options = new_plot_options(rest);
  check_option_names(options.series, series_option_names(), "lineplot");
  const PlotConfig config = plot_config(options.canvas, options.plot);
  const std::vector<std::string> names = function_names(name, std::ranges::size(fs));
  std::vector<std::vector<double>> ys;
  Extent y_extent;
  for (const auto& f : fs) {
    ys.push_back(evaluate(xs, f));
    for (double y : ys.back()) y_extent.add(y, config.yscale);
  }
  Plot<Canvas> plot(from_config, config, extent_of(xs, config.xscale), y_extent);
  for (std::size_t k = 0; k < ys.size(); ++k)
    add_series(plot, xs, ys[k], merge(options.series, KeywordSet{{"name", names[k]}}), SeriesKind::line,
               "lineplot");
  return plot;
}

}  // namespace quillgraph::detail
