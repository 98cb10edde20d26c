/*
 * Checks how numbers become label text: a double is rounded to four significant digits and written
 * in its shortest form, with an ASCII or a Unicode exponent, and an integer can be written in
 * superscript characters.
 */
#include "platform/quillgraph/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillgraph {
namespace {

TEST(FormatNumber, FourSignificantDigitsShortestForm) {
  // Rounding comes before the form is chosen: 9.99999 gives 10 and 123456 gives 123500. From 1e6
  // an exponent appears, and the Unicode form drops a leading factor of 1.
  struct Case {
    double value;
    const char* ascii;
    const char* unicode;
  } cases[] = {
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {1, "1", "1"},
      {-1, "-1", "-1"},
      {6.283185307, "6.283", "6.283"},
      {2.5, "2.5", "2.5"},
      {100, "100", "100"},
      {123456, "123500", "123500"},
      {1e6, "1e6", "10⁶"},
      {-2.5e7, "-2.5e7", "-2.5×10⁷"},
      {0.001, "0.001", "0.001"},
      {0.0001234, "0.0001234", "0.0001234"},
      {0.000001234, "1.234e-6", "1.234×10⁻⁶"},
      {1e-9, "1e-9", "10⁻⁹"},
      {9.99999, "10", "10"},
      {1.5e300, "1.5e300", "1.5×10³⁰⁰"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Inf", "-Inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ascii);
    EXPECT_EQ(format_number(c.value, false), c.ascii);
    EXPECT_EQ(format_number(c.value, true), c.unicode);
  }
}

TEST(FormatNumber, Superscripts) {
  EXPECT_EQ(superscript(0), "⁰");
  EXPECT_EQ(superscript(-12), "⁻¹²");
  EXPECT_EQ(superscript(307), "³⁰⁷");
}

}  // namespace
}  // namespace quillgraph
