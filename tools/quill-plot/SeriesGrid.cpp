#include "tools/quill-plot/SeriesGrid.hpp"

#include <algorithm>

#include "ext/PanelExt.hpp"
#include "platform/quillgraph/TerminalSize.hpp"
#include "tools/quill-plot/DataPlot.hpp"

namespace quillplot {

namespace {

constexpr std::size_t piped_columns = 80;
constexpr std::size_t narrowest_panel = 36;  // columns: labels, frame and a plot area of about 20
constexpr std::size_t panel_frame = 14;      // what a panel takes beside its plot area

}  // namespace

panels::Grid plot_grid(const Request& r, std::ostream& notes) {
  const std::size_t total = quillgraph::output_columns().value_or(quillgraph::OutputColumns{piped_columns, ""}).columns;
  std::size_t columns = 1, n = 0;
  auto plots = plot_each_series(r, notes, [&](std::size_t count, Request& each) {
    n = count;
    columns = r.grid_columns ? std::min<std::size_t>(static_cast<std::size_t>(*r.grid_columns), n)
                             : std::clamp<std::size_t>(total / narrowest_panel, 1, n);
    if (!r.width.empty()) return;
    // Each grid column's share of the width, less the panel's frame and labels.
    const std::size_t share = total / columns;
    each.width = std::to_string(share > panel_frame + 10 ? share - panel_frame : 10);
  });
  const std::size_t rows = (n + columns - 1) / columns;
  return quillgraph::gridplot(plots, quillgraph::KeywordSet{{"layout", panels::Layout{rows, columns}}});
}

}  // namespace quillplot
