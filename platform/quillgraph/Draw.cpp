/*
 * Draws two equally long spans of doubles as one series, into an existing plot or a new one. The
 * new plot takes its limits from the data, then goes through the same drawing path.
 */
#include "platform/quillgraph/Draw.hpp"

namespace quillgraph::detail {

Plot<Canvas>& add_double_series(Plot<Canvas>& plot, std::span<const double> xs, std::span<const double> ys,
                                const KeywordSet& kw, SeriesKind kind, std::string_view operation,
                                std::size_t parts) {
  check_lengths(operation, xs.size(), ys.size());
  SeriesDrawing drawing(plot, plot.graphics(), kw, kind, operation);
  drawing.add_in_parts(
      xs.size(),
      [&](std::size_t lo, std::size_t hi, const SeriesDrawing::PieceSink& sink) {
        // Both pointers advance by the same lo, which keeps x and y paired: part [100, 150) passes
        // 50 points from index 100.
        sink(xs.data() + lo, ys.data() + lo, hi - lo);
      },
      parts > 0 ? parts : drawing.parts_for(xs.size()));
  return plot;
}

Plot<Canvas> new_double_series_plot(std::span<const double> xs, std::span<const double> ys, const KeywordSet& kw,
                                    SeriesKind kind, std::string_view operation) {
  check_lengths(operation, xs.size(), ys.size());
  // Read before the plot is built, because both extents depend on the configured axis scales.
  const NewPlotOptions options = new_plot_options(kw, operation);
  Plot<Canvas> plot(from_config, options.config, extent_of(xs, options.config.xscale),
                    extent_of(ys, options.config.yscale));
  add_double_series(plot, xs, ys, options.series, kind, operation);
  return plot;
}

}  // namespace quillgraph::detail
