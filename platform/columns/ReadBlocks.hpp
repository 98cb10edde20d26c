// The one way text is read, from a file or a stream: blocks of whole lines,
// each cut into pieces that the workers parse two at a time while one of
// them reads the next block and this thread takes in the results of the
// block before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/columns/LineBlocks.hpp"
#include "platform/columns/Pieces.hpp"
#include "platform/columns/Workers.hpp"

namespace columns::detail {

inline constexpr std::size_t piece_bytes = std::size_t{1} << 15;

// Blocks with two pairs of pieces for each thread, from 1 to 2 MiB: the two
// buffers stay small beside the values kept.
constexpr std::size_t block_bytes_for(std::size_t threads) noexcept {
  return std::clamp(threads * 4 * piece_bytes, std::size_t{1} << 20, std::size_t{2} << 20);
}

// Task t reads pieces 2t and 2t + 1 side by side.
constexpr std::size_t pairs(std::size_t pieces) noexcept { return (pieces + 1) / 2; }

struct BlockPieces {
  std::string_view text;
  std::uint64_t offset = 0;        // of text in the input
  std::vector<std::size_t> cuts;   // piece k is text[cuts[k], cuts[k + 1])
  int turn = 0;                    // 0 and 1 in turn: the results of two blocks are kept apart
  std::size_t pieces() const noexcept { return cuts.size() - 1; }
  std::string_view piece(std::size_t k) const noexcept { return text.substr(cuts[k], cuts[k + 1] - cuts[k]); }
};

// Reads `blocks` to the end. For each block, prepare(block) runs on this
// thread, then parse(block, task) for each pair of pieces on the workers,
// then done(block) on this thread while the workers parse the next block:
// results are kept by block.turn. done sees the blocks in the order of the
// text (their text is gone by then: only results are left); lines() gives
// the lines taken in so far.
template <class Prepare, class Parse, class Done, class Lines>
void read_blocks(LineBlocks& blocks, Workers& workers, Prepare&& prepare, Parse&& parse, Done&& done, Lines&& lines) {
  BlockPieces block[2];
  int turn = 0;
  bool pending = false;  // the block of the other turn waits for done
  // Task 0 reads the next block (its error waits for take()); the others parse.
  const auto task = [&](int turn, std::size_t t) {
    if (t == 0)
      blocks.read_next();
    else
      parse(block[turn], t - 1);
  };
  const std::function<void(std::size_t)> jobs[2] = {[&](std::size_t t) { task(0, t); },
                                                    [&](std::size_t t) { task(1, t); }};
  blocks.read_next();
  while (true) {
    const LineBlocks::Block next = blocks.take();
    if (next.text.empty()) {
      if (pending) done(block[1 - turn]);
      if (next.too_long) blocks.line_too_long(lines() + 1);
      return;
    }
    BlockPieces& b = block[turn];
    b.text = next.text;
    b.offset = next.offset;
    b.turn = turn;
    b.cuts = cut_lines(next.text, 0, piece_bytes);
    prepare(b);
    workers.start(pairs(b.pieces()) + 1, jobs[turn]);
    try {
      if (pending) done(block[1 - turn]);
    } catch (...) {
      try {
        workers.finish();
      } catch (...) {  // the first problem in the text's order is the one to report
      }
      throw;
    }
    workers.finish();
    pending = true;
    turn = 1 - turn;
  }
}

}  // namespace columns::detail
