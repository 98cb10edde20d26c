/*
 * Feeds small texts and long random ones to the line parser and compares what comes back with
 * values worked out separately. The texts go through parse, except in the tests that call
 * parse_two_pieces or parse_lines themselves. A sink receives each kept row as a pointer to its
 * slots, one slot per chosen field in the order chosen, and copies it, while the result carries
 * the counts and the first problem. Expected doubles for random text come from exact, and same
 * compares them by their bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fast_float/fast_float.h"
#include "platform/columns/Fields.hpp"
#include "platform/columns/RowParser.hpp"

namespace {

using columns::ColumnKind;
using columns::Layout;
using columns::Selection;
using columns::Separator;

struct Parsed {
  std::vector<std::vector<double>> rows;
  columns::PieceResult result;
};

// parse_lines over a copy of `text` in memory of exactly its size, so that
// the sanitizer sees any read past the end.
Parsed parse(const std::string& text, Separator sep, std::size_t fields, std::vector<std::size_t> chosen,
             bool skip_bad = false, ColumnKind kind = ColumnKind::number) {
  // One kind is given to all the fields, so a table of mixed kinds needs a Layout of its own.
  Layout layout;
  layout.separator = sep;
  layout.fields = fields;
  layout.kinds.assign(fields, kind);
  const Selection sel(layout, std::move(chosen));
  // The copy dies when parse returns, while the tests read the problem's message later, so nothing
  // in the result may point into this memory.
  const auto copy = std::make_unique<char[]>(text.size() + 1);
  std::copy(text.begin(), text.end(), copy.get() + 1);  // +1: the text never starts at a fresh allocation
  Parsed p;
  // The row's length is sel.slots(), not the number of fields: three slots for {1, 1, 0} over two
  // fields, and none for an empty selection, which still adds one empty row per line.
  p.result = columns::parse_lines(std::string_view(copy.get() + 1, text.size()), layout, sel, skip_bad,
                                  [&](const double* v) { p.rows.emplace_back(v, v + sel.slots()); });
  return p;
}

// Comparing bits tells -0.0 from 0.0, which == would take as equal. Two NaNs match whatever their
// bits, since only being a gap matters.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b)); }

TEST(RowParser, ReadsEachSeparatorsLinesWithTheirValues) {
  const double nan = std::nan("");
  // Some less obvious rules in these cases: a # inside a line starts no comment, a field that is
  // not chosen may hold any text, and a line of nothing but tabs is blank even where tab
  // separates. 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even
  // one, 9007199254740992.
  const struct {
    std::string text;
    Separator sep;
    std::size_t fields;
    // Field indices in slot order: {1, 0} over "12345678.125 -1234567.12345678" puts the negative
    // number in slot 0.
    std::vector<std::size_t> chosen;
    std::vector<std::vector<double>> rows;
  } cases[] = {
      {"1 2\n3 4\n", Separator::whitespace, 2, {0, 1}, {{1, 2}, {3, 4}}},
      {"  1\t 2  \r\n3 4", Separator::whitespace, 2, {0, 1}, {{1, 2}, {3, 4}}},
      {"# comment\n\n \t\r\n1 2\n", Separator::whitespace, 2, {0, 1}, {{1, 2}}},
      {"1e3 -2.5E-1\n+7 inf\n", Separator::whitespace, 2, {0, 1}, {{1000, -0.25}, {7, INFINITY}}},
      {"-0.0 .5\n5. -.25\n", Separator::whitespace, 2, {0, 1}, {{-0.0, 0.5}, {5, -0.25}}},
      {"12345678.125 -1234567.12345678\n", Separator::whitespace, 2, {1, 0}, {{-1234567.12345678, 12345678.125}}},
      {"9007199254740993 0.1234567890123456789\n", Separator::whitespace, 2, {0, 1},
       {{9007199254740992.0, 0.1234567890123456789}}},
      {"a 1 #x\n", Separator::whitespace, 3, {1}, {{1}}},
      {"1,2\n 1.5 , -2 \r\n", Separator::comma, 2, {0, 1}, {{1, 2}, {1.5, -2}}},
      {"1,\n,2\n", Separator::comma, 2, {0, 1}, {{1, nan}, {nan, 2}}},
      {"\"1\",2\n\" 3 \" , 4\n", Separator::comma, 2, {0, 1}, {{1, 2}, {3, 4}}},
      {"1,\"a,b\"\n", Separator::comma, 2, {0}, {{1}}},
      {"1,2\n", Separator::comma, 2, {1, 1, 0}, {{2, 2, 1}}},
      {"1\t2\n 1 \t 2 \n\t\t\n\t5\n", Separator::tab, 2, {0, 1}, {{1, 2}, {1, 2}, {nan, 5}}},
      {"1 2\n3 4\n", Separator::whitespace, 2, {}, {{}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed p = parse(c.text, c.sep, c.fields, c.chosen);
    // The message is evaluated only when the assertion fails, which is just when problem holds a
    // value.
    ASSERT_FALSE(p.result.problem) << p.result.problem->message;
    // Has to stop the test on a mismatch, because the loops below index p.rows by the expected
    // shape.
    ASSERT_EQ(p.rows.size(), c.rows.size());
    EXPECT_EQ(p.result.rows, c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      for (std::size_t k = 0; k < c.rows[r].size(); ++k)
        EXPECT_TRUE(same(p.rows[r][k], c.rows[r][k])) << "row " << r << " slot " << k << ": " << p.rows[r][k];
  }
}

// The number of fields is judged before their contents: "a,b" in quotes is no number, yet with 3
// fields expected the problem is the count. A \r not followed by \n is no line end and stays in
// its field, so "2\r5" is reported whole, with the \r escaped.
TEST(RowParser, FindsTheFirstBadLineOfAPiece) {
  using Kind = columns::ReadError::Kind;
  const struct {
    std::string text;
    Separator sep;
    std::size_t fields;
    // Counted from 0 within the piece, while the column in a message counts from 1.
    std::size_t line;
    Kind kind;
    std::string message;
  } cases[] = {
      {"1 2\n1 2 3\n", Separator::whitespace, 2, 1, Kind::field_count, "3 fields where the first line has 2"},
      {"1 2\n3\n", Separator::whitespace, 2, 1, Kind::field_count, "1 field where the first line has 2"},
      {"1 2\n1 x\n", Separator::whitespace, 2, 1, Kind::not_a_number, "column 2: not a number: \"x\""},
      {"1 2\r5\n", Separator::whitespace, 2, 0, Kind::not_a_number, "column 2: not a number: \"2\\x0d5\""},
      {"1 2\n1 2.5.1\n", Separator::whitespace, 2, 1, Kind::not_a_number, "column 2: not a number: \"2.5.1\""},
      {"1,\"1,5\"\n", Separator::comma, 2, 0, Kind::not_a_number, "column 2: not a number: \"1,5\""},
      {"1,\"a,b\"\n", Separator::comma, 3, 0, Kind::field_count, "2 fields where the first line has 3"},
      {"1,\"open\n", Separator::comma, 2, 0, Kind::quote, "a quote is not closed"},
      {"1,2 3\n", Separator::comma, 2, 0, Kind::not_a_number, "column 2: not a number: \"2 3\""},
      {"1\t2 3\n", Separator::tab, 2, 0, Kind::not_a_number, "column 2: not a number: \"2 3\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed p = parse(c.text, c.sep, c.fields, {0, 1});
    ASSERT_TRUE(p.result.problem);
    EXPECT_EQ(p.result.problem->line, c.line);
    EXPECT_EQ(p.result.problem->kind, c.kind);
    EXPECT_EQ(p.result.problem->message, c.message);
  }
  // With skip_bad a line of the wrong length is no problem: "3" and "7 8 9" are passed over and
  // reading goes on after each. Such lines still count in lines, so 4 lines are 2 rows and 2
  // skipped.
  const Parsed skipping = parse("1 2\n3\n5 6\n7 8 9\n", Separator::whitespace, 2, {0, 1}, true);
  EXPECT_FALSE(skipping.result.problem);
  EXPECT_EQ(skipping.rows, (std::vector<std::vector<double>>{{1, 2}, {5, 6}}));
  EXPECT_EQ(skipping.result.skipped, 2u);
  EXPECT_EQ(skipping.result.lines, 4u);
}

TEST(RowParser, ReadsDatesWhereTheyStand) {
  const Parsed p = parse("2026-12-18 2026-12-18T10:15:00Z\n", Separator::whitespace, 2, {0, 1}, false, ColumnKind::datetime);
  ASSERT_FALSE(p.result.problem);
  ASSERT_EQ(p.rows.size(), 1u);
  // 2026-12-18 is day 20805 after 1970-01-01: 56 years of 365 days, 14 leap days, and 351 days
  // into the year. A date alone means its midnight in UTC.
  EXPECT_EQ(p.rows[0][0], 20805 * 86400.0);
  EXPECT_EQ(p.rows[0][1], 20805 * 86400.0 + 10 * 3600 + 15 * 60);
}

// A problem in one piece must not stop the other: in the first case b ends at "x 9" with one row
// kept, while a still delivers its three. The later cases have pieces of unequal length, one of
// them empty.
TEST(RowParser, TwoPiecesReadSideBySideKeepTheirOwnRowsAndProblems) {
  Layout layout;
  layout.fields = 2;
  layout.kinds.assign(2, ColumnKind::number);
  const Selection sel(layout, {1, 0});
  const struct {
    std::string a, b;
    std::vector<std::vector<double>> rows_a, rows_b;
    bool problem_b;
  } cases[] = {
      {"1 2\n3 4\n5 6\n", "7 8\nx 9\n10 11\n", {{2, 1}, {4, 3}, {6, 5}}, {{8, 7}}, true},
      {"1 2\n", "3 4\n# note\n5 6\n7 8", {{2, 1}}, {{4, 3}, {6, 5}, {8, 7}}, false},
      {"1 2\n3 4\n5 6\n", "", {{2, 1}, {4, 3}, {6, 5}}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + "|" + c.b);
    // The rows are looked at in these objects after the call, so the parser has to call them and
    // not copies. The 2 must match the number of fields chosen in sel.
    struct Keep {
      std::vector<std::vector<double>> rows;
      void operator()(const double* v) { rows.emplace_back(v, v + 2); }
    } sinks[2];
    columns::PieceResult results[2];
    columns::parse_two_pieces(c.a, c.b, layout, sel, false, sinks[0], sinks[1], results[0], results[1]);
    EXPECT_EQ(sinks[0].rows, c.rows_a);
    EXPECT_EQ(sinks[1].rows, c.rows_b);
    EXPECT_FALSE(results[0].problem);
    EXPECT_EQ(results[0].rows, c.rows_a.size());
    ASSERT_EQ(results[1].problem.has_value(), c.problem_b);
    if (c.problem_b) {
      EXPECT_EQ(results[1].problem->line, 1u);
      EXPECT_EQ(results[1].problem->message, "column 1: not a number: \"x\"");
    } else {
      // Comment lines count too, and so does a last line without "\n": "3 4\n# note\n5 6\n7 8" has
      // 3 line ends and 4 lines, of which 3 are rows. An empty piece has none, and the test for
      // empty must come before back().
      const auto lines = static_cast<std::size_t>(std::count(c.b.begin(), c.b.end(), '\n'));
      EXPECT_EQ(results[1].lines, lines + (c.b.empty() || c.b.back() == '\n' ? 0 : 1));
    }
  }
}

// A decimal text of random shape: sign, up to 10 digits before the point and
// up to 20 after it, or none.
std::string random_decimal(std::mt19937_64& rng) {
  std::string s;
  if (rng() % 2) s += '-';
  const std::size_t whole = rng() % 11, fraction = rng() % 21;
  for (std::size_t i = 0; i < whole; ++i) s += static_cast<char>('0' + rng() % 10);
  // Without digits before it the point is a must; otherwise three texts in four get one, possibly
  // with nothing after it, as in "12.".
  if (rng() % 4 != 0 || whole == 0) {
    s += '.';
    for (std::size_t i = 0; i < fraction; ++i) s += static_cast<char>('0' + rng() % 10);
  }
  // When both counts are 0 only "." or "-." is left, which is no number; the digit makes it ".7"
  // or "-.7".
  if (s == "-" || s == "." || s == "-.") s += '7';
  return s;
}

// The reference value, read by fast_float, which rounds correctly. The error code is not looked
// at, so pass only texts that are numbers, with a point and not a comma.
double exact(const std::string& text) {
  double v = 0;
  fast_float::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Every value is the correctly rounded double of its text, whatever path
// reads it: a field alone, or a line in one sweep (near the end of the
// text, too, where fewer than a word of bytes are left).
TEST(RowParser, EveryPlainDecimalIsTheCorrectlyRoundedDoubleOfItsText) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 rng(14);
  std::string text;
  std::vector<double> expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string a = random_decimal(rng), b = random_decimal(rng);
    double v = 0;
    ASSERT_TRUE(columns::parse_number(a, v)) << a;
    ASSERT_TRUE(same(v, exact(a))) << a << " read as " << v;
    text += a + (rng() % 2 ? " " : "\t") + b + (i % 3 ? "\n" : " \r\n");
    expected.push_back(exact(a));
    expected.push_back(exact(b));
  }
  // The second pass drops the final "\n", so the last digit is also the last byte of the
  // allocation that parse makes.
  for (const std::size_t cut : {text.size(), text.size() - 1}) {  // the last line ends in "\n"
    const Parsed p = parse(text.substr(0, cut), Separator::whitespace, 2, {0, 1});
    ASSERT_FALSE(p.result.problem) << p.result.problem->message;
    ASSERT_EQ(p.rows.size(), expected.size() / 2);
    // Counts lines, not values, and is checked once after the loop, so a broken parser gives one
    // failure instead of thousands.
    std::size_t wrong = 0;
    for (std::size_t r = 0; r < p.rows.size(); ++r)
      wrong += !same(p.rows[r][0], expected[2 * r]) || !same(p.rows[r][1], expected[2 * r + 1]);
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace

namespace {

// Lines of every kind, for each separator and decimal point: each value read
// is the correctly rounded double of its field's text, whether the line was
// read in one sweep or in full (comments, line ends, spaces, lines of the
// wrong length skipped, long and scientific numbers).
TEST(RowParser, EverySeparatorAndPointGiveTheValuesOfTheirTexts) {
  // A comma separator is not paired with a decimal comma, as one character could not do both jobs.
  const struct {
    Separator sep;
    bool decimal_comma;
  } ways[] = {{Separator::whitespace, false}, {Separator::comma, false},    {Separator::tab, false},
              {Separator::semicolon, false},  {Separator::semicolon, true}, {Separator::tab, true}};
  for (const auto& way : ways)
    for (const std::size_t fields : {2u, 3u}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(way.sep)) + " separator, comma " +
                   std::to_string(way.decimal_comma) + ", " + std::to_string(fields) + " fields");
      const char c = columns::separator_char(way.sep);
      // The seed depends on the number of fields alone, so the ways draw the same numbers and line
      // kinds, and their texts differ only in separator and point.
      std::mt19937_64 rng(41 + fields);
      std::vector<double> expected;  // slots 0 and 1: fields 1 and 0 (or 2 and 0)
      // The expected value is taken before the point becomes a comma, because exact reads only
      // points.
      const auto number = [&](std::string text, std::vector<double>& row) {
        row.push_back(exact(text));
        if (way.decimal_comma) std::replace(text.begin(), text.end(), '.', ',');
        return text;
      };
      const auto line = [&](std::size_t n, bool kept) {
        std::string l;
        std::vector<double> row;
        for (std::size_t f = 0; f < n; ++f) {
          if (f) l += c;
          const int kind = static_cast<int>(rng() % 10);
          l += number(kind == 0 ? "12345678901234567890.5" : kind == 1 ? "1e5" : random_decimal(rng), row);
        }
        // A line that will be skipped must leave expected untouched, or the later values would be
        // compared one row off. The order, last field and then first, is that of the Selection
        // below.
        if (kept) {
          expected.push_back(row[fields - 1]);
          expected.push_back(row[0]);
        }
        return l;
      };
      std::string text;
      for (int i = 0; i < 4000; ++i) {
        // 4 and 5 fall to the default, so about a third of the lines are plain ones.
        switch (rng() % 6) {
          case 0: text += "# a note\n"; break;
          case 1: text += line(fields, true) + "\r\n"; break;
          case 2:
            text += ' ';
            text += line(fields, true);
            text += " \n";
            break;
          case 3: text += line(fields + 1, false) + "\n"; break;  // the wrong number of fields: skipped
          default: text += line(fields, true) + "\n";
        }
      }
      Layout layout;
      layout.separator = way.sep;
      layout.decimal_comma = way.decimal_comma;
      layout.fields = fields;
      layout.kinds.assign(fields, ColumnKind::number);
      const Selection sel(layout, {fields - 1, 0});
      std::vector<double> got;
      const auto result = columns::parse_lines(text, layout, sel, true, [&](const double* v) { got.insert(got.end(), v, v + 2); });
      ASSERT_FALSE(result.problem) << result.problem->message;
      EXPECT_EQ(result.lines, 4000u);
      // Each line is a row, skipped or a note. The # appears once per note and nowhere else, so
      // counting it counts the notes.
      EXPECT_EQ(result.rows + result.skipped + static_cast<std::size_t>(std::count(text.begin(), text.end(), '#')), 4000u);
      ASSERT_EQ(got.size(), expected.size());
      std::size_t wrong = 0;
      for (std::size_t k = 0; k < got.size(); ++k) wrong += !same(got[k], expected[k]);
      EXPECT_EQ(wrong, 0u);
    }
}

}  // namespace
