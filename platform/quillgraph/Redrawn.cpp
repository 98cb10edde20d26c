/*
 * Swaps a freshly drawn plot into an existing one while keeping the caller's settings. The
 * settings reach the drawing beforehand through the config, so that the fit counts them, and the
 * finished plot afterwards by copying.
 */
#include "platform/quillgraph/Redrawn.hpp"

#include "platform/quillgraph/TerminalSize.hpp"

namespace quillgraph::detail {

void replace_plot(Plot<Canvas>& plot, Plot<Canvas> next) {
  next.padding.set(plot.padding.get());
  next.margin.set(plot.margin.get());
  next.compact.set(plot.compact.get());
  next.compact_labels.set(plot.compact_labels.get());
  next.set_axis_units(plot.x_unit(), plot.y_unit());
  next.set_min_gutter(plot.min_gutter());
  // Comes last, because the assignment overwrites the settings read above.
  plot = std::move(next);
}

void refit_config(PlotConfig& config, const PlotFrame& now, const OutputColumns& columns) {
  config.fit = columns;
  config.padding = now.padding.get();
  config.margin = now.margin.get();
  config.compact = now.compact.get();
  config.compact_labels = now.compact_labels.get();
  config.min_gutter = now.min_gutter();
}

std::shared_ptr<const WidthRedraw> redraw_with(
    std::function<Plot<Canvas>(const PlotFrame& now, const OutputColumns& columns)> draw) {
  return std::make_shared<const WidthRedraw>(
      [draw = std::move(draw)](Plot<Canvas>& plot, const OutputColumns& columns) {
        // Draws while `plot` is still untouched, so its settings can be read and an exception
        // leaves it as it was.
        Plot<Canvas> next = draw(plot, columns);
        next.set_fit_columns(columns.columns);
        replace_plot(plot, std::move(next));
      });
}

}  // namespace quillgraph::detail
