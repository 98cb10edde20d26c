// The one way text is read, from a file or a stream: blocks of whole lines,
// each cut into pieces that the workers parse two at a time, while this
// thread reads the next block.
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

inline constexpr std::size_t piece_bytes = std::size_t{1} << 16;

// Blocks with a few pieces for each thread.
constexpr std::size_t block_bytes_for(std::size_t threads) noexcept {
  return std::clamp(threads * 4 * piece_bytes, std::size_t{1} << 20, std::size_t{8} << 20);
}

// Task t reads pieces 2t and 2t + 1 side by side.
constexpr std::size_t pairs(std::size_t pieces) noexcept { return (pieces + 1) / 2; }

struct BlockPieces {
  std::string_view text;
  std::uint64_t offset = 0;        // of text in the input
  std::vector<std::size_t> cuts;   // piece k is text[cuts[k], cuts[k + 1])
  std::size_t pieces() const noexcept { return cuts.size() - 1; }
  std::string_view piece(std::size_t k) const noexcept { return text.substr(cuts[k], cuts[k + 1] - cuts[k]); }
};

// Reads `blocks` to the end. For each block, prepare(block) runs on this
// thread, then parse(block, task) for each pair of pieces on the workers,
// then done(block) on this thread, block after block in the order of the
// text; lines() gives the lines read so far, after done.
template <class Prepare, class Parse, class Done, class Lines>
void read_blocks(LineBlocks& blocks, Workers& workers, Prepare&& prepare, Parse&& parse, Done&& done, Lines&& lines) {
  BlockPieces block;
  const std::function<void(std::size_t)> job = [&](std::size_t t) { parse(block, t); };
  blocks.read_next();
  while (true) {
    const LineBlocks::Block next = blocks.take(lines());
    if (next.text.empty()) return;
    block.text = next.text;
    block.offset = next.offset;
    block.cuts = cut_lines(next.text, 0, piece_bytes);
    prepare(block);
    workers.start(pairs(block.pieces()), job);
    blocks.read_next();  // beside the parsing; its error waits for take()
    workers.finish();
    done(block);
  }
}

}  // namespace columns::detail
