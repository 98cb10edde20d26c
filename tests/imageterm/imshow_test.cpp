// imshow on a pseudo-terminal: sixel or half blocks as the sixel policy
// says, sized to the terminal's window.
#include "platform/imageterm/Imshow.hpp"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "platform/colors/Colors.hpp"
#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace imageterm {
namespace {

using colors::Array;
using colors::RGB8;
using quillgraph::KeywordSet;

// An environment variable set (or unset) for one scope.
class ScopedVariable {
 public:
  // The old value is copied because setenv may invalidate the pointer getenv returned. The name is
  // kept as a bare pointer, so it must outlive this object; a null value unsets the variable.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind as an empty string,
  // which programs may treat as set.
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class Imshow : public testing::Test {
 protected:
  // The policy outlives the test that set it, so it goes back to automatic here.
  ~Imshow() override { set_sixel_policy(SixelPolicy::automatic); }

  // What imshow writes to a terminal of `cols` x `rows` cells of 10 x 20 pixels.
  std::string shown(SixelPolicy policy, const Array<RGB8, 2>& img, unsigned short cols, unsigned short rows,
                    Shown expected, const KeywordSet& options = {}) {
    set_sixel_policy(policy);
    quilltest::PtyTerminal terminal;
    // The order is rows, columns, width and height in pixels: 20 columns by 10 rows give 200 x 200
    // pixels. The casts are needed because the products are int and braces refuse to narrow them.
    // The size must be set before imshow runs, as the picture is fitted to it.
    winsize ws{rows, cols, static_cast<unsigned short>(cols * 10), static_cast<unsigned short>(rows * 20)};
    ioctl(terminal.program_fd(), TIOCSWINSZ, &ws);
    {
      quilltest::StdoutTo redirect(terminal.program_fd());
      EXPECT_EQ(imshow(img, options), expected);
    }
    return terminal.received();
  }

  // A terminal that shows 24-bit color, and nothing else that decides color.
  quillgraph::testing::ScopedEnvironment environment_{[] {
    auto plain = quillgraph::testing::plain_environment();
    plain.emplace_back("COLORTERM", "truecolor");
    return plain;
  }()};
};

// Counts matches that do not overlap, resuming behind each one. The part must not be empty, or the
// search would never move on.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST_F(Imshow, SixelWhenThePolicySaysSoSizedToTheWindow) {
  const Array<RGB8, 2> img({400, 400}, RGB8(0, 128, 255));
  const std::string out = shown(SixelPolicy::always, img, 20, 10, Shown::sixel);
  EXPECT_TRUE(out.starts_with("\x1bP")) << out.substr(0, 30);
  // 20 x 9 cells (a row kept for the prompt) of 10 x 20 pixels: 180 x 180.
  EXPECT_NE(out.find("\"1;1;180;180"), std::string::npos) << out.substr(0, 40);
  EXPECT_NE(out.find("\x1b\\"), std::string::npos);
  EXPECT_EQ(count(out, "\u2580"), 0u);
}

TEST_F(Imshow, HalfBlocksWhenThePolicySaysNo) {
  const Array<RGB8, 2> img({400, 400}, RGB8(0, 128, 255));
  const std::string out = shown(SixelPolicy::never, img, 20, 10, Shown::text);
  EXPECT_EQ(out.find("\x1bP"), std::string::npos);
  // 20 columns would need 10 rows; 9 fit, so 18 x 18 pixels in 9 rows of 18 cells.
  EXPECT_EQ(count(out, "\u2580"), 18u * 9);
  // Every row of cells ends its own line, which leaves the tenth row of the window to the prompt.
  EXPECT_EQ(count(out, "\n"), 9u);
  // One cell shows two pixels: the foreground color paints the upper half and the background color
  // the lower one. The image is flat, so both are the same here.
  EXPECT_NE(out.find("\x1b[38;2;0;128;255m\x1b[48;2;0;128;255m"), std::string::npos);
}

TEST_F(Imshow, NeverLargerThanTheImageAndTheWidthOptionIsAMost) {
  // Extents are rows, then columns. At one pixel per column, 6 columns and 4 rows take 6 cells in
  // each of 2 lines, although the window has room for far more.
  const Array<RGB8, 2> img({4, 6}, RGB8(255, 255, 255));
  const std::string small = shown(SixelPolicy::never, img, 80, 24, Shown::text);
  EXPECT_EQ(count(small, "\u2580"), 6u * 2);
  const Array<RGB8, 2> wide({100, 100}, RGB8(255, 255, 255));
  // The width counts cells: the square shrinks to 10 x 10 pixels, which is 5 lines of 10 cells.
  const std::string narrow = shown(SixelPolicy::never, wide, 80, 24, Shown::text, KeywordSet{{"width", 10}});
  EXPECT_EQ(count(narrow, "\u2580"), 10u * 5);
}

TEST_F(Imshow, WithoutColorWhenNoColorIsSet) {
  // Set on top of the fixture's COLORTERM, so this also shows that NO_COLOR wins over a terminal
  // with 24-bit color.
  ScopedVariable no_color("NO_COLOR", "1");
  const Array<RGB8, 2> img({2, 2}, RGB8(255, 255, 255));
  const std::string out = shown(SixelPolicy::never, img, 80, 24, Shown::text);
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  // Without color the glyph itself has to carry brightness: a cell with two white pixels becomes a
  // full block, and 2 x 2 pixels make one line of two.
  EXPECT_EQ(count(out, "\u2588"), 2u);
}

TEST_F(Imshow, ColorFollowsTheSamePolicyAsPlots) {
  using quillgraph::ColorPolicy;
  const Array<RGB8, 2> img({2, 2}, RGB8(255, 255, 255));
  struct Case {
    const char* what;
    // Left empty, either policy means automatic, so a case names just the setting it is about.
    std::optional<ColorPolicy> process, stream;
    quillgraph::testing::ScopedEnvironment::Changes env;
    const char* expected;  // the first escape written, or null for none
  } cases[] = {
      {"a dumb terminal", {}, {}, {{"TERM", "dumb"}}, nullptr},
      {"the process says never", ColorPolicy::never, {}, {}, nullptr},
      {"standard output says never", {}, ColorPolicy::never, {}, nullptr},
      {"FORCE_COLOR asks for 16 colors", {}, {}, {{"FORCE_COLOR", "1"}}, "\x1b[97m"},
      {"the stream says always over NO_COLOR", {}, ColorPolicy::always, {{"NO_COLOR", "1"}}, "\x1b[38;2;255;255;255m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Adds to the fixture's environment for one turn of the loop, so no case sees the variables of
    // another.
    quillgraph::testing::ScopedEnvironment env(c.env);
    quillgraph::testing::ScopedColorPolicy process(c.process.value_or(ColorPolicy::automatic));
    quillgraph::set_color_policy(std::cout, c.stream.value_or(ColorPolicy::automatic));
    const std::string out = shown(SixelPolicy::never, img, 80, 24, Shown::text);
    // No scoped object holds the stream's policy, unlike the process's, so it is put back by hand
    // before the next case.
    quillgraph::set_color_policy(std::cout, ColorPolicy::automatic);
    if (c.expected)
      EXPECT_TRUE(out.starts_with(c.expected)) << out;
    else
      EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  }
}

TEST_F(Imshow, BadOptionsAreErrorsBeforeAnythingIsWritten) {
  const Array<RGB8, 2> img({2, 2});
  // No pseudo-terminal is needed, since each call is expected to throw. The fixed policy keeps the
  // outcome from depending on where the tests run.
  set_sixel_policy(SixelPolicy::never);
  // A value out of range, an unknown name and a value of the wrong type are told apart by
  // exception type. The name "height" is unknown here, though sixel_encode accepts it.
  EXPECT_THROW(imshow(img, KeywordSet{{"width", 0}}), std::invalid_argument);
  EXPECT_THROW(imshow(img, KeywordSet{{"height", 3}}), quillgraph::KeywordError);
  EXPECT_THROW(imshow(img, KeywordSet{{"width", "wide"}}), quillgraph::TypeError);
  EXPECT_THROW(imshow(Array<RGB8, 2>({0, 0})), std::invalid_argument);
}

}  // namespace
}  // namespace imageterm
