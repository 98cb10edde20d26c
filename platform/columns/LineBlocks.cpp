/*
 * Cuts an input into blocks that end at a line end, carrying the unfinished line behind one block
 * over to the next buffer. head() reads into buffer 0, skip() may move the start past a header,
 * and next() then fills a buffer other than the last one. current_, cut_ and base_ tell where the
 * last block stopped.
 */
#include "platform/columns/LineBlocks.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadError.hpp"

namespace columns {

namespace {
[[noreturn]] void too_long(const std::string& source, std::size_t line) {
  throw ReadError(source, line, ReadError::Kind::line_too_long,
                  "a line longer than " + std::to_string(max_line_bytes >> 20) + " MiB");
}
}  // namespace

LineBlocks::LineBlocks(Input& input, std::string source, std::size_t block_bytes, std::size_t buffers,
                       std::uint64_t offset)
    : input_(input), source_(std::move(source)), block_bytes_(block_bytes), buffers_(std::max<std::size_t>(buffers, 2)),
      used_(buffers_.size(), 0), base_(offset) {}

void LineBlocks::fill(std::vector<char>& b, std::size_t& used) {
  if (at_end_ || used == b.size()) return;
  const std::size_t want = b.size() - used;
  const std::size_t got = input_.read(b.data() + used, want, source_);
  used += got;
  // A short read counts as the end of the input, and no buffer is read into after it.
  if (got < want) at_end_ = true;
}

std::string_view LineBlocks::head(std::size_t data_lines) {
  std::vector<char>& b = buffers_[0];
  std::size_t& used = used_[0];
  if (b.empty()) b.resize(block_bytes_);
  std::size_t scanned = 0, found = 0, lines = 0;
  while (true) {
    fill(b, used);
    while (found < data_lines) {
      const char* nl = static_cast<const char*>(std::memchr(b.data() + scanned, '\n', used - scanned));
      if (!nl) break;
      const auto stop = static_cast<std::size_t>(nl - b.data());
      if (is_data_line(std::string_view(b.data() + scanned, stop - scanned))) ++found;
      ++lines;
      // scanned stays at the start of a line not yet complete, so that after a refill the line is
      // searched again from there.
      scanned = stop + 1;
    }
    if (found == data_lines) return {b.data(), scanned};
    if (at_end_) return {b.data(), used};
    if (b.size() - scanned >= max_line_bytes) too_long(source_, lines + 1);
    b.resize(std::min(b.size() * 2, scanned + max_line_bytes));
  }
}

// Without this call cut_ stays 0, and the first block repeats the head.
void LineBlocks::skip(std::size_t bytes) noexcept { cut_ = std::min(bytes, used_[0]); }

LineBlocks::Block LineBlocks::next(std::size_t buffer) {
  std::vector<char>& b = buffers_.at(buffer);
  const std::vector<char>& from = buffers_[current_];
  // With 1000 bytes used and cut_ at 900, 100 bytes move to the front of the new buffer and base_
  // grows by 900.
  const std::size_t carry = used_[current_] - cut_;
  if (buffer == current_) throw std::logic_error("LineBlocks::next: the last block's buffer is still in use");
  // One grown for a long line gives its memory back.
  if (b.size() != block_bytes_ && carry < block_bytes_) std::vector<char>(block_bytes_).swap(b);
  if (b.size() < carry + 1) b.resize(std::min(from.size(), carry + max_line_bytes));
  if (carry > 0) std::memcpy(b.data(), from.data() + cut_, carry);
  std::size_t& used = used_[buffer];
  used = carry;
  while (true) {
    fill(b, used);
    if (at_end_) break;
    if (memrchr(b.data(), '\n', used)) break;
    // base_ and cut_ still belong to the last block here, so their sum is where the long line
    // starts.
    if (used >= max_line_bytes) return {{}, base_ + cut_, true};
    b.resize(std::min(b.size() * 2, max_line_bytes));
  }
  base_ += cut_;
  current_ = buffer;
  if (at_end_) {
    // The rest goes out even without a line end; a further call carries nothing over and gives
    // empty text.
    cut_ = used;
  } else {
    const char* nl = static_cast<const char*>(memrchr(b.data(), '\n', used));
    cut_ = static_cast<std::size_t>(nl - b.data()) + 1;
  }
  return {std::string_view(b.data(), cut_), base_, false};
}

void LineBlocks::line_too_long(std::size_t line) const { too_long(source_, line); }

}  // namespace columns
