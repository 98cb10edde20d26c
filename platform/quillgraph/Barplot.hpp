// Bar plots: one bar a label, its value written at the bar's end; negative
// values reach to the left of a zero line.
//
//   auto plot = barplot(std::vector<std::string>{"oak", "elm"}, std::vector<double>{12, 7});
//   barplot(plot, std::vector<std::string>{"ash"}, std::vector<double>{-3});   // adds a bar
//
// Options besides the plot's own: `color`, the bars' color. The plot has one
// row a bar; bars added later get the next color of the cycle.
#pragma once

#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/Labels.hpp"
#include "platform/quillgraph/Output.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

namespace detail {

struct BarSource {
  PlotConfig config;
  std::vector<std::string> labels;
  std::vector<double> values;
  std::vector<Color> colors;
  std::size_t groups = 0;  // calls that gave bars, for the next color
};

// Throws unless there are as many labels as values, naming both counts.
void check_bar_counts(std::string_view operation, std::size_t labels, std::size_t values);

Plot<Canvas> new_barplot(std::vector<std::string> labels, std::vector<double> values, const KeywordSet& kw);
void add_bars(Plot<Canvas>& plot, std::vector<std::string> labels, std::vector<double> values, const KeywordSet& kw);

template <class V>
std::vector<double> doubles_of(const V& values) {
  std::vector<double> out;
  out.reserve(std::ranges::size(values));
  for (const auto& v : values) out.push_back(static_cast<double>(v));
  return out;
}

}  // namespace detail

template <text_vector L, real_vector V>
Plot<Canvas> barplot(const L& labels, const V& values) {
  log_call("barplot", labels, values);
  detail::check_bar_counts("barplot", std::ranges::size(labels), std::ranges::size(values));
  return detail::new_barplot(detail::labels_of(labels), detail::doubles_of(values), KeywordSet{});
}
template <text_vector L, real_vector V>
Plot<Canvas> barplot(const L& labels, const V& values, const KeywordSet& kw) {
  log_call_with("barplot", kw, labels, values);
  detail::check_bar_counts("barplot", std::ranges::size(labels), std::ranges::size(values));
  return detail::new_barplot(detail::labels_of(labels), detail::doubles_of(values), kw);
}

// Bars added to a bar plot; the plot is laid out again around all of them.
template <text_vector L, real_vector V>
Plot<Canvas>& barplot(Plot<Canvas>& plot, const L& labels, const V& values) {
  log_call("barplot!", plot, labels, values);
  detail::check_bar_counts("barplot!", std::ranges::size(labels), std::ranges::size(values));
  detail::add_bars(plot, detail::labels_of(labels), detail::doubles_of(values), KeywordSet{});
  return plot;
}
template <text_vector L, real_vector V>
Plot<Canvas>& barplot(Plot<Canvas>& plot, const L& labels, const V& values, const KeywordSet& kw) {
  log_call_with("barplot!", kw, plot, labels, values);
  detail::check_bar_counts("barplot!", std::ranges::size(labels), std::ranges::size(values));
  detail::add_bars(plot, detail::labels_of(labels), detail::doubles_of(values), kw);
  return plot;
}

}  // namespace quillgraph
