#include "tools/quill-plot/FunctionPlot.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ext/IntervalExt.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/columns/Cpus.hpp"
#include "platform/columns/Workers.hpp"
#include "tools/quill-plot/SampledFormula.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

namespace {
constexpr std::int64_t max_samples = 100'000'000;
}  // namespace

quillgraph::Plot<quillgraph::Canvas> plot_formulas(const Request& r) {
  using quillgraph::KeywordSet;
  const Limits range = r.range.value_or(Limits{-10, 10});
  const intervals::ClosedInterval interval(range.first, range.second);
  // Every sample is evaluated and kept until the plot is drawn: refuse counts
  // that would take gigabytes rather than fail on the way.
  const double samples = r.length ? static_cast<double>(*r.length)
                         : r.step ? (range.second - range.first) / *r.step + 1
                                  : 0;
  if (samples > static_cast<double>(max_samples))
    throw std::invalid_argument("at most " + std::to_string(max_samples) + " sample points, got " +
                                (r.length ? std::to_string(*r.length) : "--step " + quillgraph::format_number(*r.step, false)));
  using quillgraph::Value;
  const Value length = r.length ? Value(*r.length) : Value(quillgraph::nothing);
  const Value step = r.step ? Value(*r.step) : Value(quillgraph::nothing);

  // The points IntervalExt will sample, so that each formula is evaluated
  // over them ahead, on all processors.
  const intervals::SamplePoints points = quillgraph::IntervalExt::interval_range(interval, length, step);
  // A thread is worth starting for some ten thousand points.
  const std::size_t threads = std::clamp<std::size_t>(points.size() / 16384, 1, columns::usable_cpus());
  const auto workers = std::make_shared<columns::Workers>(threads);
  std::vector<std::function<double(double)>> functions;
  for (const std::string& text : r.formulas) functions.emplace_back(SampledFormula(text, points, workers));

  KeywordSet kw = merge(plot_keywords(r), KeywordSet{{"canvas", canvas_kind(r)}, {"name", r.formulas}});
  if (r.length) kw = merge(kw, KeywordSet{{"length", length}});
  if (r.step) kw = merge(kw, KeywordSet{{"step", step}});
  return quillgraph::lineplot(interval, functions, kw);
}

}  // namespace quillplot
