// Colors as SGR sequences at each depth, the nearest palette colors, and a
// default series cycle that reads on dark and light backgrounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/quillgraph/AnsiColor.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

// Checks color output at three levels: single escape sequences, the palette lookups behind them,
// and the colors that a finished plot really emits. The two sgr helpers append to an empty string,
// so a result is exactly one sequence, or nothing at depth none. For the default series colors,
// emitted_cycle renders a plot, parses the sequences back into red, green and blue, and passes
// them on to the contrast formulas. Those formulas and palette_rgb do not call the library, so its
// own tables cannot confirm themselves.
std::string sgr(Rgb c, ColorDepth depth, Layer layer = Layer::foreground) {
  std::string out;
  append_sgr(out, c, depth, layer);
  return out;
}

std::string sgr_index(int i, ColorDepth depth, Layer layer = Layer::foreground) {
  std::string out;
  append_sgr_index(out, static_cast<std::uint8_t>(i), depth, layer);
  return out;
}

// A cube entry is 16 + 36r + 6g + b with levels from 0 to 5: 95, 135, 255 are levels 1, 2 and 5,
// giving 16 + 36 + 12 + 5 = 69. The first 16 indexes keep their short codes at every depth that
// has color, 30 to 37 and 90 to 97, with 10 added for a background: index 15 becomes 97 + 10 =
// 107.
TEST(AnsiColor, SequencesAtEachDepth) {
  const struct {
    std::string got, expected;
  } cases[] = {
      {sgr({95, 135, 255}, ColorDepth::truecolor), "\x1b[38;2;95;135;255m"},
      {sgr({95, 135, 255}, ColorDepth::truecolor, Layer::background), "\x1b[48;2;95;135;255m"},
      {sgr({95, 135, 255}, ColorDepth::ansi256), "\x1b[38;5;69m"},
      {sgr({96, 134, 250}, ColorDepth::ansi256, Layer::background), "\x1b[48;5;69m"},
      {sgr({95, 135, 255}, ColorDepth::ansi16), "\x1b[94m"},
      {sgr({200, 10, 5}, ColorDepth::ansi16, Layer::background), "\x1b[41m"},
      {sgr({1, 2, 3}, ColorDepth::none), ""},
      {sgr({0, 0, 0}, ColorDepth::truecolor), "\x1b[38;2;0;0;0m"},
      {sgr({255, 255, 255}, ColorDepth::ansi256), "\x1b[38;5;231m"},
      {sgr({128, 128, 128}, ColorDepth::ansi256), "\x1b[38;5;244m"},  // the gray ramp beats the cube
      {sgr_index(1, ColorDepth::truecolor), "\x1b[31m"},
      {sgr_index(9, ColorDepth::ansi256), "\x1b[91m"},
      {sgr_index(15, ColorDepth::ansi16, Layer::background), "\x1b[107m"},
      {sgr_index(69, ColorDepth::truecolor), "\x1b[38;5;69m"},
      {sgr_index(196, ColorDepth::ansi16), "\x1b[91m"},  // pure red: light red
      {sgr_index(7, ColorDepth::none), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(AnsiColor, ThePaletteAndItsNearestEntries) {
  EXPECT_EQ(xterm_rgb(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(xterm_rgb(69), (Rgb{95, 135, 255}));
  EXPECT_EQ(xterm_rgb(231), (Rgb{255, 255, 255}));
  EXPECT_EQ(xterm_rgb(232), (Rgb{8, 8, 8}));
  EXPECT_EQ(xterm_rgb(255), (Rgb{238, 238, 238}));
  // Every cube and gray entry is its own nearest.
  for (int i = 16; i < 256; ++i) {
    SCOPED_TRACE(i);
    // Black must come back as 16, so the match is made to the cube and not to entry 0. No gray
    // equals a cube color, since the grays run 8, 18, up to 238, so each answer is unique.
    EXPECT_EQ(nearest_xterm256(xterm_rgb(static_cast<std::uint8_t>(i))), i);
  }
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nearest_ansi16(xterm_rgb(static_cast<std::uint8_t>(i))), i);
  }
}

TEST(AnsiColor, ColorsFromOptions) {
  // The hex digits may be in either case: 5f is 95 and 87 is 135. A symbol names one of the basic
  // colors, and a number is a palette index.
  EXPECT_EQ(Color::from_value(Value("#5f87FF"), "color"), Color::rgb(95, 135, 255));
  EXPECT_EQ(Color::from_value(Value(Symbol("light_red")), "color"), Color::index(9));
  EXPECT_EQ(Color::from_value(Value(200), "color").ansi(ColorDepth::ansi256), "\x1b[38;5;200m");
  EXPECT_EQ(Color::rgb(1, 2, 3).rgb_value(), (Rgb{1, 2, 3}));
  EXPECT_EQ(Color().ansi(ColorDepth::truecolor), "");
  // In turn: a digit too few, a digit too many, no leading #, and letters that are not hex digits.
  for (const char* bad : {"#12345", "#1234567", "5f87ff", "#gg0000"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Color::from_value(Value(bad), "color"), std::invalid_argument);
  }
  // U+009B is the one-character form of ESC [, written C2 9B in UTF-8. A message that quoted the
  // name unchanged could recolor the terminal it is printed on, so the text of the error is
  // checked as well as its type.
  try {
    Color::from_value(Value(Symbol("\u009b31m")), "color");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).find("\xc2\x9b"), std::string::npos) << e.what();
  }
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(double r, double g, double b) {
  // Undoes the sRGB curve for a component from 0 to 255. The weights below add up to 1, so black
  // gives 0 and white gives 1.
  auto linear = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
// The order of the arguments does not matter. Black against white gives 1.05 / 0.05 = 21, the
// largest ratio.
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// The cube and grays of xterm's palette, written out here on their own.
std::vector<double> palette_rgb(int i) {
  // Valid for i from 16 to 255. For 69, i becomes 53: 53 / 36 = 1, 53 / 6 % 6 = 2 and 53 % 6 = 5,
  // which give 95, 135, 255. For the gray 244, each component is 8 + 10 * 12 = 128.
  const int levels[6] = {0, 95, 135, 175, 215, 255};
  if (i >= 232) return std::vector<double>(3, 8 + 10 * (i - 232));
  i -= 16;
  return {double(levels[i / 36]), double(levels[i / 6 % 6]), double(levels[i % 6])};
}

// The distinct colors of a rendering at `depth` of six line plots in the
// default colors, each on rows of its own.
std::vector<std::vector<double>> emitted_cycle(ColorDepth depth) {
  // With y from 0 to 6 over 6 rows, each row is one unit tall, and the lines at 0.5, 1.5 up to 5.5
  // run through the middle of a row each. No two series then compete for the color of a cell.
  auto plot = lineplot(std::vector<double>{0, 1}, std::vector<double>{0.5, 0.5},
                       {{"width", 8}, {"height", 6}, {"ylim", std::pair(0.0, 6.0)}});
  for (int i = 1; i < 6; ++i) lineplot(plot, std::vector<double>{0, 1}, std::vector<double>{i + 0.5, i + 0.5});
  std::string out;
  for (std::size_t r = 0; r < plot.graphics().rows(); ++r) plot.graphics().render_row(r, depth, out);
  // Each foreground sequence: ESC [ 38 ; 2 ; r ; g ; b m, or ESC [ 38 ; 5 ; n m.
  std::vector<std::vector<double>> colors;
  std::set<std::string> seen;
  const std::string start = "\x1b[38;";
  for (std::size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
    const std::size_t end = out.find('m', at);
    if (end == std::string::npos) break;
    const std::string params = out.substr(at + start.size(), end - at - start.size());
    // A color can be emitted many times; only its first appearance is kept.
    if (!seen.insert(params).second) continue;
    std::vector<double> fields;
    std::istringstream in(params);
    for (std::string field; std::getline(in, field, ';');) fields.push_back(std::stod(field));
    // The parameters 5;69 become the fields 5 and 69. A sequence in a form that does not belong to
    // the requested depth is dropped, which then shows up as a wrong number of colors in the test.
    if (depth == ColorDepth::truecolor && fields.size() == 4 && fields[0] == 2)
      colors.push_back({fields[1], fields[2], fields[3]});
    else if (depth == ColorDepth::ansi256 && fields.size() == 2 && fields[0] == 5)
      colors.push_back(palette_rgb(static_cast<int>(fields[1])));
  }
  return colors;
}

TEST(AnsiColor, TheDefaultCycleReadsOnBlackAndOnWhite) {
  for (ColorDepth depth : {ColorDepth::truecolor, ColorDepth::ansi256}) {
    SCOPED_TRACE(static_cast<int>(depth));
    const std::vector<std::vector<double>> colors = emitted_cycle(depth);
    // Six distinct sequences also mean that no two series colors fall on the same palette entry at
    // 256 colors.
    EXPECT_EQ(colors.size(), 6u);
    for (const auto& c : colors) {
      const double l = luminance(c[0], c[1], c[2]);
      SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << "," << c[2]);
      // Together the two limits keep the luminance between 0.1 and 0.3: (l + 0.05) / 0.05 >= 3
      // gives the lower end and 1.05 / (l + 0.05) >= 3 the upper.
      EXPECT_GE(contrast(l, 0.0), 3.0);
      EXPECT_GE(contrast(l, 1.0), 3.0);
    }
  }
}

}  // namespace
}  // namespace quillgraph
