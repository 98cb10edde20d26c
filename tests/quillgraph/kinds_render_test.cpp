// Golden renderings of the plot kinds on the braille, block and ASCII canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

// Bins of width 2 by Sturges' rule (13 values: 5 bins); the 9 is far out.
const std::vector<double> data{0.5, 1, 1.5, 2, 2, 2.5, 3, 3, 3, 3.5, 4, 4.5, 9};

// One canvas type and the whole rendering expected on it, compared exactly: margins and padding
// count, and no newline follows the last line.
struct Case {
  Type canvas;
  std::string text;
};

// The two 2s count in [2, 4), since bins hold their lower edge, and only the last bin holds both,
// which gives 3, 7, 2, 0 and 1. The axis runs past the largest count, to 8.3, to leave room for
// the number after the longest bar: 16 and a half columns of bar and three for " 7 " fill the 20.
// A half column is ⡇, ▌ or, in ASCII, |.
TEST(KindsRender, HistogramOneRowABinWithEdgesAndCounts) {
  const Case cases[] = {
      {type_of<BrailleCanvas>(),
       "           ┌────────────────────┐\n"
       "   [0,  2) │⣿⣿⣿⣿⣿⣿⣿⡇ 3          │\n"
       "   [2,  4) │⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⡇ 7 │\n"
       "   [4,  6) │⣿⣿⣿⣿⣿ 2             │\n"
       "   [6,  8) │ 0                  │\n"
       "   [8, 10] │⣿⣿⡇ 1               │\n"
       "           └────────────────────┘\n"
       "           0                  8.3"},
      {type_of<BlockCanvas>(),
       "           ┌────────────────────┐\n"
       "   [0,  2) │███████▌ 3          │\n"
       "   [2,  4) │████████████████▌ 7 │\n"
       "   [4,  6) │█████ 2             │\n"
       "   [6,  8) │ 0                  │\n"
       "   [8, 10] │██▌ 1               │\n"
       "           └────────────────────┘\n"
       "           0                  8.3"},
      {type_of<AsciiCanvas>(),
       "           +--------------------+\n"
       "   [0,  2) |#######| 3          |\n"
       "   [2,  4) |################| 7 |\n"
       "   [4,  6) |##### 2             |\n"
       "   [6,  8) | 0                  |\n"
       "   [8, 10] |##| 1               |\n"
       "           +--------------------+\n"
       "           0                  8.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    // The width counts the columns between the borders; labels and margin come on top of it.
    EXPECT_EQ(to_string(histogram(data, {{"width", 20}, {"canvas", c.canvas}})), c.text);
  }
}

// Standing bars have their counts above them where the bar is wide enough.
TEST(KindsRender, VerticalHistogramOverGivenEdges) {
  // The edges are those of the histogram above, so the counts are the same. The empty bin [6, 8)
  // is left as a gap without a number, where the lying bars print 0.
  const Case cases[] = {
      {type_of<BlockCanvas>(),
       "      ┌────────────┐\n"
       "   10 │   7        │\n"
       "      │3 ▐██       │\n"
       "      │▄▄▟██2    1 │\n"
       "    0 │███████  ▐█▌│\n"
       "      └────────────┘\n"
       "      0           10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    // A height is accepted here because the bars stand. With one row to a bin the bins decide the
    // height, and giving one throws.
    EXPECT_EQ(to_string(histogram(data, {{"width", 12}, {"height", 4}, {"vertical", true}, {"edges", std::vector<double>{0, 2, 4, 6, 8, 10}}, {"canvas", c.canvas}})), c.text);
  }
}

// The axis from -8 to 17 puts 25 units on 20 columns, so zero lies 6.4 columns in. The bar of 12
// ends at (12 + 8) / 25 × 20 = 16, leaving exactly four columns for " 12 ", and the bar of -3
// starts at column 4, after the four of " -3 ".
TEST(KindsRender, BarplotWithANegativeValueLeftOfZero) {
  const Case cases[] = {
      {type_of<BrailleCanvas>(),
       "       ┌────────────────────┐\n"
       "   oak │      ⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿ 12 │\n"
       "   elm │      ⣿⣿⣿⣿⣿⣿ 7      │\n"
       "   ash │ -3 ⣿⣿⡇             │\n"
       "       └────────────────────┘\n"
       "       -8                  17"},
      {type_of<AsciiCanvas>(),
       "       +--------------------+\n"
       "   oak |      ########## 12 |\n"
       "   elm |      ###### 7      |\n"
       "   ash | -3 ##|             |\n"
       "       +--------------------+\n"
       "       -8                  17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    EXPECT_EQ(to_string(barplot(std::vector<std::string>{"oak", "elm", "ash"}, std::vector<double>{12, 7, -3}, {{"width", 20}, {"canvas", c.canvas}})), c.text);
  }
}

// The quartiles of the nine values are 3, 5 and 7. The value 20 is past 7 + 1.5 × 4 = 13, the
// usual limit for a whisker, so it stands alone as a mark and the whisker stops at 8. With 19
// units on 20 columns, the box and its median fall in columns 2, 4 and 6, counted from 0, and the
// whisker's end in column 7.
TEST(KindsRender, BoxplotMarksTheOutlier) {
  const Case cases[] = {
      {type_of<BrailleCanvas>(),
       "     ┌────────────────────┐\n"
       "     │  ⡤⠤⡤⠤⡄             │\n"
       "   a │⡧⠤⡇ ⡇ ⡧⡇           •│\n"
       "     │  ⠧⠤⠧⠤⠇             │\n"
       "     └────────────────────┘\n"
       "     1                   20"},
      {type_of<AsciiCanvas>(),
       "     +--------------------+\n"
       "     |  /-/-|             |\n"
       "   a |+-| | +|           o|\n"
       "     |  \\-\\-|             |\n"
       "     +--------------------+\n"
       "     1                   20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    EXPECT_EQ(to_string(boxplot(std::vector<std::string>{"a"}, std::vector<std::vector<double>>{{1, 2, 3, 4, 5, 6, 7, 8, 20}}, {{"width", 20}, {"canvas", c.canvas}})), c.text);
  }
}

// Each level holds until the next x: 0 up to x = 1, which is column 4 of 12, then 2, then 1. The
// last point has nothing after it and shows only as the upright stroke to 3 at the right border.
TEST(KindsRender, StairsStepAfterEachPoint) {
  const Case cases[] = {
      {type_of<BrailleCanvas>(),
       "     ┌────────────┐\n"
       "   3 │           ⢸│\n"
       "     │    ⡏⠉⠉⢹⣀⣀⣀⣸│\n"
       "   0 │⣀⣀⣀⣀⡇       │\n"
       "     └────────────┘\n"
       "     0            3"},
      {type_of<BlockCanvas>(),
       "     ┌────────────┐\n"
       "   3 │           ▐│\n"
       "     │    ▛▀▀▜▄▄▄▟│\n"
       "   0 │▄▄▄▄▌       │\n"
       "     └────────────┘\n"
       "     0            3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    // No style is given, so the picture depends on the default in KEYWORDS.
    EXPECT_EQ(to_string(stairs(std::vector<double>{0, 1, 2, 3}, std::vector<double>{0, 2, 1, 3}, {{"width", 12}, {"height", 3}, {"canvas", c.canvas}})), c.text);
  }
}

TEST(KindsRender, CumulativeProbability) {
  // With nbins the range 0.5 to 9 is cut into exact thirds of 2.833 instead of round edges. The
  // bins hold 9, 3 and 1 of the 13 values, and their running sums give 9/13 = 0.6923, 12/13 =
  // 0.9231 and 1.
  EXPECT_EQ(to_string(histogram(data, {{"width", 20}, {"normalize", "probability"_sym}, {"cumulative", true}, {"nbins", 3}})),
       "                  ┌────────────────────┐\n"
       "   [  0.5, 3.333) │⣿⣿⣿⣿⣿⣿⣿⣿ 0.6923     │\n"
       "   [3.333, 6.167) │⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿ 0.9231  │\n"
       "   [6.167,     9] │⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿⡇ 1      │\n"
       "                  └────────────────────┘\n"
       "                  0                  1.7");
}

TEST(KindsRender, WidthAutoFitsTheTerminalWithTheLabelsBesideTheRows) {
  // Fixes the width that "auto" finds, whatever terminal the test runs in. It has to be in place
  // before the plots are made.
  const testing::ScopedEnvironment env({{"COLUMNS", "80"}});
  const std::vector<std::string> long_names{"a rather long label for a bar", "short"};
  const Plot<Canvas> plots[] = {
      histogram(data, {{"width", "auto"_sym}}),
      histogram(data, {{"width", "auto"_sym}, {"vertical", true}}),
      barplot(long_names, std::vector<double>{1e6, -2.5e5}, {{"width", "auto"_sym}}),
      boxplot(long_names, std::vector<std::vector<double>>{data, data}, {{"width", "auto"_sym}}),
      stairs(data, data, {{"width", "auto"_sym}}),
  };
  for (const Plot<Canvas>& p : plots) {
    const std::string text = to_string(p);
    SCOPED_TRACE(text);
    std::size_t widest = 0;
    // The last line has no newline, so find gives npos and min turns that into the text's size.
    // Without it, end + 1 would wrap to 0 and the loop would start over for ever.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
      end = std::min(text.find('\n', start), text.size());
      // Columns, not bytes: a braille or border character takes three bytes in UTF-8 but one
      // column.
      widest = std::max(widest, display_width(text.substr(start, end - start)));
    }
    // Equality and not just a limit: the canvas must give up the room of the 29-character label
    // and still fill the terminal.
    EXPECT_EQ(widest, 80u);
  }
}

TEST(KindsRender, DefaultsAreSetOnceInKeywords) {
  // KEYWORDS is shared by all plots, so these guards come before the first assignment, while the
  // settings still have their old values.
  const testing::ScopedSetting closed(KEYWORDS.closed), normalize(KEYWORDS.normalize), style(KEYWORDS.style);
  const std::vector<double> x{0, 1, 1, 2}, y{0, 2, 1, 3};
  KEYWORDS.closed = Symbol("right");
  KEYWORDS.normalize = Symbol("probability");
  KEYWORDS.style = Symbol("pre");
  // The two 1s lie on the edge between the bins, so the closed side matters: closed on the right
  // the counts are 3 and 1, on the left 1 and 3.
  EXPECT_EQ(to_string(histogram(x, {{"nbins", 2}})),
            to_string(histogram(x, {{"nbins", 2}, {"closed", "right"_sym}, {"normalize", "probability"_sym}})));
  EXPECT_EQ(to_string(stairs(x, y)), to_string(stairs(x, y, {{"style", "pre"_sym}})));
  // Shows that these points tell the two styles apart, so the equality above means something, and
  // that an option in the call wins over the default.
  EXPECT_NE(to_string(stairs(x, y)), to_string(stairs(x, y, {{"style", "post"_sym}})));
  EXPECT_THROW(KEYWORDS.closed = Symbol("both"), std::invalid_argument);
  EXPECT_THROW(KEYWORDS.normalize = Symbol("percent"), std::invalid_argument);
  EXPECT_THROW(KEYWORDS.style = Symbol("mid"), std::invalid_argument);
  // The refused assignment has left the earlier value in place.
  EXPECT_EQ(KEYWORDS.closed.get(), Symbol("right"));
}

TEST(KindsRender, BarsAddedLaterJoinThePlotInTheirOwnColor) {
  auto plot = barplot(std::vector<std::string>{"a"}, std::vector<double>{2}, {{"width", 12}, {"margin", 1}});
  Plot<Canvas>& same = barplot(plot, std::vector<std::string>{"b"}, std::vector<double>{4});
  EXPECT_EQ(&same, &plot);
  // The bar of 4 stretches the axis to 5.4, and the first bar has to be drawn anew on it: 2 / 5.4
  // × 12 is about 4.4 columns, shown as four and a half.
  EXPECT_EQ(to_string(plot),
            "   ┌────────────┐\n"
            " a │⣿⣿⣿⣿⡇ 2     │\n"
            " b │⣿⣿⣿⣿⣿⣿⣿⣿⣿ 4 │\n"
            "   └────────────┘\n"
            "   0          5.4");
  // The comparison above has no color and could not tell whether both bars share one, so the same
  // plot is rendered again with it.
  const std::string colored = to_string(plot, {{"color", true}});
  EXPECT_NE(colored.find(Color::cycle(0).ansi()), std::string::npos);
  EXPECT_NE(colored.find(Color::cycle(1).ansi()), std::string::npos);
}

}  // namespace
}  // namespace quillgraph

// Which calls the kinds take, checked at compile time.
template <class... A>
concept can_histogram = requires(A&&... a) { quillgraph::histogram(std::forward<A>(a)...); };
// A call that no overload accepts makes the concept false instead of stopping the build.
// Forwarding keeps the kind of argument: Plot<Canvas>& stands for a named plot, Plot<Canvas> for a
// temporary.
template <class... A>
concept can_barplot = requires(A&&... a) { quillgraph::barplot(std::forward<A>(a)...); };
template <class... A>
concept can_boxplot = requires(A&&... a) { quillgraph::boxplot(std::forward<A>(a)...); };
template <class... A>
concept can_stairs = requires(A&&... a) { quillgraph::stairs(std::forward<A>(a)...); };
namespace {
using quillgraph::Canvas;
using quillgraph::ImageGraphics;
using quillgraph::KeywordSet;
using quillgraph::Plot;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;
static_assert(can_histogram<Doubles> && can_histogram<Doubles, KeywordSet> && can_histogram<std::vector<int>>);
// A std::string is itself a range of char, an arithmetic type, so it has to be refused expressly
// and not just for lacking numbers.
static_assert(!can_histogram<Strings> && !can_histogram<std::string>);
static_assert(can_barplot<Strings, Doubles> && can_barplot<std::vector<const char*>, std::vector<float>, KeywordSet>);
static_assert(can_barplot<Plot<Canvas>&, Strings, Doubles> && can_barplot<Plot<Canvas>&, Strings, Doubles, KeywordSet>);
static_assert(!can_barplot<Plot<Canvas>, Strings, Doubles>, "a temporary plot is not changed");
static_assert(!can_barplot<Plot<ImageGraphics>&, Strings, Doubles>);
static_assert(!can_barplot<Doubles, Doubles> && !can_barplot<Strings, Strings>);
// Each label needs a sample of its own, so a flat list of numbers does not compile.
static_assert(can_boxplot<Strings, std::vector<Doubles>> && !can_boxplot<Strings, Doubles>);
static_assert(can_stairs<Doubles, Doubles> && can_stairs<Plot<Canvas>&, Doubles, Doubles, KeywordSet>);
static_assert(!can_stairs<Plot<Canvas>, Doubles, Doubles> && !can_stairs<Plot<ImageGraphics>&, Doubles, Doubles>);
}  // namespace
