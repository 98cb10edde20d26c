/*
 * Defines the forms of lineplot and scatterplot that take braced lists. They are plain functions
 * because a template parameter such as X cannot be deduced from a braced list. Each one logs its
 * call and then hands the lists to new_series_plot with the series kind and its own name, just as
 * the template forms in the header do.
 */
#include "platform/quillgraph/SeriesPlots.hpp"

#include "platform/quillgraph/Lineplot.hpp"
#include "platform/quillgraph/Scatterplot.hpp"

namespace quillgraph {

// The signatures must match those QUILLGRAPH_SERIES_PLOTS declares: one changed only there leaves
// a declared function without a definition, which shows up when a caller is linked.
#define QUILLGRAPH_BRACED_SERIES_PLOTS(fn, kind)                                                          \
  Plot<Canvas> fn(std::initializer_list<double> xs, std::initializer_list<double> ys) {                   \
    log_call(#fn, xs, ys);                                                                                \
    return detail::new_series_plot(xs, ys, {}, kind, #fn);                                                \
  }                                                                                                       \
  Plot<Canvas> fn(std::initializer_list<double> xs, std::initializer_list<double> ys, const KeywordSet& kw) { \
    log_call_with(#fn, kw, xs, ys);                                                                       \
    return detail::new_series_plot(xs, ys, kw, kind, #fn);                                                \
  }                                                                                                       \
  Plot<Canvas> fn(std::initializer_list<double> ys) {                                                     \
    log_call(#fn, ys);                                                                                    \
    return detail::new_series_plot(detail::positions(ys.size()), ys, {}, kind, #fn);                      \
  }                                                                                                       \
  Plot<Canvas> fn(std::initializer_list<double> ys, const KeywordSet& kw) {                               \
    log_call_with(#fn, kw, ys);                                                                           \
    return detail::new_series_plot(detail::positions(ys.size()), ys, kw, kind, #fn);                      \
  }

// Gives four functions for each name. With y values alone, lineplot({5.0, 7.0}) draws the points
// (1, 5) and (2, 7).
QUILLGRAPH_BRACED_SERIES_PLOTS(lineplot, SeriesKind::line)
QUILLGRAPH_BRACED_SERIES_PLOTS(scatterplot, SeriesKind::scatter)

#undef QUILLGRAPH_BRACED_SERIES_PLOTS

}  // namespace quillgraph
