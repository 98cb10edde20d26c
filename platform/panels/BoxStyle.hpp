// The lines a panel is drawn with. Each piece is one terminal column.
//
//   panels::Panel(text, {{"style", panels::HEAVY}});
//   panels::Panel(text, {{"style", "double"_sym}});   // by name
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "contract/KindName.hpp"

namespace panels {

struct BoxStyle {
  std::string_view name;
  std::string_view top_left, top, top_right;
  std::string_view left, right;
  std::string_view bottom_left, bottom, bottom_right;

  friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
  friend std::ostream& operator<<(std::ostream& os, const BoxStyle& style);
};

inline constexpr BoxStyle ROUNDED{"rounded", "╭", "─", "╮", "│", "│", "╰", "─", "╯"};
inline constexpr BoxStyle SQUARE{"square", "┌", "─", "┐", "│", "│", "└", "─", "┘"};
inline constexpr BoxStyle HEAVY{"heavy", "┏", "━", "┓", "┃", "┃", "┗", "━", "┛"};
inline constexpr BoxStyle DOUBLE{"double", "╔", "═", "╗", "║", "║", "╚", "═", "╝"};
inline constexpr BoxStyle ASCII{"ascii", "+", "-", "+", "|", "|", "+", "-", "+"};
// No visible lines, only the space they take and the titles: for content that
// draws its own frame, such as a plot.
inline constexpr BoxStyle HIDDEN{"hidden", " ", " ", " ", " ", " ", " ", " ", " "};

// Every style above, in that order.
std::span<const BoxStyle> box_styles() noexcept;

// The style of that name; an error listing the known names otherwise.
const BoxStyle& box_style(std::string_view name);

// The style itself when every piece is one printable column; an error naming
// the piece otherwise.
const BoxStyle& checked(const BoxStyle& style);

}  // namespace panels

namespace quillgraph {
QUILLGRAPH_KIND_NAME(panels::BoxStyle, "BoxStyle");
}
