// A box around a text, with an optional title in its top line and subtitle
// in its bottom line.
//
//   panels::Panel box("hello\nworld", {{"title", "greeting"}, {"style", panels::HEAVY}});
//   std::cout << box << '\n';
//
// Options (each may be left out):
//   style          a BoxStyle, or the name of one as a symbol or text (default ROUNDED)
//   fit            without a width: take the width of the text (true) or
//                  DEFAULT_WIDTH (false, the default)
//   width          the whole panel's columns, 2 to 10000; the text is cut or padded
//   height         the whole panel's lines, 2 to 10000; the text is cut or padded
//   padding        blank columns each side of the text, 0 to 1000 (default 1)
//   justify        :left (default), :center or :right: the text in its lines
//   title, subtitle                 texts, shown escaped; cut to fit with "…"
//   title_align, subtitle_align     :left, :center (default) or :right
// The text may hold ANSI color sequences; every other control character is
// shown escaped as \xNN. Where a text reads differently without color (a plot
// draws its lines dashed then), give that plain text as well: the panel prints
// it where it prints no color, laid out as the colored one.
//
//   panels::Panel box(to_string(plot, {{"color", true}}), to_string(plot, {{"color", false}}), {});
#pragma once

#include <cstddef>
#include <string_view>

#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "platform/panels/Block.hpp"

namespace panels {

inline constexpr std::size_t DEFAULT_WIDTH = 80;

// The columns a fitted panel with `options` takes beyond its widest line of
// text: its frame and padding.
std::size_t frame_columns(const quillgraph::KeywordSet& options);

class Panel : public Block {
 public:
  explicit Panel(std::string_view text);
  Panel(std::string_view text, const quillgraph::KeywordSet& options);
  // Only with options: a form without them would take a braced option list
  // for the plain text.
  Panel(std::string_view text, std::string_view plain_text, const quillgraph::KeywordSet& options);
};

}  // namespace panels

namespace quillgraph {
QUILLGRAPH_KIND_NAME(panels::Panel, "Panel");
}
