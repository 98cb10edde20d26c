// Drawing series of data onto a plot's canvas: the thin templates that read
// any range of reals in pieces of plain doubles and hand them to the drawing,
// which is not a template (SeriesDrawing, FunctionSamples).
#pragma once

#include <concepts>
#include <cstddef>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/FunctionSamples.hpp"
#include "platform/quillgraph/LightMath.hpp"
#include "platform/quillgraph/NewPlot.hpp"
#include "platform/quillgraph/ParallelFunction.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/SampledRuns.hpp"
#include "platform/quillgraph/SeriesDrawing.hpp"

namespace quillgraph::detail {

inline constexpr std::size_t piece_size = 256;

// A function held by reference, as the one element of a sequence of functions.
template <class F>
class FunctionRef {
 public:
  explicit FunctionRef(const F& f) noexcept : f_(&f) {}
  const F& get() const noexcept { return *f_; }
  decltype(auto) operator()(double x) const { return (*f_)(x); }

 private:
  const F* f_;
};

// Ranges of doubles that lie side by side in memory.
template <class R>
concept contiguous_doubles =
    std::ranges::contiguous_range<R> && std::same_as<std::remove_cv_t<std::ranges::range_value_t<R>>, double>;

// Sequences of doubles kept in spans side by side in memory:
// r.visit_spans(lo, hi, f) calls f(values, n) on consecutive spans that
// together hold the values [lo, hi), and may run on several threads at once.
template <class R>
concept span_visitable = requires(const R& r, std::size_t i) { r.visit_spans(i, i, [](const double*, std::size_t) {}); };

// Ranges whose values several threads may read at once: doubles side by
// side, spans, and types that say so
// (`static constexpr bool reads_from_threads = true`).
template <class R>
concept shared_reads = contiguous_doubles<R> || span_visitable<R> ||
                       requires { requires std::remove_cvref_t<R>::reads_from_threads; };

// Values [lo, lo + n) of a range, as doubles, into `out`.
template <class R>
void copy_values(const R& r, std::size_t lo, std::size_t n, double* out) {
  if constexpr (span_visitable<R>) {
    r.visit_spans(lo, lo + n, [&](const double* values, std::size_t m) {
      for (std::size_t i = 0; i < m; ++i) *out++ = values[i];
    });
  } else {
    const auto first = std::ranges::begin(r) + static_cast<std::ranges::range_difference_t<R>>(lo);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(first[static_cast<std::ranges::range_difference_t<R>>(i)]);
  }
}

// Calls sink(xs, ys, n) on consecutive pieces of points [lo, hi) of the two
// ranges, as doubles.
template <class X, class Y, class Sink>
void for_each_piece_in(const X& xs, const Y& ys, std::size_t lo, std::size_t hi, Sink&& sink) {
  if constexpr (contiguous_doubles<X> && contiguous_doubles<Y>) {
    sink(std::ranges::data(xs) + lo, std::ranges::data(ys) + lo, hi - lo);
  } else {
    double px[piece_size], py[piece_size];
    for (std::size_t done = lo; done < hi;) {
      const std::size_t m = std::min(piece_size, hi - done);
      copy_values(xs, done, m, px);
      copy_values(ys, done, m, py);
      sink(px, py, m);
      done += m;
    }
  }
}

// Calls sink(xs, ys, n) on consecutive pieces of the two ranges as doubles
// (on the whole of them when they are doubles side by side already).
template <class X, class Y, class Sink>
void for_each_piece(const X& xs, const Y& ys, Sink&& sink) {
  const auto n = static_cast<std::size_t>(std::ranges::size(xs));
  if constexpr (contiguous_doubles<X> && contiguous_doubles<Y>) {
    sink(std::ranges::data(xs), std::ranges::data(ys), n);
  } else {
    double px[piece_size], py[piece_size];
    auto xi = std::ranges::begin(xs);
    auto yi = std::ranges::begin(ys);
    for (std::size_t done = 0; done < n;) {
      const std::size_t m = std::min(piece_size, n - done);
      for (std::size_t i = 0; i < m; ++i, ++xi, ++yi) {
        px[i] = static_cast<double>(*xi);
        py[i] = static_cast<double>(*yi);
      }
      sink(px, py, m);
      done += m;
    }
  }
}

// The same with y = f(x): f is called exactly once per point, in order.
template <class X, class F, class Sink>
void for_each_sampled_piece(const X& xs, const F& f, Sink&& sink) {
  double px[piece_size], py[piece_size];
  auto xi = std::ranges::begin(xs);
  const auto n = static_cast<std::size_t>(std::ranges::size(xs));
  for (std::size_t done = 0; done < n;) {
    const std::size_t m = std::min(piece_size, n - done);
    for (std::size_t i = 0; i < m; ++i, ++xi) {
      px[i] = static_cast<double>(*xi);
      py[i] = static_cast<double>(f(px[i]));
    }
    sink(px, py, m);
    done += m;
  }
}

// Series of doubles side by side in memory, drawn by plain functions
// (Draw.cpp). A series whose values may be read from several threads is
// drawn in `parts` runs on as many threads, or 0: as many as pay.
Plot<Canvas>& add_double_series(Plot<Canvas>& plot, std::span<const double> xs, std::span<const double> ys,
                                const KeywordSet& kw, SeriesKind kind, std::string_view operation,
                                std::size_t parts = 0);
Plot<Canvas> new_double_series_plot(std::span<const double> xs, std::span<const double> ys, const KeywordSet& kw,
                                    SeriesKind kind, std::string_view operation);

template <class C, class X, class Y>
Plot<C>& add_series(Plot<C>& plot, const X& xs, const Y& ys, const KeywordSet& kw, SeriesKind kind,
                    std::string_view operation, std::size_t parts = 0) {
  if constexpr (std::same_as<C, Canvas> && contiguous_doubles<X> && contiguous_doubles<Y>) {
    return add_double_series(plot, std::span<const double>(std::ranges::data(xs), std::ranges::size(xs)),
                             std::span<const double>(std::ranges::data(ys), std::ranges::size(ys)), kw, kind,
                             operation, parts);
  } else if constexpr (shared_reads<X> && shared_reads<Y>) {
    check_lengths(operation, std::ranges::size(xs), std::ranges::size(ys));
    SeriesDrawing drawing(plot, plot.graphics(), kw, kind, operation);
    const auto n = static_cast<std::size_t>(std::ranges::size(xs));
    drawing.add_in_parts(
        n,
        [&](std::size_t lo, std::size_t hi, const SeriesDrawing::PieceSink& sink) {
          for_each_piece_in(xs, ys, lo, hi, sink);
        },
        parts > 0 ? parts : drawing.parts_for(n));
    return plot;
  } else {
    check_lengths(operation, std::ranges::size(xs), std::ranges::size(ys));
    SeriesDrawing drawing(plot, plot.graphics(), kw, kind, operation);
    for_each_piece(xs, ys, [&](const double* x, const double* y, std::size_t n) { drawing.add(x, y, n); });
    return plot;
  }
}

// A function drawn into a plot whose limits are set: no value is kept.
template <class C, class X, class F>
Plot<C>& add_function_series(Plot<C>& plot, const X& xs, const F& f, const KeywordSet& kw,
                             std::string_view operation) {
  SeriesDrawing drawing(plot, plot.graphics(), kw, SeriesKind::line, operation);
  for_each_sampled_piece(xs, f, [&](const double* x, const double* y, std::size_t n) { drawing.add(x, y, n); });
  return plot;
}

template <class X, class Y>
Plot<Canvas> new_series_plot(const X& xs, const Y& ys, const KeywordSet& kw, SeriesKind kind,
                             std::string_view operation) {
  if constexpr (contiguous_doubles<X> && contiguous_doubles<Y>) {
    return new_double_series_plot(std::span<const double>(std::ranges::data(xs), std::ranges::size(xs)),
                                  std::span<const double>(std::ranges::data(ys), std::ranges::size(ys)), kw, kind,
                                  operation);
  } else {
    check_lengths(operation, std::ranges::size(xs), std::ranges::size(ys));
    const NewPlotOptions options = new_plot_options(kw, operation);
    Plot<Canvas> plot(from_config, options.config, extent_of(xs, options.config.xscale),
                      extent_of(ys, options.config.yscale));
    add_series(plot, xs, ys, options.series, kind, operation);
    return plot;
  }
}

// Points whose type promises that they are finite and never decrease, as an
// interval's sample points do: `static constexpr bool finite_increasing = true`.
template <class X>
concept known_increasing = requires { requires std::remove_cvref_t<X>::finite_increasing; };

// How a sequence of x values is ordered: whether its finite values never
// decrease, and whether all of them are finite.
struct Order {
  bool increasing = true, finite = true;
};
template <class X>
Order order_of(const X& xs) {
  if constexpr (known_increasing<X>) {
    return {};
  } else {
    Order order;
    bool first = true;
    double last = 0;
    for (const auto& v : xs) {
      const auto x = static_cast<double>(v);
      if (!is_finite(x)) {
        order.finite = false;
        continue;
      }
      if (!first && x < last) return {false, false};
      first = false;
      last = x;
    }
    return order;
  }
}

// The extent of x values; for points known to increase, from their ends.
template <class X>
Extent x_extent_of(const X& xs, Scale scale) {
  if constexpr (known_increasing<X>) {
    const std::size_t n = std::ranges::size(xs);
    std::size_t first = 0;
    if (scale == Scale::log10) {
      first = first_positive(&xs, n, &point_of<X>);
    }
    Extent e;
    if (first < n) {
      e.add(point_at(xs, first), scale);
      e.add(point_at(xs, n - 1), scale);
    }
    return e;
  } else {
    return extent_of(xs, scale);
  }
}

// The function an element of a sequence of functions stands for.
template <class F>
const F& function_of(const F& f) {
  return f;
}
template <class F>
const F& function_of(const FunctionRef<F>& f) {
  return f.get();
}

// The summary of f over increasing points xs, called once at each point in
// order, or through its evaluators on several threads.
template <class X, class F>
FunctionSamples summarise(const X& xs, const F& f, const FunctionSamples& blank, const Order& order) {
  if constexpr (parallel_function<F>) {
    return sample_runs(xs, f, blank, order.finite);
  } else {
    FunctionSamples samples = blank;
    for_each_sampled_piece(xs, f, [&](const double* x, const double* y, std::size_t n) { samples.add(x, y, n); });
    return samples;
  }
}

// A new plot of functions over the points xs, one line series each, named by
// `names`. Every option is checked before the first function is called; each
// function is called once per point. Over increasing points only what each
// pixel column needs is kept; otherwise the values are.
template <class X, class Fs>
Plot<Canvas> new_function_plot(const X& xs, const Fs& fs, const std::vector<std::string>& names,
                               const NewPlotOptions& options) {
  const std::size_t count = std::ranges::size(fs);
  const Order order = order_of(xs);
  if (!order.increasing) check_stored_samples(std::ranges::size(xs), count);
  Plot<Canvas> plot(from_config, options.config, x_extent_of(xs, options.config.xscale), Extent{});
  for (std::size_t k = 0; k < count; ++k)
    check_series_options(plot, plot.graphics(), series_options_for(options.series, names, k), SeriesKind::line, "lineplot");
  if (order.increasing) {
    const AxisMap xmap(plot.x_axis(), plot.graphics().pixel_width(), false);
    const FunctionSamples blank(xmap, plot.graphics().pixel_width(), options.config.yscale);
    std::vector<FunctionSamples::Points> lines;
    Extent y_extent;
    for (const auto& f : fs) {
      FunctionSamples samples = summarise(xs, function_of(f), blank, order);
      y_extent.add(samples.y_extent());
      lines.push_back(samples.finish());
    }
    plot.fit_y_axis(y_extent);
    for (std::size_t k = 0; k < count; ++k)
      add_series(plot, lines[k].xs, lines[k].ys, series_options_for(options.series, names, k), SeriesKind::line,
                 "lineplot");
  } else {
    std::vector<std::vector<double>> ys;
    Extent y_extent;
    for (const auto& f : fs) {
      ys.emplace_back().reserve(std::ranges::size(xs));
      for (const auto& x : xs) ys.back().push_back(static_cast<double>(f(static_cast<double>(x))));
      for (double y : ys.back()) y_extent.add(y, options.config.yscale);
    }
    plot.fit_y_axis(y_extent);
    for (std::size_t k = 0; k < count; ++k)
      add_series(plot, xs, ys[k], series_options_for(options.series, names, k), SeriesKind::line, "lineplot");
  }
  return plot;
}

}  // namespace quillgraph::detail
