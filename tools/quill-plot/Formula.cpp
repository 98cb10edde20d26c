#include "tools/quill-plot/Formula.hpp"

#include <muParser.h>

#include <algorithm>
#include <limits>
#include <numbers>

#include "platform/quillgraph/Text.hpp"

namespace quillplot {

struct Formula::Parser {
  mu::Parser parser;
  double x = 0;
};

namespace {

[[noreturn]] void fail(const std::string& text, const mu::Parser::exception_type& e) {
  using quillgraph::printable;
  std::string message = "cannot read the formula \"" + printable(text) + "\": " + printable(e.GetMsg());
  if (const int pos = e.GetPos(); pos >= 0) {
    const std::size_t at = std::min(static_cast<std::size_t>(pos), text.size());
    const std::size_t column = quillgraph::display_width(printable(text.substr(0, at)));
    message += "\n  " + printable(text) + "\n  " + std::string(column, ' ') + "^";
  }
  throw FormulaError(message);
}

}  // namespace

Formula::Formula(const std::string& text) : text_(text), parser_(std::make_shared<Parser>()) {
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
