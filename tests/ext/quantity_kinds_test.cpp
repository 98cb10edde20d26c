// Histograms and bar plots of quantities: the unit in the label of the axis
// the values lie along, mixed units converted to the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ext/QuantityExt.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"
#include "tests/support/ErrorText.hpp"

namespace quillgraph {
namespace {

using namespace units::literals;
using Quantities = std::vector<units::Quantity<>>;
using Strings = std::vector<std::string>;

// The unit goes to y for a histogram lying on its side, to x for a vertical one, and to x for
// bars. It follows the caller's label in parentheses, or stands alone when there is no label; the
// other axis stays empty.
TEST(QuantityKinds, TheUnitLabelsTheAxisOfTheValues) {
  const Quantities lengths{1.0_m, 2.0_m, 2.5_m, 4.0_m};
  struct Case {
    const char* name;
    Plot<Canvas> plot;
    std::string xlabel, ylabel;
  } cases[] = {
      {"histogram", histogram(lengths, {{"ylabel", "length"}}), "", "length (m)"},
      {"vertical histogram", histogram(lengths, {{"vertical", true}, {"xlabel", "length"}}), "length (m)", ""},
      {"histogram without options", histogram(lengths), "", "m"},
      {"bars", barplot(Strings{"a", "b", "c", "d"}, lengths, {{"xlabel", "length"}}), "length (m)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.plot.xlabel(), c.xlabel);
    EXPECT_EQ(c.plot.ylabel(), c.ylabel);
  }
}

TEST(QuantityKinds, CountsTheSameBinsAsPlainNumbers) {
  const Quantities lengths{1.0_m, 2.0_m, 2.5_m, 4.0_m};
  const std::vector<double> plain{1, 2, 2.5, 4};
  // The plain plot is given the label "m" by hand, because the quantities bring it along and the
  // whole rendered texts are compared.
  EXPECT_EQ(to_string(histogram(lengths, {{"nbins", 3}})), to_string(histogram(plain, {{"nbins", 3}, {"ylabel", "m"}})));
  EXPECT_EQ(to_string(barplot(Strings{"a", "b", "c", "d"}, lengths)),
            to_string(barplot(Strings{"a", "b", "c", "d"}, plain, {{"xlabel", "m"}})));
}

// The axis is in metres, so 150 cm must be drawn as 1.5 and 0.002 km as 2, each bar converted from
// its own unit.
TEST(QuantityKinds, AddedBarsAreConvertedToTheUnitOfTheBarAxis) {
  // Builds a new plot each time, since adding bars changes the plot it is given.
  const auto plain_plot = [](const std::vector<double>& added) {
    Plot<Canvas> plot = barplot(Strings{"a", "b"}, std::vector<double>{1, 2}, {{"xlabel", "m"}});
    return to_string(barplot(plot, Strings{"c", "d"}, added));
  };
  struct Case {
    const char* name;
    Quantities added;
    std::vector<double> plain;
  } cases[] = {
      {"the plot's unit", {3.0_m, 0.5_m}, {3, 0.5}},
      {"another unit of length", {150.0_cm, 0.002_km}, {1.5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plot<Canvas> plot = barplot(Strings{"a", "b"}, Quantities{1.0_m, 2.0_m});
    EXPECT_EQ(to_string(barplot(plot, Strings{"c", "d"}, c.added)), plain_plot(c.plain));
  }
}

// Two adds in a row: 200 cm becomes 2 and 300 cm becomes 3. If the first add had changed the axis
// to centimetres, the third bar would be drawn as 300.
TEST(QuantityKinds, TheBarAxisKeepsItsUnitAcrossAdds) {
  Plot<Canvas> plot = barplot(Strings{"a"}, Quantities{1.0_m});
  barplot(plot, Strings{"b"}, Quantities{200.0_cm});
  barplot(plot, Strings{"c"}, Quantities{300.0_cm});
  Plot<Canvas> plain = barplot(Strings{"a"}, std::vector<double>{1}, {{"xlabel", "m"}});
  barplot(plain, Strings{"b"}, std::vector<double>{2});
  barplot(plain, Strings{"c"}, std::vector<double>{3});
  EXPECT_EQ(to_string(plot), to_string(plain));
}

// Elements are counted from 0, so element 1 is the bar in seconds. The bar before it is a valid
// length, yet it must not be added either: all bars are checked before the first one is drawn.
TEST(QuantityKinds, BarsOfAnotherDimensionAreRefusedAndNothingIsAdded) {
  Plot<Canvas> plot = barplot(Strings{"a", "b"}, Quantities{1.0_m, 2.0_m});
  const std::string before = to_string(plot);
  EXPECT_EQ(testing::error_of<units::DimensionError>([&] { barplot(plot, Strings{"c", "d"}, Quantities{3.0_m, 1.0_s}); }),
            "barplot!: the bars' element 1 is in s (T), but the plot's x axis is in m (L): the dimensions differ");
  EXPECT_EQ(to_string(plot), before);
}

// With no unit on the axis there is nothing to convert to, so 150 cm is drawn as 150 and not as
// 1.5.
TEST(QuantityKinds, BarsAddedToAPlotWithoutAUnitKeepTheirOwnNumbers) {
  Plot<Canvas> plot = barplot(Strings{"a"}, std::vector<double>{100});
  Plot<Canvas> plain = barplot(Strings{"a"}, std::vector<double>{100});
  EXPECT_EQ(to_string(barplot(plot, Strings{"b"}, Quantities{150.0_cm})),
            to_string(barplot(plain, Strings{"b"}, std::vector<double>{150})));
}

}  // namespace
}  // namespace quillgraph
