/*
 * Checks what options do to a plot and what is reported when one is refused. The tests build plots
 * from keyword sets, then read back the canvas size, the axis limits or the rendered text. Failing
 * calls go through error_of, which returns the message for an exact comparison. Passing an
 * existing plot as the first argument adds a series to it, and a refused series has to leave that
 * plot as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ErrorText.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

const std::vector<double> xs{0, 1, 2, 3, 4};
const std::vector<double> ys{0, 2, 1, 3, 2};

using quillgraph::testing::error_of;

TEST(PlotOptions, SizeBorderLabelsAndLimits) {
  // The x limits reach one unit past the data on both sides, so the outer columns stay blank. The
  // y data fill only 0 to 3 of the range -10 to 10, which keeps the line near the middle, where
  // the two rows meet.
  auto plot = lineplot(xs, ys,
                       {{"width", 7}, {"height", 2}, {"border", "bold"_sym}, {"xlim", std::pair(-1.0, 5.0)},
                        {"ylim", std::vector<double>{-10, 10}}});
  EXPECT_EQ(plot.graphics().columns(), 7u);
  EXPECT_EQ(plot.graphics().rows(), 2u);
  EXPECT_EQ(to_string(plot),
            "       ┏━━━━━━━┓\n"
            "    10 ┃ ⢀⣀⣀⣠⣀ ┃\n"
            "   -10 ┃ ⠁     ┃\n"
            "       ┗━━━━━━━┛\n"
            "       -1      5");
  auto bare = lineplot(xs, ys, {{"width", 4}, {"height", 1}, {"labels", false}, {"border", "none"_sym},
                                {"margin", 0}, {"padding", 0}});
  const std::string text = to_string(bare);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);  // blank border, one row, blank border
  // No title or name is set, so a digit could only come from a tick label.
  EXPECT_EQ(to_string(bare).find_first_of("0123456789"), std::string::npos);
}

// Limits follow the finite values. Ends such as 0.99997 are rounded out to 1, while -7.3 is kept.
// A constant 5 is widened by a half on each side, a constant 0 becomes -1 to 1, and data with no
// finite value fall back to 0 to 1.
TEST(PlotOptions, LimitsForAwkwardData) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<double> data;
    double min, max;
  } cases[] = {
      {"negative", {-7.3, -2.1}, -7.3, -2.1},
      {"crossing zero", {-0.99997, 0.99997}, -1, 1},
      {"tiny", {1e-9, 3.2e-9}, 1e-9, 3.2e-9},
      {"huge", {-2e300, 1e300}, -2e300, 1e300},
      {"constant", {5, 5, 5}, 4.5, 5.5},
      {"constant zero", {0, 0}, -1, 1},
      {"NaN and infinities skipped", {nan, 2, inf, 4, -inf}, 2, 4},
      {"only NaN", {nan, nan}, 0, 1},
      {"empty", {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives x the same length as the data, also when that is zero, since unequal lengths are
    // refused.
    std::vector<double> x(c.data.size(), 1.0);
    auto plot = scatterplot(x, c.data);
    // The tolerance scales with the expected limit: about 1e-18 for 1e-9, but 2e291 for 2e300. An
    // expected 0 leaves just 1e-300, which is practically an exact match.
    EXPECT_NEAR(plot.y_axis().min, c.min, std::abs(c.min) * 1e-9 + 1e-300);
    EXPECT_NEAR(plot.y_axis().max, c.max, std::abs(c.max) * 1e-9 + 1e-300);
    EXPECT_NO_THROW(to_string(plot));
  }
}

TEST(PlotOptions, LogScales) {
  // -1 and 0 have no logarithm and do not count toward the limits. The remaining 3 to 300 is
  // widened to whole powers of ten, 1 to 1000, and the axis reports these as data values, not as
  // exponents.
  auto plot = lineplot(std::vector<double>{-1, 0, 3, 300}, std::vector<double>{1, 2, 3, 4},
                       {{"xscale", "log10"_sym}, {"unicode_exponent", false}});
  EXPECT_EQ(plot.x_axis().min, 1);
  EXPECT_EQ(plot.x_axis().max, 1000);
  EXPECT_NO_THROW(to_string(plot));
  EXPECT_NE(to_string(plot).find("1000"), std::string::npos);
}

TEST(PlotOptions, UnicodeExponentInTickLabels) {
  // Large enough to need an exponent; a number like 123456 is still written out in full.
  std::vector<double> big{1e6, 3e6};
  EXPECT_NE(to_string(lineplot(big, big, {{"unicode_exponent", true}})).find("3×10⁶"), std::string::npos);
  EXPECT_NE(to_string(lineplot(big, big, {{"unicode_exponent", false}})).find("3e6"), std::string::npos);
}

TEST(PlotOptions, SplitPlotKwKeepsTheCallersOrder) {
  // Title and xlabel describe the whole plot, while color and name belong to a series. The unknown
  // key raises no error here: it goes to the second set, so the caller can pass it on.
  KeywordSet kw{{"color", "red"}, {"title", "t"}, {"name", "n"}, {"xlabel", "x"}, {"whatever", 1}};
  auto [plot, other] = split_plot_kw(kw);
  EXPECT_EQ(plot, (KeywordSet{{"title", "t"}, {"xlabel", "x"}}));
  EXPECT_EQ(other, (KeywordSet{{"color", "red"}, {"name", "n"}, {"whatever", 1}}));
  auto [empty_plot, empty_other] = split_plot_kw(KeywordSet{});
  EXPECT_TRUE(empty_plot.is_empty());
  EXPECT_TRUE(empty_other.is_empty());
}

// A misspelled key gets a suggestion only when a known option is close, so 'zzzzzz' gets none.
// Messages about adding to an existing plot begin with the name and an exclamation mark.
TEST(PlotOptions, ErrorsNameTheOptionAndTheValue) {
  Plot<Canvas> plot = lineplot(xs, ys);
  struct Case {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[] { lineplot(xs, ys, {{"widht", 10}}); }, "lineplot: unknown option 'widht'; did you mean 'width'?"},
      {[] { lineplot(xs, ys, {{"colour", "red"}}); }, "lineplot: unknown option 'colour'; did you mean 'color'?"},
      {[] { lineplot(xs, ys, {{"zzzzzz", 1}}); }, "lineplot: unknown option 'zzzzzz'"},
      {[&] { lineplot(plot, xs, ys, {{"title", "late"}}); },
       "lineplot!: the option 'title' sets up a new plot; give it where the plot is made"},
      {[&] { lineplot(plot, xs, ys, {{"marker", "x"}}); }, "lineplot!: the option 'marker' is for scatter plots"},
      {[] { lineplot(xs, ys, {{"width", "10"}}); },
       "in keyword argument 'width': expected a value of kind Int64 or :auto, got \"10\" (Text)"},
      {[] { lineplot(xs, ys, {{"width", 0}}); }, "option 'width' must be from 1 to 4096, got 0"},
      {[] { lineplot(xs, ys, {{"title", true}}); },
       "in keyword argument 'title': expected a value of kind Text, got true (Bool)"},
      {[] { lineplot(xs, ys, {{"border", "wavy"_sym}}); },
       "option 'border': unknown border style :wavy (known: solid, corners, ascii, bold, rounded, double, dashed, "
       "dotted, none)"},
      {[] { lineplot(xs, ys, {{"color", "purple"}}); },
       "option 'color': unknown color \"purple\" (known: black, red, green, yellow, blue, magenta, cyan, white, "
       "their light_ forms, default, \"#rrggbb\", or a palette index 0-255)"},
      {[] { lineplot(xs, ys, {{"color", "#12345g"}}); },
       "option 'color': unknown color \"#12345g\" (known: black, red, green, yellow, blue, magenta, cyan, white, "
       "their light_ forms, default, \"#rrggbb\", or a palette index 0-255)"},
      {[] { lineplot(xs, ys, {{"xlim", std::pair(3.0, 1.0)}}); },
       "option 'xlim' needs finite limits with low < high, got (3.0, 1.0)"},
      {[] { lineplot(xs, ys, {{"yscale", "log2"}}); }, "option 'yscale': unknown scale \"log2\" (known: linear, log10)"},
      {[] { lineplot(xs, ys, {{"canvas", 3}}); },
       "in keyword argument 'canvas': expected a value of kind Type, got 3 (Int64)"},
      {[] { lineplot(xs, std::vector<double>{1, 2}); }, "lineplot: x and y need the same length, got 5 and 2"},
      {[&] { scatterplot(plot, xs, std::vector<double>{}); },
       "scatterplot!: x and y need the same length, got 5 and 0"},
      {[] { Plot(xs, std::vector<double>{1}, nothing, type_of<BrailleCanvas>()); },
       "Plot: x and y need the same length, got 5 and 1"},
  };
  // Taken before the table runs, because three of its calls try to add a series to this same plot.
  const std::string before = to_string(plot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Asks for the common base class, so rows may throw different exception types and only the
    // text is fixed.
    EXPECT_EQ(error_of<std::exception>(c.call), c.message);
  }
  EXPECT_EQ(to_string(plot), before);  // a refused series changes nothing
  // The count also catches a series that was stored without showing in the rendering.
  EXPECT_EQ(plot.series_count(), 1u);
}

TEST(PlotOptions, PlotNamesATypeThatIsNoCanvasKind) {
  // double is a real Type, so it passes the check that turns away canvas 3 in the table above and
  // is refused only because it is no canvas.
  const std::string message =
      error_of<std::invalid_argument>([] { Plot(xs, ys, nothing, type_of<double>(), {{"title", "t"}}); });
  EXPECT_EQ(message, "the canvas type Float64 is not a canvas kind (known: BrailleCanvas, BlockCanvas, AsciiCanvas)");
}

}  // namespace
}  // namespace quillgraph
