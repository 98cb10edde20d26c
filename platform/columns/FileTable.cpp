#include "platform/columns/FileTable.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/quillgraph/Processors.hpp"
#include "platform/columns/Limits.hpp"
#include "platform/columns/MappedFile.hpp"
#include "platform/columns/Pieces.hpp"
#include "platform/columns/Workers.hpp"

namespace columns {

namespace detail {

struct Piece {
  std::size_t begin, end;       // bytes
  std::size_t first_row, rows;  // from the first pass
};

struct FileState {
  std::string source;
  ReadOptions options;
  MappedFile file;
  Layout layout;
  std::optional<Selection> selection;
  std::vector<Piece> pieces;
  std::vector<Span> spans;
  std::size_t rows = 0, skipped = 0;
  // The most rows a window of the second pass can hold, so that its buffers
  // are allocated once.
  std::size_t window_rows = 0;
  std::size_t window_first = 0;  // the piece the window starts at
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

  FileState(const std::string& path, ReadOptions o) : source(path), options(o), file(path) {}
  ~FileState() {
    if (workers) workers.reset();  // finishes a window parsed ahead before its buffers go
  }

  // Each thread reads two pieces at a time.
  Workers& pool() {
    if (!workers) workers = std::make_unique<Workers>(std::min(quillgraph::usable_processors(), (pieces.size() + 1) / 2));
    return *workers;
  }
};

namespace {

constexpr std::size_t piece_bytes = std::size_t{1} << 16;

// The pieces of a window of the second pass: two a thread, and at least 16,
// so that on few processors the others parse the next window in several
// tasks while this thread draws, and this one takes the tasks left when it
// is done: the work stays even however long the drawing takes.
constexpr std::size_t window_pieces(std::size_t threads) noexcept { return std::max<std::size_t>(2 * threads, 16); }

// Task t reads pieces 2t and 2t + 1 side by side.
constexpr std::size_t pairs(std::size_t pieces) noexcept { return (pieces + 1) / 2; }

// Reads piece a, and piece b side by side with it when there is one.
template <class Sink>
void parse_pair(const FileState& s, std::string_view a, std::optional<std::string_view> b, Sink (&sinks)[2],
                PieceResult (&results)[2]) {
  if (b)
    parse_two_pieces(a, *b, s.layout, *s.selection, s.options.skip_bad, sinks[0], sinks[1], results[0], results[1]);
  else
    results[0] = parse_lines(a, s.layout, *s.selection, s.options.skip_bad, sinks[0]);
}

// The first pass's sink: the limits of a piece's rows, and for the pieces
// the second pass starts with, the rows themselves, by slot.
struct FirstPassRows {
  Limits limits;
  std::vector<std::vector<double>>* kept = nullptr;
  void operator()(const double* values) {
    limits(values);
    if (kept)
      for (std::size_t c = 0; c < kept->size(); ++c) (*kept)[c].push_back(values[c]);
  }
};

// The first problem in file order, with its line in the file.
void throw_first_problem(const FileState& s, const std::vector<PieceResult>& results) {
  std::size_t lines = s.layout.data_line;
  for (const PieceResult& r : results) {
    if (r.problem) throw ReadError(s.source, lines + r.problem->line + 1, r.problem->kind, r.problem->message);
    lines += r.lines;
  }
}

[[noreturn]] void changed(const FileState& s) {
  throw ReadError(s.source, 0, ReadError::Kind::changed, "the file changed while it was read");
}


// Sets `job` to parse pieces [first, last) into `w`; gives the rows they hold.
std::size_t prepare(FileState& s, std::size_t first, std::size_t last, Window& w, std::vector<PieceResult>& results,
                    std::function<void(std::size_t)>& job) {
  if (s.file.shrunk()) changed(s);
  w.count = 0;
  w.lo = s.pieces[first].first_row;
  const std::size_t count = s.pieces[last - 1].first_row + s.pieces[last - 1].rows - w.lo;
  w.values.resize(s.selection->slots());
  for (auto& v : w.values) {
    v.reserve(std::max(count, s.window_rows));
    v.resize(count);
  }
  results.assign(last - first, {});
  job = [&s, &w, &results, first, last](std::size_t t) {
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
    const auto text_of = [&](std::size_t i) { return s.file.text().substr(s.pieces[i].begin, s.pieces[i].end - s.pieces[i].begin); };
    const auto rows_of = [&](std::size_t i) { return Rows{&w, s.pieces[i].first_row - w.lo, s.pieces[i].first_row - w.lo + s.pieces[i].rows}; };
    Rows sinks[2] = {rows_of(k), two ? rows_of(k + 1) : Rows{&w, 0, 0}};
    PieceResult got[2];
    parse_pair(s, text_of(k), two ? std::optional(text_of(k + 1)) : std::nullopt, sinks, got);
    for (std::size_t i = 0; i < (two ? 2u : 1u); ++i) {
      if (sinks[i].overflow || got[i].problem || got[i].rows != s.pieces[k + i].rows) got[i].rows = ~std::size_t{0};
      results[k + i - first] = std::move(got[i]);
    }
  };
  return count;
}

// The window holds what the first pass found, or the file changed.
void complete(const FileState& s, std::size_t first, const std::vector<PieceResult>& results, Window& w,
              std::size_t count) {
  if (s.file.shrunk()) changed(s);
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
  if (!s.selection || row >= s.rows) throw std::out_of_range("row " + std::to_string(row) + " of " + std::to_string(s.rows));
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
  // Rows read in order are done with the pieces of the last window.
  if (s.window_first < first) s.file.release(s.pieces[s.window_first].begin, s.pieces[first].begin);
  s.window_first = first;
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
  const std::string_view text = state_->file.text();
  // The layout needs the first two lines with data.
  std::size_t head = 0;
  for (std::size_t found = 0; head < text.size() && found < 2;) {
    const std::size_t nl = text.find('\n', head);
    const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
    if (is_data_line(text.substr(head, stop - head))) ++found;
    head = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  state_->layout = detect_layout(text.substr(0, head), options.separator, path);
}

FileTable::~FileTable() = default;
FileTable::FileTable(FileTable&&) noexcept = default;
FileTable& FileTable::operator=(FileTable&&) noexcept = default;

const Layout& FileTable::layout() const noexcept { return state_->layout; }
const std::string& FileTable::source() const noexcept { return state_->source; }
std::size_t FileTable::rows() const noexcept { return state_->rows; }
std::size_t FileTable::skipped() const noexcept { return state_->skipped; }
const Span& FileTable::span(std::size_t slot) const { return state_->spans.at(slot); }

void FileTable::scan(std::vector<std::size_t> fields) {
  detail::FileState& s = *state_;
  s.workers.reset();  // finishes a window being parsed ahead for the last scan
  s.selection.emplace(s.layout, std::move(fields));
  s.window = {};
  s.window_first = 0;
  const std::string_view text = s.file.text();
  // Each task finds the ends of its own pieces: the first touch of the
  // mapping's pages is shared out with the reading.
  const std::size_t begin = std::min(s.layout.data_offset, text.size());
  const std::size_t n = pieces_of(text, begin, detail::piece_bytes);
  std::vector<std::size_t> cuts(n + 1, text.size());
  s.pieces.assign(n, {});
  std::vector<PieceResult> results(n);
  std::vector<std::vector<Span>> spans(n, std::vector<Span>(s.selection->slots()));
  // The rows of the first window are kept, so that the second pass starts
  // drawing at once while the other threads read the next.
  const std::size_t slots = s.selection->slots(), batch = detail::window_pieces(s.pool().threads());
  const std::size_t kept = std::min(n, batch);
  std::vector<std::vector<std::vector<double>>> kept_rows(kept, std::vector<std::vector<double>>(slots));
  s.pool().run(detail::pairs(n), [&](std::size_t t) {
    // Limits kept in the thread's own memory while it works: neighbouring
    // pieces' limits share cache lines.
    const std::size_t k = 2 * t;
    const bool two = k + 1 < n;
    const std::size_t ends[3] = {piece_start(text, begin, detail::piece_bytes, k),
                                 piece_start(text, begin, detail::piece_bytes, k + 1),
                                 two ? piece_start(text, begin, detail::piece_bytes, k + 2) : 0};
    cuts[k] = ends[0];
    if (two) cuts[k + 1] = ends[1];
    const auto text_of = [&](std::size_t i) { return text.substr(ends[i - k], ends[i - k + 1] - ends[i - k]); };
    const auto keep = [&](std::size_t i) { return i < kept ? &kept_rows[i] : nullptr; };
    detail::FirstPassRows sinks[2] = {{Limits(slots), keep(k)}, {Limits(two ? slots : 0), two ? keep(k + 1) : nullptr}};
    PieceResult got[2];
    detail::parse_pair(s, text_of(k), two ? std::optional(text_of(k + 1)) : std::nullopt, sinks, got);
    for (std::size_t i = 0; i < (two ? 2u : 1u); ++i) {
      results[k + i] = std::move(got[i]);
      spans[k + i] = std::move(sinks[i].limits).spans();
    }
  });
  if (s.file.shrunk()) detail::changed(s);
  detail::throw_first_problem(s, results);
  s.spans.assign(s.selection->slots(), {});
  s.rows = s.skipped = 0;
  for (std::size_t k = 0; k < n; ++k) {
    s.pieces[k] = {cuts[k], cuts[k + 1], s.rows, results[k].rows};
    s.rows += results[k].rows;
    s.skipped += results[k].skipped;
    for (std::size_t c = 0; c < spans[k].size(); ++c) s.spans[c].merge(spans[k][c]);
  }
  s.window_rows = 0;
  for (std::size_t k = 0, in_window = 0; k < n; ++k) {
    in_window += s.pieces[k].rows - (k >= batch ? s.pieces[k - batch].rows : 0);
    s.window_rows = std::max(s.window_rows, in_window);
  }
  if (kept < n) detail::start_ahead(s, kept);
  s.window.values.assign(slots, {});
  for (auto& v : s.window.values) v.reserve(s.window_rows);
  for (const auto& piece : kept_rows)
    for (std::size_t c = 0; c < slots; ++c) s.window.values[c].insert(s.window.values[c].end(), piece[c].begin(), piece[c].end());
  s.window.lo = 0;
  s.window.count = kept == 0 ? 0 : s.pieces[kept - 1].first_row + s.pieces[kept - 1].rows;
}

FileTable::Column FileTable::column(std::size_t slot) const {
  if (!state_->selection || slot >= state_->selection->slots())
    throw std::out_of_range("FileTable::column: no slot " + std::to_string(slot) + " was scanned");
  return Column(state_.get(), &state_->window, slot, state_->rows);
}

}  // namespace columns
