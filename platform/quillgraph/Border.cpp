/*
 * Keeps the table of border styles and looks them up by name. The lookups and the list of names
 * read the same table, so a style added there is found, listed and named in error messages without
 * further changes. An unknown name ends in an exception, not in a default style.
 */
#include "platform/quillgraph/Border.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "contract/Printable.hpp"

namespace quillgraph {

namespace {

using Named = std::pair<std::string_view, Border>;

const std::array<Named, 9>& styles() {
  // Built on the first call and kept until the program ends, so pointers and references into it
  // stay valid. The strings follow the field order of Border, the two ticks last.
  static const std::array<Named, 9> all = {{
      {"solid", {"┌", "─", "┐", "│", "│", "└", "─", "┘", "┤", "┬"}},
      {"corners", {"┌", " ", "┐", " ", " ", "└", " ", "┘", "╴", "╷"}},
      {"ascii", {"+", "-", "+", "|", "|", "+", "-", "+", "+", "+"}},
      {"bold", {"┏", "━", "┓", "┃", "┃", "┗", "━", "┛", "┫", "┳"}},
      {"rounded", {"╭", "─", "╮", "│", "│", "╰", "─", "╯", "┤", "┬"}},
      {"double", {"╔", "═", "╗", "║", "║", "╚", "═", "╝", "╢", "╤"}},
      {"dashed", {"┌", "╌", "┐", "╎", "╎", "└", "╌", "┘", "┤", "┬"}},
      {"dotted", {"⡤", "⠤", "⢤", "⡇", "⢸", "⠓", "⠒", "⠚", "⡗", "⠲"}},
      {"none", {" ", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
  }};
  return all;
}

}  // namespace

std::vector<std::string> border_style_names() {
  std::vector<std::string> names;
  for (const Named& s : styles()) names.emplace_back(s.first);
  return names;
}

namespace {

const Border* find_style(const Symbol& name) noexcept {
  for (const Named& s : styles())
    if (s.first == name.name()) return &s.second;
  // Null tells check_border_style to throw.
  return nullptr;
}

}  // namespace

void check_border_style(std::string_view what, const Symbol& name) {
  if (find_style(name)) return;
  std::string known;
  for (const std::string& n : border_style_names()) known += (known.empty() ? "" : ", ") + n;
  throw std::invalid_argument(std::string(what) + ": unknown border style :" + printable(name.name()) +
                              " (known: " + known + ")");
}

const Border& border_style(const Symbol& name) {
  check_border_style("option 'border'", name);
  // The check above has thrown for an unknown name, so the pointer is not null here.
  return *find_style(name);
}

}  // namespace quillgraph
