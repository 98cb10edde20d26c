/*
 * Turns units into text and lets each stream choose the style of the exponents. The choice is
 * stored in a slot of the stream itself, which the manipulator writes and the output operator
 * reads before it calls unit_text.
 */
#include <string>

#include "platform/units/Symbols.hpp"
#include "platform/units/Unit.hpp"
#include "platform/units/UnitOutput.hpp"

namespace units {

namespace {

void append_exponent(std::string& out, int power, bool fancy) {
  if (!fancy) {
    out += '^';
    out += std::to_string(power);
    return;
  }
  static constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  const std::string decimal = std::to_string(power);
  for (char c : decimal) out += c == '-' ? "⁻" : digits[c - '0'];
}

void append_factor(std::string& out, const Factor& f, bool fancy) {
  // The separator depends on out, so it also falls between a magnitude and the first factor, as in
  // "1/30 s".
  if (!out.empty()) out += ' ';
  if (f.prefix != 0) out += prefix_symbol(f.prefix).value_or("?");
  out += symbol_info(f.symbol).symbol;
  if (f.power != 1) append_exponent(out, f.power, fancy);
}

}  // namespace

std::string unit_text(const Unit& u, bool fancy) {
  std::string out;
  if (u.magnitude_num() != 1 || u.magnitude_den() != 1) {
    out += std::to_string(u.magnitude_num());
    if (u.magnitude_den() != 1) out.append("/").append(std::to_string(u.magnitude_den()));
  }
  // Two passes put positive powers first, whatever the stored order; the plain unit yields an
  // empty string.
  for (std::size_t i = 0; i < u.size(); ++i)
    if (u[i].power > 0) append_factor(out, u[i], fancy);
  for (std::size_t i = 0; i < u.size(); ++i)
    if (u[i].power < 0) append_factor(out, u[i], fancy);
  return out;
}

int fancy_exponent_index() {
  // Each xalloc call reserves a new slot, so the index is fetched once and kept.
  static const int index = std::ios_base::xalloc();
  return index;
}

std::ostream& operator<<(std::ostream& os, FancyExponent f) {
  os.iword(fancy_exponent_index()) = f.on ? 1 : 0;
  return os;
}

bool fancy_exponent_of(std::ios_base& stream) { return stream.iword(fancy_exponent_index()) != 0; }

std::ostream& operator<<(std::ostream& os, const Unit& u) { return os << unit_text(u, fancy_exponent_of(os)); }

}  // namespace units
