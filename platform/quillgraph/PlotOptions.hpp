// The options that set up a new plot, and those that style one series.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "contract/Symbol.hpp"
#include "contract/Type.hpp"
#include "platform/quillgraph/Bounds.hpp"
#include "platform/quillgraph/TickOption.hpp"
#include "platform/quillgraph/TerminalSize.hpp"

namespace quillgraph {

enum class Scale { linear, log10 };

// How x tick labels read: numbers, or seconds since 1970 as dates or times.
enum class AxisFormat { number, date, datetime };

// The options split_plot_kw sends to plot construction, in this order:
// title, xlabel, ylabel, border, width, height, xlim, ylim, xscale, yscale,
// margin, padding, compact, compact_labels, labels, unicode_exponent, xformat,
// xticks, yticks.
const std::vector<std::string_view>& plot_option_names();
// The options of one series: color, name, marker.
const std::vector<std::string_view>& series_option_names();

// The plot options of `kw` (in kw's order), and all the others.
std::pair<KeywordSet, KeywordSet> split_plot_kw(const KeywordSet& kw);

// A known option name within edit distance 2 of `name`, if any.
std::optional<std::string> suggest_option(std::string_view name);

// Throws for the first name in `kw` that `operation` does not accept.
void check_option_names(const KeywordSet& kw, const std::vector<std::string_view>& accepted,
                        std::string_view operation);

namespace detail {

// The largest graphics area, in cells (Bounds.hpp).
inline constexpr auto max_graphics_columns = static_cast<std::size_t>(width_bounds.max);
inline constexpr auto max_graphics_rows = static_cast<std::size_t>(height_bounds.max);

// Everything a new plot is made from.
struct PlotConfig {
  Type canvas = type_of<void>();
  std::string title, xlabel, ylabel;
  Symbol border{"solid"};
  std::size_t width = 40, height = 15;
  // A width of `auto` with the output's columns known: the graphics width is
  // fitted to them once the limits are known (FitWidth.hpp); `width` is unused.
  std::optional<OutputColumns> fit;
  std::optional<std::pair<double, double>> xlim, ylim;
  Scale xscale = Scale::linear, yscale = Scale::linear;
  AxisFormat xformat = AxisFormat::number;
  TickOption xticks, yticks;
  std::int64_t margin = 3, padding = 1;
  bool compact = false, compact_labels = false, labels = true, unicode_exponent = true;
  // The least columns left of the frame (PlotFrame::set_min_gutter), counted when the width is fitted.
  std::size_t min_gutter = 0;
  // Labels of the graphics rows, one each, in place of the y tick labels: the
  // categories of a bar or box plot.
  std::vector<std::string> row_labels;
};

// split_plot_kw without the call log entry, for the host's own use.
std::pair<KeywordSet, KeywordSet> split_plot_options(const KeywordSet& kw);

// Reads and checks the plot options (`canvas` void: of an image plot); absent ones come from KEYWORDS and
// DEFAULT_WIDTH. An unknown canvas kind or option, or a value of the wrong
// kind, is an error naming it.
PlotConfig plot_config(const Type& canvas, const KeywordSet& plot_kw);

}  // namespace detail
}  // namespace quillgraph
