/*
 * Checks the formulas that quill-plot draws: their values, their errors and their use by the
 * plotting library. A Formula is built from text, which either succeeds or throws a FormulaError
 * whose message the tests search. Once built, it is called with one x at a time, or hands out
 * evaluators that fill a whole vector of values. The last tests hold these two ways against each
 * other, first number by number and then as finished plots, so a change to one of them must keep
 * the other in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ext/IntervalExt.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/Formula.hpp"

namespace {

using quillplot::Formula;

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
  // A point outside the domain gives NaN and a division by zero gives infinity. Neither throws, so
  // a plot can go on past such points.
  EXPECT_TRUE(std::isnan(Formula("sqrt(x)")(-1)));
  EXPECT_TRUE(std::isinf(Formula("1/x")(0)));
}

TEST(Formula, AFormulaThatDoesNotParseSaysWhereAndIsEscaped) {
  try {
    // The bracket is left open and the text ends in an escape character. The message must show
    // that character as the four characters \x1b, never as the raw byte.
    Formula f("2*(x+\x1b");
    FAIL() << "no error";
  } catch (const quillplot::FormulaError& e) {
    const std::string m = e.what();
    EXPECT_EQ(m.find('\x1b'), std::string::npos);
    EXPECT_NE(m.find("2*(x+\\x1b"), std::string::npos) << m;
    EXPECT_NE(m.find('^'), std::string::npos) << m;
  }
}

// The work of a formula at each point grows with its length and nesting, so
// both are bounded; a formula at the bounds still reads.
TEST(Formula, LengthAndNestingAreBounded) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '(') + "x" + std::string(depth, ')'); };
  // Starts with one x and adds two bytes for each further one, so the length is odd. At x = 1 the
  // sum is the number of x's: "x+x+x" has 5 bytes, and 5 / 2 + 1 = 3.
  std::string longest = "x";
  while (longest.size() + 2 <= Formula::max_length) longest += "+x";
  EXPECT_DOUBLE_EQ(Formula(nested(Formula::max_depth))(2), 2);
  EXPECT_DOUBLE_EQ(Formula(longest)(1), static_cast<double>(longest.size() / 2 + 1));

  // The loop above stopped because two more bytes would pass the limit, so adding "+x" is sure to
  // exceed it. The bracket of a function call counts as a level too: "sin(" around max_depth
  // brackets is one too deep.
  const struct {
    std::string text, message;
  } refused[] = {
      {longest + "+x", "cannot read a formula of " + std::to_string(longest.size() + 2) + " bytes: at most " +
                           std::to_string(Formula::max_length) + " are read"},
      {nested(Formula::max_depth + 1), "brackets nest more than " + std::to_string(Formula::max_depth) + " deep"},
      {"sin(" + nested(Formula::max_depth), "brackets nest more than"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      Formula f(c.text);
      ADD_FAILURE() << "read";
    } catch (const quillplot::FormulaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Each thread's evaluator has a parser of its own and the formula's values.
TEST(Formula, EvaluatorsGiveTheFormulasValues) {
  const Formula plain("sin(x) * x + 1/(x - 2)");
  auto first = plain.evaluator(), second = plain.evaluator();
  const double nan = std::nan("");
  // Takes in the pole at x = 2, huge values of both signs, NaN and the smallest denormal.
  const std::vector<double> xs{0, 0.5, 2, -1e308, 1e308, nan, 5e-324};
  std::vector<double> a(xs.size()), b(xs.size());
  first(xs, a);
  second(xs, b);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE(i);
    const double want = plain(xs[i]);
    for (double got : {a[i], b[i]}) {
      // NaN is unequal to itself and needs a check of its own. The other values must match
      // exactly, not just nearly.
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got));
      else
        EXPECT_EQ(got, want);
    }
  }
  EXPECT_TRUE(std::isinf(a[2]));
}

// Evaluated on several threads, formulas draw what one call at a time draws:
// gaps where they have no value, poles, jumps.
TEST(Formula, DrawsOnSeveralThreadsWhatOneThreadDraws) {
  // If Formula did not meet this concept, the comparison below could pass without the parallel
  // path being used.
  static_assert(quillgraph::parallel_function<Formula>);
  // On 0 to 10 the second formula has no value where the sine is negative, the third has a pole at
  // 5, and the last changes sign abruptly at 3 on top of the poles of the tangent.
  const std::vector<std::string> texts{"sin(x)", "sqrt(sin(7*x))", "1/(x-5)", "tan(x) * (x < 3 ? 1 : -1)"};
  std::vector<Formula> formulas(texts.begin(), texts.end());
  // Each std::function holds a copy of a formula and hides its type, so the library sees a plain
  // callable.
  std::vector<std::function<double(double)>> one_at_a_time(formulas.begin(), formulas.end());
  const intervals::ClosedInterval interval(0.0, 10.0);
  for (const int length : {2, 1001, 200'001}) {
    using quillgraph::KeywordSet;
    for (const KeywordSet& kw : {KeywordSet{}, KeywordSet{{"ylim", std::pair(-3.0, 3.0)}},
                                 KeywordSet{{"xlim", std::pair(2.5, 7.5)}, {"ylim", std::pair(-3.0, 3.0)}}}) {
      SCOPED_TRACE(length);
      SCOPED_TRACE(kw.size());
      const KeywordSet options = merge(kw, {{"length", length}});
      EXPECT_EQ(quillgraph::to_string(quillgraph::lineplot(interval, formulas, options)),
                quillgraph::to_string(quillgraph::lineplot(interval, one_at_a_time, options)));
    }
  }
}

}  // namespace
