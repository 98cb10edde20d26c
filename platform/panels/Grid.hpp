// Panels laid out in rows and columns. Each column is as wide as its widest
// panel and each row as tall as its tallest; a smaller panel stands at the top
// left of its cell. An empty sequence gives an empty grid.
//
//   auto g = panels::grid(boxes, {{"layout", panels::Layout{.rows = 2, .columns = 3}}});
//   std::cout << g << '\n';
//
// Options:
//   layout    a Layout, or a pair or two-element array of whole numbers
//             (rows, columns); 0 means as many as needed. Without it, the
//             grid is near square: ceil(sqrt(n)) columns.
//   gap       blank columns between columns, 0 (default) to 1000
//   row_gap   blank lines between rows, 0 (default) to 1000
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "platform/panels/Block.hpp"
#include "platform/panels/Panel.hpp"

namespace panels {

struct Layout {
  std::size_t rows = 0;
  std::size_t columns = 0;

  friend bool operator==(const Layout&, const Layout&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Layout& l) {
    return os << l.rows << 'x' << l.columns;
  }
};

class Grid : public Block {
 private:
  friend Grid grid(const std::vector<Panel>& panels, const quillgraph::KeywordSet& options);
  friend Grid grid(const std::vector<Panel>& panels);
};

Grid grid(const std::vector<Panel>& panels);
Grid grid(const std::vector<Panel>& panels, const quillgraph::KeywordSet& options);

// The rows and columns that grid lays `n` panels out in under `options` (only
// `layout` is read); nothing for no panels, or a layout grid would refuse.
std::optional<Layout> grid_layout(std::size_t n, const quillgraph::KeywordSet& options);

}  // namespace panels

namespace quillgraph {
QUILLGRAPH_KIND_NAME(panels::Layout, "Layout");
QUILLGRAPH_KIND_NAME(panels::Grid, "Grid");
QUILLGRAPH_KIND_NAME(std::vector<panels::Panel>, "Vector{Panel}");
}  // namespace quillgraph
