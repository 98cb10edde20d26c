// A terminal that lets the wait for its device attributes run out is asked
// once a process: its silence is the answer every later choice gets.
#include <gtest/gtest.h>

#include <vector>

#include "platform/imageterm/ChooseSixel.hpp"
#include "platform/imageterm/TerminalTools.hpp"
#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ShortReplyWait.hpp"

namespace {

class SixelSupport : public quilltest::ShortReplyWait {};

TEST_F(SixelSupport, ASilentTerminalIsAskedOnce) {
  quilltest::PtyTerminal terminal({.answers_sentinel = false});
  std::vector<bool> chosen;
  {
    quilltest::StdoutTo redirect(terminal.program_fd());
    chosen.push_back(imageterm::terminal_supports_sixel());
    // Forgotten by the terminal tools, it would be asked again: the answer kept is the sixel choice's.
    imageterm::sixel::TerminalTools::forget_terminal(terminal.program_fd());
    chosen.push_back(imageterm::terminal_supports_sixel());
  }
  EXPECT_EQ(chosen, (std::vector<bool>{false, false}));
  EXPECT_EQ(terminal.requests(), 1u);
}

}  // namespace
