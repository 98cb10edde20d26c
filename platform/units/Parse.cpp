/*
 * Reads unit text by recursive descent, with one byte position that the methods move along. An
 * expression joins power terms from left to right; a power term is an atom with an optional
 * exponent; an atom is a parenthesised expression, a whole number or a symbol. Unit does the
 * arithmetic, and a UnitError from it is turned into a UnitParseError with a byte position.
 */
#include "platform/units/Parse.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "contract/Printable.hpp"
#include "platform/units/Symbols.hpp"
#include "platform/units/UnitError.hpp"

namespace units {

namespace {
// The caller's text for a message: escaped, and cut after 80 bytes.
std::string quoted(std::string_view text) {
  constexpr std::size_t most = 80;
  if (text.size() <= most) return quillgraph::printable(text);
  return quillgraph::printable(text.substr(0, most)) + "...";
}
}  // namespace

// The base class is initialised before the members, so the message is built from text before text_
// takes its contents.
UnitParseError::UnitParseError(std::string text, std::size_t position, const std::string& reason)
    : UnitError("cannot read \"" + quoted(text) + "\" as a unit: " + reason + " at byte " +
                std::to_string(position)),
      text_(std::move(text)),
      position_(position) {}

namespace {

// Bounds the recursion from expression through power_term and atom back to expression; without it
// a long run of '(' could exhaust the stack.
constexpr int max_depth = 32;

bool ascii_letter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Holds only a view, so the text must outlive the parser; the error copies it into a string of its
// own.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Unit run() {
    skip_space();
    if (at_end()) return Unit{};
    Unit u = expression(0);
    skip_space();
    // expression() also returns at a ')' it did not open and at a term that nothing separates from
    // the last, as in "m(s)", so leftover text is an error.
    if (!at_end()) fail(at(')') ? "a ')' without its '('" : "unexpected \"" + next_char() + "\"");
    return u;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;

  [[noreturn]] void fail(const std::string& reason) const { fail_at(pos_, reason); }
  [[noreturn]] void fail_at(std::size_t where, const std::string& reason) const {
    throw UnitParseError(std::string(text_), where, reason);
  }

  bool at_end() const noexcept { return pos_ >= text_.size(); }
  bool at(char c) const noexcept { return !at_end() && text_[pos_] == c; }
  bool at(std::string_view s) const noexcept { return text_.substr(pos_).starts_with(s); }

  // The character at the read position, escaped for a message.
  std::string next_char() const {
    // Takes the UTF-8 continuation bytes (10xxxxxx) along, up to four bytes in all, so that a
    // message shows a whole character.
    std::size_t n = 1;
    while (pos_ + n < text_.size() && (static_cast<unsigned char>(text_[pos_ + n]) & 0xC0) == 0x80 && n < 4) ++n;
    return quillgraph::printable(text_.substr(pos_, n));
  }

  bool skip_space() {
    const std::size_t start = pos_;
    while (at(' ') || at('\t')) ++pos_;
    return pos_ != start;
  }

  bool take(std::string_view s) {
    if (!at(s)) return false;
    pos_ += s.size();
    return true;
  }

  Unit combine(std::size_t where, const Unit& a, const Unit& b, bool divide) const {
    try {
      return divide ? a / b : a * b;
    } catch (const UnitError& e) {
      fail_at(where, e.what());
    }
  }

  Unit expression(int depth) {
    Unit u = power_term(depth);
    for (;;) {
      // Space is itself a product sign: in "m s" no operator is taken, but spaced is true, so the
      // loop goes on to multiply. Space at the end or before ')' ends the expression instead.
      const bool spaced = skip_space();
      const std::size_t where = pos_;
      bool divide = false;
      // The empty body is intended: take() has already moved past the sign, and divide stays
      // false.
      if (take("*") || take("·") || take("⋅")) {
      } else if (take("/")) {
        divide = true;
      } else if (!spaced || at_end() || at(')')) {
        return u;
      }
      skip_space();
      if (at_end()) fail("a unit is missing after the operator");
      u = combine(where, u, power_term(depth), divide);
    }
  }

  Unit power_term(int depth) {
    const std::size_t start = pos_;
    Unit base = atom(depth);
    std::optional<int> power;
    const std::size_t before_space = pos_;
    skip_space();
    if (take("^")) {
      skip_space();
      power = ascii_exponent();
    } else {
      // The space is given back because expression() must see it to read "m s" as a product. It
      // also means a superscript has to follow its base directly, while '^' may stand after
      // spaces.
      pos_ = before_space;
      power = superscript_exponent();
    }
    if (!power) return base;
    try {
      return pow(base, *power);
    } catch (const UnitError& e) {
      fail_at(start, e.what());
    }
  }

  Unit atom(int depth) {
    if (at_end()) fail("a unit is missing");
    const char c = text_[pos_];
    if (c == '(') {
      // depth counts the parentheses open around this atom, so 32 levels are read and the next '('
      // fails.
      if (depth >= max_depth) fail("parentheses nest deeper than " + std::to_string(max_depth));
      ++pos_;
      skip_space();
      Unit inner = expression(depth + 1);
      skip_space();
      if (!take(")")) fail("a '(' is not closed");
      return inner;
    }
    if (digit(c)) return number();
    return symbol();
  }

  Unit number() {
    const std::size_t start = pos_;
    // Any magnitude a unit holds (below 2^53) reads, so every unit written reads back.
    constexpr std::int64_t largest = std::int64_t{1} << 53;
    std::int64_t n = 0;
    while (!at_end() && digit(text_[pos_])) {
      n = n * 10 + (text_[pos_++] - '0');
      // Tested after each digit, so n is at most 2^53 before the next step and n * 10 + 9 stays
      // well inside 64 bits.
      if (n > largest) fail_at(start, "the number is too large for a unit");
    }
    if (n == 0) fail_at(start, "a unit cannot be zero");
    try {
      return Unit::magnitude(n, 1);
    } catch (const UnitError& e) {
      fail_at(start, e.what());
    }
  }

  // A run of letters: ASCII, µ, μ and Ω.
  std::size_t letters_end() const {
    std::size_t p = pos_;
    for (;;) {
      if (p < text_.size() && ascii_letter(text_[p])) {
        ++p;
        continue;
      }
      const std::string_view rest = text_.substr(p);
      if (rest.starts_with("µ") || rest.starts_with("μ") || rest.starts_with("Ω")) {
        // Each of these letters is two bytes long in UTF-8.
        p += 2;
        continue;
      }
      return p;
    }
  }

  Unit symbol() {
    const std::size_t start = pos_, end = letters_end();
    if (end == start) fail("unexpected \"" + next_char() + "\"");
    const std::string_view name = text_.substr(start, end - start);
    pos_ = end;
    // The whole name goes first, so "min" is found here and never split into a prefix and a rest.
    if (auto index = find_symbol(name)) return Unit::symbol(symbol_info(*index).symbol);
    for (const PrefixInfo& prefix : prefix_table()) {
      if (!name.starts_with(prefix.symbol) || name.size() == prefix.symbol.size()) continue;
      auto index = find_symbol(name.substr(prefix.symbol.size()));
      // "ml" splits into "m" and "l", the alias of "L", and gives "L" with exponent -3. "kmin"
      // stays unknown because "min" takes no prefix.
      if (index && symbol_info(*index).takes_prefix) return Unit::symbol(symbol_info(*index).symbol, prefix.exponent);
    }
    fail_at(start, "unknown unit \"" + quoted(name) + "\"");
  }

  std::optional<int> ascii_exponent() {
    const std::size_t start = pos_;
    bool negative = false;
    if (take("-"))
      negative = true;
    else
      take("+");
    if (at_end() || !digit(text_[pos_])) fail("an exponent needs digits after '^'");
    long n = 0;
    while (!at_end() && digit(text_[pos_])) {
      n = n * 10 + (text_[pos_++] - '0');
      // Checked per digit, so n never passes 10009 and fits an int with either sign.
      if (n > 1000) fail_at(start, "the exponent is too large");
    }
    return static_cast<int>(negative ? -n : n);
  }

  std::optional<int> superscript_exponent() {
    static constexpr std::string_view digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const std::size_t start = pos_;
    bool negative = false;
    if (take("⁻"))
      negative = true;
    else
      take("⁺");
    long n = 0;
    bool any = false;
    for (bool more = true; more;) {
      more = false;
      for (int d = 0; d < 10; ++d) {
        if (take(digits[d])) {
          // "⁻¹²" reads 1, then 1 * 10 + 2 = 12, and returns -12.
          n = n * 10 + d;
          any = more = true;
          if (n > 1000) fail_at(start, "the exponent is too large");
          break;
        }
      }
    }
    // With neither sign nor digit there is no exponent and power_term() returns the bare base; a
    // sign alone is an error.
    if (!any) {
      if (pos_ != start) fail("an exponent needs digits after its sign");
      return std::nullopt;
    }
    return static_cast<int>(negative ? -n : n);
  }
};

}  // namespace

Unit parse(std::string_view text) { return Parser(text).run(); }

}  // namespace units
