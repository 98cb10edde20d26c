/*
 * Runs detect_layout on short texts and checks the separator, names, kinds and start of the data
 * it finds, then looks columns up in such a layout with find_column. Options left as nullopt are
 * to be worked out from the text; those given must be followed. The last test sends random bytes
 * the whole way, from detect_layout through a Selection of every field to parse_lines, and looks
 * only at the messages that come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadError.hpp"
#include "platform/columns/RowParser.hpp"

namespace {

using columns::ColumnKind;
using columns::Separator;

// Names stay empty when the first line is already data, yet fields and kinds are still filled. A
// tab outranks a blank, so "b c" is one name, and a header with no data below it gives number
// columns.
TEST(Layout, ReadsSeparatorHeaderAndKindsFromTheFirstLines) {
  const struct {
    std::string text;
    Separator sep;
    std::vector<std::string> names;
    std::vector<ColumnKind> kinds;
    std::size_t data_line;
  } cases[] = {
      {"1 2\n3 4\n", Separator::whitespace, {}, {ColumnKind::number, ColumnKind::number}, 0},
      {"# made by hand\n\nx y\n1 2\n", Separator::whitespace, {"x", "y"}, {ColumnKind::number, ColumnKind::number}, 3},
      {"time,speed\r\n2026-12-18,3\r\n", Separator::comma, {"time", "speed"}, {ColumnKind::date, ColumnKind::number}, 1},
      {"\"a,b\",c\n2026-12-18T10:00Z,1\n", Separator::comma, {"a,b", "c"}, {ColumnKind::datetime, ColumnKind::number}, 1},
      {"a\tb c\n1\t2\n", Separator::tab, {"a", "b c"}, {ColumnKind::number, ColumnKind::number}, 1},
      {"speed\n", Separator::whitespace, {"speed"}, {ColumnKind::number}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const columns::Layout l = columns::detect_layout(c.text, std::nullopt, "t");
    EXPECT_EQ(l.separator, c.sep);
    EXPECT_EQ(l.names, c.names);
    EXPECT_EQ(l.kinds, c.kinds);
    EXPECT_EQ(l.fields, c.kinds.size());
    EXPECT_EQ(l.data_line, c.data_line);
  }
}

// Semicolons and decimal commas, found where the first lines leave no
// doubt, or asked for.
TEST(Layout, FindsSemicolonsAndDecimalCommas) {
  const struct {
    std::string text;
    std::optional<Separator> sep_asked;
    // Three states: nullopt lets the text decide, while true or false settles it. With false,
    // "1,5;2" is not read with decimal commas although it looks like it.
    std::optional<bool> comma_asked;
    Separator sep;
    bool decimal_comma;
    std::size_t fields;
  } cases[] = {
      {"1,5;2,25\n3;4\n", std::nullopt, std::nullopt, Separator::semicolon, true, 2},
      {"temp;pressure\n-1,5;1013,2\n", std::nullopt, std::nullopt, Separator::semicolon, true, 2},
      {"a;b\n1.5;2\n", std::nullopt, std::nullopt, Separator::semicolon, false, 2},
      {"a;b\n1;2\n", std::nullopt, std::nullopt, Separator::semicolon, false, 2},  // no comma to tell: a point
      {"a;b\n1,5;2.5\n", std::nullopt, std::nullopt, Separator::semicolon, false, 2},  // both: no decimal comma
      {"name,note\n1,\"a;b\"\n", std::nullopt, std::nullopt, Separator::comma, false, 2},  // a quoted semicolon
      {"x,y;z\n1,2\n", std::nullopt, std::nullopt, Separator::comma, false, 2},  // commas outside numbers
      {"1,5 2,5\n", std::nullopt, true, Separator::whitespace, true, 2},
      {"1,5\t2\n", std::nullopt, true, Separator::tab, true, 2},
      {"1,5;2\n", Separator::semicolon, false, Separator::semicolon, false, 2},
      {"x;y\n1,5;2\n", Separator::semicolon, std::nullopt, Separator::semicolon, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const columns::Layout l = columns::detect_layout(c.text, c.sep_asked, "t", c.comma_asked);
    EXPECT_EQ(l.separator, c.sep);
    EXPECT_EQ(l.decimal_comma, c.decimal_comma);
    EXPECT_EQ(l.fields, c.fields);
    // Every case expects number columns, also where the only data line holds a quoted text or the
    // text ends after its first line.
    EXPECT_EQ(l.kinds, std::vector<ColumnKind>(c.fields, ColumnKind::number));
  }
  // One character cannot both part the fields and mark the decimals. This is a mistake of the
  // caller and not of the input, hence invalid_argument and no ReadError.
  EXPECT_THROW(columns::detect_layout("1;2\n", Separator::comma, "t", true), std::invalid_argument);
}

// Blank lines and comment lines count for nothing, so these texts are as good as empty: no error,
// just a layout of zero fields.
TEST(Layout, EmptyTextHasNoFields) {
  for (const char* text : {"", "\n\n", "# nothing\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(columns::detect_layout(text, std::nullopt, "t").fields, 0u);
  }
}

// Split at its commas this line would give three fields, "1", "5 2" and "5"; split at the blank it
// gives two.
TEST(Layout, AForcedSeparatorWins) {
  const auto l = columns::detect_layout("1,5 2,5\n", Separator::whitespace, "t");
  EXPECT_EQ(l.separator, Separator::whitespace);
  EXPECT_EQ(l.fields, 2u);
}

// A column is asked for by its name or by a number from 1, and the answer is an index from 0:
// "speed" gives 1 and "3" gives 2. That is why "0" is refused just as "4" is.
TEST(Layout, FindsColumnsByNameOrNumberAndSaysWhichThereAre) {
  const auto l = columns::detect_layout("time,speed,load\n1,2,3\n", std::nullopt, "data.csv");
  EXPECT_EQ(columns::find_column(l, "speed", "data.csv"), 1u);
  EXPECT_EQ(columns::find_column(l, "3", "data.csv"), 2u);
  const struct {
    std::string wanted, message;
  } bad[] = {
      {"sped", "data.csv: unknown column 'sped' (columns: time, speed, load)"},
      {"4", "data.csv: no column 4: the input has 3 columns"},
      {"0", "data.csv: no column 0: the input has 3 columns"},
      {"\x1b[2J", "data.csv: unknown column '\\x1b[2J' (columns: time, speed, load)"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.wanted);
    try {
      columns::find_column(l, b.wanted, "data.csv");
      // Reached only when nothing was thrown; it records the failure and lets the remaining
      // requests run.
      ADD_FAILURE() << "no error";
    } catch (const columns::ReadError& e) {
      EXPECT_EQ(std::string(e.what()), b.message);
    }
  }
  // Without a header there are no names to match, so a name can only fail.
  const auto plain = columns::detect_layout("1 2\n", std::nullopt, "-");
  EXPECT_THROW(columns::find_column(plain, "speed", "-"), columns::ReadError);
}

}  // namespace

namespace {

// Texts of tricky bytes: whatever the reader makes of them, it stops, and
// its messages hold no control bytes.
TEST(Layout, ArbitraryBytesGiveRowsOrAPrintableMessage) {
  // The line end is repeated to make it more likely, so that many of the texts have several lines.
  static constexpr char alphabet[] = "0123456789 .,\t\"e+-#\r\n\n\nTZ:\xff\x1b\x9b\xe2\x80\xae";
  std::uint64_t state = 99;
  auto next = [&] { return state = state * 6364136223846793005u + 1442695040888963407u; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Lengths run from 0 to 79. The index is taken from the high bits, since the low bits of such
    // a generator repeat after a short period, and sizeof less one keeps the closing zero byte
    // out.
    for (std::size_t n = next() % 80; n > 0; --n) text += alphabet[(next() >> 33) % (sizeof alphabet - 1)];
    SCOPED_TRACE(::testing::PrintToString(text));
    std::string message;
    try {
      // The name given for the input holds an escape byte as well, so messages have to clean the
      // name and not only the quoted fields.
      const columns::Layout l = columns::detect_layout(text, std::nullopt, "t\x1b");
      std::vector<std::size_t> all;
      for (std::size_t f = 0; f < l.fields; ++f) all.push_back(f);
      const columns::Selection sel(l, all);
      // substr throws for a start beyond the end of the text; min turns such an offset into an
      // empty rest.
      const auto r = columns::parse_lines(std::string_view(text).substr(std::min(l.data_offset, text.size())), l, sel,
                                          false, [](const double*) {});
      // parse_lines hands its error back in the result where detect_layout throws, so both ways
      // are brought together in `message`. It stays empty when the text was read without a
      // problem, and the checks below then pass.
      if (r.problem) message = r.problem->message;
    } catch (const columns::ReadError& e) {
      message = e.what();
    }
    // As unsigned char, bytes from 0x80 up compare as large values; as signed ones they would be
    // negative and fail the test.
    for (unsigned char c : message) ASSERT_TRUE(c >= 0x20 && c != 0x7f) << message;
    // Each of these three bytes passes the check above, so the sequence has to be looked for on
    // its own.
    EXPECT_EQ(message.find("\xe2\x80\xae"), std::string::npos);
  }
}

}  // namespace
