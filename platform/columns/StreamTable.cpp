/*
 * Turns a stream into one stored column per chosen field. The constructor looks at the head of the
 * stream to settle the layout, and read() then passes the blocks through three callbacks: one
 * makes room, one parses the pieces two at a time on the workers, and one gathers the results.
 * Gathering goes piece by piece in order, because line numbers and row order both depend on what
 * came before.
 */
#include "platform/columns/StreamTable.hpp"

#include <stdexcept>

#include "platform/columns/KeptRows.hpp"
#include "platform/columns/ReadBlocks.hpp"
#include "platform/columns/RowParser.hpp"
#include "platform/quillgraph/Processors.hpp"

namespace columns {

StreamTable::StreamTable(int fd, std::string source, ReadOptions options)
    : source_(std::move(source)), options_(options), input_(fd) {
  blocks_ = std::make_unique<LineBlocks>(input_, source_, detail::block_bytes, detail::block_buffers);
  layout_ = detect_layout(blocks_->head(2), options.separator, source_, options.decimal_comma);
}

StreamTable::~StreamTable() = default;

void StreamTable::read(std::vector<std::size_t> fields) {
  // The flag is set before any work, so a read that throws cannot be tried again either.
  if (read_) throw std::logic_error("StreamTable::read: the stream was read already");
  read_ = true;
  const Selection selection(layout_, std::move(fields));
  const std::size_t slots = selection.slots();
  Workers workers(quillgraph::usable_processors());
  columns_.clear();
  columns_.resize(slots);
  spans_.assign(slots, {});
  std::size_t lines = layout_.data_line;
  blocks_->skip(layout_.data_offset);
  std::vector<detail::KeptRows> kept[detail::block_slots];
  detail::read_blocks(
      *blocks_, workers,
      [&](const detail::BlockPieces& block) {
        std::vector<detail::KeptRows>& held = kept[block.slot];
        // Buffers only grow, so a slot's later blocks reuse them.
        if (held.size() < detail::pairs(block.pieces())) held.resize(detail::pairs(block.pieces()));
      },
      [&](const detail::BlockPieces& block, std::size_t t) {
        detail::KeptRows& rows = kept[block.slot][t];
        // Task t takes pieces 2t and 2t + 1. With 5 pieces, task 2 gets piece 4 alone.
        const std::size_t k = 2 * t;
        const bool two = k + 1 < block.pieces();
        rows.start(block.piece(k), two ? block.piece(k + 1) : std::string_view(), slots, true);
        if (two)
          parse_two_pieces(block.piece(k), block.piece(k + 1), layout_, selection, options_.skip_bad, rows.sinks[0],
                           rows.sinks[1], rows.result[0], rows.result[1]);
        else
          rows.result[0] = parse_lines(block.piece(k), layout_, selection, options_.skip_bad, rows.sinks[0]);
        rows.close();
      },
      [&](const detail::BlockPieces& block) {
        for (std::size_t k = 0; k < block.pieces(); ++k) {
          detail::KeptRows& rows = kept[block.slot][k / 2];
          const PieceResult& r = rows.result[k % 2];
          if (r.problem) throw ReadError(source_, lines + r.problem->line + 1, r.problem->kind, r.problem->message);
          if (r.first_beyond_range && first_beyond_range_.empty())
            first_beyond_range_ = ReadError(source_, lines + r.first_beyond_range->line + 1,
                                            r.first_beyond_range->kind, r.first_beyond_range->message)
                                      .what();
          lines += r.lines;
          skipped_ += r.skipped;
          beyond_range_ += r.beyond_range;
          // Zone offsets come with each piece, but the limits in rows.spans belong to the pair and
          // are merged once, below.
          for (std::size_t c = 0; c < r.zones.size(); ++c) spans_[c].zones.merge(r.zones[c]);
          if (k % 2 == 0 && k + 1 < block.pieces()) continue;  // the pair's rows once both pieces are sound
          for (std::size_t c = 0; c < slots; ++c) {
            columns_[c].append(std::move(rows.values[c]));
            spans_[c].merge(rows.spans[c]);
          }
        }
      },
      [&] { return lines; });
}

}  // namespace columns
