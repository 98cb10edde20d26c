// Readable kind names for messages and the call log: Int32, Float64, Text,
// Vector{Text}, Pair{Int64, Float64}, Function. Libraries specialise
// `kind_name<T>` next to their own kinds; the demangled C++ name is only the
// fallback for kinds nobody named.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace quillgraph {

struct Nothing;
class Symbol;
class Type;
class Value;
class KeywordSet;

namespace detail {
std::string demangle(const std::type_info& info);

// A function, or a function object: one with a call operator (lambdas,
// std::function), or one callable with a number (generic lambdas).
template <class T>
concept callable_object = std::is_function_v<T> ||
                          (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>) ||
                          requires { &T::operator(); } || std::is_invocable_v<const T&, double>;
}  // namespace detail

template <class T>
struct kind_name;

namespace detail {
template <class... T>
std::string kind_list() {
  std::string out;
  ((out += (out.empty() ? "" : ", ") + kind_name<T>::name()), ...);
  return out;
}
}  // namespace detail

template <class T>
struct kind_name {
  static std::string name() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::same_as<U, bool>)
      return "Bool";
    else if constexpr (std::same_as<U, char> || std::same_as<U, wchar_t> || std::same_as<U, char8_t> ||
                       std::same_as<U, char16_t> || std::same_as<U, char32_t>)
      return "Char";
    else if constexpr (std::integral<U>)
      return (std::signed_integral<U> ? "Int" : "UInt") + std::to_string(sizeof(U) * 8);
    else if constexpr (std::same_as<U, float> || std::same_as<U, double>)
      return "Float" + std::to_string(sizeof(U) * 8);
    else if constexpr (std::same_as<U, long double>)
      return "LongDouble";
    else if constexpr (std::same_as<U, const char*> || std::same_as<U, char*> || std::same_as<U, std::string_view>)
      return "Text";
    else if constexpr (detail::callable_object<U>)
      return "Function";
    else
      return detail::demangle(typeid(T));
  }
};

#define QUILLGRAPH_KIND_NAME(T, text)          \
  template <>                                  \
  struct kind_name<T> {                        \
    static std::string name() { return text; } \
  }

QUILLGRAPH_KIND_NAME(std::string, "Text");
QUILLGRAPH_KIND_NAME(Nothing, "Nothing");
QUILLGRAPH_KIND_NAME(Symbol, "Symbol");
QUILLGRAPH_KIND_NAME(Type, "Type");
QUILLGRAPH_KIND_NAME(Value, "Value");
QUILLGRAPH_KIND_NAME(KeywordSet, "KeywordSet");

template <class T, class A>
struct kind_name<std::vector<T, A>> {
  static std::string name() { return "Vector{" + kind_name<T>::name() + "}"; }
};
template <class T, std::size_t N>
struct kind_name<std::array<T, N>> {
  static std::string name() { return "Array{" + kind_name<T>::name() + ", " + std::to_string(N) + "}"; }
};
template <class A, class B>
struct kind_name<std::pair<A, B>> {
  static std::string name() { return "Pair{" + detail::kind_list<A, B>() + "}"; }
};
template <class... T>
struct kind_name<std::tuple<T...>> {
  static std::string name() { return "Tuple{" + detail::kind_list<T...>() + "}"; }
};
template <class T>
struct kind_name<std::optional<T>> {
  static std::string name() { return "Optional{" + kind_name<T>::name() + "}"; }
};
// An ordered map such as std::map, told by its members so that <map> need
// not be included here. (A std::function is a callable object: "Function".)
template <class T>
  requires requires {
    typename T::key_type;
    typename T::mapped_type;
    typename T::key_compare;
  }
struct kind_name<T> {
  static std::string name() { return "Map{" + detail::kind_list<typename T::key_type, typename T::mapped_type>() + "}"; }
};

template <class T>
std::string kind_name_of() {
  return kind_name<T>::name();
}

}  // namespace quillgraph
