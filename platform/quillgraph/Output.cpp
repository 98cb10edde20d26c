#include "platform/quillgraph/Output.hpp"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "contract/Errors.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace quillgraph::detail {

bool wants_color(const std::ostream& os) {
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color && *no_color) return false;
  if (&os == &std::cout) return isatty(STDOUT_FILENO);
  if (&os == &std::cerr || &os == &std::clog) return isatty(STDERR_FILENO);
  return false;
}

bool render_color_option(const KeywordSet& kw) {
  static const std::vector<std::string_view> accepted = {"color"};
  check_option_names(kw, accepted, "to_string");
  const Value* c = kw.find("color");
  if (!c) return false;
  if (!c->is<bool>()) throw TypeError("keyword argument", "color", "Bool", c->kind(), c->repr());
  return c->get<bool>();
}

}  // namespace quillgraph::detail
