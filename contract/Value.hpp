// One option value of any copyable kind. The kinds the system itself uses are
// built in (nothing, Bool, Int64, Float64, Text, Symbol, Type); any other
// copyable object is held behind an immutable, shared holder. std::nullopt and
// an empty optional are nothing; two numbers in braces are a pair of reals:
//
//   KeywordSet{{"ylim", {20, 26}}, {"xlabel", std::nullopt}}
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "contract/Equality.hpp"
#include "contract/Errors.hpp"
#include "contract/KindName.hpp"
#include "contract/Nothing.hpp"
#include "contract/Symbol.hpp"
#include "contract/Type.hpp"
#include "contract/ValuePrinter.hpp"

namespace quillgraph {

// Character types hold letters, not numbers. signed and unsigned char are the
// 8-bit integers (std::int8_t, std::uint8_t) and count as numbers.
template <class T>
concept character = std::same_as<std::remove_cv_t<T>, char> || std::same_as<std::remove_cv_t<T>, wchar_t> ||
                    std::same_as<std::remove_cv_t<T>, char8_t> || std::same_as<std::remove_cv_t<T>, char16_t> ||
                    std::same_as<std::remove_cv_t<T>, char32_t>;

class Value;

namespace detail {

// An object held by values, shared by their copies: Value counts its owners.
struct Object {
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  virtual const std::type_info& type() const noexcept = 0;
  virtual std::string kind() const = 0;
  virtual void print(std::ostream& os) const = 0;
  virtual bool equals(const Object& other) const = 0;
  // The held value as plain numbers, when it is a pair, tuple, array or
  // sequence of at most `max` reals.
  virtual std::optional<std::vector<double>> numbers(std::size_t max) const = 0;
  // Appends the held value's elements, each as a value, when it is a vector,
  // array, tuple or pair of kinds a value can hold; else false.
  virtual bool spread(std::vector<Value>& out) const = 0;

  mutable long owners = 1;
};

template <class T>
concept plain_real = std::is_arithmetic_v<T> && !std::same_as<T, bool> && !character<T>;

// A real as a double; a long double beyond the doubles becomes an infinity
// (a plain conversion of it is undefined).
template <class T>
double to_double(T v) noexcept {
  if constexpr (sizeof(T) > sizeof(double) && std::is_floating_point_v<T>) {
    if (v > static_cast<T>(std::numeric_limits<double>::max())) return std::numeric_limits<double>::infinity();
    if (v < static_cast<T>(-std::numeric_limits<double>::max())) return -std::numeric_limits<double>::infinity();
  }
  return static_cast<double>(v);
}

template <class T>
std::optional<std::vector<double>> numbers_of(const T& v, std::size_t max) {
  if constexpr (tuple_like<T>) {
    return std::apply(
        [max](const auto&... e) -> std::optional<std::vector<double>> {
          if constexpr ((plain_real<std::remove_cvref_t<decltype(e)>> && ...)) {
            if (sizeof...(e) > max) return std::nullopt;
            return std::vector<double>{to_double(e)...};
          } else {
            return std::nullopt;
          }
        },
        v);
  } else if constexpr (std::ranges::sized_range<const T&>) {
    if constexpr (plain_real<std::remove_cvref_t<std::ranges::range_reference_t<const T&>>>) {
      if (static_cast<std::size_t>(std::ranges::size(v)) > max) return std::nullopt;
      std::vector<double> out;
      for (const auto& e : v) out.push_back(to_double(e));
      return out;
    } else {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
}

template <class T>
struct Holder final : Object {
  template <class U>
  explicit Holder(U&& v) : value(std::forward<U>(v)) {}

  const std::type_info& type() const noexcept override { return typeid(T); }
  std::string kind() const override { return kind_name<T>::name(); }
  void print(std::ostream& os) const override { print_value(os, value); }
  bool equals(const Object& other) const override {
    if (other.type() != typeid(T)) return false;
    if constexpr (really_equality_comparable<T>)
      return value == static_cast<const Holder&>(other).value;
    else
      return this == &other;
  }
  std::optional<std::vector<double>> numbers(std::size_t max) const override { return numbers_of(value, max); }
  bool spread(std::vector<Value>& out) const override;  // below, once Value is complete

  T value;
};

template <class T>
concept builtin_kind = std::same_as<T, Nothing> || std::same_as<T, bool> || std::same_as<T, std::int64_t> ||
                       std::same_as<T, double> || std::same_as<T, std::string> || std::same_as<T, Symbol> ||
                       std::same_as<T, Type>;

std::int64_t checked_int64(std::intmax_t v) noexcept;
std::int64_t checked_int64(std::uintmax_t v);
// Throws the error for a null `const char*` given as text.
[[noreturn]] const char* null_text();

}  // namespace detail

class Value;

namespace detail {
template <class T>
struct is_std_optional : std::false_type {};
template <class T>
struct is_std_optional<std::optional<T>> : std::true_type {};
}  // namespace detail

// Kinds held as objects: copyable, and none of the built-in or refused kinds.
template <class T>
concept object_kind =
    !std::same_as<T, Value> && !detail::builtin_kind<T> && !std::is_arithmetic_v<T> && !std::is_pointer_v<T> &&
    !std::same_as<T, std::nullopt_t> && !detail::is_std_optional<T>::value &&
    !std::is_member_pointer_v<T> && !std::is_array_v<T> && !std::is_function_v<T> &&
    !std::same_as<T, std::nullptr_t> && !std::same_as<T, std::string_view> && std::copy_constructible<T>;

class Value {
 public:
  Value() noexcept : nothing_{} {}
  Value(Nothing) noexcept : nothing_{} {}         // NOLINT(google-explicit-constructor)
  Value(std::nullopt_t) noexcept : nothing_{} {}  // NOLINT(google-explicit-constructor)

  // An optional holds its value, or nothing.
  template <class T>
    requires std::constructible_from<Value, const T&>
  Value(const std::optional<T>& v) : Value(v ? Value(*v) : Value()) {}  // NOLINT(google-explicit-constructor)

  // Two numbers in braces, `{20, 26}`: a pair of reals, such as limits.
  template <class A, class B>
    requires detail::plain_real<A> && detail::plain_real<B>
  Value(A low, B high) : Value(detail::to_double(low), detail::to_double(high), pair_tag{}) {}

  template <std::same_as<bool> B>
  Value(B b) noexcept : tag_(Tag::boolean), bool_(b) {}  // NOLINT(google-explicit-constructor)

  template <std::integral I>
    requires(!std::same_as<I, bool> && !character<I>)
  Value(I i) : tag_(Tag::int64), int64_(to_int64(i)) {}  // NOLINT(google-explicit-constructor)

  template <std::floating_point F>
  Value(F f) noexcept : tag_(Tag::float64), float64_(detail::to_double(f)) {}  // NOLINT(google-explicit-constructor)

  Value(const char* text);              // NOLINT(google-explicit-constructor)
  Value(std::string text) noexcept;     // NOLINT(google-explicit-constructor)
  Value(std::string_view text);         // NOLINT(google-explicit-constructor)
  Value(Symbol s) noexcept;             // NOLINT(google-explicit-constructor)
  Value(Type t) noexcept : tag_(Tag::type), type_(t) {}  // NOLINT(google-explicit-constructor)

  template <class T>
    requires object_kind<std::remove_cvref_t<T>>
  Value(T&& object)  // NOLINT(google-explicit-constructor)
      : Value(static_cast<const detail::Object*>(new detail::Holder<std::remove_cvref_t<T>>(std::forward<T>(object)))) {}

  // A character is not a number and a null pointer is not a text.
  template <class C>
    requires character<C>
  Value(C) = delete;
  Value(std::nullptr_t) = delete;

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  bool is_nothing() const noexcept { return tag_ == Tag::nothing; }

  template <class T>
  bool is() const noexcept {
    return get_if<T>() != nullptr;
  }

  template <class T>
  const T* get_if() const noexcept {
    check_query<T>();
    if constexpr (std::same_as<T, Nothing>) {
      return tag_ == Tag::nothing ? &nothing_ : nullptr;
    } else if constexpr (std::same_as<T, bool>) {
      return tag_ == Tag::boolean ? &bool_ : nullptr;
    } else if constexpr (std::same_as<T, std::int64_t>) {
      return tag_ == Tag::int64 ? &int64_ : nullptr;
    } else if constexpr (std::same_as<T, double>) {
      return tag_ == Tag::float64 ? &float64_ : nullptr;
    } else if constexpr (std::same_as<T, std::string>) {
      return tag_ == Tag::text ? &text_ : nullptr;
    } else if constexpr (std::same_as<T, Symbol>) {
      return tag_ == Tag::symbol ? &symbol_ : nullptr;
    } else if constexpr (std::same_as<T, Type>) {
      return tag_ == Tag::type ? &type_ : nullptr;
    } else {
      if (tag_ != Tag::object || object_->type() != typeid(T)) return nullptr;
      return &static_cast<const detail::Holder<T>&>(*object_).value;
    }
  }

  // The held value; a KindError naming both kinds when it holds another kind.
  template <class T>
  const T& get() const {
    if (const T* p = get_if<T>()) return *p;
    throw KindError(kind_name<T>::name(), kind(), repr());
  }

  std::string kind() const;
  // The value as a message shows it; caller text in it is escaped.
  std::string repr() const;

  // The value as plain numbers when it holds a pair, tuple, array or sequence
  // of at most `max` reals (or is one real itself).
  std::optional<std::vector<double>> numbers(std::size_t max) const;

  // The elements of a held std::vector, std::array, tuple or pair, each as a
  // value (copied), so that a collection in a value can be spread again;
  // nothing for any other kind, or for elements a value cannot hold.
  std::optional<std::vector<Value>> elements() const;

  friend bool operator==(const Value& a, const Value& b);
  friend std::ostream& operator<<(std::ostream& os, const Value& v);

 private:
  enum class Tag : unsigned char { nothing, boolean, int64, float64, text, symbol, type, object };
  struct pair_tag {};

  Value(double low, double high, pair_tag);
  // Takes over `object`, a new holder with one owner.
  explicit Value(const detail::Object* object) noexcept : tag_(Tag::object), object_(object) {}

  void copy_from(const Value& other);
  void move_from(Value& other) noexcept;
  void destroy() noexcept;

  template <class T>
  static constexpr void check_query() noexcept {
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "ask for the plain kind");
    static_assert(!std::is_integral_v<T> || std::same_as<T, bool> || std::same_as<T, std::int64_t>,
                  "integers are held as std::int64_t");
    static_assert(!std::is_floating_point_v<T> || std::same_as<T, double>, "floating values are held as double");
  }

  template <class I>
  static std::int64_t to_int64(I i) {
    if constexpr (std::is_signed_v<I>)
      return detail::checked_int64(static_cast<std::intmax_t>(i));
    else
      return detail::checked_int64(static_cast<std::uintmax_t>(i));
  }

  // A tagged union rather than std::variant: copying, comparing and printing
  // are out of line, so that building a value from a literal instantiates
  // nothing in the caller's translation unit.
  Tag tag_ = Tag::nothing;
  union {
    Nothing nothing_;
    bool bool_;
    std::int64_t int64_;
    double float64_;
    std::string text_;
    Symbol symbol_;
    Type type_;
    const detail::Object* object_;
  };
};

namespace detail {
template <class T>
struct is_std_vector : std::false_type {};
template <class E, class A>
struct is_std_vector<std::vector<E, A>> : std::true_type {};
template <class T>
struct is_std_array : std::false_type {};
template <class E, std::size_t N>
struct is_std_array<std::array<E, N>> : std::true_type {};

template <class T>
bool Holder<T>::spread(std::vector<Value>& out) const {
  if constexpr (is_std_vector<T>::value || is_std_array<T>::value) {
    if constexpr (std::constructible_from<Value, std::ranges::range_reference_t<const T&>>) {
      out.reserve(out.size() + std::ranges::size(value));
      for (auto&& e : value) out.emplace_back(e);
      return true;
    } else {
      return false;
    }
  } else if constexpr (tuple_like<T>) {
    return std::apply(
        [&out](const auto&... e) {
          if constexpr ((std::constructible_from<Value, const std::remove_cvref_t<decltype(e)>&> && ...)) {
            (out.emplace_back(e), ...);
            return true;
          } else {
            return false;
          }
        },
        value);
  } else {
    return false;
  }
}
}  // namespace detail

template <>
struct value_printer<Value> {
  static void print(std::ostream& os, const Value& v) { os << v; }
};

}  // namespace quillgraph
