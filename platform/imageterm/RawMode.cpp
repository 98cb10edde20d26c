#include "platform/imageterm/RawMode.hpp"

#include <signal.h>

#include <array>
#include <csignal>

namespace imageterm::detail {

namespace {

// One query at a time holds the terminal (TerminalTools serialises them), so
// one saved mode serves the signal handler.
constexpr std::array restoring_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t restore_fd = -1;
termios restore_mode{};
std::array<struct sigaction, restoring_signals.size()> replaced{};

void restore_and_pass_on(int sig) {
  if (restore_fd >= 0) tcsetattr(restore_fd, TCSANOW, &restore_mode);
  for (std::size_t i = 0; i < restoring_signals.size(); ++i)
    if (restoring_signals[i] == sig) sigaction(sig, &replaced[i], nullptr);
  raise(sig);  // delivered to the replaced handler once this one returns
}

void install_handlers(int fd, const termios& mode) noexcept {
  restore_mode = mode;
  restore_fd = fd;
  struct sigaction action {};
  action.sa_handler = restore_and_pass_on;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < restoring_signals.size(); ++i) {
    sigaction(restoring_signals[i], &action, &replaced[i]);
    // A signal the program ignores stays ignored.
    if (!(replaced[i].sa_flags & SA_SIGINFO) && replaced[i].sa_handler == SIG_IGN)
      sigaction(restoring_signals[i], &replaced[i], nullptr);
  }
}

void remove_handlers() noexcept {
  for (std::size_t i = 0; i < restoring_signals.size(); ++i) {
    struct sigaction current {};
    sigaction(restoring_signals[i], &replaced[i], &current);
    // A handler the program installed meanwhile is kept.
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != restore_and_pass_on)
      sigaction(restoring_signals[i], &current, nullptr);
  }
  restore_fd = -1;
}

}  // namespace

RawMode::RawMode(int fd) noexcept : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  install_handlers(fd_, saved_);
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    remove_handlers();
    return;
  }
  active_ = true;
}

RawMode::~RawMode() {
  if (!active_) return;
  // TCSANOW: what the user typed meanwhile stays for the program to read.
  tcsetattr(fd_, TCSANOW, &saved_);
  remove_handlers();
}

}  // namespace imageterm::detail
