// Columns read from a stream (a pipe, a terminal) in large blocks, each
// parsed on the processors the process may use while the next is read.
// Only the chosen columns are kept: 8 bytes a value.
//
//   columns::StreamTable table(STDIN_FILENO, "standard input");
//   table.read({0, 1});
//   const columns::StoredColumn& y = table.column(1);
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/columns/Input.hpp"
#include "platform/columns/Layout.hpp"
#include "platform/columns/ReadOptions.hpp"
#include "platform/columns/Selection.hpp"
#include "platform/columns/Span.hpp"
#include "platform/columns/StoredColumn.hpp"

namespace columns {

class LineBlocks;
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
  // With skip_bad: fields beyond a double's range, read as gaps, and where
  // the first was ("data.csv:7: column 'y': beyond the range of a double: ...").
  std::size_t beyond_range() const noexcept { return beyond_range_; }
  const std::string& first_beyond_range() const noexcept { return first_beyond_range_; }
  const Span& span(std::size_t slot) const { return spans_.at(slot); }
  const StoredColumn& column(std::size_t slot) const { return columns_.at(slot); }

 private:
  std::string source_;
  ReadOptions options_;
  Input input_;
  std::unique_ptr<LineBlocks> blocks_;
  Layout layout_;
  bool read_ = false;
  std::vector<StoredColumn> columns_;
  std::vector<Span> spans_;
  std::size_t skipped_ = 0, beyond_range_ = 0;
  std::string first_beyond_range_;
};

}  // namespace columns
