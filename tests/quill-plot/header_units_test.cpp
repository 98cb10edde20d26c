// Units written into column names: read from the three forms, written into
// the axis labels, converted by --xunit/--yunit, refused across dimensions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quill-plot/Run.hpp"

namespace {

using testing_support::run;

const std::string exe = QUILL_PLOT;
const std::vector<std::string> size{"-w", "20", "-H", "3", "--color", "never"};

// Takes its arguments by value, so the caller's list stays as it was. Color is switched off
// because escape sequences inside a label would break the text searches.
std::vector<std::string> sized(std::vector<std::string> args) {
  args.insert(args.end(), size.begin(), size.end());
  return args;
}

TEST(QuillPlotHeaderUnits, TheThreeFormsPutTheUnitIntoTheLabel) {
  // Brackets, parentheses and a slash must all end up as the same label, and so must the form with
  // stray spaces. An empty standard error shows that the unit was read without a note.
  for (const std::string header : {"t,height [m]", "t,height (m)", "t,height/m", "t, height  [m] "}) {
    SCOPED_TRACE(header);
    const auto r = run(exe, sized({}), header + "\n1,2\n2,5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("height (m)"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST(QuillPlotHeaderUnits, AxesAreConvertedToTheUnitAsked) {
  // 1 m/s is 3.6 km/h, so speeds of 10 and 20 become 36 and 72, and the 60 s become 1 min.
  const std::string input = "time [s],speed [m/s]\n0,10\n60,20\n";
  const auto r = run(exe, sized({"--yunit", "km/h", "--xunit", "min"}), input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("speed (km h⁻¹)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("time (min)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("72"), std::string::npos) << r.out;  // 20 m/s
  EXPECT_NE(r.out.find("36"), std::string::npos) << r.out;  // 10 m/s
  const auto ascii = run(exe, sized({"--yunit", "km/h", "--ascii-exponent"}), input);
  EXPECT_NE(ascii.out.find("km h^-1"), std::string::npos) << ascii.out;
}

TEST(QuillPlotHeaderUnits, ColumnsOfOneDimensionShareTheFirstOnesUnit) {
  // The first y column sets the axis to km, so 500 m is drawn at 0.5 and 4000 m at 4. The label
  // 4000 would mean that b was drawn unconverted.
  const auto r = run(exe, sized({}), "t,a [km],b [m]\n1,1,500\n2,2,4000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" 4 "), std::string::npos) << r.out;  // 4000 m on a km axis
  EXPECT_EQ(r.out.find("4000"), std::string::npos) << r.out;
}

TEST(QuillPlotHeaderUnits, UnreadableUnitsAndRefusals) {
  // A name whose unit cannot be read is only worth a note, and the plot is drawn with status 0. It
  // becomes an error once a conversion is asked for, because there is nothing to convert from.
  // Units of different dimensions on one axis are refused with or without --yunit.
  const struct {
    std::string input;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"a,in/out\n1,2\n2,3\n", {}, 0, "column 'in/out': \"out\" is not a unit; the name is kept as it is"},
      {"a,cost (USD)\n1,2\n2,3\n", {}, 0, "\"USD\" is not a unit"},
      {"a,cost (USD)\n1,2\n2,3\n", {"--yunit", "EUR"}, 1, "--yunit: \"EUR\" is not a unit"},
      {"a,cost (USD)\n1,2\n2,3\n", {"--yunit", "m"}, 1, "--yunit cannot convert column 'cost (USD)': its unit \"USD\""},
      {"t,a [m],b [s]\n1,2,3\n2,3,4\n", {}, 1, "column 'b [s]' in s cannot share an axis with column 'a [m]' in m"},
      {"t,a [m]\n1,2\n2,3\n", {"--yunit", "kg"}, 1, "cannot share an axis"},
      {"t,a\n1,2\n2,3\n", {"--yunit", "m"}, 1, "--yunit: no column on this axis names a unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto r = run(exe, sized(c.args), c.input);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // A name left as it is stays the legend's name.
  const auto kept = run(exe, sized({}), "a,in/out,b\n1,2,3\n2,3,4\n");
  EXPECT_NE(kept.out.find("in/out"), std::string::npos) << kept.out;
}

TEST(QuillPlotHeaderUnits, PanelsOfAGridEachKeepTheirOwnUnit) {
  // The same columns in m and s are refused on a shared axis in the test above. With --grid each
  // has an axis of its own, so the run must succeed.
  const auto r = run(exe, {"--grid", "-H", "3", "--color", "never"}, "t,a [m],b [s]\n1,2,3\n2,3,4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" a "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" b "), std::string::npos) << r.out;
}

}  // namespace
