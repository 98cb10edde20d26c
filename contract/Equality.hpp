// Whether two values of a kind can be compared with ==, looking through the
// standard containers: `std::equality_comparable` says yes for a vector of
// functions, whose == then fails to compile. Kinds without a real == compare
// by identity in a Value.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace quillgraph {

namespace detail {

template <class T>
struct deep_equality;

template <class T>
inline constexpr bool deep_equality_v = deep_equality<std::remove_cv_t<T>>::value;

template <class T>
constexpr bool elements_compare() {
  if constexpr (std::ranges::range<const T&>) {
    using E = std::remove_cvref_t<std::ranges::range_reference_t<const T&>>;
    if constexpr (std::same_as<E, T>)
      return true;  // a kind that is a range of itself, like a path
    else
      return deep_equality_v<E>;
  } else {
    return true;
  }
}

template <class T>
struct deep_equality : std::bool_constant<std::equality_comparable<T> && elements_compare<T>()> {};

template <class A, class B>
struct deep_equality<std::pair<A, B>> : std::bool_constant<deep_equality_v<A> && deep_equality_v<B>> {};

template <class... T>
struct deep_equality<std::tuple<T...>> : std::bool_constant<(deep_equality_v<T> && ...)> {};

template <class... T>
struct deep_equality<std::variant<T...>> : std::bool_constant<(deep_equality_v<T> && ...)> {};

template <class T>
struct deep_equality<std::optional<T>> : std::bool_constant<deep_equality_v<T>> {};

}  // namespace detail

// == compiles for T and for everything inside it that T's == compares.
template <class T>
concept really_equality_comparable = detail::deep_equality_v<T>;

}  // namespace quillgraph
