// The terminal's device attributes are asked on the first automatic choice
// only, and that answer serves every later one.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/imageterm/ChooseSixel.hpp"
#include "tests/support/PtyTerminal.hpp"

namespace {

struct Image {
  std::array<std::size_t, 2> shape() const { return {480, 640}; }
};

TEST(SixelSupport, AskedOncePerProcess) {
  quilltest::PtyTerminal terminal({.attributes = "\x1b[?1;2;4c"});
  std::vector<bool> chosen;
  {
    quilltest::StdoutTo redirect(terminal.program_fd());
    for (int i = 0; i < 3; ++i) chosen.push_back(imageterm::choose_sixel(Image{}));
    chosen.push_back(imageterm::terminal_supports_sixel());
  }
  EXPECT_EQ(chosen, std::vector<bool>(4, true));
  EXPECT_EQ(terminal.received(), "\x1b[c");
  EXPECT_EQ(terminal.unread(), 0);
}

}  // namespace
