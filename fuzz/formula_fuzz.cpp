// quill-plot's formulas on any text: a formula either reads, or is refused
// with a FormulaError whose message is safe to print; one that reads gives a
// number (NaN or an infinity included) at every point, alone and through an
// evaluator over a run of points, with the same results both ways.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/Checks.hpp"
#include "tools/quill-plot/Formula.hpp"

namespace {

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const quillplot::Formula f(text);
    const std::vector<double> xs{-1.5, 0, 0.5, 1, 3, 1e300, -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> ys(xs.size());
    f.evaluator()(xs, ys);
    for (std::size_t i = 0; i < xs.size(); ++i) QUILLFUZZ_CHECK(same(f(xs[i]), ys[i]));
  } catch (const quillplot::FormulaError& e) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what(), false, true));
  }
  return 0;
}
