#include "platform/imageterm/TerminalDevice.hpp"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace imageterm::detail {

std::optional<TerminalDevice> TerminalDevice::open_for(int stream_fd) {
  if (stream_fd < 0 || !isatty(stream_fd)) return std::nullopt;
  // The terminal opened anew for reading and writing: through the process's
  // own link to it, which needs no search of /dev; by its name where /proc
  // is missing.
  const auto open_rw = [](const char* path) {
    int fd;
    do fd = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
  };
  int fd = open_rw(("/proc/self/fd/" + std::to_string(stream_fd)).c_str());
  if (fd < 0 && errno != EACCES && errno != EPERM) {
    char name[PATH_MAX];
    if (ttyname_r(stream_fd, name, sizeof name) == 0) fd = open_rw(name);
  }
  // A terminal that belongs to another user (after su) cannot be opened by
  // name; the descriptor itself serves when it was opened for both ways.
  if (fd < 0 && (fcntl(stream_fd, F_GETFL) & O_ACCMODE) == O_RDWR) fd = fcntl(stream_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  TerminalDevice device(fd);
  // On the controlling terminal, only the foreground may change the mode.
  // Another terminal has no foreground for us (tcgetpgrp fails) and is fine.
  const pid_t foreground = tcgetpgrp(fd);
  if (foreground >= 0 && foreground != getpgrp()) return std::nullopt;
  return device;
}

TerminalDevice::TerminalDevice(TerminalDevice&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TerminalDevice::~TerminalDevice() {
  if (fd_ >= 0) close(fd_);
}

bool TerminalDevice::write_all(std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

dev_t TerminalDevice::identity() const noexcept {
  struct stat s {};
  return fstat(fd_, &s) == 0 ? s.st_rdev : 0;
}

bool TerminalDevice::read_some(std::string& out, std::size_t limit, std::chrono::steady_clock::time_point deadline,
                               bool (*abandoned)() noexcept) {
  using namespace std::chrono;
  for (;;) {
    if (abandoned && abandoned()) return false;
    const auto left = std::max(ceil<milliseconds>(deadline - steady_clock::now()), milliseconds::zero());
    if (out.size() >= limit) return false;
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;  // the deadline is recomputed
    if (ready <= 0) return false;
    char chunk[512];
    const std::size_t want = std::min(sizeof chunk, limit - out.size());
    const ssize_t n = read(fd_, chunk, want);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n > 0) {
      out.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 || left.count() == 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return false;
  }
}

bool TerminalDevice::input_waiting() noexcept {
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do ready = poll(&p, 1, 0);
  while (ready < 0 && errno == EINTR);
  return ready > 0 && (p.revents & POLLIN);
}

void TerminalDevice::discard_input() noexcept { tcflush(fd_, TCIFLUSH); }

}  // namespace imageterm::detail
