/*
 * Reads the `color` option of a rendering: absent gives nullopt, which stays distinct from an
 * explicit false, and an unknown name or a value that is not a bool throws.
 */
#include "platform/quillgraph/Output.hpp"

#include "contract/Errors.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace quillgraph::detail {

std::optional<bool> render_color_option(const KeywordSet& kw) {
  static const std::vector<std::string_view> accepted = {"color"};
  check_option_names(kw, accepted, "to_string");
  const Value* c = kw.find("color");
  if (!c) return std::nullopt;
  if (!c->is<bool>()) throw TypeError("keyword argument", "color", "Bool", c->kind(), c->repr());
  return c->get<bool>();
}

}  // namespace quillgraph::detail
