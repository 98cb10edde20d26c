// A plot written to a stream: color as the terminal and the environment
// allow, on a pseudo-terminal as on a real one.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using testing::ScopedEnvironment;

// What `std::cout << plot` writes when standard output is a pseudo-terminal
// and the environment has `changes` on top of a plain one; with
// `through_other_stream`, written by another stream on std::cout's buffer.
std::string written_to_terminal(const Plot<Canvas>& plot, const ScopedEnvironment::Changes& changes,
                                bool through_other_stream = false) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "openpty failed";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(slave, STDOUT_FILENO);
    close(master);
    for (const auto& [name, value] : testing::plain_environment()) unsetenv(name.c_str());
    for (const auto& [name, value] : changes)
      if (value) setenv(name.c_str(), value->c_str(), 1);
    if (through_other_stream) {
      std::ostream other(std::cout.rdbuf());
      other << plot << std::flush;
    } else {
      std::cout << plot << std::flush;
    }
    _exit(0);
  }
  close(slave);
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EIO once the child has closed its side
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

TEST(Output, ATerminalGetsTheDepthItAllows) {
  const auto plot = lineplot(std::vector<double>{0, 1, 2}, std::vector<double>{1, 3, 2}, {{"name", "s"}});
  // The first series is the blue #5f87ff.
  const struct {
    ScopedEnvironment::Changes env;
    const char* expected;  // nullptr: no color at all
  } cases[] = {
      {{{"TERM", "xterm-256color"}}, "\x1b[38;5;69m"},
      {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}}, "\x1b[38;2;95;135;255m"},
      {{{"TERM", "xterm-256color"}, {"COLORTERM", "24bit"}}, "\x1b[38;2;95;135;255m"},
      {{{"TERM", "xterm"}}, "\x1b[94m"},  // 16 colors: the nearest is light blue
      {{}, "\x1b[94m"},
      {{{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}, nullptr},
      {{{"TERM", "xterm-256color"}, {"NO_COLOR", ""}}, "\x1b[38;5;69m"},  // empty: not set
      {{{"TERM", "dumb"}}, nullptr},
      {{{"TERM", "dumb"}, {"FORCE_COLOR", "1"}}, "\x1b[94m"},
      {{{"NO_COLOR", "1"}, {"FORCE_COLOR", "3"}}, nullptr},  // NO_COLOR comes first
  };
  for (const auto& c : cases) {
    std::string env;
    for (const auto& [name, value] : c.env) env += name + "=" + value.value_or("") + " ";
    SCOPED_TRACE(env);
    const std::string out = written_to_terminal(plot, c.env);
    ASSERT_NE(out.find("┌"), std::string::npos) << out;  // the plot came through
    if (c.expected)
      EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    else
      EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  }
}

TEST(Output, AnotherStreamOnStandardOutputsBufferIsOnTheTerminalToo) {
  const auto plot = lineplot(std::vector<double>{0, 1, 2}, std::vector<double>{1, 3, 2});
  EXPECT_NE(written_to_terminal(plot, {{"TERM", "xterm-256color"}}, true).find("\x1b[38;5;69m"), std::string::npos);
}

}  // namespace
}  // namespace quillgraph
