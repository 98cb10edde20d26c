/*
 * Checks what a canvas draws by setting dots, lines or markers on it and comparing a rendered row
 * with the expected glyphs. Coordinates of dots count from the top left and are finer than the
 * character cells, while markers are placed by cell. Most checks go through one helper that
 * renders a row without color. The last test builds canvases from a type value instead of a
 * constructor and reads the error for a type that is no canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/quillgraph/CanvasKinds.hpp"

namespace quillgraph {
namespace {

std::string row(const Canvas& c, std::size_t r) {
  std::string out;
  c.render_row(r, ColorDepth::none, out);
  return out;
}

TEST(Canvas, BrailleDotsMapToUnicodeDotNumbers) {
  BrailleCanvas c(2, 1);
  c.set_pixel(0, 0, Color());  // dot 1
  EXPECT_EQ(row(c, 0), "⠁ ");
  c.set_pixel(1, 3, Color());  // dot 8
  // Dots add up within a cell: dot 1 stays lit, so the glyph shows dots 1 and 8 together.
  EXPECT_EQ(row(c, 0), "⢁ ");
  c.set_pixel(2, 1, Color());  // second cell, dot 2
  EXPECT_EQ(row(c, 0), "⢁⠂");
  for (std::size_t y = 0; y < 4; ++y)
    for (std::size_t x = 0; x < 2; ++x) c.set_pixel(x, y, Color());
  EXPECT_EQ(row(c, 0), "⣿⠂");
}

TEST(Canvas, BlockQuadrants) {
  BlockCanvas c(1, 1);
  struct Case {
    std::size_t x, y;
    const char* glyph;
  } steps[] = {{0, 0, "▘"}, {1, 1, "▚"}, {1, 0, "▜"}, {0, 1, "█"}};
  // The steps share one canvas and depend on their order, since each expected glyph holds all
  // quadrants set so far.
  for (const Case& s : steps) {
    c.set_pixel(s.x, s.y, Color());
    EXPECT_EQ(row(c, 0), s.glyph);
  }
}

TEST(Canvas, OutOfRangePixelsAreIgnored) {
  AsciiCanvas c(2, 2);
  c.set_pixel(4, 0, Color());
  c.set_pixel(0, 6, Color());
  // The largest size_t, which wraps to a small number if a bounds check adds to it.
  c.set_pixel(static_cast<std::size_t>(-1), 0, Color());
  EXPECT_EQ(row(c, 0), "  ");
  EXPECT_EQ(row(c, 1), "  ");
  EXPECT_THROW(row(c, 2), std::out_of_range);
}

TEST(Canvas, LinesAreClippedToTheCanvas) {
  BrailleCanvas c(4, 1);  // 8 x 4 dots
  c.line(-100, 1, 100, 1, Color());
  for (std::size_t x = 0; x < 8; ++x) EXPECT_TRUE(c.pixel(x, 1)) << x;
  EXPECT_FALSE(c.pixel(0, 0));
  BrailleCanvas d(4, 1);
  d.line(-10, -10, -1, -1, Color());  // wholly outside
  d.line(0, 0, std::numeric_limits<double>::infinity(), 3, Color());
  d.line(std::numeric_limits<double>::quiet_NaN(), 0, 3, 3, Color());
  EXPECT_EQ(row(d, 0), "    ");
  d.line(0, 0, 7, 3, Color());  // corner to corner
  EXPECT_TRUE(d.pixel(0, 0));
  EXPECT_TRUE(d.pixel(7, 3));
}

TEST(Canvas, MarkersWinOverDotsAndCopiesAreDeep) {
  BrailleCanvas c(3, 1);
  c.set_pixel(0, 0, Color::red());
  c.put_marker(0, 0, "×", Color::red());
  c.put_marker(9, 9, "×", Color::red());  // outside: ignored
  // Cloned between the two markers, so the copy must have the first and lack the second.
  auto copy = c.clone();
  c.put_marker(2, 0, "•", Color());
  EXPECT_EQ(row(c, 0), "× •");
  EXPECT_EQ(row(*copy, 0), "×  ");
  std::string colored;
  copy->render_row(0, ColorDepth::ansi256, colored);
  // The reset follows the marker at once, and the two blank cells carry no codes.
  EXPECT_EQ(colored, "\x1b[31m×\x1b[0m  ");
}

TEST(CanvasKinds, MakesEachKindAndNamesAnUnknownType) {
  EXPECT_EQ(make_canvas(type_of<BlockCanvas>(), 3, 2)->pixel_width(), 6u);
  EXPECT_EQ(make_canvas(type_of<BrailleCanvas>(), 3, 2)->pixel_height(), 8u);
  EXPECT_TRUE(make_canvas(type_of<AsciiCanvas>(), 3, 2)->ascii_only());
  EXPECT_FALSE(is_canvas_kind(type_of<int>()));
  try {
    make_canvas(type_of<std::string>(), 3, 2);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("is not a canvas kind (known: BrailleCanvas, BlockCanvas, AsciiCanvas)"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(BrailleCanvas(0, 3), std::invalid_argument);
}

}  // namespace
}  // namespace quillgraph
