// Columns of a file: scan() reads the chosen columns through once for their
// limits, keeping their values (8 bytes each) while they take no more than
// 256 MiB; beyond that, column(slot) parses them again as they are read, a
// window of lines at a time, so that memory stays bounded however long the
// file is. The file is read with pread into buffers of the reader's own,
// and both passes run on the processors the process may use.
//
//   columns::FileTable table("data.csv");
//   table.scan({columns::find_column(table.layout(), "time", "data.csv"), 2});
//   auto x = table.column(0);   // a random-access sequence of doubles
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contract/IndexIterator.hpp"
#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadOptions.hpp"
#include "platform/columns/Span.hpp"
#include "platform/columns/StoredColumn.hpp"

namespace columns {

namespace detail {
// The lines of the file parsed last: rows [lo, lo + count).
struct Window {
  std::size_t lo = 0, count = 0;
  std::vector<std::vector<double>> values;  // by slot
  std::vector<char> text;                   // the bytes they were parsed from
};
struct FileState;
double load_value(FileState& state, std::size_t slot, std::size_t row);
}  // namespace detail

class FileTable {
 public:
  // Opens the file and reads its layout. Throws ReadError naming the file.
  explicit FileTable(const std::string& path, ReadOptions options = {});
  ~FileTable();
  FileTable(FileTable&&) noexcept;
  FileTable& operator=(FileTable&&) noexcept;

  const Layout& layout() const noexcept;
  const std::string& source() const noexcept;

  // The first pass over the fields chosen, which become slots 0, 1, ...
  // Throws ReadError at the first bad line (file, line and column), and
  // when the file changed while it was read.
  void scan(std::vector<std::size_t> fields);

  std::size_t rows() const noexcept;
  std::size_t skipped() const noexcept;  // lines of the wrong length skipped
  // With skip_bad: fields beyond a double's range, read as gaps, and where
  // the first was ("data.csv:7: column 'y': beyond the range of a double: ...").
  std::size_t beyond_range() const noexcept;
  const std::string& first_beyond_range() const noexcept;
  const Span& span(std::size_t slot) const;

  // The values of one slot after scan(), kept or parsed again as they are
  // read. Reading them in order is fast; any order is right. Not for use
  // from several threads at once, nor after the next scan(). Throws
  // ReadError when the file changed since scan().
  class Column {
   public:
    using value_type = double;
    using iterator = quillgraph::IndexIterator<Column>;
    using const_iterator = iterator;

    std::size_t size() const noexcept { return size_; }
    double operator[](std::size_t row) const {
      if (stored_) return row < size_ ? stored_->at(row, chunk_) : detail::load_value(*state_, slot_, row);
      const std::size_t at = row - window_->lo;
      return at < window_->count ? window_->values[slot_][at] : detail::load_value(*state_, slot_, row);
    }
    iterator begin() const noexcept { return {this, 0}; }
    iterator end() const noexcept { return {this, size_}; }
    // The values kept by scan(), which several threads may read at once, or
    // none when they are parsed again as they are read.
    const StoredColumn* stored() const noexcept { return stored_; }

   private:
    friend class FileTable;
    Column(detail::FileState* state, const detail::Window* window, const StoredColumn* stored, std::size_t slot,
           std::size_t size)
        : state_(state), window_(window), stored_(stored), slot_(slot), size_(size) {}
    detail::FileState* state_;
    const detail::Window* window_;
    const StoredColumn* stored_;  // the values kept by scan(), or none
    std::size_t slot_, size_;
    mutable std::size_t chunk_ = 0;  // of stored_, where the last value read was
  };
  Column column(std::size_t slot) const;

 private:
  std::unique_ptr<detail::FileState> state_;
};

}  // namespace columns
