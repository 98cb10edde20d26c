// A plot written to a stream is in color only on a terminal without NO_COLOR.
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

namespace quillgraph {
namespace {

// What `std::cout << plot` writes when standard output is a pseudo-terminal.
std::string written_to_terminal(const Plot<Canvas>& plot, const char* no_color) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "openpty failed";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(slave, STDOUT_FILENO);
    close(master);
    if (no_color)
      setenv("NO_COLOR", no_color, 1);
    else
      unsetenv("NO_COLOR");
    std::cout << plot << std::flush;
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

TEST(Output, ColorOnATerminalUnlessNoColorIsSet) {
  const auto plot = lineplot(std::vector<double>{0, 1, 2}, std::vector<double>{1, 3, 2}, {{"name", "s"}});
  EXPECT_NE(written_to_terminal(plot, nullptr).find("\x1b[34m"), std::string::npos);
  EXPECT_EQ(written_to_terminal(plot, "1").find('\x1b'), std::string::npos);
  EXPECT_NE(written_to_terminal(plot, "").find("\x1b[34m"), std::string::npos);  // empty: not set
}

}  // namespace
}  // namespace quillgraph
