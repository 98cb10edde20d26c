/*
 * Turns the request's formulas into one line plot over a shared interval of x. The sample count is
 * bounded first, then every formula is parsed, then open axis limits are settled, so a request
 * refused here throws before lineplot is called.
 */
#include "tools/quill-plot/FunctionPlot.hpp"

#include <cmath>
#include <cstdint>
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
  const Limits range = r.range.value_or(Limits{-10, 10});
  const intervals::ClosedInterval interval(range.first, range.second);
  // Each formula is evaluated at every point: refuse counts that would keep
  // the user waiting for minutes.
  const double samples = r.length ? static_cast<double>(*r.length)
                         : r.step ? (range.second - range.first) / *r.step + 1
                                  : 0;
  // A step of 0.5 over -10 to 10 makes 20 / 0.5 + 1 = 41 points; with neither length nor step the
  // count is 0 and passes. The comparison is in doubles because a tiny step can give a quotient
  // too large for an integer.
  if (samples > static_cast<double>(max_samples))
    throw std::invalid_argument("at most " + std::to_string(max_samples) + " sample points, got " +
                                (r.length ? std::to_string(*r.length) : "--step " + quillgraph::format_number(*r.step, false)));
  using quillgraph::Value;
  const Value length = r.length ? Value(*r.length) : Value(quillgraph::nothing);
  const Value step = r.step ? Value(*r.step) : Value(quillgraph::nothing);

  std::vector<Formula> functions(r.formulas.begin(), r.formulas.end());

  Request limited = r;
  // NaN marks an end left open, which takes the range's end: a lower end of 5 alone becomes 5 to
  // 10 over the default range, and 12 alone is refused.
  if (limited.xlim) {
    if (std::isnan(limited.xlim->first)) limited.xlim->first = range.first;
    if (std::isnan(limited.xlim->second)) limited.xlim->second = range.second;
    if (!(limited.xlim->first < limited.xlim->second))
      throw std::invalid_argument("--xlim leaves no room for the range of x given by --range");
  }
  if (limited.ylim && (std::isnan(limited.ylim->first) || std::isnan(limited.ylim->second)))
    throw std::invalid_argument("--ylim with an open end needs data; for formulas give both ends");
  KeywordSet kw = merge(plot_keywords(limited), KeywordSet{{"canvas", canvas_kind(r)}, {"name", r.formulas}});
  if (r.length) kw = merge(kw, KeywordSet{{"length", length}});
  if (r.step) kw = merge(kw, KeywordSet{{"step", step}});
  return quillgraph::lineplot(interval, functions, kw);
}

}  // namespace quillplot
