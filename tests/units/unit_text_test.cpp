/*
 * Checks the text form of units and the algebra behind it. Text is parsed into a unit and written
 * back in one fixed form, with plain or superscript exponents as the stream's property says, and
 * both forms must parse to the same unit again. Text that is no unit raises UnitParseError with
 * the full text, the byte position and a printable message. The later tests cover powers,
 * dimensions, conversion factors and the limits within which magnitudes and exponents stay exact.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/units/Units.hpp"

namespace units {
namespace {

std::string shown(const Unit& u, bool fancy) {
  std::ostringstream out;
  out << fancy_exponent(fancy) << u;
  return out.str();
}

TEST(UnitText, ParsesWhatPeopleWriteAndWritesItBack) {
  // The cases fix the rules of reading and writing. A slash divides by the next factor only, so
  // "J/kg K" keeps K above the line while "J/(kg K)" does not. Factors with positive exponents are
  // written first, equal ones merge, and the letter u, the micro sign and the Greek mu all read as
  // the same prefix. A unit that cancels out is written as empty text.
  struct Case {
    const char* text;
    const char* ascii;
    const char* fancy;
  } cases[] = {
      {"m", "m", "m"},
      {"m/s", "m s^-1", "m s⁻¹"},
      {"km/h", "km h^-1", "km h⁻¹"},
      {"kg m^2 s^-2", "kg m^2 s^-2", "kg m² s⁻²"},
      {"kg*m^2/s^2", "kg m^2 s^-2", "kg m² s⁻²"},
      {"N*m", "N m", "N m"},
      {"N·m", "N m", "N m"},
      {"m s⁻¹", "m s^-1", "m s⁻¹"},
      {"s^-1 m", "m s^-1", "m s⁻¹"},
      {"J/(kg K)", "J kg^-1 K^-1", "J kg⁻¹ K⁻¹"},
      {"J/kg K", "J K kg^-1", "J K kg⁻¹"},
      {"W/(m^2*K)", "W m^-2 K^-1", "W m⁻² K⁻¹"},
      {"mol/L", "mol L^-1", "mol L⁻¹"},
      {"1/s", "s^-1", "s⁻¹"},
      {"µs", "µs", "µs"},
      {"us", "µs", "µs"},
      {"μs", "µs", "µs"},
      {"ms", "ms", "ms"},
      {"min", "min", "min"},
      {"mm", "mm", "mm"},
      {"hPa", "hPa", "hPa"},
      {"kohm", "kΩ", "kΩ"},
      {"Ω", "Ω", "Ω"},
      {"cd", "cd", "cd"},
      {"dam", "dam", "dam"},
      {"m^10", "m^10", "m¹⁰"},
      {"m m", "m^2", "m²"},
      {"m/m", "", ""},
      {"", "", ""},
      {"  ", "", ""},
      {"1/30 s", "1/30 s", "1/30 s"},
      {"( m / s ) ^ 2", "m^2 s^-2", "m² s⁻²"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Unit u = parse(c.text);
    EXPECT_EQ(shown(u, false), c.ascii);
    EXPECT_EQ(shown(u, true), c.fancy);
    // The superscript form must be readable too, not just the ASCII one.
    EXPECT_EQ(parse(shown(u, true)), u);
    EXPECT_EQ(parse(shown(u, false)), u);
  }
}

TEST(UnitText, AStreamWithoutThePropertyWritesPlainExponents) {
  std::ostringstream out;
  // A new stream holds zero for the property, which means plain exponents.
  out << parse("m/s^2");
  EXPECT_EQ(out.str(), "m s^-2");
  // The property stays on the stream until it is set again, so one text can mix both forms.
  out << ' ' << fancy_exponent(true) << parse("m/s^2") << ' ' << fancy_exponent(false) << parse("m/s^2");
  EXPECT_EQ(out.str(), "m s^-2 m s⁻² m s^-2");
  std::ostringstream other;
  other.iword(fancy_exponent_index()) = 7;  // any nonzero value
  other << parse("s^-1");
  EXPECT_EQ(other.str(), "s⁻¹");
}

TEST(UnitText, TextThatIsNoUnitNamesTheTextAndWhereItFails) {
  struct Case {
    std::string text;
    // Counted in bytes from 0. Where something is missing at the end, as in "m/", it equals the
    // length of the text. Bytes that are not printable ASCII appear escaped in the message, while
    // text() gives them back as they were. The number 9007199254740993 is 2^53 + 1, just past the
    // range in which a double holds every integer.
    std::size_t position;
    const char* message;
  } cases[] = {
      {"kg xyz", 3, "cannot read \"kg xyz\" as a unit: unknown unit \"xyz\" at byte 3"},
      {"m/", 2, "cannot read \"m/\" as a unit: a unit is missing after the operator at byte 2"},
      {"m^", 2, "cannot read \"m^\" as a unit: an exponent needs digits after '^' at byte 2"},
      {"(m", 2, "cannot read \"(m\" as a unit: a '(' is not closed at byte 2"},
      {"m)", 1, "cannot read \"m)\" as a unit: a ')' without its '(' at byte 1"},
      {"m2", 1, "cannot read \"m2\" as a unit: unexpected \"2\" at byte 1"},
      {"0 m", 0, "cannot read \"0 m\" as a unit: a unit cannot be zero at byte 0"},
      {"kmin", 0, "cannot read \"kmin\" as a unit: unknown unit \"kmin\" at byte 0"},
      {"m\x1b[2Jx", 1, "cannot read \"m\\x1b[2Jx\" as a unit: unexpected \"\\x1b\" at byte 1"},
      {"m\xff", 1, "cannot read \"m\\xff\" as a unit: unexpected \"\\xff\" at byte 1"},
      {"\xe2\x80\xae" "m", 0, "cannot read \"\\xe2\\x80\\xae" "m\" as a unit: unexpected \"\\xe2\\x80\\xae\" at byte 0"},
      {"9007199254740993 m", 0, "cannot read \"9007199254740993 m\" as a unit: the number is too large for a unit at byte 0"},
      {"m^99999999999", 2, "cannot read \"m^99999999999\" as a unit: the exponent is too large at byte 2"},
      {"m^200", 0,
       "cannot read \"m^200\" as a unit: a unit exponent must lie within -128 .. 127, got 200 at byte 0"},
      {"m g s A K", 8,
       "cannot read \"m g s A K\" as a unit: a unit holds at most 4 different factors; g m s A times K has 5 at byte 8"},
      {"1/11 s", 2,
       "cannot read \"1/11 s\" as a unit: a unit magnitude must be a product of powers of 2, 3, 5 and 7, got 11/1 at "
       "byte 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parse(c.text);
      // Records the failure and goes on, where FAIL() would return and skip the remaining cases.
      ADD_FAILURE() << "expected a UnitParseError";
    } catch (const UnitParseError& e) {
      EXPECT_EQ(e.text(), c.text);
      EXPECT_EQ(e.position(), c.position);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(UnitText, ALongTextIsQuotedOnlyInPart) {
  const std::string text = "m " + std::string(100000, 'x');
  try {
    parse(text);
    FAIL();
  } catch (const UnitParseError& e) {
    EXPECT_EQ(e.text(), text);
    EXPECT_EQ(e.position(), 2u);
    // The quote stops after 80 bytes: "m " and 78 of the x in the whole text, 80 of them in the
    // unknown unit. The exception's text() is not shortened.
    EXPECT_EQ(std::string(e.what()),
              "cannot read \"m " + std::string(78, 'x') + "...\" as a unit: unknown unit \"" + std::string(80, 'x') +
                  "...\" at byte 2");
  }
}

TEST(UnitText, DeepParenthesesAreRefusedNotRecursedInto) {
  // A parser that recursed once per parenthesis without a limit could exhaust the stack here;
  // ordinary nesting, as in the line after next, must still work.
  const std::string deep = std::string(100000, '(') + "m" + std::string(100000, ')');
  EXPECT_THROW(parse(deep), UnitParseError);
  EXPECT_EQ(parse("((((m))))"), parse("m"));
}

// Large magnitudes too: what a unit writes of itself reads as that unit.
TEST(UnitText, EveryUnitWrittenReadsBack) {
  // The magnitudes are 1/27000000000000, 7^17 = 232630513987207 and 1/27. The second has no symbol
  // at all, so a bare number must read as a unit too.
  const Unit units[] = {pow(parse("1/30000 s"), 3), pow(parse("7"), 17), parse("1/27 kg m^2") / pow(parse("s"), 2)};
  for (const Unit& u : units)
    for (bool fancy : {false, true}) {
      SCOPED_TRACE(unit_text(u, fancy));
      EXPECT_EQ(parse(unit_text(u, fancy)), u);
    }
}

TEST(UnitText, PowersAndProductsCompose) {
  EXPECT_EQ(pow(parse("m/s"), 2), parse("m^2 s^-2"));
  // The power 0 gives the empty unit and leaves no factor with exponent 0 behind, or the two would
  // not compare equal.
  EXPECT_EQ(pow(parse("m"), 0), Unit{});
  EXPECT_EQ(parse("m") * parse("s") / parse("s"), parse("m"));
  EXPECT_EQ(parse("km") * parse("m"), parse("m km"));  // kept apart: different prefixes
  EXPECT_EQ(unit_text(parse("km") * parse("m"), false), "m km");
  // The exponent would be 200, and 127 is the largest a unit can hold.
  EXPECT_THROW(pow(parse("m^100"), 2), UnitError);
  // The power applies to the magnitude as well: 1/30 to the power -2 is 900.
  EXPECT_EQ(pow(parse("1/30 s"), -2), parse("900 s^-2"));
  EXPECT_EQ(unit_text(pow(parse("1/30000 s"), 3), false), "1/27000000000000 s^3");
  // 30000^4 is 8.1 x 10^17, while 2^53 is about 9.0 x 10^15.
  EXPECT_THROW(pow(parse("1/30000 s"), 4), UnitError);  // beyond 2^53: no longer exact
}

TEST(UnitText, DimensionsCompareUnitsOfOneKind) {
  EXPECT_TRUE(convertible(parse("km/h"), parse("m/s")));
  EXPECT_TRUE(convertible(parse("J"), parse("kg m^2 s^-2")));
  // Convertible needs equal dimensions only; the symbols may differ.
  EXPECT_TRUE(convertible(parse("N m"), parse("J")));
  EXPECT_FALSE(convertible(parse("m"), parse("s")));
  EXPECT_EQ(dimension_text(parse("km/h").dimension()), "L T^-1");
  // A unit without dimension is written "1" here, whereas unit_text gives an empty text for it.
  EXPECT_EQ(dimension_text(parse("m/m").dimension()), "1");
}

TEST(UnitText, ConversionsKeepDecimalFactorsExact) {
  struct Case {
    const char* from;
    const char* to;
    // x is in the unit from, expected in the unit to. For example 1 kW h is 1000 W x 3600 s =
    // 3600000 J.
    double x, expected;
  } cases[] = {
      {"m", "km", 1500, 1.5},          {"km", "m", 1.5, 1500},  {"km/h", "m/s", 36, 10},
      {"h", "s", 1.5, 5400},           {"min", "h", 90, 1.5},   {"g", "kg", 250, 0.25},
      {"L", "m^3", 1000, 1},           {"mm", "cm", 12, 1.2},   {"N m", "J", 2, 2},
      {"kW h", "J", 1, 3.6e6},         {"µs", "ms", 1500, 1.5}, {"1/30 s", "s", 3, 0.1},
      {"bar", "kPa", 1, 100},          {"eV", "J", 1, 1.602176634e-19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_DOUBLE_EQ(conversion(parse(c.from), parse(c.to)).apply(c.x), c.expected);
  }
  // Compared with ==, stricter than the table above, where EXPECT_DOUBLE_EQ allows a few units in
  // the last place.
  EXPECT_EQ(conversion(parse("m"), parse("km")).apply(1500.0), 1.5);  // exactly
  try {
    conversion(parse("m"), parse("s"));
    FAIL();
  } catch (const DimensionError& e) {
    EXPECT_STREQ(e.what(), "cannot convert m (L) to s (T): their dimensions differ");
  }
  // The dimensions agree, but the factor 86400^127 is about 10^627, far beyond the largest double.
  EXPECT_THROW(conversion(parse("d^127"), parse("s^127")), UnitError);
}

TEST(UnitText, SymbolsAndPrefixesOutsideTheTablesAreErrors) {
  // The second argument is the power of ten of the prefix, so 3 stands for kilo.
  EXPECT_EQ(Unit::symbol("m", 3), parse("km"));
  EXPECT_THROW(Unit::symbol("furlong"), UnitError);
  // No prefix stands for 10^4.
  EXPECT_THROW(Unit::symbol("m", 4), UnitError);
  // The minute takes no prefix, which is also why "kmin" is refused as text.
  EXPECT_THROW(Unit::symbol("min", 3), UnitError);
  EXPECT_THROW(Unit::magnitude(1, 0), UnitError);
  // 2^60 has no prime factor but 2, yet it is larger than 2^53 and so refused.
  EXPECT_THROW(Unit::magnitude(1LL << 60, 1), UnitError);
  EXPECT_THROW(Unit::magnitude(11, 1), UnitError);
  EXPECT_THROW(Unit::magnitude(-3, 2), UnitError);
  // Magnitudes are kept in lowest terms, so equal ratios are equal units and print alike.
  EXPECT_EQ(Unit::magnitude(6, 4), Unit::magnitude(3, 2));
  EXPECT_EQ(unit_text(Unit::magnitude(6, 4), false), "3/2");
}

}  // namespace
}  // namespace units
