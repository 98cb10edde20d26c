#include "tools/quill-plot/FunctionPlot.hpp"

#include <functional>
#include <string>
#include <vector>

#include "ext/IntervalExt.hpp"
#include "platform/intervals/Intervals.hpp"
#include "tools/quill-plot/Formula.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

quillgraph::Plot<quillgraph::Canvas> plot_formulas(const Request& r) {
  using quillgraph::KeywordSet;
  std::vector<std::function<double(double)>> functions;
  std::vector<std::string> names;
  for (const std::string& text : r.formulas) {
    functions.emplace_back(Formula(text));
    names.push_back(text);
  }
  const Limits range = r.range.value_or(Limits{-10, 10});
  KeywordSet kw = merge(plot_keywords(r), KeywordSet{{"canvas", canvas_kind(r)}, {"name", names}});
  if (r.length) kw = merge(kw, KeywordSet{{"length", *r.length}});
  if (r.step) kw = merge(kw, KeywordSet{{"step", *r.step}});
  return quillgraph::lineplot(intervals::ClosedInterval(range.first, range.second), functions, kw);
}

}  // namespace quillplot
