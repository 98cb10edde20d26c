// The one way text is read, from a file or a stream: blocks of whole lines,
// read by this thread into a ring of buffers and cut into pieces that go on
// one queue; the workers parse them two at a time as they come, with no
// wait between blocks, and this thread takes in the results of each block
// in the order of the text, which frees its buffer for the next read.
#pragma once

#include <algorithm>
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

// The blocks a reader holds at once: read, parsed or waiting to be taken in.
inline constexpr std::size_t ring_blocks = 4;

// Blocks with a piece for each thread, from 256 to 512 KiB: the ring
// stays small beside the values kept.
constexpr std::size_t block_bytes_for(std::size_t threads) noexcept {
  return std::clamp(threads * piece_bytes, std::size_t{1} << 18, std::size_t{1} << 19);
}

// Task t reads pieces 2t and 2t + 1 side by side.
constexpr std::size_t pairs(std::size_t pieces) noexcept { return (pieces + 1) / 2; }

struct BlockPieces {
  std::string_view text;
  std::uint64_t offset = 0;        // of text in the input
  std::vector<std::size_t> cuts;   // piece k is text[cuts[k], cuts[k + 1])
  std::size_t slot = 0;            // of the ring (below ring_blocks): the results of blocks are kept apart
  std::size_t pieces() const noexcept { return cuts.size() - 1; }
  std::string_view piece(std::size_t k) const noexcept { return text.substr(cuts[k], cuts[k + 1] - cuts[k]); }
};

// Reads `blocks` (a ring of ring_blocks) to the end. For each block,
// prepare(block) runs on this thread, then parse(block, task) for each pair
// of pieces on any thread, then done(block) on this thread once they are
// all parsed: results are kept by block.slot. done sees the blocks in the
// order of the text (their text may be read over by then: only results are
// left); lines() gives the lines taken in so far. The first problem in the
// text's order is the one thrown.
template <class Prepare, class Parse, class Done, class Lines>
void read_blocks(LineBlocks& blocks, Workers& workers, Prepare&& prepare, Parse&& parse, Done&& done, Lines&& lines) {
  struct Task {
    std::size_t slot, pair;
  };
  struct Slot {
    BlockPieces block;
    std::size_t left = 0;  // pairs not yet parsed
    std::exception_ptr error;
  };
  std::vector<Slot> ring(blocks.buffers());
  std::mutex mutex;
  std::condition_variable work, parsed;
  std::deque<Task> queue;
  bool closing = false;

  // Parses one task taken from the queue, with the lock held on entry and exit.
  const auto run = [&](std::unique_lock<std::mutex>& lock) {
    const Task task = queue.front();
    queue.pop_front();
    if (!queue.empty()) work.notify_one();  // each woken thread wakes the next
    Slot& s = ring[task.slot];
    lock.unlock();
    std::exception_ptr error;
    try {
      parse(std::as_const(s.block), task.pair);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !s.error) s.error = error;
    if (--s.left == 0) parsed.notify_one();
  };
  const std::function<void(std::size_t)> serve = [&](std::size_t) {
    std::unique_lock lock(mutex);
    while (true) {
      work.wait(lock, [&] { return closing || !queue.empty(); });
      if (queue.empty()) return;
      run(lock);
    }
  };
  workers.start(workers.threads() - 1, serve);
  // Whatever ends the reading, the workers stop before the ring goes.
  struct Stop {
    std::mutex& mutex;
    std::condition_variable& work;
    bool& closing;
    std::deque<Task>& queue;
    Workers& workers;
    ~Stop() {
      {
        std::lock_guard lock(mutex);
        closing = true;
        queue.clear();
      }
      work.notify_all();
      try {
        workers.finish();
      } catch (...) {  // the tasks keep their own errors
      }
    }
  } stop{mutex, work, closing, queue, workers};

  // Enough read ahead to keep every thread busy, and no more, so that a
  // piece is parsed while its text is still in the cache.
  const std::size_t queued_enough = 2 * workers.threads();
  std::size_t oldest = 0, in_flight = 0;
  bool at_end = false, too_long = false;
  std::exception_ptr read_error;
  std::unique_lock lock(mutex);
  while (true) {
    if (in_flight > 0 && ring[oldest].left == 0) {
      Slot& s = ring[oldest];
      lock.unlock();
      if (s.error) std::rethrow_exception(s.error);
      done(std::as_const(s.block));
      lock.lock();
      oldest = (oldest + 1) % ring.size();
      --in_flight;
      continue;
    }
    if (!at_end && in_flight < ring.size() && queue.size() < queued_enough) {
      lock.unlock();
      LineBlocks::Block next{};
      try {
        blocks.read_next();
        next = blocks.take();
      } catch (...) {  // after the blocks before it
        read_error = std::current_exception();
        next = {};
      }
      if (next.text.empty()) {
        at_end = true;
        too_long = next.too_long;
        lock.lock();
        continue;
      }
      if (in_flight == 0) oldest = next.buffer;
      Slot& s = ring[next.buffer];
      s.block.text = next.text;
      s.block.offset = next.offset;
      s.block.slot = next.buffer;
      s.block.cuts = cut_lines(next.text, 0, piece_bytes);
      s.error = nullptr;
      prepare(std::as_const(s.block));
      const std::size_t tasks = pairs(s.block.pieces());
      lock.lock();
      s.left = tasks;
      for (std::size_t t = 0; t < tasks; ++t) queue.push_back({next.buffer, t});
      ++in_flight;
      work.notify_one();
      continue;
    }
    if (at_end && in_flight == 0) break;
    if (!queue.empty()) {
      run(lock);
      continue;
    }
    parsed.wait(lock);
  }
  lock.unlock();
  if (read_error) std::rethrow_exception(read_error);
  if (too_long) blocks.line_too_long(lines() + 1);
}

}  // namespace columns::detail
