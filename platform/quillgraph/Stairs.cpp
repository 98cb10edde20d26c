/*
 * Reduces the style option to one flag for the stairs forms and passes on the options that remain.
 */
#include "platform/quillgraph/Stairs.hpp"

#include <stdexcept>

#include "contract/Errors.hpp"
#include "platform/quillgraph/Defaults.hpp"

namespace quillgraph::detail {

std::pair<bool, KeywordSet> stairs_style(const KeywordSet& kw) {
  const Value* v = kw.find("style");
  if (!v) return {KEYWORDS.style.get().name() == "pre", kw};
  std::string name;
  // A string does as well as a symbol; a value of another type is refused before its content is
  // looked at.
  if (const auto* s = v->get_if<Symbol>())
    name = s->name();
  else if (const auto* t = v->get_if<std::string>())
    name = *t;
  else
    throw_keyword_type_error("style", "Symbol", *v);
  if (name != "pre" && name != "post")
    throw std::invalid_argument("option 'style' is pre or post, got " + printable(v->repr()));
  return {name == "pre", remove_names(kw, {"style"})};
}

}  // namespace quillgraph::detail
