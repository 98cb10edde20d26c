// Lines of columns as they arrive, kept as the last `window` points of each
// chosen column, and the plot of what is kept. The layout (separator, header,
// column kinds) is read from the first two lines that carry data.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/columns/Layout.hpp"
#include "platform/columns/ZoneOffsets.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Unit.hpp"
#include "tools/quill-plot/ColumnChoice.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

class LiveSeries {
 public:
  LiveSeries(const Request& r, std::string source);

  // Takes the complete lines at the front of `text` (each ending in '\n')
  // and removes them from it. Returns whether points were added. A bad line
  // is a columns::ReadError, or skipped and counted with --skip-bad.
  bool take_lines(std::string& text);

  // The end of the input: a last line without its line end, and a layout
  // read from fewer than two lines.
  bool finish(std::string& text);

  // The input starts again from its beginning (a truncated or rotated file):
  // its header line, if it has one, comes again.
  void restart();

  bool has_points() const noexcept { return !xs_.empty(); }
  std::size_t skipped() const noexcept { return skipped_; }

  // The plot of the points kept. Throws when there are none.
  quillgraph::Plot<quillgraph::Canvas> plot() const;

 private:
  bool take_line(std::string_view line);
  void start(std::string_view head);
  bool add_row(std::string_view line);

  const Request& r_;
  std::string source_;
  std::size_t line_number_ = 0;   // lines taken so far
  std::string head_;              // lines kept until the layout is known
  std::size_t head_data_lines_ = 0;
  std::optional<columns::Layout> layout_;
  ColumnChoice choice_;
  bool header_again_ = false;     // after restart(): the header line comes first
  std::vector<units::Conversion> conversions_;  // x first when there is one, then each y
  std::optional<units::Unit> x_unit_, y_unit_;
  std::string x_name_, y_name_;
  std::vector<std::string> names_;  // of the y series
  std::deque<double> xs_;              // times in UTC
  columns::ZoneOffsets x_zones_;      // of the times taken
  std::vector<std::deque<double>> ys_;
  std::vector<double> row_;
  double next_index_ = 1;  // x without an x column: 1, 2, 3, ...
  std::size_t skipped_ = 0;
};

}  // namespace quillplot
