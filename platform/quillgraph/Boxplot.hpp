// Box plots: for each sample a box from the first to the third quartile with
// the median across it, whiskers to the most extreme values within 1.5 IQR,
// and each value beyond them marked on its own (Quartiles.hpp).
//
//   boxplot(std::vector<std::string>{"a", "b"}, std::vector<std::vector<double>>{xa, xb});
//
// Options besides the plot's own: `color`. Three rows a box, its label
// beside the middle one; NaN and infinite values are left out with a note.
// Fitted into a grid column, a box plot is drawn again at its width.
#pragma once

#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/Barplot.hpp"
#include "platform/quillgraph/Labels.hpp"
#include "platform/quillgraph/Output.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/Quartiles.hpp"

namespace quillgraph {

// A sequence of samples, each a sequence of reals.
template <class V>
concept sample_vector = vector1d<V> && real_vector<element_t<V>>;

namespace detail {

inline constexpr std::size_t rows_per_box = 3;

Plot<Canvas> new_boxplot(const std::vector<std::string>& labels, const std::vector<BoxSummary>& boxes,
                         const KeywordSet& kw);

template <class S>
std::vector<BoxSummary> summaries_of(const S& samples) {
  std::vector<BoxSummary> out;
  for (const auto& sample : samples) out.push_back(box_summary(doubles_of(sample)));
  return out;
}

}  // namespace detail

template <text_vector L, sample_vector S>
Plot<Canvas> boxplot(const L& labels, const S& samples) {
  log_call("boxplot", labels, samples);
  detail::check_bar_counts("boxplot", std::ranges::size(labels), std::ranges::size(samples));
  return detail::new_boxplot(detail::labels_of(labels), detail::summaries_of(samples), KeywordSet{});
}
template <text_vector L, sample_vector S>
Plot<Canvas> boxplot(const L& labels, const S& samples, const KeywordSet& kw) {
  log_call_with("boxplot", kw, labels, samples);
  detail::check_bar_counts("boxplot", std::ranges::size(labels), std::ranges::size(samples));
  return detail::new_boxplot(detail::labels_of(labels), detail::summaries_of(samples), kw);
}

}  // namespace quillgraph
