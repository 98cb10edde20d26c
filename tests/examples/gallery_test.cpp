// The gallery fits a standard terminal: run through a pseudo-terminal of 80
// columns, and into a pipe, no line it writes is wider than 80 columns.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/panels/VisibleText.hpp"
#include "tests/support/PtyTerminal.hpp"

extern "C" char** environ;

namespace {

// The environment without the variables that would decide the width or the
// color instead of the terminal.
std::vector<std::string> environment() {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("COLUMNS=") || v.starts_with("LINES=") || v.starts_with("NO_COLOR=") ||
        v.starts_with("FORCE_COLOR=") || v.starts_with("CLICOLOR_FORCE=") || v.starts_with("TERM=") ||
        v.starts_with("COLORTERM="))
      continue;
    out.emplace_back(v);
  }
  out.emplace_back("TERM=xterm-256color");
  return out;
}

// Runs the gallery with `fd` as its standard output and error; its exit status.
int run_gallery(int fd) {
  std::vector<std::string> env = environment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = GALLERY_PATH;
  char* argv[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text without escape sequences (CSI, OSC and DCS, such as the terminal
// queries and colors) and carriage returns.
std::string visible(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] != '\x1b') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) break;
    const char kind = text[i + 1];
    if (kind == '[') {
      i += 2;
      while (i < text.size() && !(text[i] >= 0x40 && text[i] <= 0x7E)) ++i;
    } else if (kind == ']' || kind == 'P') {
      const std::size_t bel = text.find('\a', i), st = text.find("\x1b\\", i + 2);
      const std::size_t end = std::min(bel, st == std::string_view::npos ? st : st + 1);
      i = end == std::string_view::npos ? text.size() : end;
    } else {
      ++i;
    }
  }
  return out;
}

// Each line wider than `columns`, with its width.
std::vector<std::string> too_wide(const std::string& text, std::size_t columns) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const std::size_t width = panels::display_width(line);
    if (width > columns) out.push_back(std::to_string(width) + ": " + line);
    start = end + 1;
  }
  return out;
}

TEST(Gallery, OnATerminalOf80ColumnsNoLineIsWider) {
  // A terminal that answers, without sixel graphics.
  quilltest::PtyTerminal pty({.attributes = "\x1b[?62;22c"});
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  ASSERT_EQ(ioctl(pty.program_fd(), TIOCSWINSZ, &size), 0);
  ASSERT_EQ(run_gallery(pty.program_fd()), 0);
  const std::string text = visible(pty.received());
  ASSERT_NE(text.find("Plots in panels, and a grid of them"), std::string::npos) << text;
  EXPECT_EQ(too_wide(text, 80), std::vector<std::string>{});
  EXPECT_NE(text.find("┌"), std::string::npos);
}

TEST(Gallery, PipedNoLineIsWiderThan80Columns) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string text;
  std::thread reader([&] {
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  });
  const int status = run_gallery(fds[1]);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << "piped output is plain";
  ASSERT_NE(text.find("Plots in panels, and a grid of them"), std::string::npos) << text;
  EXPECT_EQ(too_wide(text, 80), std::vector<std::string>{});
}

}  // namespace
