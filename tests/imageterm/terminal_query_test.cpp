/*
 * Runs terminal queries against pseudo-terminals. Most tests script a PtyTerminal with the replies
 * it gives, call query_terminal on its program side, then compare the returned bytes, the bytes
 * the terminal received, its mode and what is left unread. A query goes out with the device
 * attributes request behind it, and the reply to that request marks the end of the answer. Two
 * tests open a bare pseudo-terminal and fork instead, because they need a process that a signal
 * may end or one in a background process group.
 */
#include "platform/imageterm/TerminalTools.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ShortReplyWait.hpp"

using imageterm::sixel::TerminalTools;
using namespace std::chrono_literals;
using quilltest::PtyTerminal;
using quilltest::TerminalScript;

namespace {

constexpr std::string_view query = "\x1b[16t";
constexpr std::string_view report = "\x1b[6;20;10t";
// The reply to the request sent behind the query. Its arrival tells the reader that nothing more
// is coming, so it is part of the answer returned.
constexpr std::string_view attributes = "\x1b[?62;4c";

// The 200ms bounds in the tests rest on this fixture's reply timeout, which ReplyTimeoutIsBounded
// reads back; a change to it has to be followed in them.
class TerminalQuery : public quilltest::ShortReplyWait {};

TEST_F(TerminalQuery, ReadsTheAnswerUpToTheSentinelReply) {
  struct Case {
    const char* name;
    TerminalScript script;
    // No value marks the terminal that leaves the sentinel unanswered; for it the loop accepts
    // either no answer or the report alone.
    std::optional<std::string> answer;
  } cases[] = {
      {"report", {.report = std::string(report), .attributes = std::string(attributes)},
       std::string(report) + std::string(attributes)},
      {"one byte at a time",
       {.report = std::string(report), .attributes = std::string(attributes), .byte_at_a_time = true},
       std::string(report) + std::string(attributes)},
      {"keystrokes first", {.before = "ls", .report = std::string(report), .attributes = std::string(attributes)},
       "ls" + std::string(report) + std::string(attributes)},
      {"query unknown", {.attributes = std::string(attributes)}, std::string(attributes)},
      {"more attributes", {.attributes = "\x1b[?1;2;4c"}, std::string("\x1b[?1;2;4c")},
      {"silent", {.report = std::string(report), .answers_sentinel = false}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyTerminal terminal(c.script);
    const termios before = terminal.mode();
    const auto start = std::chrono::steady_clock::now();
    const auto answer = TerminalTools::query_terminal(query, terminal.program_fd());
    const auto took = std::chrono::steady_clock::now() - start;
    if (c.answer) {
      EXPECT_EQ(answer, c.answer);
    } else {
      // The report came without the sentinel's reply: late bytes are dropped.
      EXPECT_TRUE(!answer || *answer == report);
      EXPECT_LT(took, 200ms + 5s);  // bounded, with room for a loaded machine
    }
    // Comparing the whole string also catches a request sent twice, and shows that the sentinel
    // goes out whether or not it will be answered.
    EXPECT_EQ(terminal.received(), std::string(query) + "\x1b[c");
    EXPECT_TRUE(quilltest::same_mode(terminal.mode(), before));
    // Bytes left here would reach the next reader of the terminal as if the user had typed them.
    EXPECT_EQ(terminal.unread(), 0);
  }
}

TEST_F(TerminalQuery, SilentTerminalGivesNoAnswerWithinTheBound) {
  PtyTerminal terminal({.answers_sentinel = false});
  const termios before = terminal.mode();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  const auto took = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the call waited its time out; an early failure would also give no
  // answer.
  EXPECT_GE(took, 200ms);
  EXPECT_LT(took, 200ms + 5s);
  EXPECT_TRUE(quilltest::same_mode(terminal.mode(), before));
  EXPECT_EQ(terminal.unread(), 0);
}

TEST_F(TerminalQuery, FloodingTerminalFillsOneBoundedAnswerAndIsDrained) {
  // Three times the cap, so the leading x bytes alone fill the answer and the report and
  // attributes come after it. The surplus has to be read and dropped for the unread count to be 0.
  PtyTerminal terminal({.before = std::string(3 * TerminalTools::max_answer_bytes, 'x'),
                        .report = std::string(report),
                        .attributes = std::string(attributes)});
  const auto answer = TerminalTools::query_terminal(query, terminal.program_fd());
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->size(), TerminalTools::max_answer_bytes);
  EXPECT_EQ(answer->find_first_not_of('x'), std::string::npos);
  EXPECT_EQ(terminal.unread(), 0);
}

TEST_F(TerminalQuery, ThreadsTakeTurnsAndEachReadsItsOwnAnswer) {
  PtyTerminal terminal({.report = std::string(report), .attributes = std::string(attributes)});
  std::vector<std::optional<std::string>> answers(6);
  std::vector<std::thread> threads;
  // Since a is itself a reference, the capture reaches the vector's element. Each thread writes
  // only its own element and the vector keeps its size while they run, so the answers need no
  // lock.
  for (auto& a : answers) threads.emplace_back([&] { a = TerminalTools::query_terminal(query, terminal.program_fd()); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(answers, std::vector<std::optional<std::string>>(6, std::string(report) + std::string(attributes)));
  // Six requests for six threads: no thread is handed the answer another one asked for.
  EXPECT_EQ(terminal.requests(), 6u);
  EXPECT_EQ(terminal.unread(), 0);
}

TEST_F(TerminalQuery, EmptyQuerySendsTheDeviceAttributesRequestAlone) {
  // The report is set so that it would show up in the answer if an empty query were taken for a
  // question of its own.
  PtyTerminal terminal({.report = "never sent", .attributes = std::string(attributes)});
  EXPECT_EQ(TerminalTools::query_terminal("", terminal.program_fd()), std::string(attributes));
  EXPECT_EQ(terminal.received(), "\x1b[c");
}

TEST_F(TerminalQuery, DeviceAttributesRequestInTheQueryWaitsForBothReplies) {
  PtyTerminal terminal({.attributes = std::string(attributes)});
  // The query and the sentinel behind it are the same bytes here, so two equal replies come back.
  // Stopping at the first would leave the second unread.
  EXPECT_EQ(TerminalTools::query_terminal("\x1b[c", terminal.program_fd()),
            std::string(attributes) + std::string(attributes));
  EXPECT_EQ(terminal.unread(), 0);
}

TEST_F(TerminalQuery, NoTerminalNoByteWritten) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(TerminalTools::query_terminal(query, fds[1]), std::nullopt);
  // With the write end closed, the read below returns 0 at end of file if nothing was written.
  // Left open, it would make that read block.
  close(fds[1]);
  char byte;
  EXPECT_EQ(read(fds[0], &byte, 1), 0);
  close(fds[0]);
  EXPECT_EQ(TerminalTools::query_terminal(query, -1), std::nullopt);
  EXPECT_EQ(TerminalTools::query_terminal(query, 1 << 20), std::nullopt);
}

// An empty handler is not the same as SIG_IGN: an ignored signal does not interrupt poll, a caught
// one does.
void ignore(int) {}

TEST_F(TerminalQuery, InterruptedWaitsGoOnToTheDeadline) {
  struct sigaction action {}, old{};
  action.sa_handler = ignore;  // no SA_RESTART: every signal interrupts poll
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &old), 0);
  PtyTerminal terminal({.answers_sentinel = false});
  std::atomic<bool> done{false};
  // Taken on the test's own thread; inside the lambda pthread_self would name the interrupter.
  const pthread_t querying = pthread_self();
  // A signal every 5 ms makes up to about 40 within the 200 ms wait. A wait that began anew after
  // each would not end while they keep coming, and one that gave up on the first would miss the
  // lower bound below.
  std::thread interrupter([&] {
    while (!done) {
      pthread_kill(querying, SIGUSR1);
      std::this_thread::sleep_for(5ms);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  const auto answer = TerminalTools::query_terminal(query, terminal.program_fd());
  const auto took = std::chrono::steady_clock::now() - start;
  done = true;
  // The join comes before the old action is put back, because a late SIGUSR1 under the default
  // action would end the test program.
  interrupter.join();
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_GE(took, 200ms);
  EXPECT_LT(took, 200ms + 5s);
}

TEST_F(TerminalQuery, SignalDuringTheWaitRestoresTheModeBeforeItActs) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Longer than the 5000 steps of 1 ms the parent spends looking for the query mode, so the
    // child is still waiting when SIGTERM comes. Had it timed out first, it would exit with 0 and
    // the WIFSIGNALED check would fail.
    TerminalTools::set_reply_timeout(std::chrono::seconds(20));
    TerminalTools::query_terminal(query, slave);  // nobody answers
    _exit(0);
  }
  // Once the child has the terminal in its query mode, stop it.
  termios now{};
  // Echo going off is the sign that the child has set its mode; a signal sent earlier would find
  // nothing to restore.
  for (int i = 0; i < 5000 && tcgetattr(slave, &now) == 0 && (now.c_lflag & ECHO); ++i)
    std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(now.c_lflag & ECHO) << "the query never set its mode";
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the signal still ends the program";
  ASSERT_EQ(tcgetattr(slave, &now), 0);
  EXPECT_TRUE(quilltest::same_mode(now, before));
  close(master);
  close(slave);
}

// Waits up to 10 s for `pid`; a process still running or stopped then is killed.
int wait_bounded(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 10000; ++i) {
    // WUNTRACED reports a stopped child as well. Without it, a job stopped by the terminal's job
    // control would look as if it were still running until the 10 s are over.
    const pid_t done = waitpid(pid, &status, WNOHANG | WUNTRACED);
    if (done == pid && WIFSTOPPED(status)) break;
    if (done == pid) return status;
    std::this_thread::sleep_for(1ms);
  }
  // SIGKILL ends a stopped process too, so the waitpid after it cannot hang on one and leaves no
  // zombie.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  // Kept apart from real wait statuses: callers check for 0 or more before they decode the value.
  return -1;
}

TEST_F(TerminalQuery, ProcessInTheBackgroundLeavesTheTerminalAlone) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const pid_t session = fork();
  ASSERT_GE(session, 0);
  if (session == 0) {
    // A session with the pseudo-terminal as its controlling terminal, and a
    // process of another process group, as a shell's background job.
    if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(3);
    const pid_t job = fork();
    if (job == 0) {
      // Taking the terminal made the session leader's group the foreground one; in a group of its
      // own the job is now in the background.
      setpgid(0, 0);
      _exit(TerminalTools::query_terminal(query, slave) ? 1 : 0);
    }
    const int status = wait_bounded(job);
    _exit(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 2);
  }
  const int status = wait_bounded(session);
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << "the background job hung or was stopped";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: an answer, 2: stopped, 3: no session";
  int written = -1;
  // Counts what was written on the slave side and not yet read. Starting from -1 keeps a failed
  // ioctl from passing as zero bytes.
  ioctl(master, FIONREAD, &written);
  EXPECT_EQ(written, 0);
  close(master);
  close(slave);
}

TEST_F(TerminalQuery, RefusesQueriesThatAreMoreThanEscapeSequences) {
  struct Case {
    // A std::string, so the case with a zero byte can give its length, 4; built from the bare
    // literal it would end before that byte.
    std::string query;
    std::string shown;  // as the message quotes it
  } cases[] = {
      {"hello", "hello"},
      {"\x1b[16trm -rf x", "\\x1B[16trm\\x20-rf\\x20x"},
      {"\x1b[16", "\\x1B[16"},
      {"\x1b]11;?", "\\x1B]11;?"},
      {"\x1bP+q544e\x1b", "\\x1BP+q544e\\x1B"},
      {"\x1b", "\\x1B"},
      {"\x1b[16t\nrm -rf x\n", "\\x1B[16t\\x0Arm\\x20-rf\\x20x\\x0A"},
      {"\x1b[16t\x9b" "6n", "\\x1B[16t\\x9B6n"},
      {"\x1b]0;\xe2\x80\xae title\x07", "\\x1B]0;\\xE2\\x80\\xAE\\x20title\\x07"},
      {"\x1b[16t\xff", "\\x1B[16t\\xFF"},
      {std::string("\x1b[\0t", 4), "\\x1B[\\x00t"},
  };
  PtyTerminal terminal;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    try {
      TerminalTools::query_terminal(c.query, terminal.program_fd());
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      // Control bytes, spaces and bytes above ASCII are quoted as \x and two hex digits, a space
      // as \x20, so the message cannot itself act on the terminal it is printed to.
      EXPECT_EQ(std::string(e.what()),
                "terminal query \"" + c.shown + "\": a query holds escape sequences and nothing else");
    }
  }
  EXPECT_EQ(terminal.received(), "");
  // Strings and short sequences are queries too.
  for (std::string_view query : {"\x1b]11;?\x1b\\", "\x1bP+q544e\x1b\\", "\x1b[?2026$p", "\x1b[>q"})
    EXPECT_NO_THROW(TerminalTools::query_terminal(query, terminal.program_fd())) << testing::PrintToString(query);
  // This query ends its string with \x07, while the loop above ends its strings with \x1b\\; both
  // endings are accepted.
  PtyTerminal answering({.report = "\x1b]11;rgb:0000/0000/0000\x07", .attributes = std::string(attributes)});
  EXPECT_EQ(TerminalTools::query_terminal("\x1b]11;?\x07", answering.program_fd()),
            "\x1b]11;rgb:0000/0000/0000\x07" + std::string(attributes));
}

TEST_F(TerminalQuery, ReplyTimeoutIsBounded) {
  EXPECT_THROW(TerminalTools::set_reply_timeout(-1ms), std::invalid_argument);
  EXPECT_THROW(TerminalTools::set_reply_timeout(std::chrono::hours(1)), std::invalid_argument);
  // A refused value leaves the earlier timeout in force.
  EXPECT_EQ(TerminalTools::reply_timeout(), 200ms);
  TerminalTools::set_reply_timeout(0ms);
  PtyTerminal terminal({.attributes = std::string(attributes)});
  EXPECT_EQ(TerminalTools::query_terminal(query, terminal.program_fd()), std::nullopt);
  // With no time to wait, nothing is sent: a request whose reply nobody reads would leave that
  // reply in the input.
  EXPECT_EQ(terminal.received(), "");
}

}  // namespace
