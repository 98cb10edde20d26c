// Terminals that answer late, twice, or a byte at a time: no call takes a
// reply it did not ask for, and nothing of a reply is left for the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/imageterm/TerminalTools.hpp"
#include "tests/support/PtyTerminal.hpp"

using imageterm::sixel::TerminalTools;
using namespace std::chrono_literals;
using quilltest::PtyTerminal;
using quilltest::TerminalScript;

namespace {

constexpr std::string_view query = "\x1b[16t";
const std::string attributes = "\x1b[?62;4c";
// The n-th query's report has n as its cell height.
const std::vector<std::string> numbered = {"\x1b[6;1;10t", "\x1b[6;2;10t", "\x1b[6;3;10t", "\x1b[6;4;10t"};

class LateReplies : public testing::Test {
 protected:
  ~LateReplies() override { TerminalTools::set_reply_timeout(500ms); }
};

// Calls the query `calls` times; each answer must be the one to the request
// that call sent. Returns the answers.
std::vector<std::optional<std::string>> ask_in_a_row(PtyTerminal& terminal, int calls) {
  std::vector<std::optional<std::string>> answers;
  std::size_t sent = terminal.requests();
  for (int i = 0; i < calls; ++i) {
    SCOPED_TRACE("call " + std::to_string(i + 1));
    answers.push_back(TerminalTools::query_terminal(query, terminal.program_fd()));
    const std::size_t now_sent = terminal.requests();
    EXPECT_LE(now_sent, sent + 1);
    if (answers.back()) {
      EXPECT_EQ(now_sent, sent + 1) << "an answer with no request of its own";
      EXPECT_EQ(*answers.back(), numbered[now_sent - 1] + attributes) << "the answer to another request";
    }
    sent = now_sent;
  }
  return answers;
}

TEST_F(LateReplies, EachCallGetsItsOwnReplyAndNoneIsLeftForTheShell) {
  struct Case {
    const char* name;
    std::chrono::milliseconds timeout;
    TerminalScript script;
    int calls;
    int answered_at_least;
  } cases[] = {
      // Answers later than the wait, as over a slow remote link.
      {"half the wait again late", 200ms, {.delay = 300ms}, 3, 2},
      {"more than twice the wait late", 100ms, {.delay = 250ms}, 3, 1},
      // 18 bytes, for 540 ms: longer than the wait, but never a pause in it.
      {"a byte every 30 ms", 200ms, {.byte_gap = 30ms}, 1, 1},
      {"device attributes answered twice", 200ms, {.attributes_twice = true}, 3, 3},
      {"late and answered twice", 200ms, {.delay = 300ms, .attributes_twice = true}, 3, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalTools::set_reply_timeout(c.timeout);
    c.script.reports = numbered;
    c.script.attributes = attributes;
    PtyTerminal terminal(c.script);
    const termios before = terminal.mode();
    const auto answers = ask_in_a_row(terminal, c.calls);
    int answered = 0;
    for (const auto& a : answers) answered += a.has_value();
    EXPECT_GE(answered, c.answered_at_least);
    EXPECT_TRUE(answers.back().has_value()) << "a slow terminal still answers once the wait fits it";
    EXPECT_EQ(terminal.take_unread(), "");
    EXPECT_TRUE(quilltest::same_mode(terminal.mode(), before));
  }
}

TEST_F(LateReplies, NoQueryIsSentWhileAReplyIsOwedAndTheLateOneIsReadFirst) {
  TerminalTools::set_reply_timeout(100ms);
  PtyTerminal terminal({.reports = numbered, .attributes = attributes, .hold_first = true});
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  EXPECT_EQ(terminal.requests(), 1u) << "a second request while the first reply is owed";
  terminal.release();  // the first reply, very late
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), numbered[1] + attributes);
  EXPECT_EQ(terminal.requests(), 2u);
  EXPECT_EQ(terminal.take_unread(), "");
}

TEST_F(LateReplies, SilentTerminalIsAskedOnceAndNotAgain) {
  TerminalTools::set_reply_timeout(100ms);
  PtyTerminal terminal({.answers_sentinel = false});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  EXPECT_EQ(terminal.requests(), 1u);
  EXPECT_EQ(terminal.take_unread(), "");
}

TEST_F(LateReplies, ForgottenTerminalIsAskedAfresh) {
  TerminalTools::set_reply_timeout(100ms);
  PtyTerminal terminal({.answers_sentinel = false});
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  TerminalTools::forget_terminal(terminal.program_fd());
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  EXPECT_EQ(terminal.requests(), 2u);
}

}  // namespace
