// Everything of a plot around its graphics area: title, labels, axes with
// their limits and scales, border, legend, and the four settings cells.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "contract/Symbol.hpp"
#include "contract/Value.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Color.hpp"
#include "platform/quillgraph/PlotOptions.hpp"
#include "platform/quillgraph/Settings.hpp"

namespace quillgraph {

// The smallest and largest finite value seen (positive only on a log scale).
struct Extent {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();

  void add(double v, Scale scale) noexcept {
    if (!std::isfinite(v) || (scale == Scale::log10 && v <= 0)) return;
    if (v < min) min = v;
    if (v > max) max = v;
  }
  void add(const Extent& other) noexcept {
    if (other.min < min) min = other.min;
    if (other.max > max) max = other.max;
  }
  bool empty() const noexcept { return !(min <= max); }
};

// The finite extent of n doubles side by side in memory, two at a time: the
// same limits as the loop below, found faster.
Extent extent_of_doubles(const double* values, std::size_t n) noexcept;

template <class R>
Extent extent_of(const R& values, Scale scale) {
  Extent e;
  if (scale == Scale::log10) {
    for (const auto& v : values) e.add(static_cast<double>(v), scale);
    return e;
  }
  if constexpr (std::ranges::contiguous_range<const R&> &&
                std::same_as<std::remove_cv_t<std::ranges::range_value_t<const R&>>, double>)
    return extent_of_doubles(std::ranges::data(values), static_cast<std::size_t>(std::ranges::size(values)));
  // Four running minima and maxima, so that each compare need not wait for
  // the one before; NaN and infinities fail the finite test and are skipped.
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo[4] = {inf, inf, inf, inf}, hi[4] = {-inf, -inf, -inf, -inf};
  auto it = std::ranges::begin(values);
  const auto n = static_cast<std::size_t>(std::ranges::size(values));
  for (std::size_t i = 0; i < n; ++i, ++it) {
    const auto d = static_cast<double>(*it);
    const bool finite = d - d == 0;
    double& l = lo[i & 3];
    double& h = hi[i & 3];
    l = finite && d < l ? d : l;
    h = finite && d > h ? d : h;
  }
  e.min = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
  e.max = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
  return e;
}

struct Axis {
  double min = 0, max = 1;  // in data units
  Scale scale = Scale::linear;

  double transform(double v) const noexcept { return scale == Scale::log10 ? std::log10(v) : v; }
};

// Finite limits low < high that contain the extent, widened to round numbers
// where that keeps them containing it; for an empty or constant extent, a
// span around it.
Axis axis_for(const Extent& extent, Scale scale);

struct LegendEntry {
  std::string name;
  Color color;
  std::string marker;  // a scatter series' marker; empty for dots or a line
  std::string sample;  // a line series' pattern, a few cells of it; empty otherwise
  std::string solid_sample;  // the same as drawn with color: solid unless the pattern was asked for
};

enum class SeriesKind { line, scatter };

namespace detail {
struct BarSource;  // what a bar plot was made from (Barplot.hpp)
}
template <std::derived_from<Graphics> G>
class Plot;
struct OutputColumns;
// How a plot whose drawing depends on its width (bars with their values
// written at their ends) is drawn again to fit other columns.
using WidthRedraw = std::function<void(Plot<Canvas>& plot, const OutputColumns& columns)>;

class PlotFrame {
 public:
  explicit PlotFrame(const detail::PlotConfig& config, const Extent& x, const Extent& y);

  // Settings cells that change every later rendering of the plot.
  Cell<std::int64_t> padding;
  Cell<std::int64_t> margin;
  Cell<bool> compact;
  Cell<bool> compact_labels;

  const std::string& title() const noexcept { return title_; }
  const std::string& xlabel() const noexcept { return xlabel_; }
  const std::string& ylabel() const noexcept { return ylabel_; }
  const Symbol& border() const noexcept { return border_; }
  bool labels() const noexcept { return labels_; }
  bool unicode_exponent() const noexcept { return unicode_exponent_; }
  const Axis& x_axis() const noexcept { return x_; }
  AxisFormat xformat() const noexcept { return xformat_; }
  const Axis& y_axis() const noexcept { return y_; }
  const TickOption& xticks() const noexcept { return xticks_; }
  const TickOption& yticks() const noexcept { return yticks_; }
  const std::vector<LegendEntry>& legend() const noexcept { return legend_; }
  // The columns of the output a width of `auto` was fitted to, if it was.
  const std::optional<std::size_t>& fit_columns() const noexcept { return fit_columns_; }
  void set_fit_columns(std::optional<std::size_t> columns) noexcept { fit_columns_ = columns; }
  std::size_t series_count() const noexcept { return series_; }
  // Labels of the graphics rows, shown in place of the y tick labels.
  const std::vector<std::string>& row_labels() const noexcept { return row_labels_; }
  // Lines printed under the plot: what was left out of it, and why.
  const std::vector<std::string>& notes() const noexcept { return notes_; }
  void add_note(std::string note) { notes_.push_back(std::move(note)); }
  // The bars of a bar plot, kept so that more can be added; null otherwise.
  const std::shared_ptr<const detail::BarSource>& bar_source() const noexcept { return bar_source_; }
  void set_bar_source(std::shared_ptr<const detail::BarSource> source) { bar_source_ = std::move(source); }
  // For plots that are drawn again, not resampled, to fit other columns; null
  // otherwise, and once a series is added to the plot.
  const std::shared_ptr<const WidthRedraw>& width_redraw() const noexcept { return width_redraw_; }
  void set_width_redraw(std::shared_ptr<const WidthRedraw> redraw) { width_redraw_ = std::move(redraw); }

  // The y limits for this extent, unless the plot was given its own: for a
  // plot whose y values are known only once it is made (function plots).
  void fit_y_axis(const Extent& y);
  // The same for the x limits: for plots whose x extent depends on the
  // canvas (room for the values written at the ends of bars).
  void fit_x_axis(const Extent& x);

  // The fewest columns left of the frame, so that plots stacked in a grid
  // column line up: the labels take more when they need it. 0 by default.
  std::size_t min_gutter() const noexcept { return min_gutter_; }
  void set_min_gutter(std::size_t columns) noexcept { min_gutter_ = columns; }

  // The unit of each axis's numbers, kept for an extension that knows units
  // (QuantityExt keeps a units::Unit here, so that later series can be
  // converted to it); nothing unless one was set. The host only carries it.
  const Value& x_unit() const noexcept { return x_unit_; }
  const Value& y_unit() const noexcept { return y_unit_; }
  void set_axis_units(Value x, Value y) {
    x_unit_ = std::move(x);
    y_unit_ = std::move(y);
  }

  void set_title(std::string title) { title_ = std::move(title); }
  void set_xlabel(std::string label) { xlabel_ = std::move(label); }
  void set_ylabel(std::string label) { ylabel_ = std::move(label); }

  // The style of the next series from its options (color, name, marker,
  // linestyle), checked before anything changes. Line series after the first
  // get dash patterns, which renderings without color show, so that they can
  // be told apart there too; with color every line is solid, unless its
  // `linestyle` was given.
  struct SeriesStyle {
    Color color;
    std::string marker;  // empty: dots
    LinePattern pattern = LinePattern::solid;
    std::string name;
  };
  SeriesStyle series_style(const KeywordSet& kw, SeriesKind kind, const Canvas& canvas,
                           std::string_view operation) const;
  // Counts the series and adds its legend entry, if it has a name.
  void add_series(const SeriesStyle& style, SeriesKind kind, const Canvas& canvas);
  // Both: the style, checked, and the series counted.
  SeriesStyle begin_series(const KeywordSet& kw, SeriesKind kind, const Canvas& canvas, std::string_view operation) {
    SeriesStyle style = series_style(kw, kind, canvas, operation);
    add_series(style, kind, canvas);
    return style;
  }

 private:
  std::string title_, xlabel_, ylabel_;
  Symbol border_;
  bool labels_, unicode_exponent_, xlim_given_, ylim_given_;
  Axis x_, y_;
  AxisFormat xformat_;
  TickOption xticks_, yticks_;
  std::vector<LegendEntry> legend_;
  std::vector<std::string> row_labels_, notes_;
  std::shared_ptr<const detail::BarSource> bar_source_;
  std::shared_ptr<const WidthRedraw> width_redraw_;
  std::optional<std::size_t> fit_columns_;
  Value x_unit_, y_unit_;
  std::size_t min_gutter_ = 0;
  std::size_t series_ = 0, scatter_series_ = 0, line_series_ = 0;
};

}  // namespace quillgraph
