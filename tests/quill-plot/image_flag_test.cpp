// quill-plot --image: an image as shades or half blocks on a pipe, as sixel on
// a terminal that shows it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/imagefiles/ImageFile.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tests/quill-plot/PtyRun.hpp"
#include "tests/quill-plot/Run.hpp"
#include "tests/quill-plot/WidestLine.hpp"

namespace {

using testing_support::PtyRun;
using testing_support::run;
using testing_support::widest_line;

const std::string exe = QUILL_PLOT;

// Each test gets a fresh PNG of 60 rows by 80 columns, which is removed again afterwards.
class QuillPlotImage : public ::testing::Test {
 protected:
  void SetUp() override {
    colors::Array<colors::RGB8, 2> img({60, 80});
    // The largest values are 3 * 79 = 237 and 4 * 59 = 236. Both fit into a byte, so the gradients
    // do not wrap around.
    for (std::size_t r = 0; r < 60; ++r)
      for (std::size_t c = 0; c < 80; ++c)
        img(r, c) = colors::RGB8(static_cast<std::uint8_t>(3 * c), static_cast<std::uint8_t>(4 * r), 90);
    colors::save_png(path, img);
  }
  void TearDown() override { std::remove(path.c_str()); }
  const std::string path = ::testing::TempDir() + "quill-plot-image.png";
};

TEST_F(QuillPlotImage, HalfBlocksOnAPipeAndSixelOnASixelTerminal) {
  // Without color, shades; with it, colored half blocks; never sixel on a pipe.
  const auto piped = run(exe, {"--image", path, "-w", "40"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.find("\x1b"), std::string::npos);
  // The picture must stay within the 40 columns asked for, yet fill more than half of them.
  EXPECT_LE(widest_line(piped.out), 40u);
  EXPECT_GT(widest_line(piped.out), 20u);
  const auto colored = run(exe, {"--image", path, "-w", "40", "--color", "always"});
  EXPECT_NE(colored.out.find("▀"), std::string::npos);
  // ESC P opens the control string that carries sixel data. Color sequences begin with ESC [ and
  // are allowed here.
  EXPECT_EQ(colored.out.find("\x1bP"), std::string::npos);

  PtyRun terminal(exe, {"--image", path}, 80, /*sixel_terminal=*/true);
  terminal.close_input();
  EXPECT_EQ(WEXITSTATUS(terminal.wait_exit()), 0) << terminal.output;
  EXPECT_NE(terminal.output.find("\x1bP"), std::string::npos) << "no sixel in what the terminal got";

  // The terminal is set up as before, so only the flag can account for the half blocks.
  PtyRun never(exe, {"--image", path, "--sixel", "never"}, 80, true);
  never.close_input();
  never.wait_exit();
  EXPECT_EQ(never.output.find("\x1bP"), std::string::npos);
  EXPECT_NE(never.output.find("▀"), std::string::npos);

  // Nothing exists under this name; the message must name the file that could not be read.
  const auto missing = run(exe, {"--image", path + ".none"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(".none"), std::string::npos) << missing.err;
}

}  // namespace
