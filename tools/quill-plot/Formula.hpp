// A formula of x, such as "sin(x)/x" or "2^x - pi", read by muParser and
// called like a function. pi and e (also _pi, _e) are the constants.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace quillplot {

// A formula that does not parse. what() is printable: the message, the
// formula and a caret under the position.
class FormulaError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class Formula {
 public:
  // Throws FormulaError when the text is no formula of x.
  explicit Formula(const std::string& text);

  // The formula's value at x; NaN or an infinity where it has none.
  double operator()(double x) const;

  const std::string& text() const noexcept { return text_; }

 private:
  struct Parser;
  std::string text_;
  std::shared_ptr<Parser> parser_;  // shared by copies; evaluation is not thread-safe
};

}  // namespace quillplot
