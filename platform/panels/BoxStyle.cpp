/*
 * Holds the table of built-in box styles, finds one by name, and checks that a style's pieces can
 * frame a panel.
 */
#include "platform/panels/BoxStyle.hpp"

#include <array>
#include <string>

#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"

namespace panels {

namespace {
// This order is also the order of box_styles() and of the names in the error for an unknown style.
constexpr std::array<BoxStyle, 6> all{ROUNDED, SQUARE, HEAVY, DOUBLE, ASCII, HIDDEN};
}

std::ostream& operator<<(std::ostream& os, const BoxStyle& style) { return os << escape(style.name); }

std::span<const BoxStyle> box_styles() noexcept { return all; }

const BoxStyle& box_style(std::string_view name) {
  // Names must match exactly, case included. The reference returned points into the static table,
  // so it stays valid.
  for (const BoxStyle& s : all)
    if (s.name == name) return s;
  std::string known;
  for (const BoxStyle& s : all) known += (known.empty() ? "" : ", ") + std::string(s.name);
  throw PanelError("Panel: unknown style '" + escape(name) + "' (known: " + known + ")");
}

const BoxStyle& checked(const BoxStyle& style) {
  const std::string_view pieces[] = {style.top_left, style.top,         style.top_right, style.left,
                                     style.right,    style.bottom_left, style.bottom,    style.bottom_right};
  // A piece that is wider than one column, or that escape() would alter, is refused because it
  // would break the frame's alignment.
  for (std::string_view piece : pieces)
    if (escape(piece) != piece || display_width(piece) != 1)
      throw PanelError("Panel: every piece of style '" + escape(style.name) +
                       "' must be one printable column, got '" + escape(piece) + "'");
  return style;
}

}  // namespace panels
