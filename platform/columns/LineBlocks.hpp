// The text of an input in blocks of whole lines, read into buffers of the
// reader's own: while some blocks are parsed, the next is read into a buffer
// whose text is parsed. A line may be as long as 64 MiB; a longer one (a file or stream with no line
// ends) is an error that names it, after reading no more than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/columns/Input.hpp"

namespace columns {

inline constexpr std::size_t max_line_bytes = std::size_t{64} << 20;

class LineBlocks {
 public:
  // Blocks of about `block_bytes` in `buffers` buffers (at least 2), from
  // where `input` stands, which is `offset` bytes into it; `source` names it
  // in messages. Buffers take their memory when first read into.
  LineBlocks(Input& input, std::string source, std::size_t block_bytes, std::size_t buffers = 2,
             std::uint64_t offset = 0);

  std::size_t buffers() const noexcept { return buffers_.size(); }

  // The text from where reading started to at least the end of its
  // `data_lines`-th line with data (neither blank nor a comment), or all of
  // it when there are fewer. Reads as needed; only before the first block.
  std::string_view head(std::size_t data_lines);
  // The blocks start `bytes` into the head (past a header line).
  void skip(std::size_t bytes) noexcept;

  struct Block {
    std::string_view text;  // whole lines; the input's last perhaps without its end; empty at the end
    std::uint64_t offset;   // of text in the input
    bool too_long;          // instead of text, a line longer than max_line_bytes follows
  };
  // Reads the next block into buffer `buffer`, which holds no text still in
  // use and is not the last block's, copying there the start of a line the
  // last block left (its buffer may still be parsed meanwhile). The first
  // block follows the head, which is in buffer 0.
  Block next(std::size_t buffer);
  // The error of a line too long, which is line `line`.
  [[noreturn]] void line_too_long(std::size_t line) const;

 private:
  // Fills b from `used` up to its size, or to the end of the input.
  void fill(std::vector<char>& b, std::size_t& used);

  Input& input_;
  std::string source_;
  std::size_t block_bytes_;
  std::vector<std::vector<char>> buffers_;
  std::vector<std::size_t> used_;
  std::size_t current_ = 0;  // the buffer of the last block given
  std::size_t cut_ = 0;      // where its text ends: after it, the start of the next line
  std::uint64_t base_ = 0;   // the input offset of its buffer's first byte
  bool at_end_ = false;
};

}  // namespace columns
