// Heatmaps: cells and their means, colors and shades, the color bar, sizes
// and the bad inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tests/support/ErrorText.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using testing::error_of;
using namespace quillgraph::literals;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double dmax = std::numeric_limits<double>::max();

// Switches color off explicitly, so the expected texts hold no escape sequences.
std::string plain(const Plot<HeatmapGraphics>& p) { return to_string(p, {{"color", false}}); }

// Rows 0 (bottom) 1 2 3 and 4 5 6 (top).
const std::vector<double> one_to_six{1, 2, 3, 4, 5, 6};

// The range 1 to 6 is cut into four bands of 1.25, at 2.25, 3.5 and 4.75. So 1 and 2 get the
// lightest shade, 3 the next, 4 the third and 5 and 6 the full block; each value is two columns
// wide because three matrix columns fill six.
TEST(Heatmap, ShadesWithoutColorAndTheBarSaysWhichIsWhich) {
  EXPECT_EQ(plain(heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}})),
            "     ┌──────┐\n"
            "   1 │▓▓████│ █ 4.75 – 6\n"
            "   0 │░░░░▒▒│ ▓ 3.5 – 4.75\n"
            "     └──────┘ ▒ 2.25 – 3.5\n"
            "     0      2 ░ 1 – 2.25");
}

TEST(Heatmap, ColorbarFalseLeavesTheKeyOut) {
  EXPECT_EQ(plain(heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}, {"colorbar", false}})),
            "     ┌──────┐\n"
            "   1 │▓▓████│\n"
            "   0 │░░░░▒▒│\n"
            "     └──────┘\n"
            "     0      2");
}

TEST(Heatmap, ArrayAndSequenceDrawTheSame) {
  // The array's extents are rows, then columns, and the flat sequence is read row by row, so both
  // forms describe the same matrix.
  const colors::Array<double, 2> m({2, 3}, one_to_six);
  EXPECT_EQ(plain(heatmap(m, {{"width", 6}, {"height", 2}})),
            plain(heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}})));
  const std::vector<int> ints{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(plain(heatmap(ints, 2, 3, {{"width", 6}, {"height", 2}})),
            plain(heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}})));
}

TEST(Heatmap, ColorsAreTheMapsFromLowToHighAndNaNIsBlank) {
  // The NaN sits between the two ends of the range: it must print as a bare space and must not
  // disturb the limits, so 0 and 1 still take the first and last color of each map.
  const std::vector<double> row{0, nan, 1};
  struct Case {
    const char* map;
    std::string text;
  } cases[] = {
      {"viridis", "\x1b[38;2;68;1;84m▄\x1b[0m \x1b[38;2;253;231;37m▄\x1b[0m"},
      {"magma", "\x1b[38;2;0;0;4m▄\x1b[0m \x1b[38;2;252;253;191m▄\x1b[0m"},
      {"cividis", "\x1b[38;2;0;32;77m▄\x1b[0m \x1b[38;2;255;234;70m▄\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const auto plot = heatmap(row, 1, 3, {{"width", 3}, {"height", 1}, {"colormap", Symbol(c.map)}});
    std::string out;
    // Rendering the row directly leaves out frame and key, and naming the color depth fixes which
    // escape sequences are written.
    plot.graphics().render_row(0, ColorDepth::truecolor, out);
    EXPECT_EQ(out, c.text);
  }
}

TEST(Heatmap, TheUpperAndLowerHalfOfACellAreTwoRows) {
  // Row 0 at the bottom: the lower half; row 1 the upper.
  const std::vector<double> two{0, 1};
  const auto plot = heatmap(two, 2, 1, {{"width", 1}, {"height", 1}});
  std::string out;
  plot.graphics().render_row(0, ColorDepth::truecolor, out);
  // The upper half block paints its top in the foreground color (38), here the high end for row 1,
  // and its bottom in the background color (48), the low end for row 0.
  EXPECT_EQ(out, "\x1b[38;2;253;231;37m\x1b[48;2;68;1;84m▀\x1b[0m");
}

TEST(Heatmap, CellsAreTheMeansOfTheValuesTheyCoverWithoutNaN) {
  // 2 x 4 into 1 x 2: each cell the mean of a 2 x 2 block.
  const std::vector<double> m{1, 2, 10, nan, 3, 4, 20, inf};
  // The left block gives (1 + 2 + 3 + 4) / 4 = 2.5. In the right one NaN and infinity count
  // neither in the sum nor in the divisor: (10 + 20) / 2 = 15.
  const auto cells = detail::reduce_matrix(m.data(), 2, 4, 1, 2);
  EXPECT_EQ(cells.values, (std::vector<double>{2.5, 15}));
  // Sums beyond the doubles still give the mean.
  const std::vector<double> big{dmax, dmax, dmax, -dmax};
  // Adding dmax to dmax directly would overflow to infinity, though the mean, dmax, is
  // representable.
  EXPECT_EQ(detail::reduce_matrix(big.data(), 1, 4, 1, 2).values, (std::vector<double>{dmax, 0}));
  // A cell of nothing finite is NaN.
  const std::vector<double> none{nan, inf, 1, 1};
  EXPECT_TRUE(std::isnan(detail::reduce_matrix(none.data(), 1, 4, 1, 2).values[0]));
}

TEST(Heatmap, ALargeMatrixIsReducedToThePlotAndKeepsItsAspect) {
  const std::vector<double> m(600 * 300, 1.0);
  const auto wide = heatmap(m, 300, 600, {{"width", 40}, {"height", 15}});
  EXPECT_EQ(wide.graphics().columns(), 40u);
  // Each column covers 600 / 40 = 15 values, so 300 matrix rows need 20 half rows, which is 10
  // text rows and within the height of 15.
  EXPECT_EQ(wide.graphics().rows(), 10u);  // 20 half rows for 300
  const auto tall = heatmap(m, 600, 300, {{"width", 40}, {"height", 15}});
  // Here the height is the limit: 15 text rows are 30 half rows of 20 values each, and 300 / 20
  // leaves 15 columns of the 40 allowed.
  EXPECT_EQ(tall.graphics().columns(), 15u);
  EXPECT_EQ(tall.graphics().rows(), 15u);
}

TEST(Heatmap, TheAxesCarryTheIndicesOrTheLimitsGiven) {
  // The factors scale the indices: row 1 is labelled 10, and the last column, 2, is labelled 1.
  // The trailing space in the searched text makes sure the label ends there.
  const std::string text = plain(heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}, {"xfact", 0.5}, {"yfact", 10}}));
  EXPECT_NE(text.find("  10 │"), std::string::npos) << text;
  EXPECT_NE(text.find("0      1 "), std::string::npos) << text;
  const std::string given = plain(heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}, {"xlim", std::pair(-5, 5)}}));
  EXPECT_NE(given.find("-5     5 "), std::string::npos) << given;
}

TEST(Heatmap, WidthAutoFitsTheKeyInto80Columns) {
  // Stays in scope to the end of the test, so building and drawing the plot both see 80 columns.
  testing::ScopedEnvironment env{{"COLUMNS", "80"}};
  std::vector<double> m(200 * 200);
  // Tiny negative values, down to about -0.004, call for long labels in the key, which is what
  // could push a line past the limit.
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = -1e-7 * static_cast<double>(i);
  const auto plot = heatmap(m, 200, 200, {{"width", "auto"_sym}, {"height", 30}});
  for (bool color : {false, true}) {
    std::istringstream lines(to_string(plot, {{"color", color}}));
    // Measured in display columns, not bytes: box characters take several bytes for one column,
    // and color sequences take none.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(display_width(line), 80u) << line;
  }
}

TEST(Heatmap, BadInputGetsASoundPlotOrAClearError) {
  const std::vector<double> empty;
  // The finite extremes are 2 * dmax apart, which overflows a double, so the band edges cannot
  // come from a plain subtraction; the top quarter of that range runs from dmax / 2 to dmax. Equal
  // values have no range at all: the expected key implies limits of 2.25 to 2.75, with 2.5 at the
  // bottom of the third band.
  const std::vector<double> all_nan(6, nan), all_equal(6, 2.5), extremes{dmax, -dmax, inf, -inf, 0, 1};
  // Each case is a callable, run only in the loop below, that returns either the drawn text or the
  // error message, so plots and refusals share one check. For the enormous extents, 2^40 * 2^40
  // wraps to 0 in 64 bits, so a plain product would look like an empty matrix.
  const struct {
    const char* name;
    std::function<std::string()> draw;
    std::string expect;  // found in the text, or the error message
  } cases[] = {
      {"0 x N", [&] { return plain(heatmap(empty, 0, 5)); }, "no values (a 0 x 5 matrix)"},
      {"N x 0", [&] { return plain(heatmap(empty, 7, 0)); }, "no values (a 7 x 0 matrix)"},
      {"all NaN", [&] { return plain(heatmap(all_nan, 2, 3)); }, "no finite values"},
      {"all equal", [&] { return plain(heatmap(all_equal, 2, 3, {{"width", 6}, {"height", 2}})); }, "│▓▓▓▓▓▓│ █ 2.625 – 2.75"},
      {"±inf and ±DBL_MAX", [&] { return plain(heatmap(extremes, 2, 3, {{"width", 6}, {"height", 2}})); },
       "█ 8.988×10³⁰⁷ – 1.798×10³⁰⁸"},
      {"enormous extents, small span",
       [&] { return error_of([&] { (void)heatmap(all_equal, std::size_t{1} << 40, std::size_t{1} << 40); }); },
       "heatmap: a matrix of 1099511627776 x 1099511627776 is more values than memory holds"},
      {"extents that do not match",
       [&] { return error_of([&] { (void)heatmap(all_equal, 2, 4); }); },
       "heatmap: a matrix of 2 x 4 needs that many values, but the sequence holds 6"},
      {"zlim reversed", [&] { return error_of([&] { (void)heatmap(all_equal, 2, 3, {{"zlim", std::pair(1, 0)}}); }); },
       "option 'zlim' needs finite limits with low < high, got (1, 0)"},
      {"zlim NaN", [&] { return error_of([&] { (void)heatmap(all_equal, 2, 3, {{"zlim", std::pair(nan, 1.0)}}); }); },
       "option 'zlim' needs finite limits with low < high"},
      {"xfact 0", [&] { return error_of([&] { (void)heatmap(all_equal, 2, 3, {{"xfact", 0}}); }); },
       "option 'xfact' must be a finite number above 0, got 0"},
      {"unknown colormap", [&] { return error_of([&] { (void)heatmap(all_equal, 2, 3, {{"colormap", "jet"_sym}}); }); },
       "option 'colormap': unknown colormap :jet (known: viridis, magma, inferno, plasma, cividis)"},
      {"unknown option", [&] { return error_of([&] { (void)heatmap(all_equal, 2, 3, {{"zlimit", 1}}); }); },
       "heatmap: unknown option 'zlimit'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = c.draw();
    // Looks for a part of the text, so a case states only what matters to it.
    EXPECT_NE(got.find(c.expect), std::string::npos) << got;
  }
}

TEST(Heatmap, ZlimFixesTheEndsAndValuesBeyondTakeTheEndColors) {
  // Limits of 2 to 5 give bands of 0.75, at 2.75, 3.5 and 4.25. The value 1 lies below and shares
  // the lightest shade with 2, while 6 lies above and shares the full block with 5.
  const auto plot = heatmap(one_to_six, 2, 3, {{"width", 6}, {"height", 2}, {"zlim", std::pair(2, 5)}});
  const std::string text = plain(plot);
  EXPECT_NE(text.find("│▓▓████│ █ 4.25 – 5"), std::string::npos) << text;
  EXPECT_NE(text.find("│░░░░▒▒│ ▓ 3.5 – 4.25"), std::string::npos) << text;
}

TEST(Heatmap, TheColormapDefaultComesFromKeywords) {
  const std::vector<double> row{0, 1};
  KEYWORDS.colormap = "plasma"_sym;
  const auto plot = heatmap(row, 1, 2, {{"width", 2}, {"height", 1}});
  // Put back before rendering, for two reasons: later tests must not inherit plasma, and the
  // plasma colors expected below then show that the plot took its map when it was made.
  KEYWORDS.colormap = "viridis"_sym;
  std::string out;
  plot.graphics().render_row(0, ColorDepth::truecolor, out);
  EXPECT_EQ(out, "\x1b[38;2;13;8;135m▄\x1b[0m\x1b[38;2;240;249;33m▄\x1b[0m");
  // An unknown map is refused at the assignment itself, before any heatmap is drawn with it.
  EXPECT_NE(error_of([] { KEYWORDS.colormap = "jet"_sym; }), "no error");
}

}  // namespace
}  // namespace quillgraph
