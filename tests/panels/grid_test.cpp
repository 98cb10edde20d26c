/*
 * Checks how grid() arranges finished panels into one rectangle of text: the layout it picks or is
 * given, the gaps, the two renderings, call logging and refused options. boxes() turns strings
 * into tight ASCII panels, and the shared list of four such panels feeds the exact drawings and
 * the error cases. A randomized test covers other mixtures by searching for each panel inside the
 * finished grid.
 */
#include "platform/panels/Grid.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "contract/CallLog.hpp"
#include "contract/Errors.hpp"
#include "contract/Symbol.hpp"
#include "platform/panels/BoxStyle.hpp"
#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"

namespace panels {
namespace {

using quillgraph::KeywordSet;
using namespace quillgraph::literals;

// With fit and no padding a box is its text plus one border on each side, so "bb\nb" becomes 4
// columns by 4 lines. That keeps the expected drawings easy to work out by hand.
std::vector<Panel> boxes(const std::vector<std::string>& texts) {
  std::vector<Panel> out;
  for (const std::string& t : texts) out.emplace_back(t, KeywordSet{{"fit", true}, {"style", "ascii"_sym}, {"padding", 0}});
  return out;
}

// The sizes, as columns by lines, are 3x3, 4x4, 3x3 and 6x3. They differ so that a column or row
// sized from the wrong panel shows up in the drawings.
const std::vector<Panel> four = boxes({"a", "bb\nb", "c", "dddd"});

TEST(Grid, NearSquareWithColumnsAsWideAndRowsAsTallAsTheirLargestPanel) {
  // Without options four panels form two rows of two. The columns are 3 and 6 wide, which gives
  // the width 9, and the rows are 4 and 3 lines tall; smaller panels are filled with spaces on the
  // right and below.
  const Grid g = grid(four);
  EXPECT_EQ(g.str(),
            "+-++--+  \n"
            "|a||bb|  \n"
            "+-+|b |  \n"
            "   +--+  \n"
            "+-++----+\n"
            "|c||dddd|\n"
            "+-++----+");
  EXPECT_EQ(g.width(), 9u);
  for (const std::string& line : g.lines()) EXPECT_EQ(display_width(line), g.width());
}

TEST(Grid, LayoutsAndGaps) {
  // A zero in a layout leaves that side to follow from the number of panels, so {1, 0} gives four
  // columns here. The layout may also come as a pair or a two-element array. In the last case a
  // trillion columns are allowed but four are drawn: cells without a panel add neither width nor
  // gaps.
  struct Case {
    const char* name;
    KeywordSet options;
    std::string golden;
  } cases[] = {
      {"one row", {{"layout", Layout{1, 0}}},
       "+-++--++-++----+\n"
       "|a||bb||c||dddd|\n"
       "+-+|b |+-++----+\n"
       "   +--+         "},
      {"rows and columns as a pair", {{"layout", std::pair{4, 1}}, {"row_gap", 1}},
       "+-+   \n|a|   \n+-+   \n      \n"
       "+--+  \n|bb|  \n|b |  \n+--+  \n      \n"
       "+-+   \n|c|   \n+-+   \n      \n"
       "+----+\n|dddd|\n+----+"},
      {"more cells than panels, with a gap", {{"layout", std::array<std::int64_t, 2>{1, 1'000'000'000'000}}, {"gap", 2}},
       "+-+  +--+  +-+  +----+\n"
       "|a|  |bb|  |c|  |dddd|\n"
       "+-+  |b |  +-+  +----+\n"
       "     +--+             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(grid(four, c.options).str(), c.golden);
  }
}

// Any panels in any layout: a rectangle whose lines hold every panel's lines, in order.
TEST(Grid, AnyPanelsInAnyLayoutGiveARectangle) {
  // A fixed seed repeats the same rounds on each run of a build, so a failure can be reproduced.
  std::mt19937 random(8);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> texts(random() % 12);
    // Up to four x, up to three newlines and a character two columns wide, such as "xx\n漢". Panel
    // heights and widths vary, and byte offsets no longer match columns.
    for (std::string& t : texts) t = std::string(random() % 5, 'x') + std::string(random() % 4, '\n') + "漢";
    const std::vector<Panel> ps = boxes(texts);
    const Layout layout{random() % 4, random() % 4};
    // The product means something only when both sides are set: {2, 3} has 6 cells, so 7 panels
    // are skipped, because grid() refuses too few cells. A layout with a zero side can always
    // grow.
    const bool fits = layout.rows == 0 || layout.columns == 0 || layout.rows * layout.columns >= ps.size();
    if (!fits || ps.empty()) continue;
    const Grid g = grid(ps, {{"layout", layout}, {"gap", static_cast<std::int64_t>(random() % 3)}});
    SCOPED_TRACE(::testing::PrintToString(texts));
    for (const std::string& line : g.lines()) EXPECT_EQ(display_width(line), g.width());
    // Each panel stands whole somewhere: its lines one under another, at one column.
    auto at_column = [](const std::string& line, const std::string& piece, std::size_t column) {
      // The search moves on by one byte after a hit, so a piece that also occurs further left does
      // not hide the one at the wanted column.
      for (std::size_t at = line.find(piece); at != std::string::npos; at = line.find(piece, at + 1))
        if (display_width(line.substr(0, at)) == column) return true;
      return false;
    };
    for (const Panel& p : ps) {
      bool whole = false;
      // The bound on y keeps y + k inside the grid's lines for each line of the panel, and the
      // search stops at the first full match.
      for (std::size_t y = 0; !whole && y + p.height() <= g.height(); ++y)
        for (std::size_t at = g.lines()[y].find(p.lines()[0]); !whole && at != std::string::npos;
             at = g.lines()[y].find(p.lines()[0], at + 1)) {
          // Columns are compared by display width, since 漢 takes three bytes but two columns and
          // equal byte offsets on two lines need not line up.
          const std::size_t column = display_width(g.lines()[y].substr(0, at));
          // The first line has matched already; each further line must be found at the same column
          // or this candidate fails.
          whole = true;
          for (std::size_t k = 1; k < p.height(); ++k) whole = whole && at_column(g.lines()[y + k], p.lines()[k], column);
        }
      EXPECT_TRUE(whole) << p.str();
    }
  }
}

// Printed without color, a grid shows the plain text its panels were given,
// each where the panel's colored lines stand.
TEST(Grid, PrintedPlainItShowsThePanelsPlainTexts) {
  const KeywordSet ascii{{"fit", true}, {"style", "ascii"_sym}, {"padding", 0}};
  // The second panel's plain text has one line more than its colored text, so its colored form
  // needs a blank row to keep both forms the same size.
  const std::vector<Panel> ps{Panel("\x1b[31m──\x1b[0m", "- ", ascii), Panel("b", "b\nB", ascii), Panel("c", ascii)};
  const Grid g = grid(ps, {{"gap", 1}});
  // Three panels take two rows of two with the last cell blank. The width is 4 + 1 + 3 = 8, and
  // the gap of 1 also puts a blank line between the rows where the left panel is shorter.
  EXPECT_EQ(g.str(),
            "+--+ +-+\n"
            "|- | |b|\n"
            "+--+ |B|\n"
            "     +-+\n"
            "+-+     \n"
            "|c|     \n"
            "+-+     ");
  EXPECT_EQ(g.str({{"color", true}}),
            "+--+ +-+\n"
            "|\x1b[31m──\x1b[0m| |b|\n"
            "+--+ | |\n"
            "     +-+\n"
            "+-+     \n"
            "|c|     \n"
            "+-+     ");
  ASSERT_EQ(g.plain_lines().size(), g.lines().size());
  for (const std::string& line : g.plain_lines()) EXPECT_EQ(display_width(line), g.width());
}

TEST(Grid, NoPanelsGiveAnEmptyGridInBothForms) {
  // The log is declared outside the block so that it can still be read once the scope that records
  // into it has ended.
  quillgraph::CallLog log;
  {
    quillgraph::ScopedCallLog scope(log);
    EXPECT_EQ(grid({}).str(), "");
    const Grid g = grid({}, {{"layout", Layout{2, 2}}});
    EXPECT_EQ(g.height(), 0u);
    EXPECT_EQ(g.width(), 0u);
  }
  const auto calls = log.calls("grid");
  ASSERT_EQ(calls.size(), 2u);
  // A call without options is logged as having none, which differs from a call given an option
  // set.
  EXPECT_FALSE(calls[0].options.has_value());
  EXPECT_EQ(calls[0].args.at(0).size, 0u);
  EXPECT_EQ(calls[1].options, (KeywordSet{{"layout", Layout{2, 2}}}));
}

TEST(Grid, RefusesLayoutsAndOptionsItCannotUse) {
  struct Case {
    const char* name;
    KeywordSet options;
    std::string message;
  } cases[] = {
      {"too few cells", {{"layout", Layout{1, 3}}}, "grid: a layout of 1 rows and 3 columns has too few cells for 4 panels"},
      {"negative rows", {{"layout", std::pair{-1, 2}}}, "grid: option 'layout' needs rows of 0 or more, got -1"},
      {"unknown option", {{"gapp", 1}}, "grid: unknown option 'gapp' (known: layout, gap, row_gap)"},
      {"gap out of range", {{"gap", 5000}}, "grid: option 'gap' must be between 0 and 1000, got 5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      grid(four, c.options);
      // Reached only if nothing was thrown. FAIL returns from the test, so the cases after it do
      // not run.
      FAIL() << "accepted";
    } catch (const PanelError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // A layout of the wrong kind raises the keyword layer's TypeError, while a value of the right
  // kind that cannot be used raises PanelError as above.
  EXPECT_THROW(grid(four, {{"layout", "square"}}), quillgraph::TypeError);
}

}  // namespace
}  // namespace panels
