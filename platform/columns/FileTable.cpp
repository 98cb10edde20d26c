#include "platform/columns/FileTable.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/columns/Input.hpp"
#include "platform/columns/KeptRows.hpp"
#include "platform/columns/ReadBlocks.hpp"
#include "platform/columns/RowParser.hpp"
#include "platform/quillgraph/Processors.hpp"

namespace columns {

namespace detail {

struct Piece {
  std::uint64_t begin, end;     // bytes of the file
  std::size_t first_row, rows;  // from the first pass
};

struct FileState {
  std::string source;
  ReadOptions options;
  Input file;
  Layout layout;
  std::optional<Selection> selection;
  std::vector<Piece> pieces;
  std::vector<Span> spans;
  std::size_t rows = 0, skipped = 0, beyond_range = 0;
  std::string first_beyond_range;
  std::vector<StoredColumn> stored;  // by slot: all values, or none
  // The most rows a window of the second pass can hold, so that its buffers
  // are allocated once.
  std::size_t window_rows = 0;
  std::unique_ptr<Workers> workers;
  Window window;
  // The window after it, parsed by the other threads while this one is read.
  struct Ahead {
    Window window;
    std::size_t first = 0, last = 0;  // pieces
    std::size_t count = 0;            // rows
    std::vector<PieceResult> results;
    std::function<void(std::size_t)> job;
  } ahead;

  FileState(const std::string& path, ReadOptions o) : source(path), options(o), file(Input::file(path)) {}
  ~FileState() {
    if (workers) workers.reset();  // finishes a window parsed ahead before its buffers go
  }

  // Two pieces a thread; no more threads than the file has pairs of pieces.
  Workers& pool() {
    if (!workers) {
      const std::size_t pieces = static_cast<std::size_t>(file.size() / piece_bytes) + 1;
      workers = std::make_unique<Workers>(std::min(quillgraph::usable_processors(), pairs(pieces)));
    }
    return *workers;
  }
};

namespace {

// The pieces of a window of the second pass: four a thread, and at least 32,
// so that on few processors the others parse the next window in several
// tasks while this thread draws, and this one takes the tasks left when it
// is done: the work stays even however long the drawing takes.
constexpr std::size_t window_pieces(std::size_t threads) noexcept { return std::max<std::size_t>(4 * threads, 32); }

// Reads piece a, and piece b side by side with it when there is one.
template <class Sink>
void parse_pair(const FileState& s, std::string_view a, std::optional<std::string_view> b, Sink (&sinks)[2],
                PieceResult (&results)[2]) {
  if (b)
    parse_two_pieces(a, *b, s.layout, *s.selection, s.options.skip_bad, sinks[0], sinks[1], results[0], results[1]);
  else
    results[0] = parse_lines(a, s.layout, *s.selection, s.options.skip_bad, sinks[0]);
}

[[noreturn]] void changed(const FileState& s) {
  throw ReadError(s.source, 0, ReadError::Kind::changed, "the file changed while it was read");
}

constexpr std::size_t not_as_before = ~std::size_t{0};


// Sets `job` to read and parse pieces [first, last) into `w`; gives the rows they hold.
std::size_t prepare(FileState& s, std::size_t first, std::size_t last, Window& w, std::vector<PieceResult>& results,
                    std::function<void(std::size_t)>& job) {
  if (s.file.changed()) changed(s);
  w.count = 0;
  w.lo = s.pieces[first].first_row;
  const std::size_t count = s.pieces[last - 1].first_row + s.pieces[last - 1].rows - w.lo;
  w.values.resize(s.selection->slots());
  for (auto& v : w.values) {
    v.reserve(std::max(count, s.window_rows));
    v.resize(count);
  }
  const std::uint64_t begin = s.pieces[first].begin;
  w.text.resize(static_cast<std::size_t>(s.pieces[last - 1].end - begin));
  results.assign(last - first, {});
  job = [&s, &w, &results, first, last, begin](std::size_t t) {
    // Writes a piece's rows where the first pass found them, no further.
    struct Rows {
      Window* w;
      std::size_t at, stop;
      bool overflow = false;
      void operator()(const double* values) {
        if (at == stop) {
          overflow = true;
          return;
        }
        for (std::size_t c = 0; c < w->values.size(); ++c) w->values[c][at] = values[c];
        ++at;
      }
    };
    const std::size_t k = first + 2 * t;
    const bool two = k + 1 < last;
    // Each task reads its own pieces: the reading is shared out too.
    const auto text_of = [&](std::size_t i) -> std::optional<std::string_view> {
      const Piece& p = s.pieces[i];
      char* to = w.text.data() + (p.begin - begin);
      const auto n = static_cast<std::size_t>(p.end - p.begin);
      if (s.file.read_at(to, n, p.begin, s.source) != n) return std::nullopt;  // cut short
      return std::string_view(to, n);
    };
    const auto rows_of = [&](std::size_t i) {
      return Rows{&w, s.pieces[i].first_row - w.lo, s.pieces[i].first_row - w.lo + s.pieces[i].rows};
    };
    const std::optional<std::string_view> a = text_of(k), b = two ? text_of(k + 1) : std::nullopt;
    if (!a || (two && !b)) {
      results[k - first].rows = not_as_before;
      return;
    }
    Rows sinks[2] = {rows_of(k), two ? rows_of(k + 1) : Rows{&w, 0, 0}};
    PieceResult got[2];
    parse_pair(s, *a, b, sinks, got);
    for (std::size_t i = 0; i < (two ? 2u : 1u); ++i) {
      if (sinks[i].overflow || got[i].problem || got[i].rows != s.pieces[k + i].rows) got[i].rows = not_as_before;
      results[k + i - first] = std::move(got[i]);
    }
  };
  return count;
}

// The window holds what the first pass found, or the file changed.
void complete(const FileState& s, std::size_t first, const std::vector<PieceResult>& results, Window& w,
              std::size_t count) {
  if (s.file.changed()) changed(s);
  for (std::size_t k = 0; k < results.size(); ++k)
    if (results[k].rows != s.pieces[first + k].rows) changed(s);
  w.count = count;
}

// Sets the other threads on the window that starts at piece `first`.
void start_ahead(FileState& s, std::size_t first) {
  FileState::Ahead& ahead = s.ahead;
  ahead.first = first;
  ahead.last = std::min(s.pieces.size(), first + window_pieces(s.pool().threads()));
  ahead.count = prepare(s, ahead.first, ahead.last, ahead.window, ahead.results, ahead.job);
  s.pool().start(pairs(ahead.last - ahead.first), ahead.job);
}

}  // namespace

// Parses the pieces from the one holding `row` on, as many as there are
// threads, into the window, unless they were parsed ahead; then sets the
// other threads on the pieces after them while the caller reads these.
double load_value(FileState& s, std::size_t slot, std::size_t row) {
  if (!s.selection || row >= s.rows || !s.stored.empty()) throw std::out_of_range("row " + std::to_string(row) + " of " + std::to_string(s.rows));
  const auto after = std::upper_bound(s.pieces.begin(), s.pieces.end(), row,
                                      [](std::size_t r, const Piece& p) { return r < p.first_row; });
  const std::size_t first = static_cast<std::size_t>(after - s.pieces.begin()) - 1;
  Workers& pool = s.pool();
  const std::size_t batch = window_pieces(pool.threads()), last = std::min(s.pieces.size(), first + batch);
  FileState::Ahead& ahead = s.ahead;
  bool ready = false;
  if (pool.started()) {
    pool.finish();
    if (ahead.first == first && ahead.last == last) {
      complete(s, first, ahead.results, ahead.window, ahead.count);
      std::swap(s.window, ahead.window);
      ready = true;
    }
  }
  if (!ready) {
    std::vector<PieceResult> results;
    std::function<void(std::size_t)> job;
    const std::size_t count = prepare(s, first, last, s.window, results, job);
    pool.run(pairs(last - first), job);
    complete(s, first, results, s.window, count);
  }
  if (last < s.pieces.size()) start_ahead(s, last);
  return s.window.values[slot][row - s.window.lo];
}

}  // namespace detail

FileTable::FileTable(const std::string& path, ReadOptions options)
    : state_(std::make_unique<detail::FileState>(path, options)) {
  // The layout needs the first two lines with data.
  LineBlocks head(state_->file, path, detail::piece_bytes);
  state_->layout = detect_layout(head.head(2), options.separator, path, options.decimal_comma);
}

FileTable::~FileTable() = default;
FileTable::FileTable(FileTable&&) noexcept = default;
FileTable& FileTable::operator=(FileTable&&) noexcept = default;

const Layout& FileTable::layout() const noexcept { return state_->layout; }
const std::string& FileTable::source() const noexcept { return state_->source; }
std::size_t FileTable::rows() const noexcept { return state_->rows; }
std::size_t FileTable::skipped() const noexcept { return state_->skipped; }
std::size_t FileTable::beyond_range() const noexcept { return state_->beyond_range; }
const std::string& FileTable::first_beyond_range() const noexcept { return state_->first_beyond_range; }
const Span& FileTable::span(std::size_t slot) const { return state_->spans.at(slot); }

void FileTable::scan(std::vector<std::size_t> fields) {
  detail::FileState& s = *state_;
  s.workers.reset();  // finishes a window being parsed ahead for the last scan
  s.selection.emplace(s.layout, std::move(fields));
  s.window = {};
  s.ahead.window = {};
  const std::size_t slots = s.selection->slots();
  s.pieces.clear();
  s.spans.assign(slots, {});
  s.rows = s.skipped = s.beyond_range = 0;
  s.first_beyond_range.clear();
  std::size_t lines = s.layout.data_line;
  const std::uint64_t begin = std::min<std::uint64_t>(s.layout.data_offset, s.file.size());
  s.file.seek(begin);
  Workers& pool = s.pool();
  LineBlocks blocks(s.file, s.source, detail::block_bytes, detail::block_buffers, begin);
  std::vector<detail::KeptRows> kept[detail::block_slots];
  // Whether values are kept: set by this thread as blocks are taken in, read
  // by the thread that reads a block.
  std::atomic<bool> storing = slots > 0;
  bool store_slot[detail::block_slots] = {};
  s.stored.clear();
  s.stored.resize(storing ? slots : 0);
  detail::read_blocks(
      blocks, pool,
      [&](const detail::BlockPieces& block) {
        std::vector<detail::KeptRows>& held = kept[block.slot];
        if (held.size() < detail::pairs(block.pieces())) held.resize(detail::pairs(block.pieces()));
        store_slot[block.slot] = storing;
      },
      [&](const detail::BlockPieces& block, std::size_t t) {
        detail::KeptRows& rows = kept[block.slot][t];
        const std::size_t k = 2 * t;
        const bool two = k + 1 < block.pieces();
        rows.start(block.piece(k), two ? block.piece(k + 1) : std::string_view(), slots, store_slot[block.slot]);
        detail::parse_pair(s, block.piece(k), two ? std::optional(block.piece(k + 1)) : std::nullopt, rows.sinks,
                           rows.result);
        rows.close();
      },
      [&](const detail::BlockPieces& block) {
        for (std::size_t k = 0; k < block.pieces(); ++k) {
          detail::KeptRows& rows = kept[block.slot][k / 2];
          const PieceResult& r = rows.result[k % 2];
          if (r.problem) {
            if (s.file.changed()) detail::changed(s);  // a line cut short is no fault of the file's
            throw ReadError(s.source, lines + r.problem->line + 1, r.problem->kind, r.problem->message);
          }
          if (r.first_beyond_range && s.first_beyond_range.empty())
            s.first_beyond_range = ReadError(s.source, lines + r.first_beyond_range->line + 1,
                                             r.first_beyond_range->kind, r.first_beyond_range->message)
                                       .what();
          s.pieces.push_back({block.offset + block.cuts[k], block.offset + block.cuts[k + 1], s.rows, r.rows});
          lines += r.lines;
          s.rows += r.rows;
          s.skipped += r.skipped;
          s.beyond_range += r.beyond_range;
          for (std::size_t c = 0; c < r.zones.size(); ++c) s.spans[c].zones.merge(r.zones[c]);
          if (k % 2 == 0 && k + 1 < block.pieces()) continue;  // the pair's rows once both pieces are sound
          for (std::size_t c = 0; c < slots; ++c) s.spans[c].merge(rows.spans[c]);
          if (storing && s.rows * slots > s.options.kept_values) {  // read again as they are drawn
            storing = false;
            s.stored.clear();
            s.stored.shrink_to_fit();
          }
          if (storing && store_slot[block.slot])
            for (std::size_t c = 0; c < slots; ++c) s.stored[c].append(std::move(rows.values[c]));
        }
      },
      [&] { return lines; });
  // Grown, cut short or written over while the first pass read it.
  if (s.file.changed() || (s.pieces.empty() ? begin : s.pieces.back().end) != s.file.size()) detail::changed(s);
  const std::size_t batch = detail::window_pieces(pool.threads());
  s.window_rows = 0;
  for (std::size_t k = 0, in_window = 0; k < s.pieces.size(); ++k) {
    in_window += s.pieces[k].rows - (k >= batch ? s.pieces[k - batch].rows : 0);
    s.window_rows = std::max(s.window_rows, in_window);
  }
  // The first window is parsed while the caller sets up for the second pass.
  if (s.stored.empty() && !s.pieces.empty()) detail::start_ahead(s, 0);
}

FileTable::Column FileTable::column(std::size_t slot) const {
  if (!state_->selection || slot >= state_->selection->slots())
    throw std::out_of_range("FileTable::column: no slot " + std::to_string(slot) + " was scanned");
  const StoredColumn* stored = state_->stored.empty() ? nullptr : &state_->stored[slot];
  return Column(state_.get(), &state_->window, stored, slot, state_->rows);
}

}  // namespace columns
