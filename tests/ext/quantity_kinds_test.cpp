// Histograms and bar plots of quantities: the unit in the label of the axis
// the values lie along, mixed units converted to the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ext/QuantityExt.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"

namespace quillgraph {
namespace {

using namespace units::literals;
using Quantities = std::vector<units::Quantity<>>;
using Strings = std::vector<std::string>;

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
  EXPECT_EQ(to_string(histogram(lengths, {{"nbins", 3}})), to_string(histogram(plain, {{"nbins", 3}, {"ylabel", "m"}})));
  EXPECT_EQ(to_string(barplot(Strings{"a", "b", "c", "d"}, lengths)),
            to_string(barplot(Strings{"a", "b", "c", "d"}, plain, {{"xlabel", "m"}})));
}

}  // namespace
}  // namespace quillgraph
