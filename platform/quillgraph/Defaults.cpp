/*
 * Holds the checks that the settings of Keywords and DEFAULT_WIDTH are given, one function per
 * kind of value. Each returns quietly for a usable value and otherwise throws an error that
 * carries the setting's name. Widths and heights go by shared bounds, canvases by the table of
 * kinds, and the symbol options by short lists of accepted words.
 */
#include "platform/quillgraph/Defaults.hpp"

#include <initializer_list>
#include <stdexcept>

#include "contract/Printable.hpp"
#include "platform/quillgraph/Border.hpp"
#include "platform/quillgraph/Bounds.hpp"
#include "platform/quillgraph/CanvasKinds.hpp"

namespace quillgraph::detail {

void check_width_default(std::string_view name, const std::int64_t& value) {
  check_bounds(name, value, width_bounds);
}

void check_optional_width_default(std::string_view name, const std::optional<PlotWidth>& value) {
  // Unset and fit-to-terminal widths pass unchecked, since neither names a number of columns to
  // hold against the bounds.
  if (value && !value->fits_terminal()) check_bounds(name, value->columns(), width_bounds);
}

void check_height_default(std::string_view name, const std::int64_t& value) {
  check_bounds(name, value, height_bounds);
}

void check_border_default(std::string_view name, const std::optional<Symbol>& value) {
  if (value) check_border_style(name, *value);
}

void check_canvas_default(std::string_view name, const Type& value) {
  if (!is_canvas_kind(value))
    throw std::invalid_argument(std::string(name) + ": the type " + value.name() + " is not a canvas kind (known: " +
                                canvas_kind_list() + ")");
}

namespace {
void check_one_of(std::string_view name, const Symbol& value, std::initializer_list<std::string_view> known) {
  std::string list;
  for (std::string_view k : known) {
    // Leaves at the first match; the list gathered so far is used only when no word matches, and
    // by then it is complete.
    if (value.name() == k) return;
    list += (list.empty() ? "" : ", ") + std::string(k);
  }
  throw std::invalid_argument(std::string(name) + " is one of " + list + ", got " + printable(value.name()));
}
}  // namespace

void check_closed_default(std::string_view name, const Symbol& value) { check_one_of(name, value, {"left", "right"}); }
void check_normalize_default(std::string_view name, const Symbol& value) {
  check_one_of(name, value, {"counts", "probability", "density"});
}
void check_style_default(std::string_view name, const Symbol& value) { check_one_of(name, value, {"pre", "post"}); }

}  // namespace quillgraph::detail

namespace quillgraph {

// The initializers written beside the members in the class run here, in the order of declaration.
Keywords::Keywords() = default;
Keywords::~Keywords() = default;

}  // namespace quillgraph
