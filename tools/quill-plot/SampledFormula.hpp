// A formula evaluated ahead over the sample points a plot will ask it for, a
// block at a time on every processor the process may use. Asked for the
// points in their order it hands out those values; asked for any other x,
// it evaluates that x. The values are the formula's own either way.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/columns/Workers.hpp"
#include "platform/intervals/SamplePoints.hpp"
#include "tools/quill-plot/Formula.hpp"

namespace quillplot {

class SampledFormula {
 public:
  // Throws FormulaError when the text is no formula of x.
  SampledFormula(const std::string& text, intervals::SamplePoints points, std::shared_ptr<columns::Workers> workers);

  double operator()(double x) const;

 private:
  struct State {
    std::vector<Formula> formulas;  // one a thread: a parser is no thing to share
    intervals::SamplePoints points;
    std::shared_ptr<columns::Workers> workers;
    std::vector<double> xs, values;  // points [first, first + values.size()) and their values
    std::size_t first = 0, next = 0;
  };
  static void evaluate_from(State& s, std::size_t first);
  std::shared_ptr<State> state_;
};

}  // namespace quillplot
