/*
 * Computes a formula's values a block at a time across worker threads and hands them out while the
 * caller asks for the points in order. Copies share one state, its read position included, so
 * calls must not overlap.
 */
#include "tools/quill-plot/SampledFormula.hpp"

#include <algorithm>

namespace quillplot {

namespace {
constexpr std::size_t block = std::size_t{1} << 18;  // values at a time: 2 MB, however many points
}

SampledFormula::SampledFormula(const std::string& text, intervals::SamplePoints points,
                               std::shared_ptr<columns::Workers> workers)
    : state_(std::make_shared<State>()) {
  State& s = *state_;
  for (std::size_t k = 0; k < workers->threads(); ++k) s.formulas.emplace_back(text);
  s.points = std::move(points);
  s.workers = std::move(workers);
}

void SampledFormula::evaluate_from(State& s, std::size_t first) {
  const std::size_t count = std::min(block, s.points.size() - first);
  s.values.resize(count);
  s.xs.resize(count);
  s.first = first;
  // Rounded up so the shares cover the block: 10 values on 4 threads split 3, 3, 3 and 1.
  const std::size_t threads = s.formulas.size(), share = (count + threads - 1) / threads;
  s.workers->run(threads, [&](std::size_t k) {
    const std::size_t from = std::min(count, k * share), to = std::min(count, from + share);
    for (std::size_t i = from; i < to; ++i) s.values[i] = s.formulas[k](s.xs[i] = s.points[first + i]);
  });
}

double SampledFormula::operator()(double x) const {
  State& s = *state_;
  if (s.next < s.points.size()) {
    // Also true on the first call, when the block is still empty.
    if (s.next < s.first || s.next >= s.first + s.values.size()) evaluate_from(s, s.next);
    // An x that differs leaves the position alone, so the sequence can resume later.
    if (const std::size_t at = s.next - s.first; s.xs[at] == x) {
      ++s.next;
      return s.values[at];
    }
  }
  return s.formulas.front()(x);
}

}  // namespace quillplot
