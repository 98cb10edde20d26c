// A pseudo-terminal whose terminal side answers queries as a scripted
// terminal would, from a thread of its own. The program under test uses
// program_fd() (or descriptor 1, through StdoutTo).
#pragma once

#include <termios.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace quilltest {

struct TerminalScript {
  std::string before{}; // sent first, such as keystrokes or noise
  std::string report{}; // the answer to the query that precedes the sentinel
  bool answers_sentinel = true;
  std::string attributes = "\x1b[?62;4;22c";  // the device attributes reply
  bool byte_at_a_time = false;
  bool record = true;  // false: keep nothing for received(), as for a long benchmark
};

class PtyTerminal {
 public:
  explicit PtyTerminal(TerminalScript script = {});
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int program_fd() const noexcept { return slave_; }
  termios mode() const;
  // Bytes the terminal has sent that the program has not read.
  int unread() const;

  // Everything the program has written so far: a marker is written after it
  // and waited for, so nothing still on its way is missed.
  std::string received();
  // How many device attributes requests (sentinels) arrived.
  std::size_t requests();

 private:
  void answer_loop();
  void send(const std::string& bytes);

  TerminalScript script_;
  int master_ = -1, slave_ = -1, stop_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable seen_;
  std::string received_, pending_;
  std::size_t requests_ = 0;
  std::thread thread_;
};

// Descriptor 1 points at `fd` for the lifetime of this object.
class StdoutTo {
 public:
  explicit StdoutTo(int fd);
  ~StdoutTo();
  StdoutTo(const StdoutTo&) = delete;
  StdoutTo& operator=(const StdoutTo&) = delete;

 private:
  int saved_;
};

bool same_mode(const termios& a, const termios& b);

}  // namespace quilltest
