// Declared options: an entry point names the options it takes, each with an
// optional required kind and a default, and takes them out of the caller's set.
//
//   auto [length, step, rest] = take_options(k, option("length"), option("step"));
//   auto [flag, title, rest] = take_options(k, option<bool>("unicode_exponent", [] { return true; }),
//                                           option<std::string>("title"));
//
// An untyped option hands back a Value, whatever the caller gave. A typed
// option<T> checks the kind of a caller-given value and hands back a T: with a
// default (a T, or a callable giving one), a T; without, a std::optional<T>
// that is empty when the caller gave nothing. option<std::optional<U>> takes
// nothing as an empty optional.
//
// Options are taken strictly left to right: a default runs only when the
// caller did not give the name, and only after every option declared before it
// has been taken. A caller-given value of the wrong kind is a TypeError.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "contract/Errors.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/Value.hpp"

namespace quillgraph {

// No required kind: every value is accepted.
struct AnyKind {
  static bool holds(const Value&) noexcept { return true; }
  static std::string name() { return "Any"; }
};

template <class T>
struct Kind {
  static bool holds(const Value& v) noexcept { return v.is<T>(); }
  static std::string name() { return kind_name<T>::name(); }
};

template <class T>
inline constexpr Kind<T> kind{};

namespace detail {
struct NothingDefault {
  Nothing operator()() const noexcept { return nothing; }
};
}  // namespace detail

template <class K, class D>
struct Option {
  std::string_view name;
  K required;
  D make_default;
};

inline Option<AnyKind, detail::NothingDefault> option(std::string_view name) { return {name, {}, {}}; }

template <class D>
  requires std::invocable<D&>
Option<AnyKind, D> option(std::string_view name, D make_default) {
  return {name, {}, std::move(make_default)};
}

template <class T>
Option<Kind<T>, detail::NothingDefault> option(std::string_view name, Kind<T>) {
  return {name, {}, {}};
}

template <class T, class D>
  requires std::invocable<D&>
Option<Kind<T>, D> option(std::string_view name, Kind<T>, D make_default) {
  return {name, {}, std::move(make_default)};
}

// A declared option whose value is handed back as a T.
template <class T, class D>
struct TypedOption {
  std::string_view name;
  D make_default;
};

namespace detail {
struct NoDefault {};

template <class T>
concept option_kind = std::same_as<T, std::remove_cvref_t<T>> && (!std::is_arithmetic_v<T> || std::same_as<T, bool> ||
                                                                   std::same_as<T, std::int64_t> || std::same_as<T, double>);
}  // namespace detail

template <class T>
  requires detail::option_kind<T>
TypedOption<T, detail::NoDefault> option(std::string_view name) {
  return {name, {}};
}

template <class T, class D>
  requires detail::option_kind<T> && (std::convertible_to<std::invoke_result_t<D&>, T> || std::convertible_to<D, T>)
TypedOption<T, D> option(std::string_view name, D make_default) {
  return {name, std::move(make_default)};
}

namespace detail {

template <class T>
struct optional_of {
  using type = void;
};
template <class U>
struct optional_of<std::optional<U>> {
  using type = U;
};

// A caller-given value as a T, or the keyword-argument type error.
template <class T>
T given_as(std::string_view name, const Value& v) {
  if constexpr (std::same_as<T, Value>) {
    return v;
  } else if constexpr (!std::is_void_v<typename optional_of<T>::type>) {
    if (v.is_nothing()) return std::nullopt;
    return given_as<typename optional_of<T>::type>(name, v);
  } else {
    if (const T* p = v.get_if<T>()) return *p;
    throw_keyword_type_error(name, kind_name<T>::name(), v);
  }
}

template <class T, class D>
auto take_option(const KeywordSet& k, const TypedOption<T, D>& decl) {
  if constexpr (std::same_as<D, NoDefault>) {
    using Result = std::conditional_t<std::is_void_v<typename optional_of<T>::type>, std::optional<T>, T>;
    if (const Value* given = k.find(decl.name)) return Result(given_as<T>(decl.name, *given));
    return Result();
  } else {
    if (const Value* given = k.find(decl.name)) return given_as<T>(decl.name, *given);
    if constexpr (std::is_invocable_v<const D&>)
      return T(decl.make_default());
    else
      return T(decl.make_default);
  }
}

template <class K, class D>
Value take_option(const KeywordSet& k, const Option<K, D>& decl) {
  if (const Value* given = k.find(decl.name)) {
    if (!K::holds(*given)) throw_keyword_type_error(decl.name, K::name(), *given);
    return *given;
  }
  return Value(decl.make_default());
}

template <class O>
using value_slot = decltype(take_option(std::declval<const KeywordSet&>(), std::declval<const O&>()));

}  // namespace detail

// One value per declaration, in declaration order, then the remaining set.
template <class... O>
std::tuple<detail::value_slot<O>..., KeywordSet> take_options(const KeywordSet& k, const O&... decls) {
  // A braced initializer evaluates its elements left to right.
  return std::tuple<detail::value_slot<O>..., KeywordSet>{detail::take_option(k, decls)...,
                                                           remove_names(k, {decls.name...})};
}

}  // namespace quillgraph
