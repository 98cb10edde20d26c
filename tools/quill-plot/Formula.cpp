#include "tools/quill-plot/Formula.hpp"

#include <muParser.h>

#include <algorithm>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "platform/quillgraph/Text.hpp"

namespace quillplot {

struct Formula::Parser {
  mu::Parser parser;
  double x = 0;
};

namespace {

// Around `at`, at most about `most` bytes of the text, cut at character
// boundaries, and where `at` falls in what is shown.
std::pair<std::string, std::size_t> window(const std::string& text, std::size_t at, std::size_t most) {
  if (text.size() <= most) return {text, at};
  auto boundary = [&](std::size_t i) {
    while (i > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
  };
  const std::size_t begin = boundary(at > most / 2 ? at - most / 2 : 0);
  const std::size_t end = boundary(std::min(text.size(), begin + most));
  const std::string lead = begin > 0 ? "…" : "";
  return {lead + text.substr(begin, end - begin) + (end < text.size() ? "…" : ""), lead.size() + (at - begin)};
}

// `reason` is printable; `at` is the byte where reading stopped, if known.
// The message stays short whatever the formula's length: the formula is
// quoted in full only when it is short, and shown around the fault.
[[noreturn]] void fail(const std::string& text, const std::string& reason, std::optional<std::size_t> at) {
  using quillgraph::clipped;
  using quillgraph::printable;
  std::string message = "cannot read the formula \"" + printable(clipped(text, 60)) + "\": " + reason;
  if (at) {
    const auto [shown, where] = window(text, std::min(*at, text.size()), 120);
    const std::size_t column = quillgraph::display_width(printable(shown.substr(0, where)));
    message += "\n  " + printable(shown) + "\n  " + std::string(column, ' ') + "^";
  }
  throw FormulaError(message);
}

[[noreturn]] void fail(const std::string& text, const mu::Parser::exception_type& e) {
  const int pos = e.GetPos();
  fail(text, quillgraph::printable(quillgraph::clipped(e.GetMsg(), 300)),
       pos >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(pos)) : std::nullopt);
}

// A formula's work at each point grows with its length, so both its length
// and the depth of its brackets are bounded.
void check_size(const std::string& text) {
  if (text.size() > Formula::max_length)
    throw FormulaError("cannot read a formula of " + std::to_string(text.size()) + " bytes: at most " +
                       std::to_string(Formula::max_length) + " are read");
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(' && ++depth > Formula::max_depth)
      fail(text, "brackets nest more than " + std::to_string(Formula::max_depth) + " deep", i);
    if (text[i] == ')' && depth > 0) --depth;
  }
}

}  // namespace

Formula::Formula(const std::string& text) : text_(text), parser_(std::make_shared<Parser>()) {
  check_size(text);
  try {
    parser_->parser.DefineVar("x", &parser_->x);
    // muParser's own _pi and _e stop after 12 digits; these are the doubles nearest.
    for (const char* name : {"_pi", "pi"}) parser_->parser.DefineConst(name, std::numbers::pi);
    for (const char* name : {"_e", "e"}) parser_->parser.DefineConst(name, std::numbers::e);
    parser_->parser.SetExpr(text);
    parser_->parser.Eval();  // parses now, so that errors show before any plotting
  } catch (const mu::Parser::exception_type& e) {
    fail(text, e);
  }
}

double Formula::operator()(double x) const {
  parser_->x = x;
  try {
    return parser_->parser.Eval();
  } catch (const mu::Parser::exception_type&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace quillplot
