#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/columns/Workers.hpp"
#include "platform/intervals/Intervals.hpp"
#include "tools/quill-plot/Formula.hpp"
#include "tools/quill-plot/SampledFormula.hpp"

namespace {

using quillplot::Formula;
using quillplot::SampledFormula;

TEST(Formula, EvaluatesFormulasOfX) {
  const struct {
    std::string text;
    double x, value;
  } cases[] = {
      {"sin(x)", 1, std::sin(1.0)}, {"cos(x)/2", 2, std::cos(2.0) / 2}, {"2^x - 1", 3, 7},
      {"x*_pi", 2, 2 * std::numbers::pi}, {"pi + e", 0, std::numbers::pi + std::numbers::e},       {"sqrt(x)", 16, 4},               {"abs(x) + min(x, 2)", -3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(Formula(c.text)(c.x), c.value);
  }
  EXPECT_TRUE(std::isnan(Formula("sqrt(x)")(-1)));
  EXPECT_TRUE(std::isinf(Formula("1/x")(0)));
}

TEST(Formula, AFormulaThatDoesNotParseSaysWhereAndIsEscaped) {
  try {
    Formula f("2*(x+\x1b");
    FAIL() << "no error";
  } catch (const quillplot::FormulaError& e) {
    const std::string m = e.what();
    EXPECT_EQ(m.find('\x1b'), std::string::npos);
    EXPECT_NE(m.find("2*(x+\\x1b"), std::string::npos) << m;
    EXPECT_NE(m.find('^'), std::string::npos) << m;
  }
}

// Asked in order, asked out of order, asked between the points: the values
// are the formula's own.
TEST(SampledFormula, GivesTheFormulasValuesInAnyOrder) {
  const auto points = intervals::range(intervals::ClosedInterval(0.0, 10.0), {{"length", 200001}});
  const auto workers = std::make_shared<columns::Workers>(4);
  const Formula plain("sin(x) * x");
  SampledFormula sampled("sin(x) * x", points, workers);
  std::size_t wrong = 0;
  for (double x : points) wrong += sampled(x) != plain(x);
  EXPECT_EQ(wrong, 0u);
  for (std::size_t i = points.size(); i-- > 0; i = i > 1000 ? i - 999 : 0) {
    EXPECT_EQ(sampled(points[i]), plain(points[i]));
    if (i == 0) break;
  }
  EXPECT_EQ(sampled(0.123), plain(0.123));
  EXPECT_TRUE(std::isnan(sampled(std::nan(""))));
}

}  // namespace
