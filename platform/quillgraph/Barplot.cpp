/*
 * Draws bar plots from a BarSource, which holds the configuration, labels, values and colors of
 * all bars. A new plot, added bars and a change of width each prepare a source and pass it to
 * draw_source, which lays out the whole plot again. A source is shared as const once drawn, so
 * later changes are made on a copy. The plot carries its source along, which is how add_bars finds
 * the earlier bars.
 */
#include "platform/quillgraph/Barplot.hpp"

#include <stdexcept>

#include "contract/Errors.hpp"
#include "platform/quillgraph/BarDrawing.hpp"
#include "platform/quillgraph/Bins.hpp"
#include "platform/quillgraph/FrameAttachments.hpp"
#include "platform/quillgraph/NewPlot.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/Redrawn.hpp"

namespace quillgraph::detail {

namespace {

Color bar_color(const KeywordSet& kw, std::size_t group) {
  if (const Value* c = kw.find("color")) return Color::from_value(*c, "color");
  return Color::cycle(group);
}

void check_bar_total(std::string_view operation, std::size_t n) {
  if (n > max_bins)
    throw std::length_error(std::string(operation) + ": " + std::to_string(n) + " bars are more than a plot has rows (" +
                            std::to_string(max_bins) + ")");
}

// The plot of every bar of `source`, laid out anew.
Plot<Canvas> draw_source(const std::shared_ptr<const BarSource>& source) {
  // A copy, because the labels and height set below belong to this drawing and not to the stored
  // configuration.
  PlotConfig config = source->config;
  const std::size_t n = source->values.size();
  config.row_labels = source->labels;
  // With no bars the configured height stays, and the plot gets a note instead.
  if (n > 0) config.height = n;
  Plot<Canvas> plot(from_config, config, Extent{}, Extent{});
  // Superscript exponents are not ASCII, so an AsciiCanvas gets plain ones whatever the
  // configuration says.
  const bool unicode = config.unicode_exponent && config.canvas != type_of<AsciiCanvas>();
  std::vector<std::string> texts;
  for (double v : source->values) texts.push_back(format_number(v, unicode, 6));
  Canvas& canvas = plot.graphics();
  // Sets the limits that draw_bars maps values with, so it must come first.
  fit_bar_axis(plot, canvas.columns(), source->values, texts);
  draw_bars(plot, canvas, source->values, texts, source->colors);
  if (n == 0) plot.add_note("no bars");
  set_bar_source(plot, source);
  // In a grid column, the bars are drawn again to fit it.
  set_width_redraw(plot, redraw_with([source](const PlotFrame& now, const OutputColumns& columns) {
    // Refitting a copy leaves the captured source with its own configuration, so each redraw
    // starts from the same one.
    auto fitted = std::make_shared<BarSource>(*source);
    refit_config(fitted->config, now, columns);
    return draw_source(fitted);
  }));
  return plot;
}

}  // namespace

void check_bar_counts(std::string_view operation, std::size_t labels, std::size_t values) {
  if (labels != values)
    throw std::invalid_argument(std::string(operation) + ": each bar needs a label and a value, got " +
                                std::to_string(labels) + " labels and " + std::to_string(values) + " values");
}

Plot<Canvas> new_barplot(std::vector<std::string> labels, std::vector<double> values, const KeywordSet& kw) {
  if (kw.contains("height"))
    throw KeywordError("barplot: a bar plot has one row for each bar; the option 'height' does not apply");
  const NewPlotOptions options = new_plot_options(kw, "barplot");
  check_option_names(options.series, {"color"}, "barplot");
  check_bar_total("barplot", values.size());
  auto source = std::make_shared<BarSource>();
  source->config = options.config;
  // Sized from values, so this must stay above the line that moves values away.
  source->colors.assign(values.size(), bar_color(options.series, 0));
  source->labels = std::move(labels);
  source->values = std::move(values);
  source->groups = 1;
  return draw_source(source);
}

void add_bars(Plot<Canvas>& plot, std::vector<std::string> labels, std::vector<double> values, const KeywordSet& kw) {
  // Holding this pointer keeps the earlier source alive for as long as `old` refers to it.
  const std::shared_ptr<const BarSource> bars = bar_source(plot);
  if (!bars)
    throw std::invalid_argument("barplot!: bars are added to a bar plot; this plot was not made by barplot");
  check_option_names(kw, {"color"}, "barplot!");
  const BarSource& old = *bars;
  // Checks the combined total before anything is copied.
  check_bar_total("barplot!", old.values.size() + values.size());
  auto source = std::make_shared<BarSource>(old);
  // The bars of one call share one color. The first call used cycle position 0 and left groups at
  // 1, so the next call takes position 1.
  source->colors.insert(source->colors.end(), values.size(), bar_color(kw, old.groups));
  source->labels.insert(source->labels.end(), labels.begin(), labels.end());
  source->values.insert(source->values.end(), values.begin(), values.end());
  // Counts calls with an explicit color too, so they also use up a position in the cycle.
  ++source->groups;
  // The new plot is finished before the old one is replaced, so an exception while drawing leaves
  // the caller's plot as it was.
  replace_plot(plot, draw_source(source));
}

}  // namespace quillgraph::detail
