#include "contract/Value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

TEST(Value, TextIsNeverBoolAndIntegersAreInt64) {
  Value text = "sine";
  EXPECT_FALSE(text.is<bool>());
  EXPECT_EQ(text.get<std::string>(), "sine");
  Value big = std::numeric_limits<std::uint64_t>::max() / 2;  // still fits
  EXPECT_EQ(big.get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW(Value(std::numeric_limits<std::uint64_t>::max()), std::overflow_error);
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

}  // namespace
}  // namespace quillgraph
