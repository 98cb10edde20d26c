// A pseudo-terminal whose terminal side answers queries as a scripted
// terminal would, from a thread of its own. The program under test uses
// program_fd() (or descriptor 1, through StdoutTo).
#pragma once

#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quilltest {

struct TerminalScript {
  std::string before{}; // sent first, such as keystrokes or noise
  std::string report{}; // the answer to the query that precedes the sentinel
  // Answers to the queries one after another, in place of `report` (the
  // last one again once they run out), so that each tells which it answers.
  std::vector<std::string> reports{};
  bool answers_sentinel = true;
  std::string attributes = "\x1b[?62;4;22c";  // the device attributes reply
  bool byte_at_a_time = false;
  bool record = true;  // false: keep nothing for received(), as for a long benchmark
  // A slow terminal: each answer goes out this long after its request.
  std::chrono::milliseconds delay{0};
  // A trickling terminal: one byte of an answer, then this pause.
  std::chrono::milliseconds byte_gap{0};
  // A chain of terminals: the device attributes reply comes a second time,
  // in a write of its own.
  bool attributes_twice = false;
  // The answer to the first request waits for release().
  bool hold_first = false;
};

class PtyTerminal {
 public:
  explicit PtyTerminal(TerminalScript script = {});
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int program_fd() const noexcept { return slave_; }
  termios mode() const;
  // The bytes the terminal has sent, and will still send in answer to what
  // it got, that the program has not read, whole lines or not; they are
  // taken, so they are counted once. Waits until every answer has gone out.
  std::string take_unread();
  int unread() { return static_cast<int>(take_unread().size()); }

  // Keys typed on the terminal, there for the program to read on return.
  // `keys` ends with a line end (in the terminal's line mode, only a whole
  // line is there to be read).
  void type(const std::string& keys);

  // Sends the answers held back so far (see TerminalScript::hold_first).
  void release();

  // Everything the program has written so far: a marker is written after it
  // and waited for, so nothing still on its way is missed.
  std::string received();
  // How many device attributes requests (sentinels) arrived.
  std::size_t requests();

 private:
  void answer_loop();
  void send(const std::string& bytes);
  void send_due();

  struct Answer {
    std::chrono::steady_clock::time_point due;
    std::string bytes;
  };

  TerminalScript script_;
  int master_ = -1, slave_ = -1, stop_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable seen_;
  std::string received_, pending_;
  std::size_t requests_ = 0;
  std::deque<Answer> answers_;  // still to be sent, in order
  bool sending_ = false;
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
