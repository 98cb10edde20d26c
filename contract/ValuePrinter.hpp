// How a value of any kind reads in a message or the call log. Each kind has one
// rule, `value_printer<T>::print`: numbers as numbers, texts quoted and
// escaped, pairs and tuples as (a, b), sequences as [a, b, ...] (the first few
// elements), functions as <Function>, other objects through their own stream
// output (escaped) or as <Kind>.
//
// A kind whose rule is not one of these specialises value_printer next to the
// kind (a plot prints as its kind and size, never its whole rendering), and a
// kind's stream output, if it has one, is declared with the kind: then every
// translation unit that can name the kind sees the same rule.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "contract/KindName.hpp"
#include "contract/NumberText.hpp"
#include "contract/Printable.hpp"

namespace quillgraph {

namespace detail {

template <class T>
concept streamable = requires(std::ostream& os, const T& v) { os << v; };

template <class T>
concept tuple_like = requires { std::tuple_size<T>::value; } && !std::ranges::range<T>;

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

template <class T>
concept text_like = std::convertible_to<const T&, std::string_view>;

// How many elements of a sequence a message shows.
inline constexpr std::size_t shown_elements = 8;

}  // namespace detail

template <class T>
struct value_printer;

template <class T>
void print_value(std::ostream& os, const T& v) {
  value_printer<std::remove_cvref_t<T>>::print(os, v);
}

template <class T>
std::string value_text(const T& v) {
  return detail::printed([](std::ostream& os, const void* p) { print_value(os, *static_cast<const T*>(p)); }, &v);
}

template <class T>
struct value_printer {
  static void print(std::ostream& os, const T& v) {
    if constexpr (std::same_as<T, bool>) {
      os << (v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>) {
      os << quoted(std::string_view(reinterpret_cast<const char*>(&v), 1));
    } else if constexpr (std::is_arithmetic_v<T>) {
      os << number_text(v);
    } else if constexpr (detail::text_like<T>) {
      if constexpr (std::is_pointer_v<T>) {
        if (v == nullptr) {
          os << "null";
          return;
        }
      }
      os << quoted(std::string_view(v));
    } else if constexpr (detail::callable_object<T>) {
      // Before stream output: a generic lambda must not be tried as a manipulator.
      os << "<Function>";
    } else if constexpr (detail::is_optional<T>::value) {
      if (v)
        print_value(os, *v);
      else
        os << "nothing";
    } else if constexpr (detail::tuple_like<T>) {
      os << '(';
      std::apply(
          [&os](const auto&... e) {
            std::size_t i = 0;
            ((os << (i++ ? ", " : ""), print_value(os, e)), ...);
          },
          v);
      os << ')';
    } else if constexpr (std::ranges::forward_range<const T&> && !detail::streamable<T>) {
      os << '[';
      std::size_t i = 0;
      for (const auto& e : v) {
        if (i == detail::shown_elements) {
          os << ", ...";
          break;
        }
        os << (i++ ? ", " : "");
        print_value(os, e);
      }
      os << ']';
    } else if constexpr (detail::streamable<T>) {
      os << printable(detail::printed([](std::ostream& own, const void* p) { own << *static_cast<const T*>(p); }, &v));
    } else {
      os << '<' << kind_name<T>::name() << '>';
    }
  }
};

}  // namespace quillgraph
