// The argument kinds that overloads select on. A concept that refines another
// names it, so that overloads order by subsumption.
#pragma once

#include <concepts>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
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

// An array of more than one dimension: a C array of arrays, or a type that
// declares a rank above 1 (colors::Array<T, 2>). Iterating one gives its
// elements flat, which is no series.
template <class V>
concept multidimensional = std::rank_v<std::remove_cvref_t<V>> > 1 || requires {
  requires(std::remove_cvref_t<V>::rank > 1);
};

// A sequence of numbers or quantities: a vector1d that is not a matrix.
template <class V>
concept flat_vector = vector1d<V> && !multidimensional<V>;

template <class V>
concept real_vector = flat_vector<V> && real<element_t<V>>;

namespace detail {

// The one parameter of a function, a function pointer, or a function object
// with one non-template call operator; no `type` for generic lambdas.
template <class F>
struct sole_parameter {};
template <class R, class A>
struct sole_parameter<R(A)> {
  using type = A;
};
template <class R, class A>
struct sole_parameter<R(A) noexcept> : sole_parameter<R(A)> {};
template <class R, class A>
struct sole_parameter<R (*)(A)> : sole_parameter<R(A)> {};
template <class R, class A>
struct sole_parameter<R (*)(A) noexcept> : sole_parameter<R(A)> {};
template <class C, class R, class A>
struct sole_parameter<R (C::*)(A)> : sole_parameter<R(A)> {};
template <class C, class R, class A>
struct sole_parameter<R (C::*)(A) const> : sole_parameter<R(A)> {};
template <class C, class R, class A>
struct sole_parameter<R (C::*)(A) noexcept> : sole_parameter<R(A)> {};
template <class C, class R, class A>
struct sole_parameter<R (C::*)(A) const noexcept> : sole_parameter<R(A)> {};
template <class F>
  requires requires { &F::operator(); }
struct sole_parameter<F> : sole_parameter<decltype(&F::operator())> {};

}  // namespace detail

// A function whose parameter is an integer (or bool): called with the sample
// points it would truncate every one of them, so it is no plot function.
template <class F>
concept integer_parameter_function =
    requires { typename detail::sole_parameter<std::remove_cvref_t<F>>::type; } &&
    std::integral<std::remove_cvref_t<typename detail::sole_parameter<std::remove_cvref_t<F>>::type>>;

// A function that can be plotted: called with a double, gives a real. Generic
// lambdas and functions of double, float or long double are; functions of an
// integer are not.
template <class F>
concept plot_function =
    std::invocable<const std::remove_cvref_t<F>&, double> &&
    std::convertible_to<std::invoke_result_t<const std::remove_cvref_t<F>&, double>, double> && !vector1d<F> &&
    !integer_parameter_function<F>;

template <class V>
concept function_vector = vector1d<V> && plot_function<element_t<V>>;

}  // namespace quillgraph
