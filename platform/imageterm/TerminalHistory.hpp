// What the terminal query has learnt about each terminal it asked: replies
// still owed by a call that stopped waiting, how late this terminal has
// answered, and whether it answers the device attributes request twice (as
// a chain of terminals may). Kept for the whole process, for a few
// terminals at a time; the caller holds the query's lock.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace imageterm::detail {

struct TerminalHistory {
  // Device attributes replies asked for and not read yet.
  std::size_t owed = 0;
  // When the last request that went unanswered was written, and when its
  // call stopped waiting.
  std::chrono::steady_clock::time_point asked{}, gave_up{};
  // How long the latest late reply took to come; zero for a terminal that
  // has never been late.
  std::chrono::steady_clock::duration lateness{};
  // Whether the terminal has been watched for a second reply after the
  // first, and whether one came.
  bool doubling_known = false;
  bool answers_twice = false;

  // How long to wait for a reply: `timeout`, or longer for a terminal that
  // has shown itself slow (a quarter more than its lateness, at most 10 s
  // or `timeout` when that is longer).
  std::chrono::milliseconds wait(std::chrono::milliseconds timeout) const noexcept;
};

// The history of the terminal with device number `terminal`, new when none
// is kept. Valid until the next call of either function.
TerminalHistory& history_of(dev_t terminal);

// Forgets what is kept of that terminal.
void forget_history(dev_t terminal) noexcept;

}  // namespace imageterm::detail
