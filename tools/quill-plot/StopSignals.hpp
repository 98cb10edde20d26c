// The signals that end, stop or resize a live plot, taken as events instead
// of interrupting it: while an object lives, SIGINT, SIGTERM, SIGHUP,
// SIGTSTP and SIGWINCH are blocked and read from a descriptor that poll()
// can wait on. The tool's own: the library installs no signal handling.
#pragma once

#include <signal.h>

#include <optional>

namespace quillplot {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // For poll(): readable when a signal waits.
  int fd() const noexcept { return fd_; }

  // The next waiting signal, if any; does not wait.
  std::optional<int> take();

  // Stops the process as Ctrl-Z would; returns once it is continued.
  void stop_now();

 private:
  sigset_t blocked_{};
  sigset_t before_{};
  int fd_ = -1;
};

}  // namespace quillplot
