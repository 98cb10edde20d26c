/*
 * Checks the text that unit_label builds from a label and a unit. A table drives the text and
 * nothing forms of the unit through the same loop and pins which characters count as trailing
 * whitespace, byte by byte in UTF-8. Another test rebuilds a result from the separator constants,
 * and the last passes labels held in a Value, whose kind shows only at run time. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "contract/Contract.hpp"
#include "ext/QuantityExt.hpp"

namespace quillgraph::QuantityExt {
namespace {

TEST(UnitLabel, StripsTrailingWhitespaceThenAddsTheUnitBetweenTheSeparators) {
  // Expected texts are spelled out rather than built from the constants, so a changed separator
  // fails here. A label that strips to nothing leaves the unit alone, without brackets.
  struct Case {
    const char* name;
    std::string label;
    std::optional<std::string> unit;  // nullopt: nothing
    std::string expected;
  } cases[] = {
      {"label and unit", "height", "m", "height (m)"},
      {"trailing spaces go", "height  ", "m", "height (m)"},
      {"leading spaces stay", "  height", "m", "  height (m)"},
      {"only whitespace, with a unit", " \t\n", "m s⁻¹", "m s⁻¹"},
      {"only whitespace, no unit", " \t\n", std::nullopt, ""},
      {"empty, with a unit", "", "kg", "kg"},
      {"empty, no unit", "", std::nullopt, ""},
      {"no unit, stripped", "time \r\n", std::nullopt, "time"},
      {"an empty unit text is not nothing", "ratio", "", "ratio ()"},
      {"the unit text is never stripped", "x", " m ", "x ( m )"},
      {"the unit alone is never stripped", " ", " m ", " m "},
      {"vertical tab and form feed", "v\v\f", "s", "v (s)"},
      {"next line, U+0085", "v\xc2\x85", "s", "v (s)"},
      {"no-break space, U+00A0", "v\xc2\xa0", "s", "v (s)"},
      {"ideographic space, U+3000", "v\xe3\x80\x80", "s", "v (s)"},
      {"en quad and thin space, Zs", "v\xe2\x80\x80\xe2\x80\x89", "s", "v (s)"},
      {"narrow no-break space, U+202F", "v\xe2\x80\xaf", "s", "v (s)"},
      {"zero width space, U+200B, is not whitespace", "v\xe2\x80\x8b", "s", "v\xe2\x80\x8b (s)"},
      {"word joiner, U+2060, is not whitespace", "v\xe2\x81\xa0", "s", "v\xe2\x81\xa0 (s)"},
      {"line separator, U+2028 (Zl), is not whitespace", "v\xe2\x80\xa8", "s", "v\xe2\x80\xa8 (s)"},
      {"invalid UTF-8 ends the stripping", "v \xff ", "s", "v \xff (s)"},
      {"a lone continuation byte", "v\x80", std::nullopt, "v\x80"},
      {"a cut character before spaces", "v\xe3\x80  ", std::nullopt, "v\xe3\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The choice rests on whether the optional is engaged, not on its text: "ratio" with "" gives
    // "ratio ()", with nullopt just "ratio".
    const std::string result = c.unit ? unit_label(c.label, *c.unit) : unit_label(c.label, nothing);
    EXPECT_EQ(result, c.expected);
  }
}

TEST(UnitLabel, TheSeparatorsAreTheOnlyTextAdded) {
  // Appended, not joined with operator+: g++ 12 warns falsely (-Wrestrict)
  // about the insert that operator+ does in optimised builds.
  std::string expected = "a";
  expected += unit_open;
  expected += "b";
  expected += unit_close;
  EXPECT_EQ(unit_label("a", "b"), expected);
}

TEST(UnitLabel, ALabelHeldInAValueMustBeAText) {
  EXPECT_EQ(unit_label(Value("speed "), std::string("m s⁻¹")), "speed (m s⁻¹)");
  EXPECT_EQ(unit_label(Value(" "), nothing), "");
  struct Case {
    Value label;
    const char* kind;
  } cases[] = {{Value(5), "Int64"}, {Value(nothing), "Nothing"}, {Value(Symbol("time")), "Symbol"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    try {
      unit_label(c.label, std::string("m"));
      // FAIL returns from the test, so the remaining kinds are not tried.
      FAIL() << "expected an OverloadError";
    } catch (const OverloadError& e) {
      EXPECT_EQ(e.operation(), "unit_label");
      EXPECT_EQ(e.kinds(), (std::vector<std::string>{c.kind, "Text"}));
    }
    // The label's kind is refused even when there is no unit to add.
    EXPECT_THROW(unit_label(c.label, nothing), OverloadError);
  }
}

}  // namespace
}  // namespace quillgraph::QuantityExt
