/*
 * Holds the parts of Quantity that do not depend on its number kind, so the templates share one
 * copy: two helpers that throw and one that prints the unit.
 */
#include "platform/units/Quantity.hpp"

namespace units::detail {

void number_does_not_fit(const std::string& number, const std::string& kind) {
  throw UnitError("the number " + number + " does not fit the quantity's number kind " + kind);
}

void dimension_mismatch(const char* operation, const Unit& a, const Unit& b) {
  throw DimensionError(std::string("cannot ") + operation + " quantities in " + unit_text(a, false) + " and " +
                       unit_text(b, false) + ": their dimensions differ (" + dimension_text(a.dimension()) + " and " +
                       dimension_text(b.dimension()) + ")");
}

void write_unit_after_number(std::ostream& os, const Unit& u) {
  if (u.is_one()) return;
  const std::string text = unit_text(u, fancy_exponent_of(os));
  // Parentheses keep the unit's magnitude apart from the quantity's number, which "3 1/30 s" would
  // run together.
  if (u.magnitude_num() != 1 || u.magnitude_den() != 1)
    os << " (" << text << ')';
  else
    os << ' ' << text;
}

}  // namespace units::detail
