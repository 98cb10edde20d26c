/*
 * Reads a histogram's options, chooses the edges of its bins and draws the counts as a plot. The
 * steps are separate because counting lies between them: histogram_options comes first,
 * histogram_edges needs its result and the extent of the data, and histogram_plot takes a
 * BinCounter that already holds the counts. Bars either stand on the x axis or lie one to a row,
 * and this choice decides which axis carries the values and which the counts. The plot keeps the
 * counter and the options, so that it can be drawn again at another width.
 */
#include "platform/quillgraph/Histogram.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "contract/Errors.hpp"
#include "platform/quillgraph/BarDrawing.hpp"
#include "platform/quillgraph/Defaults.hpp"
#include "platform/quillgraph/FrameAttachments.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/Redrawn.hpp"

namespace quillgraph::detail {

namespace {

const std::vector<std::string_view>& histogram_option_names() {
  static const std::vector<std::string_view> names = {"nbins", "edges", "closed", "vertical", "normalize",
                                                      "cumulative"};
  return names;
}

bool flag(const Value& v, std::string_view name) {
  if (const auto* b = v.get_if<bool>()) return *b;
  throw_keyword_type_error(name, "Bool", v);
}

// Accepts a Symbol or a string, so closed and normalize can be given either way. Anything else is
// a type error.
std::string symbol_name(const Value& v, std::string_view name) {
  if (const auto* s = v.get_if<Symbol>()) return s->name();
  if (const auto* t = v.get_if<std::string>()) return *t;
  throw_keyword_type_error(name, "Symbol", v);
}

// "3 values" / "1 value".
std::string values_text(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// The ends are halved before subtracting, but doubling can still give infinity for a bin wider
// than the largest double. histogram_plot tests for that.
double bin_width(double lo, double hi) { return (hi / 2 - lo / 2) * 2; }

Closed closed_from(const Value& v) {
  const std::string s = symbol_name(v, "closed");
  if (s == "left") return Closed::left;
  if (s == "right") return Closed::right;
  throw std::invalid_argument("option 'closed' is left or right, got " + printable(v.repr()));
}

Normalize normalize_from(const Value& v) {
  const std::string s = symbol_name(v, "normalize");
  if (s == "counts") return Normalize::counts;
  if (s == "probability") return Normalize::probability;
  if (s == "density") return Normalize::density;
  throw std::invalid_argument("option 'normalize' is counts, probability or density, got " + printable(v.repr()));
}

}  // namespace

HistogramOptions histogram_options(const KeywordSet& kw, std::string_view operation) {
  HistogramOptions o;
  // The defaults go through the same parsers as given options, so an unknown default is refused in
  // the same way. Options found below replace them.
  o.closed = closed_from(Value(KEYWORDS.closed.get()));
  o.normalize = normalize_from(Value(KEYWORDS.normalize.get()));
  if (const Value* v = kw.find("nbins")) {
    const auto* n = v->get_if<std::int64_t>();
    if (!n) throw_keyword_type_error("nbins", "Int64", *v);
    if (*n < 1)
      throw std::invalid_argument(std::string(operation) + ": option 'nbins' needs at least 1 bin, got " +
                                  std::to_string(*n));
    o.nbins = *n;
  }
  if (const Value* v = kw.find("edges")) {
    // Relies on nbins having been read already.
    if (o.nbins) throw KeywordError(std::string(operation) + ": give either 'nbins' or 'edges', not both");
    std::optional<std::vector<double>> e = v->numbers(max_bins + 2);
    if (!e) throw_keyword_type_error("edges", "a sequence of reals", *v);
    // Checked before they are stored, as histogram_edges returns given edges without looking at
    // them again.
    check_edges(*e);
    o.edges = std::move(*e);
  }
  if (const Value* v = kw.find("closed")) o.closed = closed_from(*v);
  if (const Value* v = kw.find("vertical")) o.vertical = flag(*v, "vertical");
  if (const Value* v = kw.find("cumulative")) o.cumulative = flag(*v, "cumulative");
  if (const Value* v = kw.find("normalize")) o.normalize = normalize_from(*v);
  std::vector<std::string> own;
  for (auto n : histogram_option_names()) own.emplace_back(n);
  o.height_given = kw.contains("height");
  // histogram_plot sets the height of a horizontal histogram to the number of bins, so a height
  // given here could not be kept.
  if (o.height_given && !o.vertical)
    throw KeywordError(std::string(operation) +
                       ": a horizontal histogram has one row for each bin; set their number with 'nbins', or give "
                       "vertical = true for a height of its own");
  // What the plot itself does not take is left among the series options, where only color is
  // allowed. The scales read below come from this result.
  o.plot = new_plot_options(remove_names(kw, own), operation);
  check_option_names(o.plot.series, {"color"}, operation);
  // The values lie along x for standing bars and along y for lying ones; the other axis carries
  // the counts and may have a scale of its own.
  o.log_values = (o.vertical ? o.plot.config.xscale : o.plot.config.yscale) == Scale::log10;
  // Looking at the first edge alone relies on the edges being in increasing order.
  if (o.log_values && o.edges && o.edges->front() <= 0)
    throw std::invalid_argument(std::string(operation) + ": option 'edges' must be positive on a log10 scale");
  return o;
}

// Returns no edges when there are no data and none were given; histogram_plot then draws an empty
// plot. On a log scale the extent must hold positive values only, since its ends go through log10.
std::vector<double> histogram_edges(const HistogramOptions& o, const Extent& data, std::size_t finite,
                                    std::optional<std::int64_t>& capped) {
  if (o.edges) return *o.edges;
  if (data.empty()) return {};
  // On a log scale, the edges of the logarithms, raised again.
  const double lo = o.log_values ? std::log10(data.min) : data.min;
  const double hi = o.log_values ? std::log10(data.max) : data.max;
  std::vector<double> edges;
  if (o.nbins) {
    std::size_t n = static_cast<std::size_t>(*o.nbins);
    if (n > max_bins) {
      // Keeps the number asked for, which histogram_plot names in a note beside the number drawn.
      capped = *o.nbins;
      n = max_bins;
    }
    edges = even_edges(lo, hi, n);
  } else {
    edges = sturges_edges(lo, hi, finite);
  }
  // For data from 1 to 1000 and three bins, even edges 0, 1, 2 and 3 in the logarithms become 1,
  // 10, 100 and 1000.
  if (o.log_values) {
    for (double& e : edges) e = std::pow(10.0, e);
    // The data's own ends where rounding moved a raised edge past them.
    if (o.nbins || edges.front() > data.min) edges.front() = data.min;
    if (o.nbins || edges.back() < data.max) edges.back() = data.max;
    // Raising can overflow, reach 0 or make neighbours equal. Such edges are dropped, so those
    // kept are finite, positive and strictly increasing, and no bin has a width of 0.
    std::vector<double> kept;
    for (double e : edges)
      if (std::isfinite(e) && e > 0 && (kept.empty() || e > kept.back())) kept.push_back(e);
    // When too few edges are left, as when both ends are the same value, one bin runs from the
    // smallest value to the next double above the largest.
    if (kept.size() < 2) kept = {data.min, std::nextafter(data.max, std::numeric_limits<double>::infinity())};
    edges = std::move(kept);
  }
  return edges;
}

Plot<Canvas> histogram_plot(const BinCounter& bins, const HistogramOptions& o, std::optional<std::int64_t> capped) {
  const std::vector<double>& edges = bins.edges();
  const std::size_t n = bins.counts().size();
  std::uint64_t total = 0;
  for (std::uint64_t c : bins.counts()) total += c;

  // A cumulative density is the cumulative probability: the density summed
  // over the widths of the bins.
  std::vector<double> values(n);
  std::vector<std::string> texts(n);
  double running = 0;
  std::uint64_t running_count = 0;
  // Counts of 1 and 3 give probabilities 0.25 and 0.75, cumulative 0.25 and 1; as densities over
  // bins 2 wide they are 0.125 and 0.375. Cumulative counts are summed as integers, so their texts
  // stay exact.
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t c = bins.counts()[i];
    running_count += c;
    double v = static_cast<double>(c);
    // With nothing counted, each share is 0 instead of 0 / 0.
    if (o.normalize != Normalize::counts) v = total ? v / static_cast<double>(total) : 0;
    running += v;
    if (o.cumulative) {
      values[i] = o.normalize == Normalize::counts ? static_cast<double>(running_count) : running;
    } else if (o.normalize == Normalize::density) {
      const double w = bin_width(edges[i], edges[i + 1]);
      // Where the width is infinite, share and width are both halved, which leaves the quotient
      // the same and the divisor finite.
      values[i] = std::isfinite(w) ? v / w : (v / 2) / (edges[i + 1] / 2 - edges[i] / 2);
    } else {
      values[i] = v;
    }
    texts[i] = o.normalize == Normalize::counts ? std::to_string(o.cumulative ? running_count : c)
                                                : format_number(values[i], false, 4);
  }

  PlotConfig config = o.plot.config;
  const bool horizontal = !o.vertical && n > 0;
  // Each bin gets one row, labelled with its range, so the number of bins sets the height.
  if (horizontal) {
    config.row_labels = bin_labels(edges, bins.closed(), config.unicode_exponent && config.canvas != type_of<AsciiCanvas>());
    config.height = n;
  } else if (n > 0 && !config.xlim) {
    // Without limits from the caller, the outer edges become the ends of the axis, so the bars
    // fill the frame.
    config.xlim = std::pair(edges.front(), edges.back());
  }
  Extent counts;
  const Scale count_scale = horizontal || o.vertical ? (o.vertical ? config.yscale : config.xscale) : Scale::linear;
  // Bars start at 0 on a linear axis, so 0 must be inside it even when each count is large. A log
  // axis cannot hold 0.
  if (count_scale == Scale::linear) counts.add(0, Scale::linear);
  for (double v : values) counts.add(v, count_scale);
  // Standing bars leave a row above the highest for its count.
  if (o.vertical && count_scale == Scale::linear && config.height > 1 && !counts.empty() && counts.max > 0)
    counts.add(std::ceil(counts.max / static_cast<double>(config.height - 1) * static_cast<double>(config.height)),
               Scale::linear);
  // Only the axis of the counts gets an extent. The other one is described by the row labels or by
  // xlim, and without bins both extents are empty.
  Plot<Canvas> plot(from_config, config, horizontal ? counts : Extent{}, horizontal || n == 0 ? Extent{} : counts);
  const KeywordSet& series = o.plot.series;
  const Color color = series.contains("color") ? Color::from_value(*series.find("color"), "color") : Color::cycle(0);
  Canvas& canvas = plot.graphics();
  if (horizontal) {
    fit_bar_axis(plot, canvas.columns(), values, texts);
    draw_bars(plot, canvas, values, texts, std::vector<Color>(n, color));
  } else if (n > 0) {
    const AxisMap xmap(plot.x_axis(), canvas.pixel_width(), false), ymap(plot.y_axis(), canvas.pixel_height(), true);
    const std::size_t right = canvas.pixel_width() - 1, bottom = canvas.pixel_height() - 1;
    // A log axis has no 0 to stand on, so bars rise from its lower limit; values at or below the
    // base draw nothing.
    const double base = plot.y_axis().scale == Scale::log10 ? plot.y_axis().min : 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!ymap.drawable(values[i]) || values[i] <= base) continue;
      // The pixel columns whose centres lie in the bin, at least one.
      const double a = std::ceil(xmap(edges[i])), b = std::floor(xmap(edges[i + 1]) - 1e-9);
      const double top = std::floor(ymap(values[i]) + 0.5);
      // Limits the position before the cast, since converting a negative or too large double to an
      // unsigned integer is undefined. The negated test takes NaN to 0.
      const auto col = [&](double p) {
        return !(p > 0) ? std::size_t{0} : p >= static_cast<double>(right) ? right : static_cast<std::size_t>(p);
      };
      const std::size_t x0 = col(a), x1 = std::max(x0, col(b));
      const std::size_t y0 = std::min(col(top), bottom);
      fill_dots(canvas, x0, y0, x1, bottom, color);
      // The count above the bar, where the bar's cells are wide enough for it.
      const std::size_t dx = canvas.dots_per_column(), c0 = (x0 + dx - 1) / dx, c1 = (x1 + 1) / dx;
      const std::size_t row = y0 / canvas.dots_per_row();
      const std::size_t w = text_columns(texts[i]);
      // The order of the tests matters, as the numbers are unsigned: row - 1 needs a row above 0,
      // and c1 - c0 would wrap if the bar held no whole cell.
      if (row > 0 && c1 > c0 && c1 - c0 >= w)
        write_text(canvas, static_cast<long>(c0 + (c1 - c0 - w) / 2), row - 1, texts[i], Color{});
    }
  }
  // The plain note appears only when nothing was left out; otherwise the notes below say why the
  // histogram is empty.
  if (n == 0 && bins.not_finite() + bins.outside() == 0) plot.add_note("no values to count");
  if (bins.not_finite() > 0)
    plot.add_note(values_text(bins.not_finite()) + " left out: NaN or infinite");
  if (bins.outside() > 0)
    plot.add_note(values_text(bins.outside()) +
                  (o.log_values && !o.edges ? " left out: not positive, on a log scale" : " left out: outside the bin edges"));
  if (capped)
    plot.add_note("nbins " + std::to_string(*capped) + " is more than a histogram shows; " +
                  std::to_string(max_bins) + " bins drawn");
  // In a grid column, the bins are drawn again to fit it (at most max_bins of them are kept).
  set_width_redraw(plot, redraw_with([bins, o, capped](const PlotFrame& now, const OutputColumns& columns) {
    HistogramOptions fitted = o;
    refit_config(fitted.plot.config, now, columns);
    return histogram_plot(bins, fitted, capped);
  }));
  return plot;
}

}  // namespace quillgraph::detail
