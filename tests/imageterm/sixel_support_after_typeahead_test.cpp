// Keys typed ahead keep the first automatic choice from asking the terminal:
// that call says no sixel, and the next one, once the keys are read, asks.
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

TEST(SixelSupport, AskedOnceTheKeysTypedAheadAreRead) {
  quilltest::PtyTerminal terminal({.attributes = "\x1b[?1;2;4c"});
  terminal.type("ls -l\n");
  std::vector<bool> chosen;
  {
    quilltest::StdoutTo redirect(terminal.program_fd());
    chosen.push_back(imageterm::choose_sixel(Image{}));
    EXPECT_EQ(terminal.requests(), 0u) << "not asked while keys wait";
    EXPECT_EQ(terminal.take_unread(), "ls -l\n") << "the keys stay the user's";
    chosen.push_back(imageterm::choose_sixel(Image{}));
    chosen.push_back(imageterm::terminal_supports_sixel());
  }
  EXPECT_EQ(chosen, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(terminal.requests(), 1u) << "the answer, once there, is kept";
  EXPECT_EQ(terminal.unread(), 0);
}

}  // namespace
