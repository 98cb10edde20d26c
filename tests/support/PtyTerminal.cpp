#include "tests/support/PtyTerminal.hpp"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace quilltest {

namespace {
constexpr std::string_view sentinel = "\x1b[c";
constexpr std::string_view marker = "<end of test writes>";
}  // namespace

PtyTerminal::PtyTerminal(TerminalScript script) : script_(std::move(script)) {
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0 || pipe(stop_) != 0)
    throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
  thread_ = std::thread([this] { answer_loop(); });
}

PtyTerminal::~PtyTerminal() {
  const char stop = 0;
  [[maybe_unused]] ssize_t n = write(stop_[1], &stop, 1);
  thread_.join();
  for (int fd : {master_, slave_, stop_[0], stop_[1]}) close(fd);
}

termios PtyTerminal::mode() const {
  termios t{};
  tcgetattr(slave_, &t);
  return t;
}

int PtyTerminal::unread() const {
  int n = 0;
  ioctl(slave_, FIONREAD, &n);
  return n;
}

std::string PtyTerminal::received() {
  [[maybe_unused]] ssize_t n = write(slave_, marker.data(), marker.size());
  std::unique_lock lock(mutex_);
  seen_.wait_for(lock, std::chrono::seconds(10),
                 [&] { return received_.find(marker) != std::string::npos; });
  std::string before = received_.substr(0, received_.find(marker));
  received_.erase(0, received_.find(marker) + marker.size());
  return before;
}

std::size_t PtyTerminal::requests() {
  received();
  std::lock_guard lock(mutex_);
  return requests_;
}

void PtyTerminal::send(const std::string& bytes) {
  const std::size_t step = script_.byte_at_a_time ? 1 : bytes.size();
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(master_, bytes.data() + at, std::min(step, bytes.size() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
    if (script_.byte_at_a_time) std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

void PtyTerminal::answer_loop() {
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    char chunk[512];
    const ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) continue;
    std::string replies;
    {
      std::lock_guard lock(mutex_);
      if (script_.record) received_.append(chunk, static_cast<std::size_t>(n));
      pending_.append(chunk, static_cast<std::size_t>(n));
      for (std::size_t at; (at = pending_.find(sentinel)) != std::string::npos;) {
        ++requests_;
        replies += script_.before;
        if (at > 0) replies += script_.report;
        if (script_.answers_sentinel) replies += script_.attributes;
        pending_.erase(0, at + sentinel.size());
      }
      if (pending_.find(marker) != std::string::npos) pending_.clear();
    }
    seen_.notify_all();
    if (!replies.empty()) send(replies);
  }
}

StdoutTo::StdoutTo(int fd) : saved_(dup(STDOUT_FILENO)) {
  std::fflush(stdout);
  if (saved_ < 0 || dup2(fd, STDOUT_FILENO) < 0) throw std::runtime_error("cannot redirect descriptor 1");
}

StdoutTo::~StdoutTo() {
  std::fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace quilltest
