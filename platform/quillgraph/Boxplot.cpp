/*
 * Draws box plots from summaries computed beforehand. new_boxplot checks the options and packs
 * labels, summaries, settings and color into a shared, constant source; draw_boxes sets the limits
 * and the row layout from it and draws each box in pixel coordinates. The finished plot carries a
 * callback that holds the same source and runs draw_boxes again for another width, so a redrawn
 * plot can itself be redrawn.
 */
#include "platform/quillgraph/Boxplot.hpp"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "contract/Errors.hpp"
#include "platform/quillgraph/BarDrawing.hpp"
#include "platform/quillgraph/Bins.hpp"
#include "platform/quillgraph/FrameAttachments.hpp"
#include "platform/quillgraph/NewPlot.hpp"
#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/Redrawn.hpp"

namespace quillgraph::detail {

namespace {

// What a box plot is drawn from, kept to draw it again at other widths.
struct BoxSource {
  std::vector<std::string> labels;
  std::vector<BoxSummary> boxes;
  PlotConfig config;
  Color color;
};

// Needs a label for each box, since one index reads both lists.
Plot<Canvas> draw_boxes(const std::shared_ptr<const BoxSource>& source) {
  const std::vector<BoxSummary>& boxes = source->boxes;
  PlotConfig config = source->config;
  Extent x;
  std::size_t left_out = 0;
  for (const BoxSummary& b : boxes) {
    // Counted before the empty boxes are skipped, so that a sample with nothing but left out
    // values still shows in the note.
    left_out += b.left_out;
    if (b.count == 0) continue;
    x.add(b.low, config.xscale);
    x.add(b.high, config.xscale);
    for (double v : b.outliers) x.add(v, config.xscale);
  }
  if (!boxes.empty()) {
    // Replaces whatever height the settings held. Box 1 takes rows 3 to 5, and its label goes to
    // row 1 * 3 + 1 = 4.
    config.height = boxes.size() * rows_per_box;
    config.row_labels.assign(config.height, "");
    for (std::size_t i = 0; i < boxes.size(); ++i) config.row_labels[i * rows_per_box + 1] = source->labels[i];
  }
  Plot<Canvas> plot(from_config, config, x, Extent{});
  Canvas& canvas = plot.graphics();
  const Color color = source->color;
  const AxisMap map(plot.x_axis(), canvas.pixel_width(), false);
  const double dy = canvas.dots_per_row();
  const std::string& marker = canvas.markers().front();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const BoxSummary& b = boxes[i];
    // An empty sample keeps its three rows and its label, with nothing drawn in them.
    if (b.count == 0) continue;
    // In whole pixels: the box two rows high around the middle row.
    const double top = static_cast<double>(i * rows_per_box) * dy;
    // With 4 dots a row, mid is top + 6 and the box runs from top + 2 to top + 10, inside the 12
    // dots of its rows. The floor matters for an odd dy: 3 gives 4, not 4.5.
    const double mid = top + std::floor(1.5 * dy), half = dy;
    const double y0 = mid - half, y1 = mid + half;
    // A value the axis cannot draw becomes NaN, and Canvas::line draws nothing when a coordinate
    // is not finite, so only the strokes that use it are missing.
    const auto px = [&](double v) { return map.drawable(v) ? map(v) : std::nan(""); };
    const double q1 = px(b.q1), q3 = px(b.q3), med = px(b.median), lo = px(b.low), hi = px(b.high);
    canvas.line(lo, mid, q1, mid, color);
    canvas.line(q3, mid, hi, mid, color);
    // Whisker ends across the middle row.
    canvas.line(lo, top + dy, lo, top + 2 * dy - 1, color);
    canvas.line(hi, top + dy, hi, top + 2 * dy - 1, color);
    canvas.line(q1, y0, q3, y0, color);
    canvas.line(q1, y1, q3, y1, color);
    canvas.line(q1, y0, q1, y1, color);
    canvas.line(q3, y0, q3, y1, color);
    canvas.line(med, y0, med, y1, color);
    for (double v : b.outliers) {
      const double p = px(v);
      if (!canvas.inside_x(p)) continue;
      // Markers sit in whole character cells, so the dot is divided down to its column; the row is
      // the middle one of the box.
      canvas.put_marker(Canvas::dot_of(p) / canvas.dots_per_column(), i * rows_per_box + 1, marker, color);
    }
  }
  if (left_out > 0)
    plot.add_note(std::to_string(left_out) + (left_out == 1 ? " value" : " values") + " left out: NaN or infinite");
  if (x.empty()) plot.add_note(boxes.empty() ? "no samples" : "no values to summarise");
  // In a grid column, the boxes are drawn again to fit it: resampled, their edges would blur.
  set_width_redraw(plot, redraw_with([source](const PlotFrame& now, const OutputColumns& columns) {
    // The source is shared and constant, so the new width goes into a copy and later redraws start
    // from the same settings.
    auto fitted = std::make_shared<BoxSource>(*source);
    refit_config(fitted->config, now, columns);
    return draw_boxes(fitted);
  }));
  return plot;
}

}  // namespace

Plot<Canvas> new_boxplot(const std::vector<std::string>& labels, const std::vector<BoxSummary>& boxes,
                         const KeywordSet& kw) {
  if (kw.contains("height"))
    throw KeywordError("boxplot: a box plot has three rows for each box; the option 'height' does not apply");
  const NewPlotOptions options = new_plot_options(kw, "boxplot");
  check_option_names(options.series, {"color"}, "boxplot");
  // Dividing the limit, rather than multiplying the count, cannot overflow.
  if (boxes.size() > max_bins / rows_per_box)
    throw std::length_error("boxplot: " + std::to_string(boxes.size()) + " samples are more boxes than a plot shows (" +
                            std::to_string(max_bins / rows_per_box) + ")");
  const Color color =
      options.series.contains("color") ? Color::from_value(*options.series.find("color"), "color") : Color::cycle(0);
  return draw_boxes(std::make_shared<const BoxSource>(BoxSource{labels, boxes, options.config, color}));
}

}  // namespace quillgraph::detail
