#include "platform/imageterm/RawMode.hpp"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>

namespace imageterm::detail {

namespace {

// One query at a time holds the terminal (TerminalTools serialises them), so
// one set of these serves the signal handlers.
constexpr std::array ending_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array stop_signals{SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t handled = ending_signals.size() + stop_signals.size();

// Where the terminal stands. A handler on another thread may be setting the
// query mode again (reapplying) while the owner closes; the owner waits for
// that one call to finish.
enum State : int { raw, restored, reapplying, given_up, closing };
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free,
              "the signal handlers use these atomics");

std::atomic<int> state{closing};
std::atomic<int> restore_fd{-1};
std::atomic<std::int64_t> stopped_ns{0};
termios saved_mode{}, query_mode{};
std::array<struct sigaction, handled> replaced{};

int signal_at(std::size_t i) noexcept {
  return i < ending_signals.size() ? ending_signals[i] : stop_signals[i - ending_signals.size()];
}

std::size_t index_of(int sig) noexcept {
  for (std::size_t i = 0; i < handled; ++i)
    if (signal_at(i) == sig) return i;
  return handled;
}

bool is_default(const struct sigaction& a) noexcept { return !(a.sa_flags & SA_SIGINFO) && a.sa_handler == SIG_DFL; }
bool is_ignored(const struct sigaction& a) noexcept { return !(a.sa_flags & SA_SIGINFO) && a.sa_handler == SIG_IGN; }

std::int64_t monotonic_ns() noexcept {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// The terminal's own mode back, once, unless it is back already.
void put_mode_back(int to_state) noexcept {
  const int was = state.exchange(to_state);
  if (was == raw || was == reapplying) tcsetattr(restore_fd.load(), TCSANOW, &saved_mode);
}

struct sigaction our_action(void (*handler)(int)) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // None of ours interrupts another, and SIGTTOU stays blocked so that the
  // mode can be set from the background too.
  for (std::size_t i = 0; i < handled; ++i) sigaddset(&action.sa_mask, signal_at(i));
  return action;
}

void on_ending_signal(int sig) {
  const int saved_errno = errno;
  put_mode_back(closing);
  const std::size_t i = index_of(sig);
  if (i < handled) sigaction(sig, &replaced[i], nullptr);
  raise(sig);  // delivered to the replaced handler once this one returns
  errno = saved_errno;
}

void on_stop_signal(int sig) {
  const int saved_errno = errno;
  const std::size_t i = index_of(sig);
  if (i == handled) return;
  if (!is_default(replaced[i])) {
    // The program stops itself its own way: it gets the signal, and the
    // wait ends here.
    put_mode_back(given_up);
    sigaction(sig, &replaced[i], nullptr);
    raise(sig);
    errno = saved_errno;
    return;
  }
  int expected = raw;
  const bool was_raw = state.compare_exchange_strong(expected, restored);
  if (was_raw) tcsetattr(restore_fd.load(), TCSANOW, &saved_mode);
  // Stop with the default action, here and now.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(sig, &default_action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  const std::int64_t stop_began = monotonic_ns();
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(sig);
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  stopped_ns.fetch_add(monotonic_ns() - stop_began);
  // Continued.
  const struct sigaction ours = our_action(on_stop_signal);
  sigaction(sig, &ours, nullptr);
  if (was_raw) {
    const int fd = restore_fd.load();
    const pid_t foreground = tcgetpgrp(fd);
    expected = restored;
    if (foreground < 0 || foreground == getpgrp()) {
      if (state.compare_exchange_strong(expected, reapplying)) {
        tcsetattr(fd, TCSANOW, &query_mode);
        state.store(raw);
      }
    } else {
      state.compare_exchange_strong(expected, given_up);
    }
  }
  errno = saved_errno;
}

void install_handlers(int fd) noexcept {
  restore_fd.store(fd);
  stopped_ns.store(0);
  for (std::size_t i = 0; i < handled; ++i) {
    const int sig = signal_at(i);
    const struct sigaction action = our_action(i < ending_signals.size() ? on_ending_signal : on_stop_signal);
    sigaction(sig, &action, &replaced[i]);
    // A signal the program ignores stays ignored.
    if (is_ignored(replaced[i])) sigaction(sig, &replaced[i], nullptr);
  }
}

void remove_handlers() noexcept {
  for (std::size_t i = 0; i < handled; ++i) {
    struct sigaction current {};
    sigaction(signal_at(i), &replaced[i], &current);
    // A handler the program installed meanwhile is kept.
    if ((current.sa_flags & SA_SIGINFO) ||
        (current.sa_handler != on_ending_signal && current.sa_handler != on_stop_signal))
      sigaction(signal_at(i), &current, nullptr);
  }
  restore_fd.store(-1);
}

}  // namespace

RawMode::RawMode(int fd) noexcept : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios mode = saved_;
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  saved_mode = saved_;
  query_mode = mode;
  // Raw before the mode is set: a signal in between puts back a mode that
  // has not changed yet, which does no harm.
  state.store(raw);
  install_handlers(fd_);
  if (tcsetattr(fd_, TCSANOW, &mode) != 0) {
    state.store(closing);
    remove_handlers();
    return;
  }
  active_ = true;
}

RawMode::~RawMode() {
  if (!active_) return;
  int was = state.load();
  while (was == reapplying || !state.compare_exchange_weak(was, closing)) was = state.load();
  // TCSANOW: what the user typed meanwhile stays for the program to read.
  if (was == raw) tcsetattr(fd_, TCSANOW, &saved_);
  remove_handlers();
}

bool RawMode::abandoned() noexcept {
  const int s = state.load();
  return s == given_up || s == closing;
}

std::chrono::nanoseconds RawMode::stopped() const noexcept { return std::chrono::nanoseconds(stopped_ns.load()); }

}  // namespace imageterm::detail
