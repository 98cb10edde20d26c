// Declared options: an entry point names the options it takes, each with an
// optional required kind and a default, and takes them out of the caller's set.
//
//   auto [length, step, rest] = take_options(k, option("length"), option("step"));
//   auto [flag, rest] = take_options(k, option("unicode_exponent", kind<bool>,
//                                           [] { return KEYWORDS.unicode_exponent(); }));
//
// Options are taken strictly left to right: a default runs only when the
// caller did not give the name, and only after every option declared before it
// has been taken. A caller-given value of the wrong kind is a TypeError.
#pragma once

#include <concepts>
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

namespace detail {

template <class K, class D>
Value take_option(const KeywordSet& k, const Option<K, D>& decl) {
  if (const Value* given = k.find(decl.name)) {
    if (!K::holds(*given))
      throw TypeError("keyword argument", std::string(decl.name), K::name(), given->kind(), given->repr());
    return *given;
  }
  return Value(decl.make_default());
}

template <class>
using value_slot = Value;

}  // namespace detail

// One Value per declaration, in declaration order, then the remaining set.
template <class... O>
std::tuple<detail::value_slot<O>..., KeywordSet> take_options(const KeywordSet& k, const O&... decls) {
  // A braced initializer evaluates its elements left to right.
  return std::tuple<detail::value_slot<O>..., KeywordSet>{detail::take_option(k, decls)...,
                                                           remove_names(k, {decls.name...})};
}

}  // namespace quillgraph
