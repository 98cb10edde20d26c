// The one way text is read, from a file or a stream: blocks of whole lines,
// read by whichever thread is free into a few buffers and cut into pieces
// that go on one queue; all threads parse them two at a time as they come,
// with no wait between blocks. A buffer is read into again once its pieces
// are parsed; this thread takes in each block's results in the order of the
// text.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/columns/LineBlocks.hpp"
#include "platform/columns/Pieces.hpp"
#include "platform/columns/Workers.hpp"

namespace columns::detail {

inline constexpr std::size_t piece_bytes = std::size_t{1} << 15;

// Eight buffers of 256 KiB: small beside the values kept, and enough that a
// thread held up on its piece holds up no other.
inline constexpr std::size_t block_bytes = std::size_t{1} << 18;
inline constexpr std::size_t block_buffers = 8;
// The blocks read and not yet taken in, at most: slots for their results.
inline constexpr std::size_t block_slots = 32;

// Task t reads pieces 2t and 2t + 1 side by side.
constexpr std::size_t pairs(std::size_t pieces) noexcept { return (pieces + 1) / 2; }

struct BlockPieces {
  std::string_view text;
  std::uint64_t offset = 0;        // of text in the input
  std::vector<std::size_t> cuts;   // piece k is text[cuts[k], cuts[k + 1])
  std::size_t slot = 0;            // below block_slots: the results of blocks are kept apart
  std::size_t pieces() const noexcept { return cuts.size() - 1; }
  std::string_view piece(std::size_t k) const noexcept { return text.substr(cuts[k], cuts[k + 1] - cuts[k]); }
};

// Reads `blocks` (of block_buffers buffers) to the end. For each block,
// prepare(block) and then parse(block, task) for each pair of pieces run on
// any thread, one block's prepare before its tasks, and then done(block) on
// this thread once they are all parsed: results are kept by block.slot, and
// prepare touches only those. done sees the blocks in the order of the text
// (their text may be read over by then: only results are left); lines()
// gives the lines taken in so far. The first problem in the text's order is
// the one thrown.
template <class Prepare, class Parse, class Done, class Lines>
void read_blocks(LineBlocks& blocks, Workers& workers, Prepare&& prepare, Parse&& parse, Done&& done, Lines&& lines) {
  struct Slot {
    BlockPieces block;
    std::size_t buffer = 0, left = 0;  // pairs not yet parsed
    std::exception_ptr error;
  };
  struct Task {
    std::size_t slot, pair;
  };
  std::vector<Slot> slots(block_slots);
  // What holds each buffer: its block's tasks left, and 1 for the last block
  // read, whose end the next block starts with.
  std::vector<std::size_t> holds(blocks.buffers(), 0);
  std::vector<std::size_t> free_buffers;
  for (std::size_t b = 1; b < holds.size(); ++b) free_buffers.push_back(b);
  std::size_t last_buffer = 0;  // the head's
  holds[0] = 1;
  std::mutex mutex;
  std::condition_variable work, taken;  // for the threads; for this one
  std::deque<Task> queue;
  std::size_t oldest = 0, pending = 0;  // slots: the next to take in, and how many are read
  bool reading = false, at_end = false, too_long = false, closing = false;
  std::exception_ptr read_error;
  // Enough read ahead to keep every thread busy, and no more, so that a
  // piece is parsed while its text is still in the cache.
  const std::size_t queued_enough = 2 * workers.threads();

  const auto release = [&](std::size_t buffer) {
    if (--holds[buffer] > 0) return;
    free_buffers.push_back(buffer);
    work.notify_one();
  };
  const auto can_read = [&] {
    return !reading && !at_end && !free_buffers.empty() && pending < slots.size() && queue.size() < queued_enough;
  };
  // Reads a block and puts its tasks on the queue; the lock is held on entry and exit.
  const auto read = [&](std::unique_lock<std::mutex>& lock) {
    reading = true;
    const std::size_t buffer = free_buffers.back();
    free_buffers.pop_back();
    Slot& s = slots[(oldest + pending) % slots.size()];
    lock.unlock();
    LineBlocks::Block next{};
    std::exception_ptr error;
    try {
      next = blocks.next(buffer);
      if (!next.text.empty()) {
        s.block.text = next.text;
        s.block.offset = next.offset;
        s.block.slot = static_cast<std::size_t>(&s - slots.data());
        s.block.cuts = cut_lines(next.text, 0, piece_bytes);
        s.buffer = buffer;
        s.error = nullptr;
        prepare(std::as_const(s.block));
      }
    } catch (...) {  // after the blocks before it
      error = std::current_exception();
    }
    lock.lock();
    reading = false;
    if (error || next.text.empty()) {
      at_end = true;
      too_long = next.too_long;
      read_error = error;
      free_buffers.push_back(buffer);
      taken.notify_one();
      return;
    }
    const std::size_t tasks = pairs(s.block.pieces());
    s.left = tasks;
    holds[buffer] = tasks + 1;
    release(std::exchange(last_buffer, buffer));
    for (std::size_t t = 0; t < tasks; ++t) queue.push_back({s.block.slot, t});
    ++pending;
    work.notify_one();
  };
  // Parses a task from the queue; the lock is held on entry and exit.
  const auto run = [&](std::unique_lock<std::mutex>& lock) {
    const Task task = queue.front();
    queue.pop_front();
    if (!queue.empty()) work.notify_one();  // each thread woken wakes the next
    Slot& s = slots[task.slot];
    lock.unlock();
    std::exception_ptr error;
    try {
      parse(std::as_const(s.block), task.pair);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !s.error) s.error = error;
    release(s.buffer);
    if (--s.left == 0 && task.slot == oldest) taken.notify_one();
  };
  const std::function<void(std::size_t)> serve = [&](std::size_t) {
    std::unique_lock lock(mutex);
    while (true) {
      work.wait(lock, [&] { return closing || can_read() || !queue.empty(); });
      if (closing) return;
      if (can_read())
        read(lock);
      else
        run(lock);
    }
  };
  workers.start(workers.threads() - 1, serve);
  // Whatever ends the reading, the threads stop before what they use goes.
  struct Stop {
    std::mutex& mutex;
    std::condition_variable& work;
    bool& closing;
    Workers& workers;
    ~Stop() {
      {
        std::lock_guard lock(mutex);
        closing = true;
      }
      work.notify_all();
      try {
        workers.finish();
      } catch (...) {  // the tasks keep their own errors
      }
    }
  } stop{mutex, work, closing, workers};

  std::unique_lock lock(mutex);
  while (true) {
    if (pending > 0 && slots[oldest].left == 0) {
      Slot& s = slots[oldest];
      lock.unlock();
      if (s.error) std::rethrow_exception(s.error);
      done(std::as_const(s.block));
      lock.lock();
      oldest = (oldest + 1) % slots.size();
      --pending;
      if (can_read()) work.notify_one();
      continue;
    }
    if (at_end && pending == 0 && !reading) break;
    if (can_read()) {
      read(lock);
      continue;
    }
    if (!queue.empty()) {
      run(lock);
      continue;
    }
    taken.wait(lock);
  }
  lock.unlock();
  if (read_error) std::rethrow_exception(read_error);
  if (too_long) blocks.line_too_long(lines() + 1);
}

}  // namespace columns::detail
