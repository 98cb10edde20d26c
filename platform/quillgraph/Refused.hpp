// Calls that look right but cannot work, refused at compile time with a
// message that says what to write instead of a list of candidates.
#pragma once

#include <concepts>
#include <exception>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

// A function of an integer would be called with truncated sample points (a
// step plot): it must take a double, or be generic ([](auto x) { ... }).
template <real_vector X, integer_parameter_function F>
Plot<Canvas> lineplot(const X&, const F&, const KeywordSet& = {}) {
  static_assert(detail::always_false<F>,
                "lineplot: the function takes an integer, so every sample point would be truncated; "
                "take a double instead: [](double x) { ... }");
  std::terminate();  // not reached: the assertion stops the build
}

template <real_vector X, vector1d FV>
  requires integer_parameter_function<element_t<FV>>
Plot<Canvas> lineplot(const X&, const FV&, const KeywordSet& = {}) {
  static_assert(detail::always_false<FV>,
                "lineplot: the functions take an integer, so every sample point would be truncated; "
                "make them functions of a double: std::function<double(double)>");
  std::terminate();  // not reached: the assertion stops the build
}

template <std::derived_from<Canvas> C, real_vector X, integer_parameter_function F>
Plot<C>& lineplot(Plot<C>&, const X&, const F&, const KeywordSet& = {}) {
  static_assert(detail::always_false<F>,
                "lineplot!: the function takes an integer, so every sample point would be truncated; "
                "take a double instead: [](double x) { ... }");
  std::terminate();  // not reached: the assertion stops the build
}

}  // namespace quillgraph
