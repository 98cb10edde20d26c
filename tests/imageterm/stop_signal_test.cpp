// Ctrl-Z while a query waits: the terminal has its own mode back while the
// program is stopped; continued in the foreground the wait goes on and the
// answer is read, continued in the background the query gives up.
//
// A small shell of the test's own runs the query as a job in the terminal's
// foreground, reports when the job stops, and continues it as told.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/imageterm/TerminalTools.hpp"
#include "tests/support/PtyTerminal.hpp"

using imageterm::sixel::TerminalTools;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view query = "\x1b[16t";
constexpr std::string_view answer = "\x1b[6;20;10t\x1b[?62;4c";
constexpr int patience_ms = 10'000;  // for what should take no time at all

// What the job tells by its exit status.
enum JobResult { answered = 0, no_answer = 1, wrong_answer = 2, no_answer_own_handler_ran = 3 };

volatile sig_atomic_t own_handler_ran = 0;
void own_stop_handler(int) { own_handler_ran = 1; }

bool wait_readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do ready = poll(&p, 1, patience_ms);
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}

[[noreturn]] void run_job(int slave, int go, bool own_handler) {
  setpgid(0, 0);
  char byte;
  if (read(go, &byte, 1) != 1) _exit(wrong_answer);
  if (own_handler) signal(SIGTSTP, own_stop_handler);
  TerminalTools::set_reply_timeout(std::chrono::seconds(20));
  const auto got = TerminalTools::query_terminal(query, slave);
  if (!got) _exit(own_handler_ran ? no_answer_own_handler_ran : no_answer);
  _exit(*got == answer ? answered : wrong_answer);
}

// The shell: a session on the terminal, the job in its foreground. Tells
// the test 'T' when the job stops and continues it on 'f' in the
// foreground, on 'b' in the background. Exits with the job's status.
[[noreturn]] void run_shell(int slave, int to_test, int from_test, bool own_handler) {
  if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(100);
  signal(SIGTTOU, SIG_IGN);  // it hands the terminal over while in the background
  int go[2];
  if (pipe(go) != 0) _exit(101);
  const pid_t job = fork();
  if (job == 0) {
    close(to_test);
    close(from_test);
    close(go[1]);
    run_job(slave, go[0], own_handler);
  }
  setpgid(job, job);
  tcsetpgrp(slave, job);
  [[maybe_unused]] ssize_t n = write(go[1], "g", 1);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) _exit(102);
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) _exit(103);
    n = write(to_test, "T", 1);
    char command = 0;
    if (!wait_readable(from_test) || read(from_test, &command, 1) != 1) {
      kill(job, SIGKILL);
      _exit(104);
    }
    if (command == 'b') tcsetpgrp(slave, getpgrp());
    kill(job, SIGCONT);
  }
}

bool query_mode(const termios& t) { return !(t.c_lflag & (ECHO | ICANON)); }

// Waits until the terminal's mode is the query's, at most `patience_ms`.
bool wait_for_query_mode(int fd) {
  termios now{};
  for (int i = 0; i < patience_ms; ++i) {
    if (tcgetattr(fd, &now) == 0 && query_mode(now)) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// Bytes left unread on the terminal, whole lines or not.
int unread(int slave) {
  termios saved{}, raw{};
  tcgetattr(slave, &saved);
  raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(slave, TCSANOW, &raw);
  int n = 0;
  ioctl(slave, FIONREAD, &n);
  tcsetattr(slave, TCSANOW, &saved);
  return n;
}

TEST(StopDuringTheQuery, ModeIsPutBackWhileStoppedAndTheQueryGoesOnOrGivesUp) {
  struct Case {
    const char* name;
    char resume;  // 'f', 'b', or 0 for a program whose own handler keeps it running
    bool own_handler;
    JobResult result;
  } cases[] = {
      {"continued in the foreground", 'f', false, answered},
      {"continued in the background", 'b', false, no_answer},
      {"the program handles Ctrl-Z itself", 0, true, no_answer_own_handler_ran},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int master, slave, to_test[2], from_test[2];
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe(to_test), 0);
    ASSERT_EQ(pipe(from_test), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    const pid_t shell = fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
      close(master);
      close(to_test[0]);
      close(from_test[1]);
      run_shell(slave, to_test[1], from_test[0], c.own_handler);
    }
    close(to_test[1]);
    close(from_test[0]);

    // The query has gone out, so the terminal is in the query's mode.
    std::string sent;
    while (sent.find("\x1b[c") == std::string::npos && wait_readable(master)) {
      char chunk[64];
      const ssize_t n = read(master, chunk, sizeof chunk);
      if (n <= 0) break;
      sent.append(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(sent, std::string(query) + "\x1b[c");
    termios now{};
    ASSERT_EQ(tcgetattr(master, &now), 0);
    EXPECT_TRUE(query_mode(now));

    ASSERT_EQ(write(master, "\x1a", 1), 1);  // Ctrl-Z
    if (c.resume) {
      char told = 0;
      ASSERT_TRUE(wait_readable(to_test[0]) && read(to_test[0], &told, 1) == 1) << "the job never stopped";
      EXPECT_EQ(told, 'T');
      ASSERT_EQ(tcgetattr(master, &now), 0);
      EXPECT_TRUE(quilltest::same_mode(now, before)) << "stopped with the terminal in the query's mode";
      ASSERT_EQ(write(from_test[1], &c.resume, 1), 1);
      if (c.resume == 'f') {
        EXPECT_TRUE(wait_for_query_mode(master)) << "the wait did not go on";
        ASSERT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
      }
    }
    // The shell ends with the job; its end closes the pipe.
    bool ended = false;
    for (char rest; !ended && wait_readable(to_test[0]);) ended = read(to_test[0], &rest, 1) <= 0;
    if (!ended) kill(shell, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(shell, &status, 0), shell);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.result) << "0 answered, 1 no answer, 2 a wrong answer, 3 own handler";
    ASSERT_EQ(tcgetattr(master, &now), 0);
    EXPECT_TRUE(quilltest::same_mode(now, before));
    EXPECT_EQ(unread(slave), 0);
    for (int fd : {master, slave, to_test[0], from_test[1]}) close(fd);
  }
}

}  // namespace
