/*
 * Holds the field splitter, the number readers and the time parser against tables of short texts
 * with their expected results. Each table row runs under a SCOPED_TRACE of its text, so a failure
 * names the input, and a failed ASSERT ends that test with the rows after it untried. The last
 * test needs no table: it makes 200000 decimals from a fixed seed and compares both forms of
 * parse_number with strtod, bit of sign included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/columns/Fields.hpp"
#include "platform/columns/TimeText.hpp"

namespace {

using columns::Separator;

// Gathers the fields for_each_field hands out. When it returns npos, for a quote left open or one
// closed before the field ends, the fields gathered so far are dropped for a single marker, so the
// tables can expect that result like any other.
std::vector<std::string> split(std::string_view line, Separator sep) {
  std::vector<std::string> out;
  if (columns::for_each_field(line, sep, [&](std::size_t, std::string_view f) {
        out.emplace_back(f);
        return true;
      }) == std::string_view::npos)
    out = {"<open quote>"};
  return out;
}

// A run of blanks is one separator and blanks at the ends make no field, while each comma or tab
// bounds a field: "1,,3" has an empty middle field and "1," an empty last one. A quoted field
// loses its outer quotes and may hold the separator.
TEST(Fields, SplitsLinesOfEachSeparator) {
  const struct {
    std::string line;
    Separator sep;
    std::vector<std::string> fields;
  } cases[] = {
      {"1 2\t 3", Separator::whitespace, {"1", "2", "3"}},
      {"  1  ", Separator::whitespace, {"1"}},
      {"", Separator::whitespace, {}},
      {"1,2,3", Separator::comma, {"1", "2", "3"}},
      {"1,,3", Separator::comma, {"1", "", "3"}},
      {"1,", Separator::comma, {"1", ""}},
      {"\"1,2.3\",4", Separator::comma, {"1,2.3", "4"}},
      {" \"a \"\"b\"\"\" , c", Separator::comma, {"a \"\"b\"\"", " c"}},
      {"\"open,1", Separator::comma, {"<open quote>"}},
      {"\"x\"y,1", Separator::comma, {"<open quote>"}},
      {"1\t\t3", Separator::tab, {"1", "", "3"}},
      {"a b\tc", Separator::tab, {"a b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(split(c.line, c.sep), c.fields);
  }
  // Splitting leaves doubled quotes inside a field as they were written; turning each pair into
  // one is a separate step.
  EXPECT_EQ(columns::unquoted("a \"\"b\"\""), "a \"b\"");
}

// An empty field is a value, NaN, and not an error. Overflow and underflow differ: "1e999" is
// beyond_range, but "1e-400" is a value, zero.
TEST(Fields, ReadsNumbers) {
  const double nan = std::nan(""), inf = INFINITY;
  using columns::FieldValue;
  const struct {
    std::string text;
    char point;
    FieldValue got;
    double value;
  } cases[] = {
      {"1.5", '.', FieldValue::value, 1.5},
      {"+2", '.', FieldValue::value, 2},
      {"-3e2", '.', FieldValue::value, -300},
      {" 4 ", '.', FieldValue::value, 4},
      {"", '.', FieldValue::value, nan},
      {"inf", '.', FieldValue::value, inf},
      {"-inf", '.', FieldValue::value, -inf},
      {"nan", '.', FieldValue::value, nan},
      {"4.9e-324", '.', FieldValue::value, 4.9e-324},
      {"1e-400", '.', FieldValue::value, 0},  // too small for a double: rounds to zero
      {"1.7976931348623157e308", '.', FieldValue::value, 1.7976931348623157e308},
      {"1e999", '.', FieldValue::beyond_range, 0},
      {"-1e400", '.', FieldValue::beyond_range, 0},
      {"1.8e308", '.', FieldValue::beyond_range, 0},
      {"2,5", ',', FieldValue::value, 2.5},
      {"-0,125e1", ',', FieldValue::value, -1.25},
      {"2.5", ',', FieldValue::not_a_value, 0},
      {"1,2", '.', FieldValue::not_a_value, 0},
      {"+-1", '.', FieldValue::not_a_value, 0},
      {"0x10", '.', FieldValue::not_a_value, 0},
      {"1 2", '.', FieldValue::not_a_value, 0},
      {"abc", '.', FieldValue::not_a_value, 0},
      {"+", '.', FieldValue::not_a_value, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = 0;
    ASSERT_EQ(columns::read_number(c.text, c.point, v), c.got);
    // This form is given no decimal point character, so only the rows with '.' apply to it. Its
    // bool does not tell the two failures apart: beyond_range and not_a_value are both false.
    if (c.point == '.') {
      EXPECT_EQ(columns::parse_number(c.text, v), c.got == FieldValue::value);
    }
    if (c.got != FieldValue::value) continue;
    // NaN is unequal to itself, so EXPECT_EQ could not pass for it.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(v));
    else
      EXPECT_EQ(v, c.value);
  }
}

TEST(Fields, ReadsIsoDatesAndTimesAsSecondsSince1970) {
  // Day 20805 counted from 1970-01-01 as day 0.
  const double day = 86400, dec18 = 20805 * day;  // 2026-12-18
  // A time without an offset is taken as UTC, and an offset is subtracted: 10:15 is 36900 s, so
  // with +01:00 it is 36900 - 3600 = 33300 and with -0130 it is 36900 + 5400 = 42300. Dates before
  // 1970 are negative. 2026 is no leap year, so its February 29 is refused.
  const struct {
    std::string text;
    bool ok;
    double seconds;
    bool has_time;
  } cases[] = {
      {"1970-01-01", true, 0, false},
      {"2026-12-18", true, dec18, false},
      {"2026-12-18T10:15:00Z", true, dec18 + 36900, true},
      {"2026-12-18T10:15", true, dec18 + 36900, true},
      {"2026-12-18 10:15:30.5", true, dec18 + 36930.5, true},
      {"2026-12-18T10:15:00+01:00", true, dec18 + 33300, true},
      {"2026-12-18T10:15:00-0130", true, dec18 + 42300, true},
      {"1969-12-31", true, -day, false},
      {"2026-02-29", false, 0, false},
      {"2026-13-01", false, 0, false},
      {"2026-12-18T24:00", false, 0, false},
      {"2026-12-18T10:15:00Zjunk", false, 0, false},
      {"2026-1-18", false, 0, false},
      {"20261218", false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = columns::parse_time(c.text);
    ASSERT_EQ(t.has_value(), c.ok);
    if (!t) continue;
    EXPECT_DOUBLE_EQ(t->seconds, c.seconds);
    EXPECT_EQ(t->has_time, c.has_time);
  }
}

}  // namespace

namespace {

// The quick paths for plain decimals give the very double strtod gives, for
// every count of digits before and after the point, with or without bytes
// readable past the field.
TEST(Fields, PlainDecimalsReadAsStrtodReadsThem) {
  // A fixed seed gives the same texts in every run, so a failure can be repeated.
  std::uint64_t state = 12345;
  auto next = [&] { return state = state * 6364136223846793005u + 1442695040888963407u; };
  std::size_t wrong = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text = next() % 2 ? "-" : "";
    const int whole = static_cast<int>(next() % 12), fraction = static_cast<int>(next() % 12);
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + next() % 10);
    // A text with no whole digits needs at least one digit after the point, or it would be no
    // number: the shortest are like ".5". With whole digits and no fraction, the point is left out
    // altogether.
    if (fraction > 0 || whole == 0) {
      text += '.';
      for (int k = 0; k < std::max(fraction, 1); ++k) text += static_cast<char>('0' + next() % 10);
    }
    const std::string padded = text + " 123456789,;";  // bytes that may be read, not parsed
    double quick = 0, exact = std::strtod(text.c_str(), nullptr);
    // The view ends with the field, but the pointer says that bytes up to the end of `padded` may
    // be read. The digits lying there must not get into the result.
    const bool ok = columns::parse_number(std::string_view(padded.data(), text.size()), padded.data() + padded.size(), quick);
    double alone = 0;
    const bool ok_alone = columns::parse_number(text, alone);
    // -0.0 == 0.0 holds, so a sign lost from a text such as "-0" would show only in signbit.
    if (!ok || !ok_alone || quick != exact || alone != exact || std::signbit(quick) != std::signbit(exact)) {
      // Only the first four mismatches are printed; the count after the loop still covers them
      // all.
      if (++wrong < 5) ADD_FAILURE() << text << " -> " << quick << " / " << alone << ", strtod: " << exact;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
