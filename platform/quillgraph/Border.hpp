// Border styles: the glyphs drawn around the graphics area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contract/Symbol.hpp"

namespace quillgraph {

struct Border {
  std::string_view top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
  // Tick marks on the left side and on the bottom.
  std::string_view left_tick, bottom_tick;
};

// The style named `name` (solid, corners, ascii, bold, rounded, double,
// dashed, dotted, none); an error listing the known names otherwise.
const Border& border_style(const Symbol& name);
std::vector<std::string> border_style_names();

// Throws, as border_style does but naming `what`, when `name` is no style.
void check_border_style(std::string_view what, const Symbol& name);

}  // namespace quillgraph
