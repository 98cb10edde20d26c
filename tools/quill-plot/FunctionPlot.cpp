#include "tools/quill-plot/FunctionPlot.hpp"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ext/IntervalExt.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/intervals/Intervals.hpp"
#include "tools/quill-plot/Formula.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

namespace {
constexpr std::int64_t max_samples = 100'000'000;
}  // namespace

quillgraph::Plot<quillgraph::Canvas> plot_formulas(const Request& r) {
  using quillgraph::KeywordSet;
  std::vector<std::function<double(double)>> functions;
  std::vector<std::string> names;
  for (const std::string& text : r.formulas) {
    functions.emplace_back(Formula(text));
    names.push_back(text);
  }
  const Limits range = r.range.value_or(Limits{-10, 10});
  // Every sample is evaluated and kept until the plot is drawn: refuse counts
  // that would take gigabytes rather than fail on the way.
  const double samples = r.length ? static_cast<double>(*r.length)
                         : r.step ? (range.second - range.first) / *r.step + 1
                                  : 0;
  if (samples > static_cast<double>(max_samples))
    throw std::invalid_argument("at most " + std::to_string(max_samples) + " sample points, got " +
                                (r.length ? std::to_string(*r.length) : "--step " + quillgraph::format_number(*r.step, false)));
  KeywordSet kw = merge(plot_keywords(r), KeywordSet{{"canvas", canvas_kind(r)}, {"name", names}});
  if (r.length) kw = merge(kw, KeywordSet{{"length", *r.length}});
  if (r.step) kw = merge(kw, KeywordSet{{"step", *r.step}});
  return quillgraph::lineplot(intervals::ClosedInterval(range.first, range.second), functions, kw);
}

}  // namespace quillplot
