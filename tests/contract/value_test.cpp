#include "contract/Value.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "contract/KeywordSet.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

// A character or a null pointer is refused at compile time; so is any non-copyable object.
static_assert(!std::is_constructible_v<Value, char> && !std::is_constructible_v<Value, char32_t>);
static_assert(!std::is_constructible_v<Value, std::nullptr_t>);
static_assert(!std::is_constructible_v<Value, std::unique_ptr<int>>);
static_assert(!std::is_constructible_v<Value, int*>);
static_assert(std::is_constructible_v<Value, std::uint8_t>);

struct Point {
  int x, y;
  friend bool operator==(const Point&, const Point&) = default;
};

TEST(Value, BuiltInKindsComeFromTheArgumentType) {
  struct Case {
    Value value;
    std::string kind;
    std::string repr;
  } cases[] = {
      {Value(), "Nothing", "nothing"},
      {nothing, "Nothing", "nothing"},
      {true, "Bool", "true"},
      {5, "Int64", "5"},
      {7u, "Int64", "7"},
      {std::int8_t{-3}, "Int64", "-3"},
      {2.5f, "Float64", "2.5"},
      {2.0, "Float64", "2.0"},
      {std::numeric_limits<long double>::max(), "Float64", "inf"},
      {-std::numeric_limits<long double>::max(), "Float64", "-inf"},
      {std::numeric_limits<double>::denorm_min(), "Float64", "5e-324"},
      {"sine", "Text", "\"sine\""},
      {std::string("a\"b"), "Text", "\"a\\\"b\""},
      {std::string_view("x"), "Text", "\"x\""},
      {"corners"_sym, "Symbol", ":corners"},
      {type_of<double>(), "Type", "Float64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repr);
    EXPECT_EQ(c.value.kind(), c.kind);
    EXPECT_EQ(c.value.repr(), c.repr);
  }
}

struct Opaque {
  int n;
};  // no ==, no stream output

// Any copyable object is a value: each kind with a readable name and one way
// to print it.
TEST(Value, HoldsObjectsOfAnyCopyableKind) {
  auto twice = [](double x) { return 2 * x; };
  struct Case {
    Value value;
    std::string kind;
    std::string repr;
  } cases[] = {
      {std::vector<std::function<double(double)>>{twice}, "Vector{Function}", "[<Function>]"},
      {std::vector<double>{1, 2.5}, "Vector{Float64}", "[1.0, 2.5]"},
      {std::vector{"up", "down"}, "Vector{Text}", "[\"up\", \"down\"]"},
      {std::vector<int>(20, 7), "Vector{Int32}", "[7, 7, 7, 7, 7, 7, 7, 7, ...]"},
      {std::pair{20, 26.0}, "Pair{Int32, Float64}", "(20, 26.0)"},
      {std::array<int, 2>{1, 2}, "Array{Int32, 2}", "[1, 2]"},
      {std::tuple{1, "a", 2.0f}, "Tuple{Int32, Text, Float32}", "(1, \"a\", 2.0)"},
      {std::map<std::string, int>{{"a", 1}}, "Map{Text, Int32}", "[(\"a\", 1)]"},
      {twice, "Function", "<Function>"},
      {std::function<double(double)>(twice), "Function", "<Function>"},
      {[](auto x) { return x; }, "Function", "<Function>"},
      {KeywordSet{{"width", 60}}, "KeywordSet", "(width = 60)"},
      {Opaque{1}, kind_name<Opaque>::name(), "<" + kind_name<Opaque>::name() + ">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repr);
    EXPECT_EQ(c.value.kind(), c.kind);
    EXPECT_EQ(c.value.repr(), c.repr);
  }
}

// == is used where it really compiles, looking through containers; other
// kinds compare by identity: a value equals its copies only.
TEST(Value, EqualityWhereItCompilesIdentityOtherwise) {
  using Functions = std::vector<std::function<double(double)>>;
  static_assert(!really_equality_comparable<Functions> && std::equality_comparable<Functions>);
  static_assert(!really_equality_comparable<std::pair<int, std::function<void()>>>);
  static_assert(!really_equality_comparable<std::map<int, std::vector<std::function<void()>>>>);
  static_assert(really_equality_comparable<std::vector<std::pair<int, std::string>>>);
  Value fs = Functions{[](double x) { return x; }};
  Value same = fs;
  EXPECT_EQ(fs, same);
  EXPECT_NE(fs, Value(Functions{[](double x) { return x; }}));
  EXPECT_EQ(Value(std::vector{std::pair{1, 2.0}}), Value(std::vector{std::pair{1, 2.0}}));
  EXPECT_NE(Value(std::vector{std::pair{1, 2.0}}), Value(std::vector{std::pair{1, 3.0}}));
  Value opaque = Opaque{1};
  EXPECT_EQ(opaque, Value(opaque));
  EXPECT_NE(opaque, Value(Opaque{1}));
}

// Caller text is escaped wherever a value prints: controls, DEL, C1 controls
// as a byte or a character, and bidirectional and line-separator controls.
TEST(Value, PrintingEscapesEverythingThatActsOnATerminal) {
  struct Case {
    Value value;
    std::string repr;
  } cases[] = {
      {"]0;pwned", "\"\\x1b]0;pwned\\x07\""},
      {"del", "\"del\\x7f\""},
      {"\x9b" "2J", "\"\\x9b2J\""},
      {"\u009B" "2J", "\"\\xc2\\x9b2J\""},
      {"a\u202Eb", "\"a\\xe2\\x80\\xaeb\""},
      {"\u2028", "\"\\xe2\\x80\\xa8\""},
      {Symbol("x"), ":x\\x1b"},
      {std::vector<std::string>{""}, "[\"\\x1b\"]"},
      {std::pair{std::string("\u2066"), 1}, "(\"\\xe2\\x81\\xa6\", 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repr);
    EXPECT_EQ(c.value.repr(), c.repr);
  }
}

// std::nullopt and an empty optional are the absent value; a full optional is its value.
TEST(Value, NulloptIsNothing) {
  EXPECT_TRUE(Value(std::nullopt).is_nothing());
  EXPECT_TRUE(Value(std::optional<int>()).is_nothing());
  EXPECT_EQ(Value(std::optional<int>(3)), Value(3));
  EXPECT_EQ(Value(std::optional<std::string>("t")), Value("t"));
  KeywordSet k{{"xlabel", std::nullopt}};
  EXPECT_TRUE(k.get("xlabel").is_nothing());
}

// Two numbers in braces are a pair of reals; the plain numbers of a value come
// out of pairs, arrays and short sequences of any real kind.
TEST(Value, NumbersInBracesAndThePlainNumbersOfAValue) {
  KeywordSet k{{"ylim", {20, 26}}, {"xlim", {0.5, 2}}};
  EXPECT_EQ(k.get("ylim"), Value(std::pair(20.0, 26.0)));
  EXPECT_EQ(k.get("xlim"), Value(std::pair(0.5, 2.0)));
  struct Case {
    Value value;
    std::optional<std::vector<double>> numbers;
  } cases[] = {
      {std::pair{20, 26.0}, std::vector<double>{20, 26}},
      {std::pair{std::uint8_t{1}, 2.5f}, std::vector<double>{1, 2.5}},
      {std::array<long, 2>{-1, 1}, std::vector<double>{-1, 1}},
      {std::vector<float>{1, 2}, std::vector<double>{1, 2}},
      {std::tuple{1, 2}, std::vector<double>{1, 2}},
      {std::vector<double>{1, 2, 3}, std::nullopt},  // more than two
      {std::pair{1, "a"}, std::nullopt},
      {std::pair{true, 1}, std::nullopt},
      {std::vector<std::string>{"a", "b"}, std::nullopt},
      {"ab", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.repr());
    EXPECT_EQ(c.value.numbers(2), c.numbers);
  }
}

TEST(Value, TextIsNeverBoolAndIntegersAreInt64) {
  Value text = "sine";
  EXPECT_FALSE(text.is<bool>());
  EXPECT_EQ(text.get<std::string>(), "sine");
  Value big = std::numeric_limits<std::uint64_t>::max() / 2;  // still fits
  EXPECT_EQ(big.get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW((void)Value(std::numeric_limits<std::uint64_t>::max()), std::overflow_error);
  EXPECT_THROW(Value(static_cast<const char*>(nullptr)), std::invalid_argument);
}

TEST(Value, NothingIsDistinctFromZeroFalseAndEmptyText) {
  Value none = nothing;
  EXPECT_TRUE(none.is_nothing());
  for (const Value& other : {Value(0), Value(false), Value(""), Value(0.0)}) {
    SCOPED_TRACE(other.repr());
    EXPECT_FALSE(other.is_nothing());
    EXPECT_NE(none, other);
  }
  std::optional<int> empty = nothing;
  EXPECT_FALSE(empty.has_value());
}

TEST(Value, ComparesByKindAndContent) {
  EXPECT_EQ(Value(1), Value(1L));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value("corners"), Value("corners"_sym));
  EXPECT_EQ(Value(Point{1, 2}), Value(Point{1, 2}));
  EXPECT_NE(Value(Point{1, 2}), Value(Point{2, 1}));
  EXPECT_NE(Value(Point{1, 2}), Value(1));
}

TEST(Value, HoldsAnyCopyableObjectAndCopiesItCheaply) {
  std::vector<double> xs{1, 2, 3};
  Value v = xs;
  Value copy = v;  // a non-const Value copies, it is not wrapped again
  ASSERT_TRUE(copy.is<std::vector<double>>());
  EXPECT_EQ(&copy.get<std::vector<double>>(), &v.get<std::vector<double>>());
  EXPECT_EQ(copy.get<std::vector<double>>(), xs);
  EXPECT_EQ(v.get_if<Point>(), nullptr);
}

TEST(Value, GetOfTheWrongKindNamesBothKinds) {
  try {
    (void)Value(3).get<std::string>();
    FAIL() << "expected a KindError";
  } catch (const KindError& e) {
    EXPECT_STREQ(e.what(), "expected a value of kind Text, got 3 (Int64)");
  }
}

TEST(Value, ACollectionItHoldsGivesItsElementsAsValues) {
  struct Case {
    const char* name;
    Value held;
    std::optional<std::vector<Value>> elements;
  } cases[] = {
      {"a vector", Value(std::vector<std::string>{"a", "b"}), std::vector<Value>{"a", "b"}},
      {"an empty vector", Value(std::vector<int>{}), std::vector<Value>{}},
      {"a tuple", Value(std::tuple<int, std::string, Symbol>{1, "x", Symbol("s")}),
       std::vector<Value>{1, "x", Symbol("s")}},
      {"an array", Value(std::array<double, 2>{0.5, 2}), std::vector<Value>{0.5, 2.0}},
      {"a vector of values", Value(std::vector<Value>{Value(1), Value()}), std::vector<Value>{Value(1), Value()}},
      {"a number", Value(3), std::nullopt},
      {"a text", Value("abc"), std::nullopt},
      {"letters, which a value cannot hold", Value(std::vector<char>{'a'}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.held.elements(), c.elements);
  }
}

}  // namespace
}  // namespace quillgraph
