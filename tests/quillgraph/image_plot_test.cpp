// Image plots: golden renderings, sizing to the plot width with the aspect
// kept, frames and strips, refusals, and the cell-size slot asked only on a
// terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/TerminalHook.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using colors::Array;
using colors::RGB8;

const RGB8 red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);

// 2 x 2 pixels: red, blue over black, white.
Array<RGB8, 2> tiny() { return Array<RGB8, 2>({2, 2}, std::vector<RGB8>{red, blue, black, white}); }

TEST(ImagePlot, GoldenRenderingPlainAndInColor) {
  const auto img = tiny();
  const Plot plot(ImageGraphics(img), {{"title", "tiny"}, {"border", Symbol("corners")}, {"width", 4}});
  // Four columns show the 2 x 2 pixels as 4 x 4: two rows of cells.
  EXPECT_EQ(to_string(plot),
            "     tiny\n"
            "    \u250c    \u2510\n"
            "     \u2591\u2591\n"  // red is dark, blue darker still
            "       \u2588\u2588\n"
            "    \u2514    \u2518");
  EXPECT_EQ(to_string(plot, {{"color", true}}),
            "     \x1b[1mtiny\x1b[0m\n"
            "    \u250c    \u2510\n"
            "     \x1b[38;5;196m\x1b[48;5;196m\u2580\u2580\x1b[38;5;21m\x1b[48;5;21m\u2580\u2580\x1b[0m\n"
            "     \x1b[38;5;16m\x1b[48;5;16m\u2580\u2580\x1b[38;5;231m\x1b[48;5;231m\u2580\u2580\x1b[0m\n"
            "    \u2514    \u2518");
  // Two columns show the pixels as they are: one row, the upper pixels in front.
  const Plot small(ImageGraphics(img), {{"border", Symbol("solid")}, {"width", 2}});
  EXPECT_EQ(to_string(small, {{"color", true}}),
            "    \u250c\u2500\u2500\u2510\n"
            "    \u2502\x1b[38;5;196m\x1b[48;5;16m\u2580\x1b[38;5;21m\x1b[48;5;231m\u2580\x1b[0m\u2502\n"
            "    \u2514\u2500\u2500\u2518");
}

TEST(ImagePlot, ScaledToThePlotWidthKeepingTheAspect) {
  struct Case {
    std::size_t rows, cols;
    std::int64_t width;
    std::size_t columns, text_rows;
  } cases[] = {
      {100, 200, 40, 40, 10},    // 1:2 cells: 40 columns show 40 x 20 pixels in 10 rows
      {200, 100, 40, 40, 40},    // portrait
      {2, 2, 10, 10, 5},         // enlarged
      {3000, 4000, 80, 80, 30},  // reduced while read
      {1, 10000, 40, 40, 1},     // a thin line keeps one row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.cols << " at " << c.width);
    const Array<RGB8, 2> img({c.rows, c.cols}, red);
    const Plot plot(ImageGraphics(img), {{"width", c.width}});
    EXPECT_EQ(plot.graphics().columns(), c.columns);
    EXPECT_EQ(plot.graphics().rows(), c.text_rows);
  }
}

TEST(ImagePlot, AGivenHeightBoundsTheRowsAndTheWidthShrinksToKeepTheAspect) {
  const Array<RGB8, 2> img({400, 100}, red);
  const Plot plot(ImageGraphics(img), {{"width", 40}, {"height", 20}});
  EXPECT_EQ(plot.graphics().rows(), 20u);
  EXPECT_EQ(plot.graphics().columns(), 10u);
}

TEST(ImagePlot, StripsAreOneRowAndFramesFollowOneAnother) {
  const std::vector<RGB8> strip{red, blue};
  const Plot line(ImageGraphics(strip), {{"width", 4}});
  EXPECT_EQ(line.graphics().rows(), 1u);
  std::string row;
  line.graphics().render_row(0, ColorDepth::truecolor, row);
  EXPECT_EQ(row,
            "\x1b[38;2;255;0;0m\x1b[48;2;255;0;0m\u2580\u2580\x1b[38;2;0;0;255m\x1b[48;2;0;0;255m\u2580\u2580\x1b[0m");

  Array<RGB8, 3> frames({2, 2, 2}, white);
  const Plot film(ImageGraphics(frames), {{"width", 2}});
  ASSERT_EQ(film.graphics().rows(), 3u);  // a row per frame, a blank row between
  std::string blank;
  film.graphics().render_row(1, ColorDepth::truecolor, blank);
  EXPECT_EQ(blank, "  ");
}

TEST(ImagePlot, RefusesEmptyImagesOtherRanksAndTooManyFrames) {
  const Array<RGB8, 2> empty({0, 4});
  EXPECT_THROW(ImageGraphics{empty}, std::invalid_argument);
  const Array<RGB8, 4> four({1, 1, 1, 1});
  try {
    ImageGraphics g(four);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("1, 2 or 3 dimensions"), std::string::npos) << e.what();
  }
  const Array<RGB8, 3> many({3000, 1, 1});
  EXPECT_THROW(Plot(ImageGraphics(many)), std::invalid_argument);
  const auto img = tiny();
  EXPECT_THROW(Plot(ImageGraphics(img), {{"canvas", type_of<BrailleCanvas>()}}), KeywordError);
}

template <class... A>
concept can_make_graphics = requires(A&&... a) {
  ImageGraphics(std::forward<A>(a)...);
};
static_assert(can_make_graphics<const Array<RGB8, 2>&> && can_make_graphics<Array<colors::Grayf, 3>&>);
static_assert(!can_make_graphics<Array<RGB8, 2>>, "a temporary image would be gone before the plot reads it");
static_assert(!can_make_graphics<const std::vector<double>&>);

// Width `auto` fits the whole rendering, frame and labels counted, into the
// columns of the output, as for any plot.
TEST(ImagePlot, WidthAutoFitsTheColumns) {
  const Array<RGB8, 2> img({100, 200}, white);
  const struct {
    const char* columns;
    KeywordSet options;
  } cases[] = {
      {"30", {{"border", Symbol("corners")}}},
      {"80", {}},
      {"50", {{"title", "a picture"}, {"labels", true}, {"ylabel", "rows"}}},
      {"24", {{"margin", 0}, {"padding", 0}, {"border", Symbol("solid")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("COLUMNS=") + c.columns);
    testing::ScopedEnvironment env({{"COLUMNS", c.columns}});
    const Plot plot(ImageGraphics(img), merge(c.options, KeywordSet{{"width", Symbol("auto")}}));
    std::size_t widest = 0;
    std::istringstream lines(to_string(plot));
    for (std::string line; std::getline(lines, line);) widest = std::max(widest, display_width(line));
    EXPECT_EQ(widest, std::stoul(c.columns));
  }
}

TEST(ImagePlot, TitleLabelsAndTicksLikeAnyPlot) {
  const Array<RGB8, 2> img({30, 60}, black);
  const Plot plot(ImageGraphics(img), {{"width", 6}, {"xlabel", "x"}, {"ylabel", "y"}, {"labels", true}});
  EXPECT_EQ(to_string(plot),
            "        \u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2510\n"
            "      1 \u2502      \u2502\n"  // the first row at the top
            "   y 30 \u2502      \u2502\n"
            "        \u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2518\n"
            "        1     60\n"
            "           x");
  // Without `labels`, an image has no ticks.
  EXPECT_EQ(to_string(Plot(ImageGraphics(img), {{"width", 6}})).find('1'), std::string::npos);
}

// What the slot is asked, and what it answers.
struct SlotScript {
  TerminalSpecs answer;
  int calls = 0;
  std::vector<std::size_t> shape;
  const RGB8* pixels = nullptr;  // what the view shows: the caller's own pixels
};

Plot<ImageGraphics> plot_with_slot(SlotScript& script, int stdout_fd, const Array<RGB8, 2>& img) {
  set_terminal_specs_hook([&script](const colors::ImageView& v) {
    ++script.calls;
    script.shape.assign(v.shape().begin(), v.shape().end());
    script.pixels = v.rgb8_data();
    return script.answer;
  });
  quilltest::StdoutTo redirect(stdout_fd);
  Plot plot(ImageGraphics(img), {{"width", 40}});
  set_terminal_specs_hook({});
  return plot;
}

TEST(ImagePlot, TheCellSizeIsAskedOnceAndOnlyOnATerminal) {
  const Array<RGB8, 2> img({100, 200}, red);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  SlotScript piped{{true, 10, 10}, 0, {}, nullptr};
  EXPECT_EQ(plot_with_slot(piped, pipe_fds[1], img).graphics().rows(), 10u);
  EXPECT_EQ(piped.calls, 0);
  close(pipe_fds[0]);
  close(pipe_fds[1]);

  quilltest::PtyTerminal terminal;
  struct Case {
    TerminalSpecs answer;
    std::size_t rows;
  } cases[] = {
      {{true, 10, 10}, 20},  // square cells: 40 columns of 200 x 100 pixels take 20 rows
      {{true, 20, 10}, 10},  // 1:2 cells
      {{true, 0, 0}, 10},    // a size of 0 is unknown: 1:2
      {{false, 20, std::nullopt}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.answer.size_known << " " << c.answer.char_h.value_or(-1));
    SlotScript on_terminal{c.answer, 0, {}, nullptr};
    EXPECT_EQ(plot_with_slot(on_terminal, terminal.program_fd(), img).graphics().rows(), c.rows);
    EXPECT_EQ(on_terminal.calls, 1);
    EXPECT_EQ(on_terminal.shape, (std::vector<std::size_t>{100, 200}));
    EXPECT_EQ(on_terminal.pixels, img.data());  // a view of the image, not a copy
  }
}

TEST(ImagePlot, MemoryFollowsThePlotNotTheImage) {
  // 4096 x 4096 pixels shown in 20 columns: the plot keeps 20 x 20 pixels.
  const Array<RGB8, 2> img({4096, 4096}, blue);
  const Plot plot(ImageGraphics(img), {{"width", 20}});
  const auto& g = plot.graphics();
  EXPECT_EQ(g.columns() * g.rows(), 200u);
  EXPECT_EQ(g.image(), nullptr);  // the plot holds no view of the image
  const Plot copy = plot;
  EXPECT_EQ(to_string(copy), to_string(plot));
}

}  // namespace
}  // namespace quillgraph
