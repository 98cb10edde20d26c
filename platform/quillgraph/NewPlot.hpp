// What a new canvas plot is made from, read and checked from the caller's
// options before any data is looked at or any function called.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace quillgraph::detail {

struct NewPlotOptions {
  PlotConfig config;   // the plot options, the canvas kind among them
  KeywordSet series;   // the options of its first series
};

// The `canvas` option, the plot options and the series options of `kw`; an
// error names an unknown or wrong one, for `operation`.
NewPlotOptions new_plot_options(const KeywordSet& kw, std::string_view operation);

// Throws as the series would, without drawing it.
void check_series_options(const PlotFrame& frame, const Canvas& canvas, const KeywordSet& series, SeriesKind kind,
                          std::string_view operation);

void check_lengths(std::string_view operation, std::size_t nx, std::size_t ny);

// Throws when the values of `functions` functions at `points` points are too
// many to keep (Bounds.hpp).
void check_stored_samples(std::size_t points, std::size_t functions);

// Series names for a vector of n functions: the `name` option (a vector of
// texts, one for each function) or f1, f2, ...
std::vector<std::string> function_names(const Value& name, std::size_t n);

// The options of series k: `series`, named names[k] when there are names.
// The options of a plot of `count` functions: their names (`name`), then the rest.
struct FunctionPlotOptions {
  std::vector<std::string> names;
  NewPlotOptions plot;
};
FunctionPlotOptions function_plot_options(const KeywordSet& kw, std::size_t count);

KeywordSet series_options_for(const KeywordSet& series, const std::vector<std::string>& names, std::size_t k);

}  // namespace quillgraph::detail
