/*
 * Blocks a set of signals and queues them on a descriptor, from which take() reads one at a time.
 * The destructor puts back the mask that the constructor saved.
 */
#include "tools/quill-plot/StopSignals.hpp"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quillplot {

StopSignals::StopSignals() {
  sigemptyset(&blocked_);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH}) sigaddset(&blocked_, s);
  // Blocking comes first: an unblocked signal would take its usual action instead of waiting on
  // the descriptor.
  if (pthread_sigmask(SIG_BLOCK, &blocked_, &before_) != 0) throw std::runtime_error("cannot block signals");
  fd_ = signalfd(-1, &blocked_, SFD_CLOEXEC | SFD_NONBLOCK);
  if (fd_ < 0) {
    // Kept before the next call can change errno.
    const int e = errno;
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    throw std::runtime_error(std::string("cannot watch for signals: ") + std::strerror(e));
  }
}

StopSignals::~StopSignals() {
  close(fd_);
  // Signals that came meanwhile stay pending and act once unblocked.
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

std::optional<int> StopSignals::take() {
  signalfd_siginfo info;
  while (true) {
    const ssize_t n = read(fd_, &info, sizeof info);
    if (n == static_cast<ssize_t>(sizeof info)) return static_cast<int>(info.ssi_signo);
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

// SIGSTOP cannot be blocked, whereas SIGTSTP is blocked here.
void StopSignals::stop_now() { raise(SIGSTOP); }

}  // namespace quillplot
