// The terminal in the mode a query needs: no line editing and no echo, so a
// reply arrives byte by byte and never shows on screen. Signals stay on (a
// Ctrl-C still interrupts), and the saved mode is put back by the destructor
// and, should SIGINT, SIGTERM, SIGHUP or SIGQUIT arrive meanwhile, by a
// handler that then passes the signal on to the handler it replaced.
#pragma once

#include <termios.h>

namespace imageterm::detail {

class RawMode {
 public:
  // Fails (active() is false) when the mode cannot be read or set.
  explicit RawMode(int fd) noexcept;
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  bool active() const noexcept { return active_; }

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
};

}  // namespace imageterm::detail
