// The terminal in the mode a query needs: no line editing and no echo, so a
// reply arrives byte by byte and never shows on screen. Signals stay on (a
// Ctrl-C still interrupts), and the saved mode is put back by the destructor
// and, should a signal arrive meanwhile, by a temporary handler:
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT: the mode is put back, then the signal
//   goes on to the handler it replaced.
// - SIGTSTP, SIGTTIN, SIGTTOU (Ctrl-Z, or a read or mode change from the
//   background): the mode is put back before the process stops. When it
//   continues in the terminal's foreground, the query mode is set again and
//   the wait goes on; in the background the wait is abandoned (abandoned()).
//   A program with a handler of its own for the stop signal gets the signal
//   there, with the mode put back, and the wait is abandoned too.
// A signal the program ignores stays ignored. The handlers are there only
// while a RawMode lives; the program's own are put back afterwards.
#pragma once

#include <termios.h>

#include <chrono>

namespace imageterm::detail {

class RawMode {
 public:
  // Fails (active() is false) when the mode cannot be read or set.
  explicit RawMode(int fd) noexcept;
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  bool active() const noexcept { return active_; }

  // True once a signal has ended the wait: the terminal has its own mode
  // back, and it is not to be read any more.
  static bool abandoned() noexcept;

  // How long the process has been stopped since this mode was set.
  std::chrono::nanoseconds stopped() const noexcept;

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
};

}  // namespace imageterm::detail
