#include "platform/columns/StreamTable.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/quillgraph/Processors.hpp"
#include "platform/columns/Pieces.hpp"
#include "platform/columns/Workers.hpp"

namespace columns {

namespace {
constexpr std::size_t block_bytes = std::size_t{1} << 20;
// A stream without line ends (/dev/zero, a binary file) stops here.
constexpr std::size_t max_line_bytes = std::size_t{64} << 20;
}

StreamTable::StreamTable(int fd, std::string source, ReadOptions options)
    : fd_(fd), source_(std::move(source)), options_(options) {
  buffer_.resize(block_bytes);
  // Enough text for two lines with data, or all there is.
  std::size_t scanned = 0, found = 0, pos = 0;
  while (found < 2) {
    while (found < 2) {
      const char* nl = static_cast<const char*>(std::memchr(buffer_.data() + scanned, '\n', used_ - scanned));
      if (!nl) break;
      const auto stop = static_cast<std::size_t>(nl - buffer_.data());
      if (is_data_line(std::string_view(buffer_.data() + pos, stop - pos))) ++found;
      pos = scanned = stop + 1;
    }
    scanned = used_;
    if (found < 2 && !fill()) break;
  }
  layout_ = detect_layout(std::string_view(buffer_.data(), at_end_ && found < 2 ? used_ : pos), options.separator,
                          source_);
}

StreamTable::~StreamTable() = default;

bool StreamTable::fill() {
  if (at_end_) return false;
  if (used_ == buffer_.size()) {  // a line longer than a block
    if (buffer_.size() >= max_line_bytes)
      throw ReadError(source_, lines_ + 1, ReadError::Kind::line_too_long,
                      "a line longer than " + std::to_string(max_line_bytes >> 20) + " MiB");
    buffer_.resize(buffer_.size() * 2);
  }
  while (used_ < buffer_.size()) {
    const ssize_t n = ::read(fd_, buffer_.data() + used_, buffer_.size() - used_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw ReadError(source_, 0, ReadError::Kind::unreadable, std::string("cannot read it: ") + std::strerror(errno));
    if (n == 0) {
      at_end_ = true;
      break;
    }
    used_ += static_cast<std::size_t>(n);
  }
  return true;
}

void StreamTable::parse(std::size_t end) {
  const std::string_view text(buffer_.data(), end);
  const std::size_t threads = workers_ ? workers_->threads() : 1;
  // Two pieces a thread, read side by side.
  const std::vector<std::size_t> cuts = cut_lines(text, 0, std::max<std::size_t>(end / (2 * threads) + 1, 1 << 14));
  const std::size_t n = cuts.size() - 1;
  const std::size_t slots = selection_->slots();
  std::vector<PieceResult> results(n);
  // Kept from block to block, so their memory is taken once.
  std::vector<std::vector<double>>& values = piece_values_;
  if (values.size() < n) values.resize(n);
  struct Rows {
    std::vector<double>* v;
    std::size_t slots;
    void operator()(const double* row) { v->insert(v->end(), row, row + slots); }
  };
  workers_->run((n + 1) / 2, [&](std::size_t t) {
    const std::size_t k = 2 * t;
    const auto text_of = [&](std::size_t i) { return text.substr(cuts[i], cuts[i + 1] - cuts[i]); };
    values[k].clear();
    Rows sinks[2] = {{&values[k], slots}, {&values[k], slots}};
    if (k + 1 < n) {
      values[k + 1].clear();
      sinks[1].v = &values[k + 1];
      parse_two_pieces(text_of(k), text_of(k + 1), layout_, *selection_, options_.skip_bad, sinks[0], sinks[1],
                       results[k], results[k + 1]);
    } else {
      results[k] = parse_lines(text_of(k), layout_, *selection_, options_.skip_bad, sinks[0]);
    }
  });
  for (std::size_t k = 0; k < n; ++k) {
    const PieceResult& r = results[k];
    if (r.problem) throw ReadError(source_, lines_ + r.problem->line + 1, r.problem->kind, r.problem->message);
    lines_ += r.lines;
    skipped_ += r.skipped;
    for (std::size_t i = 0; i < values[k].size(); i += slots)
      for (std::size_t c = 0; c < slots; ++c) {
        columns_[c].push_back(values[k][i + c]);
        spans_[c].add(values[k][i + c]);
      }
  }
}

void StreamTable::read(std::vector<std::size_t> fields) {
  if (read_) throw std::logic_error("StreamTable::read: the stream was read already");
  read_ = true;
  selection_ = std::make_unique<Selection>(layout_, std::move(fields));
  workers_ = std::make_unique<Workers>(quillgraph::usable_processors());
  columns_.clear();
  columns_.resize(selection_->slots());
  spans_.assign(selection_->slots(), {});
  // The header is no data.
  std::size_t start = std::min(layout_.data_offset, used_);
  lines_ = layout_.data_line;
  std::memmove(buffer_.data(), buffer_.data() + start, used_ - start);
  used_ -= start;
  while (true) {
    const bool more = fill();
    std::size_t end = used_;
    if (!at_end_) {
      const auto* base = buffer_.data();
      std::size_t last = used_;
      while (last > 0 && base[last - 1] != '\n') --last;
      end = last;  // 0: no whole line yet; fill() grows the buffer
    }
    if (end > 0) {
      parse(end);
      std::memmove(buffer_.data(), buffer_.data() + end, used_ - end);
      used_ -= end;
    }
    if (!more || (at_end_ && used_ == 0)) break;
  }
}

}  // namespace columns
