// Stairs: a step line through the points, level between them. With
// `style = post` (the default, KEYWORDS.style) the value of each point holds
// until the next x; with `pre` each step rises at the point before.
//
//   auto plot = stairs(t, level, {{"title", "queue"}});
//   stairs(plot, t, other, {{"style", "pre"_sym}, {"name", "other"}});
//
// Every other option is lineplot's. The steps are computed as they are drawn.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string_view>

#include "contract/Concepts.hpp"
#include "contract/IndexIterator.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/Draw.hpp"
#include "platform/quillgraph/Output.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

namespace detail {

// Whether steps rise before their point (pre) or after it (post): the
// `style` option of kw, or KEYWORDS.style; and kw without it.
std::pair<bool, KeywordSet> stairs_style(const KeywordSet& kw);

// The 2n - 1 corners of the step line through n points: corner k is at
// x[(k + 1) / 2], y[k / 2] after (post), or x[k / 2], y[(k + 1) / 2] before (pre).
template <class V>
class StepCorners {
 public:
  using iterator = IndexIterator<StepCorners>;
  // `later`: whether this coordinate takes the later point of a step.
  StepCorners(const V& v, bool later) noexcept : v_(&v), later_(later) {
    const std::size_t n = std::ranges::size(v);
    corners_ = n == 0 ? 0 : 2 * n - 1;
  }
  double operator[](std::size_t k) const {
    return static_cast<double>(std::ranges::begin(*v_)[static_cast<std::ptrdiff_t>(later_ ? (k + 1) / 2 : k / 2)]);
  }
  std::size_t size() const noexcept { return corners_; }
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, corners_}; }

 private:
  const V* v_;
  bool later_;
  std::size_t corners_;
};

template <class V>
StepCorners<V> step_corners(const V& v, bool x_axis, bool pre) {
  return StepCorners<V>(v, x_axis != pre);
}

}  // namespace detail

template <real_vector X, real_vector Y>
Plot<Canvas> stairs(const X& xs, const Y& ys) {
  log_call("stairs", xs, ys);
  detail::check_lengths("stairs", std::ranges::size(xs), std::ranges::size(ys));
  const bool pre = detail::stairs_style({}).first;
  return detail::new_series_plot(detail::step_corners(xs, true, pre), detail::step_corners(ys, false, pre), {},
                                 SeriesKind::line, "stairs");
}
template <real_vector X, real_vector Y>
Plot<Canvas> stairs(const X& xs, const Y& ys, const KeywordSet& kw) {
  log_call_with("stairs", kw, xs, ys);
  detail::check_lengths("stairs", std::ranges::size(xs), std::ranges::size(ys));
  const auto [pre, rest] = detail::stairs_style(kw);
  return detail::new_series_plot(detail::step_corners(xs, true, pre), detail::step_corners(ys, false, pre), rest,
                                 SeriesKind::line, "stairs");
}

template <std::derived_from<Canvas> C, real_vector X, real_vector Y>
Plot<C>& stairs(Plot<C>& plot, const X& xs, const Y& ys) {
  log_call("stairs!", plot, xs, ys);
  detail::check_lengths("stairs!", std::ranges::size(xs), std::ranges::size(ys));
  const bool pre = detail::stairs_style({}).first;
  return detail::add_series(plot, detail::step_corners(xs, true, pre), detail::step_corners(ys, false, pre), {},
                            SeriesKind::line, "stairs!");
}
template <std::derived_from<Canvas> C, real_vector X, real_vector Y>
Plot<C>& stairs(Plot<C>& plot, const X& xs, const Y& ys, const KeywordSet& kw) {
  log_call_with("stairs!", kw, plot, xs, ys);
  detail::check_lengths("stairs!", std::ranges::size(xs), std::ranges::size(ys));
  const auto [pre, rest] = detail::stairs_style(kw);
  return detail::add_series(plot, detail::step_corners(xs, true, pre), detail::step_corners(ys, false, pre), rest,
                            SeriesKind::line, "stairs!");
}

}  // namespace quillgraph
