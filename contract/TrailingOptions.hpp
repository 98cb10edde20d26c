// Entry points with any number of positional arguments take their options as
// a trailing KeywordSet (a braced list cannot join a parameter pack):
//
//   template <class... A>
//   decltype(auto) imshow(A&&... args) {
//     return with_trailing_options([](const KeywordSet* kw, auto&&... positional) { ... },
//                                  std::forward<A>(args)...);
//   }
//
// The callable gets the options (null when the caller gave none) and the
// positional arguments. A KeywordSet anywhere but last does not compile.
#pragma once

#include <concepts>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "contract/KeywordSet.hpp"

namespace quillgraph {

namespace detail {

template <class T>
inline constexpr bool is_keyword_set = std::same_as<std::remove_cvref_t<T>, KeywordSet>;

template <class... A>
struct ends_with_keyword_set : std::false_type {};
template <class A0, class... A>
struct ends_with_keyword_set<A0, A...>
    : std::bool_constant<is_keyword_set<std::tuple_element_t<sizeof...(A), std::tuple<A0, A...>>>> {};

template <class F, class Tuple, std::size_t... I>
decltype(auto) call_with_options(F&& f, const KeywordSet& kw, Tuple&& args, std::index_sequence<I...>) {
  return std::forward<F>(f)(&kw, std::get<I>(std::forward<Tuple>(args))...);
}

}  // namespace detail

template <class F, class... A>
decltype(auto) with_trailing_options(F&& f, A&&... args) {
  constexpr std::size_t n = sizeof...(A);
  if constexpr (detail::ends_with_keyword_set<A...>::value) {
    static_assert((std::size_t{detail::is_keyword_set<A>} + ... + 0) == 1, "the options (a KeywordSet) go last");
    auto refs = std::forward_as_tuple(std::forward<A>(args)...);
    const KeywordSet& kw = std::get<n - 1>(refs);
    return detail::call_with_options(std::forward<F>(f), kw, std::move(refs), std::make_index_sequence<n - 1>{});
  } else {
    static_assert(!(detail::is_keyword_set<A> || ...), "the options (a KeywordSet) go last");
    return std::forward<F>(f)(static_cast<const KeywordSet*>(nullptr), std::forward<A>(args)...);
  }
}

}  // namespace quillgraph
