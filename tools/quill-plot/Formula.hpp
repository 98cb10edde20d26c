// A formula of x, such as "sin(x)/x" or "2^x - pi", read by muParser and
// called like a function. pi and e (also _pi, _e) are the constants. Plots
// evaluate it on several threads, each through an evaluator of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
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
  // The longest formula read, in bytes, and the deepest nesting of brackets.
  static constexpr std::size_t max_length = 4096;
  static constexpr std::size_t max_depth = 64;

  // Throws FormulaError when the text is no formula of x, or is longer or
  // nests deeper than the bounds above.
  explicit Formula(const std::string& text);

  // The formula's value at x; NaN or an infinity where it has none.
  double operator()(double x) const;

  // A formula of the same text with a parser of its own, for one thread,
  // which sets ys[i] to the value at xs[i].
  auto evaluator() const {
    return [formula = Formula(text_)](std::span<const double> xs, std::span<double> ys) {
      for (std::size_t i = 0; i < xs.size(); ++i) ys[i] = formula(xs[i]);
    };
  }

  const std::string& text() const noexcept { return text_; }

 private:
  struct Parser;
  std::string text_;
  std::shared_ptr<Parser> parser_;  // shared by copies, which are not to be used on two threads at once
};

}  // namespace quillplot
