// Positional arguments from a vector, spread into a call at run time. The
// number of arguments is known only then, so the target takes them in one of
// three forms, the first that fits:
//   target()                  for an empty vector,
//   target(element)           for a vector of one element,
//   target(SpreadArgs<T>)     for any number: a run-time argument list.
// As with forward_call, a non-empty `rest` follows as the last argument.
// When no form fits the call, OverloadError names the operation and the kind
// of every element. Tuples are spread at compile time (forward_spread).
//
//   spread_call("gridplot", target, rest, plots);
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "contract/Errors.hpp"
#include "contract/Forward.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "contract/Value.hpp"

namespace quillgraph {

// The elements of a vector as the positional arguments of one call.
template <class T>
class SpreadArgs {
 public:
  explicit SpreadArgs(std::span<T> elements) noexcept : elements_(elements) {}

  std::size_t size() const noexcept { return elements_.size(); }
  bool empty() const noexcept { return elements_.empty(); }
  T& operator[](std::size_t i) const noexcept { return elements_[i]; }
  auto begin() const noexcept { return elements_.begin(); }
  auto end() const noexcept { return elements_.end(); }
  std::span<T> elements() const noexcept { return elements_; }

 private:
  std::span<T> elements_;
};

// A tuple, pair or array: its elements are spread at compile time.
template <class T>
concept tuple_like = requires { std::tuple_size<std::remove_cvref_t<T>>::value; };

namespace detail {

// Called both without and with a keyword set, as forward_call does.
template <class Target, class... A>
concept forward_callable = std::invocable<Target&, A...> && std::invocable<Target&, A..., const KeywordSet&>;

// At most this many kinds are named in a message; the rest are counted.
inline constexpr std::size_t named_kinds = 8;

template <class T>
std::string element_kind(const T& element) {
  if constexpr (std::same_as<std::remove_cv_t<T>, Value>)
    return element.kind();
  else
    return kind_name<std::remove_cv_t<T>>::name();
}

template <class T>
std::vector<std::string> element_kinds(std::span<T> elements) {
  std::vector<std::string> kinds;
  for (std::size_t i = 0; i < elements.size() && i < named_kinds; ++i) kinds.push_back(element_kind(elements[i]));
  if (elements.size() > named_kinds) kinds.push_back("and " + std::to_string(elements.size() - named_kinds) + " more");
  return kinds;
}

// A std::vector (not vector<bool>, whose elements are not objects).
template <class V>
concept spreadable_vector = std::ranges::contiguous_range<V> && std::ranges::sized_range<V> &&
                            requires { typename std::remove_cvref_t<V>::allocator_type; } &&
                            std::same_as<std::remove_cvref_t<V>, std::vector<std::ranges::range_value_t<V>,
                                                                              typename std::remove_cvref_t<V>::allocator_type>>;

}  // namespace detail

// Calls `target` with the elements of `values` as separate positional
// arguments (see the top of this file); returns what the target returns.
template <class Target, class V>
  requires detail::spreadable_vector<V>
decltype(auto) spread_call(std::string_view operation, Target&& target, const KeywordSet& rest, V&& values) {
  using E = std::remove_reference_t<std::ranges::range_reference_t<V>>;
  constexpr bool takes_none = detail::forward_callable<Target>;
  constexpr bool takes_one = detail::forward_callable<Target, E&>;
  constexpr bool takes_list = detail::forward_callable<Target, SpreadArgs<E>>;
  static_assert(takes_none || takes_one || takes_list, "the target takes no spread of these elements at all");
  const std::span<E> elements(std::ranges::data(values), std::ranges::size(values));
  if constexpr (takes_none)
    if (elements.empty()) return forward_call(target, rest);
  if constexpr (takes_one)
    if (elements.size() == 1) return forward_call(target, rest, elements[0]);
  if constexpr (takes_list)
    return forward_call(target, rest, SpreadArgs<E>(elements));
  else
    throw OverloadError(std::string(operation), detail::element_kinds(elements));
}

// Each value as the first of the kinds K... that it holds, copied out, in
// order. When one holds none of them, an OverloadError names `operation` and
// the kinds of all values, and nothing is copied.
template <class... K, class V>
  requires std::same_as<std::remove_cv_t<V>, Value>
std::vector<std::variant<K...>> values_as(std::string_view operation, SpreadArgs<V> values) {
  static_assert(sizeof...(K) > 0, "name the kinds the values may hold");
  const auto holds_one = [](const Value& v) { return (v.is<K>() || ...); };
  for (const Value& v : values)
    if (!holds_one(v)) throw OverloadError(std::string(operation), detail::element_kinds(values.elements()));
  std::vector<std::variant<K...>> out;
  out.reserve(values.size());
  for (const Value& v : values) {
    // The first kind held; a fold over || stops there.
    (void)((v.is<K>() && (out.emplace_back(std::in_place_type<K>, v.get<K>()), true)) || ...);
  }
  return out;
}

}  // namespace quillgraph
