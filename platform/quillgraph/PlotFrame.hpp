// Everything of a plot around its graphics area: title, labels, axes with
// their limits and scales, border, legend, and the four settings cells.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "contract/Symbol.hpp"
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
  bool empty() const noexcept { return !(min <= max); }
};

template <class R>
Extent extent_of(const R& values, Scale scale) {
  Extent e;
  for (const auto& v : values) e.add(static_cast<double>(v), scale);
  return e;
}

struct Axis {
  double min = 0, max = 1;  // in data units
  Scale scale = Scale::linear;

  double transform(double v) const noexcept { return scale == Scale::log10 ? std::log10(v) : v; }
};

// Limits that include the extent, widened to round numbers; for an empty or
// constant extent, a span around it.
Axis axis_for(const Extent& extent, Scale scale);

struct LegendEntry {
  std::string name;
  Color color;
  std::string marker;  // empty for a line
};

enum class SeriesKind { line, scatter };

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
  const Axis& y_axis() const noexcept { return y_; }
  const std::vector<LegendEntry>& legend() const noexcept { return legend_; }
  // The columns of the output a width of `auto` was fitted to, if it was.
  const std::optional<std::size_t>& fit_columns() const noexcept { return fit_columns_; }
  std::size_t series_count() const noexcept { return series_; }

  void set_title(std::string title) { title_ = std::move(title); }
  void set_xlabel(std::string label) { xlabel_ = std::move(label); }
  void set_ylabel(std::string label) { ylabel_ = std::move(label); }

  // The style of the next series from its options (color, name, marker),
  // checked before anything changes; then the series is counted and named.
  struct SeriesStyle {
    Color color;
    std::string marker;  // empty: dots
  };
  SeriesStyle begin_series(const KeywordSet& kw, SeriesKind kind, const std::vector<std::string>& markers,
                           std::string_view operation);

 private:
  std::string title_, xlabel_, ylabel_;
  Symbol border_;
  bool labels_, unicode_exponent_;
  Axis x_, y_;
  std::vector<LegendEntry> legend_;
  std::optional<std::size_t> fit_columns_;
  std::size_t series_ = 0, scatter_series_ = 0;
};

}  // namespace quillgraph
