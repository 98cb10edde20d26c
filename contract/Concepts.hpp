// The argument kinds that overloads select on. A concept that refines another
// names it, so that overloads order by subsumption.
#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "contract/Value.hpp"

namespace quillgraph {

// A plain real number: arithmetic, not bool, not a character.
template <class T>
concept real = std::is_arithmetic_v<std::remove_cvref_t<T>> && !std::same_as<std::remove_cvref_t<T>, bool> &&
               !character<std::remove_cvref_t<T>>;

template <class T>
concept text = std::convertible_to<const T&, std::string_view>;

// A one-dimensional sequence: sized, random access, and not text.
template <class V>
concept vector1d = std::ranges::random_access_range<const std::remove_cvref_t<V>&> &&
                   std::ranges::sized_range<const std::remove_cvref_t<V>&> && !text<std::remove_cvref_t<V>>;

// The declared element kind of a sequence.
template <class V>
using element_t = std::remove_cvref_t<std::ranges::range_value_t<const std::remove_cvref_t<V>&>>;

template <class V>
concept real_vector = vector1d<V> && real<element_t<V>>;

// A function that can be plotted: called with a double, gives a real.
template <class F>
concept plot_function =
    std::invocable<const std::remove_cvref_t<F>&, double> &&
    std::convertible_to<std::invoke_result_t<const std::remove_cvref_t<F>&, double>, double> && !vector1d<F>;

template <class V>
concept function_vector = vector1d<V> && plot_function<element_t<V>>;

}  // namespace quillgraph
