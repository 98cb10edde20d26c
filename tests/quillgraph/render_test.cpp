// Golden renderings of small plots, one for each canvas kind and layout feature.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/colors/SgrDepth.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

const std::vector<double> xs{0, 1, 2, 3, 4};
const std::vector<double> ys{0, 2, 1, 3, 2};

// Keeps pictures small enough to write out by hand. No caller here passes a width or height of its
// own, so no test rests on which set wins a conflict.
KeywordSet small(KeywordSet extra = {}) { return merge(KeywordSet{{"width", 10}, {"height", 3}}, extra); }

// The same data at one size on three canvases. Ten columns by three rows hold 20 by 12 dots in
// braille but 20 by 6 quadrant blocks, so the curve gets coarser. The ASCII canvas also switches
// the border to plain characters. Its backslashes are doubled in the source, so those rows look
// wider than they print.
TEST(Render, LinePlotOnEachCanvasKind) {
  struct Case {
    Type canvas;
    std::string text;
  } cases[] = {
      {type_of<BrailleCanvas>(),
       "     ┌──────────┐\n"
       "   3 │      ⡠⠓⠢⡀│\n"
       "     │ ⡠⠊⠑⢄⡔⠁  ⠈│\n"
       "   0 │⡰⠁        │\n"
       "     └──────────┘\n"
       "     0          4"},
      {type_of<BlockCanvas>(),
       "     ┌──────────┐\n"
       "   3 │      ▄▀▄▖│\n"
       "     │ ▗▀▀▄▞   ▝│\n"
       "   0 │▞▘        │\n"
       "     └──────────┘\n"
       "     0          4"},
      {type_of<AsciiCanvas>(),
       "     +----------+\n"
       "   3 |      |\\\\.|\n"
       "     | //\\\\/'  '|\n"
       "   0 |/'        |\n"
       "     +----------+\n"
       "     0          4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    EXPECT_EQ(to_string(lineplot(xs, ys, small({{"canvas", c.canvas}}))), c.text);
  }
}

TEST(Render, TitleLabelsLegendAndCornersBorder) {
  auto plot = scatterplot(xs, ys,
                          {{"width", 10}, {"height", 4}, {"title", "data"}, {"xlabel", "t"}, {"ylabel", "v"},
                           {"name", "a"}, {"border", Symbol("corners")}});
  // Neither call names a marker, so the second series gets a different one by itself and the
  // legend ties each to its name. Its points lie inside the range set by the first series.
  scatterplot(plot, std::vector<double>{0.5, 3.5}, std::vector<double>{2.5, 0.5}, {{"name", "b"}});
  EXPECT_EQ(to_string(plot),
            "           data\n"
            "       ┌          ┐\n"
            "     3   ×     •    • a\n"
            "          •      •  × b\n"
            "   v         •\n"
            "     0  •       ×\n"
            "       └          ┘\n"
            "       0          4\n"
            "            t");
}

TEST(Render, ALegendLongerThanThePlotContinuesBelowIt) {
  // One canvas row has to carry four legend entries: the first sits beside the row, the second
  // beside the bottom border, the third beside the tick labels, and the fourth needs a line of its
  // own.
  auto plot = lineplot(xs, ys, {{"width", 4}, {"height", 1}, {"name", "a"}});
  for (const char* name : {"b", "c", "d"}) lineplot(plot, xs, ys, {{"name", name}});
  EXPECT_EQ(to_string(plot),
            "     ┌────┐\n"
            "   3 │⡠⠢⠞⠒│ ⠤⠤⠤⠤ a\n"
            "     └────┘ ⠤⠤ ⠤ b\n"
            "     0    4 ⠤ ⠤  c\n"
            "            ⠤⠤⠤  d");
}

// Four lines, solid, dashed, dotted and dash-dot, in braille without color.
const char* const dashed_braille =
    "     ┌────────────┐\n"
    "   3 │⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒│ ⠤⠤⠤⠤ solid\n"
    "     │⠤⠤ ⠤⠤ ⠤⠤ ⠤⠤ │ ⠤⠤ ⠤ dashed\n"
    "     │⣀ ⣀ ⣀ ⣀ ⣀ ⣀ │ ⠤ ⠤  dotted\n"
    "   0 │⣀⣀⣀ ⣀ ⣀⣀⣀ ⣀ │ ⠤⠤⠤  dash-dot\n"
    "     └────────────┘\n"
    "     0           10";

// Without color, line series differ in their dash pattern, and the legend
// shows each one's pattern as the canvas draws it.
TEST(Render, LineSeriesAreToldApartWithoutColor) {
  const std::vector<double> x{0, 10};
  struct Case {
    Type canvas;
    std::string text;
  } cases[] = {
      {type_of<BrailleCanvas>(), dashed_braille},
      {type_of<AsciiCanvas>(),
       "     +------------+\n"
       "   3 |------------| ---- solid\n"
       "     |-- -- -- -- | -- - dashed\n"
       "     |_ _ _ _ _ _ | - -  dotted\n"
       "   0 |___ _ ___ _ | ---  dash-dot\n"
       "     +------------+\n"
       "     0           10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    // The limits are fixed by the first call, because a constant 2.8 alone would get a narrow
    // range around itself. Over 0 to 3 each of the four rows covers 0.75, so the four lines land
    // in separate rows.
    auto plot = lineplot(x, std::vector<double>{2.8, 2.8},
                         {{"width", 12}, {"height", 4}, {"name", "solid"}, {"ylim", std::pair(0.0, 3.0)},
                          {"canvas", c.canvas}});
    // The names are only labels. No line style is given, so the pattern follows from the place of
    // the series in the plot.
    lineplot(plot, x, std::vector<double>{1.9, 1.9}, {{"name", "dashed"}});
    lineplot(plot, x, std::vector<double>{0.9, 0.9}, {{"name", "dotted"}});
    lineplot(plot, x, std::vector<double>{0.1, 0.1}, {{"name", "dash-dot"}});
    EXPECT_EQ(to_string(plot), c.text);
  }
}

// With color the colors tell the series apart: every line is drawn solid,
// its legend sample too, unless its line style was asked for. The same plot
// rendered without color still shows the dashes.
TEST(Render, WithColorEveryLineIsSolidUnlessItsStyleWasAskedFor) {
  const std::vector<double> x{0, 10};
  auto plot = lineplot(x, std::vector<double>{2.8, 2.8},
                       {{"width", 12}, {"height", 4}, {"name", "solid"}, {"ylim", std::pair(0.0, 3.0)}});
  lineplot(plot, x, std::vector<double>{1.9, 1.9}, {{"name", "dashed"}});
  lineplot(plot, x, std::vector<double>{0.9, 0.9}, {{"name", "dotted"}});
  // The only series that asks for its style, which is the same one its place would give it.
  // Without color nothing changes, but with color it alone keeps its gaps.
  lineplot(plot, x, std::vector<double>{0.1, 0.1}, {{"name", "dash-dot"}, {"linestyle", Symbol("dash_dot")}});
  const std::string dashes = dashed_braille;
  const std::string solid =
      "     ┌────────────┐\n"
      "   3 │⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒│ ⠤⠤⠤⠤ solid\n"
      "     │⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤│ ⠤⠤⠤⠤ dashed\n"
      "     │⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀│ ⠤⠤⠤⠤ dotted\n"
      "   0 │⣀⣀⣀ ⣀ ⣀⣀⣀ ⣀ │ ⠤⠤⠤  dash-dot\n"
      "     └────────────┘\n"
      "     0           10";
  EXPECT_EQ(to_string(plot), dashes);
  // Rendered with color first, then stripped of the color codes. What is left shows the line
  // shapes chosen for colored output, which a plain rendering would not.
  EXPECT_EQ(colors::at_depth(to_string(plot, {{"color", true}}), ColorDepth::none), solid);
  const auto copy = plot;  // a copy renders both ways as well
  EXPECT_EQ(to_string(copy), dashes);
  // A style that does not exist is a bad value, while a valid style on a scatter plot is an option
  // in the wrong place, so the two throw different types.
  EXPECT_THROW(lineplot(plot, x, x, {{"linestyle", Symbol("wavy")}}), std::invalid_argument);
  EXPECT_THROW(scatterplot(plot, x, x, {{"linestyle", Symbol("dashed")}}), KeywordError);
}

// The settings are read when the plot is rendered, not when it is made. Together they move the
// title and the x limits into the border lines and remove the outer space.
TEST(Render, SettingsCellsChangeTheNextRendering) {
  auto plot = scatterplot(xs, ys, {{"width", 10}, {"height", 4}, {"title", "data"}, {"xlabel", "t"},
                                   {"ylabel", "v"}, {"border", Symbol("corners")}});
  const std::string before = to_string(plot);
  plot.padding.set(0);
  plot.margin.set(0);
  plot.compact.set(true);
  plot.compact_labels.set(true);
  EXPECT_EQ(to_string(plot),
            "v ┌   data   ┐\n"
            " 3        •\n"
            "     •      •\n"
            "        •\n"
            " 0 •\n"
            "  └0        4┘\n"
            "       t");
  // Putting back 1, 3, false and false must give the first text again, which shows that these are
  // the starting values and that rendering in between left nothing behind.
  plot.padding.set(1);
  plot.margin.set(3);
  plot.compact.set(false);
  plot.compact_labels.set(false);
  EXPECT_EQ(to_string(plot), before);
}

TEST(Render, ColorOnlyWhenAsked) {
  auto plot = lineplot(xs, ys, small({{"name", "s"}, {"title", "t"}}));
  const std::string plain = to_string(plot);
  const std::string colored = to_string(plot, {{"color", true}});
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  // Turning color off explicitly must equal saying nothing about it.
  EXPECT_EQ(to_string(plot, {{"color", false}}), plain);
  EXPECT_NE(colored.find("\x1b[38;5;69m"), std::string::npos);  // the first series is blue, at 256 colors
  // The title is bold rather than colored, and the style is reset right after it.
  EXPECT_NE(colored.find("\x1b[1mt\x1b[0m"), std::string::npos);
  // Without the escape sequences the colored text is the plain one.
  std::string stripped;
  // The inner loop stops at the m that ends a color sequence and the outer step passes over it.
  // What remains must equal the plain text, so with this single solid line color adds codes but
  // moves no character.
  for (std::size_t i = 0; i < colored.size(); ++i) {
    if (colored[i] == '\x1b') {
      while (colored[i] != 'm') ++i;
      continue;
    }
    stripped += colored[i];
  }
  EXPECT_EQ(stripped, plain);
}

TEST(Render, StreamsThatAreNoTerminalGetPlainText) {
  // Has to stay alive until the plot is written, because the stream operator looks at the
  // environment at that moment.
  testing::ScopedEnvironment env(testing::plain_environment());  // no FORCE_COLOR
  auto plot = lineplot(xs, ys, small());
  std::ostringstream os;
  os << plot;
  EXPECT_EQ(os.str(), to_string(plot));
}

TEST(Render, NanLeavesAGapAndEmptyDataRenders) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The missing value at x = 2 removes both segments that touch it, so the line runs from 0 to 1
  // and again from 3 to 5 rather than bridging the gap.
  EXPECT_EQ(to_string(lineplot(std::vector<double>{0, 1, 2, 3, 4, 5}, std::vector<double>{0, 1, nan, 3, 4, 5},
                               {{"width", 6}, {"height", 2}})),
            "     ┌──────┐\n"
            "   5 │   ⢠⠔⠋│\n"
            "   0 │⣠⠄    │\n"
            "     └──────┘\n"
            "     0      5");
  // With no points at all, both axes fall back to 0 to 1 and the frame is still drawn.
  EXPECT_EQ(to_string(lineplot(std::vector<double>{}, std::vector<double>{}, {{"width", 6}, {"height", 2}})),
            "     ┌──────┐\n"
            "   1 │      │\n"
            "   0 │      │\n"
            "     └──────┘\n"
            "     0      1");
}

TEST(Render, LabelsThatAreNotPrintableAreEscaped) {
  // The title is drawn even with labels turned off. It holds an escape character and a byte that
  // is not valid UTF-8, and both must show as visible text.
  auto plot = lineplot(xs, ys, small({{"title", "a\x1b[31mb\xff"}, {"labels", false}, {"border", Symbol("none")}}));
  const std::string text = to_string(plot);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_NE(text.find("a\\x1b[31mb\\xff"), std::string::npos);
}

}  // namespace
}  // namespace quillgraph
