// Columns read from a stream (a pipe, a terminal) in large blocks, each
// parsed on the processors the process may use. Only the chosen columns are
// kept: 8 bytes a value.
//
//   columns::StreamTable table(STDIN_FILENO, "standard input");
//   table.read({0, 1});
//   const columns::StoredColumn& y = table.column(1);
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadOptions.hpp"
#include "platform/columns/RowParser.hpp"
#include "platform/columns/StoredColumn.hpp"

namespace columns {

class Workers;

class StreamTable {
 public:
  // Reads up to the second line with data, for the layout. `source` names the
  // stream in messages. The descriptor stays the caller's.
  StreamTable(int fd, std::string source, ReadOptions options = {});
  ~StreamTable();

  const Layout& layout() const noexcept { return layout_; }
  const std::string& source() const noexcept { return source_; }

  // Reads the rest of the stream, keeping the fields chosen as slots 0, 1, ...
  // Throws ReadError at the first bad line; once only.
  void read(std::vector<std::size_t> fields);

  std::size_t rows() const noexcept { return columns_.empty() ? 0 : columns_[0].size(); }
  std::size_t skipped() const noexcept { return skipped_; }
  const Span& span(std::size_t slot) const { return spans_.at(slot); }
  const StoredColumn& column(std::size_t slot) const { return columns_.at(slot); }

 private:
  bool fill();  // reads more into buffer_; false at the end of the stream
  void parse(std::size_t end);  // the whole lines of buffer_[0, end)

  int fd_;
  std::string source_;
  ReadOptions options_;
  Layout layout_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;  // bytes of buffer_ that hold text
  bool at_end_ = false, read_ = false;
  std::size_t lines_ = 0;  // lines parsed so far
  std::unique_ptr<Selection> selection_;
  std::unique_ptr<Workers> workers_;
  std::vector<std::vector<double>> piece_values_;  // rows of each piece of a block
  std::vector<StoredColumn> columns_;
  std::vector<Span> spans_;
  std::size_t skipped_ = 0;
};

}  // namespace columns
