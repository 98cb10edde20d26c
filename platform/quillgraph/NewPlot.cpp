/*
 * Reads the options of a new canvas plot, throwing on one that does not fit. The keyword set is
 * narrowed in stages: for a plot of functions their names come out first, then the canvas kind,
 * then the plot options, and what remains must be series options. The checks on lengths and stored
 * samples need only counts, so they can run before any value is computed or kept.
 */
#include "platform/quillgraph/NewPlot.hpp"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "contract/Options.hpp"
#include "platform/quillgraph/Bounds.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Defaults.hpp"

namespace quillgraph::detail {

NewPlotOptions new_plot_options(const KeywordSet& kw, std::string_view operation) {
  auto [canvas, rest] = take_options(kw, option("canvas", kind<Type>, [] { return KEYWORDS.canvas.get(); }));
  auto [plot, series] = split_plot_options(rest);
  check_option_names(series, series_option_names(), operation);
  return {plot_config(canvas.get<Type>(), plot), std::move(series)};
}

void check_series_options(const PlotFrame& frame, const Canvas& canvas, const KeywordSet& series, SeriesKind kind,
                          std::string_view operation) {
  (void)frame.series_style(series, kind, canvas, operation);
}

void check_lengths(std::string_view operation, std::size_t nx, std::size_t ny) {
  if (nx != ny)
    throw std::invalid_argument(std::string(operation) + ": x and y need the same length, got " +
                                std::to_string(nx) + " and " + std::to_string(ny));
}

void check_stored_samples(std::size_t points, std::size_t functions) {
  // Divides because points * functions could overflow. With a limit of 10 and 3 functions, 10 / 3
  // is 3, so 4 points (12 values) throw and 3 points (9 values) pass. Zero functions must not
  // reach the division.
  if (functions > 0 && points > max_stored_samples / functions)
    throw std::length_error("lineplot: " + std::to_string(points) +
                            " sample points that are not in increasing order, for " + std::to_string(functions) +
                            " function(s), are more values than a plot keeps (" +
                            std::to_string(max_stored_samples) + "); give the points in increasing order");
}

std::vector<std::string> function_names(const Value& name, std::size_t n) {
  std::vector<std::string> names;
  if (name.is_nothing()) {
    for (std::size_t k = 1; k <= n; ++k) names.push_back(std::string(1, 'f').append(std::to_string(k)));
    return names;
  }
  // One text can name only one function; for another n it falls through to the type error at the
  // end.
  if (const auto* one = name.get_if<std::string>(); one && n == 1) return {*one};
  // A list of names in whichever text kind the caller's vector holds.
  std::optional<std::vector<std::string>> many;
  if (const auto* v = name.get_if<std::vector<std::string>>()) many = *v;
  if (const auto* v = name.get_if<std::vector<const char*>>()) {
    many.emplace();
    for (const char* s : *v) {
      // Building a std::string from a null pointer is undefined, so it is caught before the copy.
      if (!s) throw std::invalid_argument("option 'name': a null pointer is not a name");
      many->emplace_back(s);
    }
  }
  if (const auto* v = name.get_if<std::vector<std::string_view>>()) many = std::vector<std::string>(v->begin(), v->end());
  if (many) {
    if (many->size() != n)
      throw std::invalid_argument("option 'name' needs one name for each of the " + std::to_string(n) +
                                  " functions, got " + std::to_string(many->size()));
    return *many;
  }
  throw_keyword_type_error("name", n == 1 ? "Text or Vector{Text}" : "Vector{Text}", name);
}

KeywordSet series_options_for(const KeywordSet& series, const std::vector<std::string>& names, std::size_t k) {
  // With no names, or too few, the series keeps the shared options as they are.
  if (k >= names.size()) return series;
  return merge(series, KeywordSet{{"name", names[k]}});
}

FunctionPlotOptions function_plot_options(const KeywordSet& kw, std::size_t count) {
  // `name` may hold a list here, so it is kept out of the series options; series_options_for later
  // gives each series its own text.
  auto [name, rest] = take_options(kw, option("name"));
  std::vector<std::string> names = function_names(name, count);
  return {std::move(names), new_plot_options(rest, "lineplot")};
}

}  // namespace quillgraph::detail
