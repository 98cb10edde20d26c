// Keys typed before a query belong to the user: the terminal is not asked,
// and the keys stay for whatever reads the terminal next.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/imageterm/TerminalTools.hpp"
#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ShortReplyWait.hpp"

using imageterm::sixel::TerminalTools;
using namespace std::chrono_literals;
using quilltest::PtyTerminal;

namespace {

constexpr std::string_view query = "\x1b[16t";

class Typeahead : public quilltest::ShortReplyWait {};

TEST_F(Typeahead, KeysTypedBeforeTheQueryAreLeftAndNothingIsAsked) {
  // The last entry has the very bytes of the terminal's answer and still counts as typed: input
  // that was there before the query is not taken for a reply.
  for (const std::string keys : {"ls -l\n", "\x1b[A\n", "y\n", "\x1b[6;20;10t\x1b[?62;4c\n"}) {
    SCOPED_TRACE(testing::PrintToString(keys));
    PtyTerminal terminal({.report = "\x1b[6;20;10t", .attributes = "\x1b[?62;4c"});
    const termios before = terminal.mode();
    terminal.type(keys);
    EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
    // No request was written, so the call gave up before asking and not after a wait.
    EXPECT_EQ(terminal.requests(), 0u);
    EXPECT_TRUE(quilltest::same_mode(terminal.mode(), before));
    EXPECT_EQ(terminal.take_unread(), keys);
  }
}

TEST_F(Typeahead, OnceTheKeysAreReadTheTerminalIsAskedAgain) {
  PtyTerminal terminal({.report = "\x1b[6;20;10t", .attributes = "\x1b[?62;4c"});
  terminal.type("ls\n");
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  // Taking the keys empties the input, and that alone changes between the two calls. The answer
  // below then holds the replies only, with no typed bytes in front.
  EXPECT_EQ(terminal.take_unread(), "ls\n");
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), "\x1b[6;20;10t\x1b[?62;4c");
}

}  // namespace
