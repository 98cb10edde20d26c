/*
 * Plays the terminal side of a pseudo-terminal for tests. A thread reads what the program writes
 * to the slave, counts the device attributes requests in it and queues the scripted answer to each
 * with the time it is due; the same thread writes the answers out once they are due. Calls from
 * the test wait on a condition variable until that thread has caught up. The mutex guards the
 * buffers, the answer queue, the request count and the sending flag, while writes to the master
 * happen outside it because they may block or sleep.
 */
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

#include "platform/imageterm/TerminalTools.hpp"

namespace quilltest {

namespace {
constexpr std::string_view sentinel = "\x1b[c";
// Written on the program's side by received(). The device keeps bytes in order, so once the thread
// has seen it, everything written earlier has been seen too.
constexpr std::string_view marker = "<end of test writes>";
constexpr std::string_view unread_marker = "<end of terminal writes>";
constexpr auto patience = std::chrono::seconds(10);  // for what should take no time at all

// Waits for `fd` to have something to read, at most `patience`.
bool readable(int fd) {
  // A timeout or an error of poll counts as not readable; a signal starts the wait over with the
  // full time.
  pollfd p{fd, POLLIN, 0};
  int ready;
  do ready = poll(&p, 1, static_cast<int>(std::chrono::milliseconds(patience).count()));
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}
}  // namespace

PtyTerminal::PtyTerminal(TerminalScript script) : script_(std::move(script)) {
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0 || pipe(stop_) != 0)
    throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
  // Started last, since the loop uses the descriptors at once.
  thread_ = std::thread([this] { answer_loop(); });
}

PtyTerminal::~PtyTerminal() {
  // A later terminal may get the same device number.
  imageterm::sixel::TerminalTools::forget_terminal(slave_);
  // The value of the byte is irrelevant: the loop returns on any event at the pipe. The join comes
  // before the closing, so the thread never polls a closed descriptor.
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

std::string PtyTerminal::take_unread() {
  {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: an answer being written has already left the queue, and only
    // sending_ still tells of it.
    seen_.wait_for(lock, patience, [&] { return answers_.empty() && !sending_; });
  }
  // Out of line mode, unfinished lines can be read too; a marker sent last
  // ends what there is.
  const termios saved = mode();
  termios raw = saved;
  // With echo left on, the marker would come back to the master and be recorded as output of the
  // program.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With both at zero a read returns at once with what is there, so the waiting is left to
  // readable().
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(slave_, TCSANOW, &raw);
  [[maybe_unused]] ssize_t n = write(master_, unread_marker.data(), unread_marker.size());
  std::string unread;
  while (unread.find(unread_marker) == std::string::npos && readable(slave_)) {
    char chunk[512];
    const ssize_t got = read(slave_, chunk, sizeof chunk);
    if (got > 0) unread.append(chunk, static_cast<std::size_t>(got));
  }
  tcsetattr(slave_, TCSANOW, &saved);
  return unread.substr(0, unread.find(unread_marker));
}

void PtyTerminal::type(const std::string& keys) {
  [[maybe_unused]] ssize_t n = write(master_, keys.data(), keys.size());
  // Returns once the line discipline has passed the keys on, so the program's next read finds
  // them.
  readable(slave_);
}

std::string PtyTerminal::received() {
  [[maybe_unused]] ssize_t n = write(slave_, marker.data(), marker.size());
  std::unique_lock lock(mutex_);
  seen_.wait_for(lock, std::chrono::seconds(10),
                 [&] { return received_.find(marker) != std::string::npos; });
  // Output and marker are both taken out, so the next call gives only what was written since.
  std::string before = received_.substr(0, received_.find(marker));
  received_.erase(0, received_.find(marker) + marker.size());
  return before;
}

std::size_t PtyTerminal::requests() {
  // Called for its wait, so that requests already written are counted. It also discards the output
  // recorded so far; take that first if it is needed.
  received();
  std::lock_guard lock(mutex_);
  return requests_;
}

void PtyTerminal::send(const std::string& bytes) {
  const bool trickle = script_.byte_at_a_time || script_.byte_gap.count() > 0;
  // Without trickling the whole answer goes out in one write, and a partial write continues with
  // the rest.
  const std::size_t step = trickle ? 1 : bytes.size();
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(master_, bytes.data() + at, std::min(step, bytes.size() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
    if (script_.byte_gap.count() > 0)
      std::this_thread::sleep_for(script_.byte_gap);
    else if (script_.byte_at_a_time)
      std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

void PtyTerminal::release() {
  std::deque<Answer> held;
  {
    std::lock_guard lock(mutex_);
    // Held answers are those due at the end of time. They are moved out under the lock and sent
    // after it.
    while (!answers_.empty() && answers_.front().due == std::chrono::steady_clock::time_point::max()) {
      held.push_back(std::move(answers_.front()));
      answers_.pop_front();
    }
  }
  for (const Answer& a : held) send(a.bytes);
  seen_.notify_all();
}

void PtyTerminal::send_due() {
  for (;;) {
    std::string bytes;
    {
      std::lock_guard lock(mutex_);
      // Only the front is looked at, so a held first answer also keeps back those queued behind it
      // and the order stays.
      if (answers_.empty() || answers_.front().due > std::chrono::steady_clock::now()) {
        sending_ = false;
        break;
      }
      bytes = std::move(answers_.front().bytes);
      answers_.pop_front();
      // Set under the same lock as the removal, so take_unread() cannot find the queue empty while
      // these bytes are still unsent.
      sending_ = true;
    }
    send(bytes);
  }
  seen_.notify_all();
}

void PtyTerminal::answer_loop() {
  for (;;) {
    send_due();
    // Without a queued answer, poll waits for input with no time limit. Otherwise the time left is
    // rounded up: 0.4 ms becomes 1, where 0 would make the loop spin until the answer is due.
    int wait_ms = -1;
    {
      std::lock_guard lock(mutex_);
      if (!answers_.empty())
        wait_ms = static_cast<int>(std::max<long long>(
            0, std::chrono::ceil<std::chrono::milliseconds>(answers_.front().due - std::chrono::steady_clock::now())
                   .count()));
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, wait_ms) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    char chunk[512];
    const ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) continue;
    {
      std::lock_guard lock(mutex_);
      if (script_.record) received_.append(chunk, static_cast<std::size_t>(n));
      // Bytes stay here until a sentinel completes them, so a request split over two reads is
      // still found.
      pending_.append(chunk, static_cast<std::size_t>(n));
      const auto due = std::chrono::steady_clock::now() + script_.delay;
      for (std::size_t at; (at = pending_.find(sentinel)) != std::string::npos;) {
        ++requests_;
        std::string replies = script_.before;
        // The report is sent only if something preceded the sentinel. With two entries in reports,
        // requests 1, 2 and 3 take indexes 0, 1 and 1.
        if (at > 0)
          replies += script_.reports.empty() ? script_.report
                                             : script_.reports[std::min(requests_, script_.reports.size()) - 1];
        if (script_.answers_sentinel) replies += script_.attributes;
        // A chain of terminals answers twice at once: one write, so that a
        // loaded machine cannot set the two apart.
        if (script_.answers_sentinel && script_.attributes_twice) replies += script_.attributes;
        const auto when = script_.hold_first && requests_ == 1 ? std::chrono::steady_clock::time_point::max() : due;
        if (!replies.empty()) answers_.push_back({when, std::move(replies)});
        pending_.erase(0, at + sentinel.size());
      }
      // The marker is no query; left here, it would stand before the next sentinel and draw a
      // report.
      if (pending_.find(marker) != std::string::npos) pending_.clear();
    }
    seen_.notify_all();
  }
}

StdoutTo::StdoutTo(int fd) : saved_(dup(STDOUT_FILENO)) {
  // Text already buffered belongs to the old target and must leave before the descriptor changes.
  std::fflush(stdout);
  if (saved_ < 0 || dup2(fd, STDOUT_FILENO) < 0) throw std::runtime_error("cannot redirect descriptor 1");
}

StdoutTo::~StdoutTo() {
  // Flushed while descriptor 1 still points at the other target, or the text would end up in the
  // restored one.
  std::fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}

bool same_mode(const termios& a, const termios& b) {
  // Compared field by field, as a memcmp of the whole struct could also compare padding bytes.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace quilltest
