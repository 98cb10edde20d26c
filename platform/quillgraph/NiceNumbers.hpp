// Heckbert's nice numbers (Graphics Gems, 1990): steps of 1, 2 or 5 times a
// power of ten, and the multiples of such a step between two limits.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quillgraph {

// A step of mantissa 1, 2 or 5 times 10^exponent, kept in parts so that its
// multiples are exact decimals (3 x 0.1 is 0.3, not 0.30000000000000004).
struct NiceStep {
  int mantissa = 1;  // 1, 2 or 5
  int exponent = 0;

  double value() const noexcept;
  // k times the step, rounded once.
  double times(double k) const noexcept;
  // The next larger nice step: 1 -> 2 -> 5 -> 10.
  NiceStep next() const noexcept;
};

// The smallest nice step not below `x` (finite, positive).
NiceStep nice_step_at_least(double x) noexcept;

// The multiples of `step` within [low, high] (the ends included within a
// hair of rounding), or nothing when they would be more than `most`.
std::optional<std::vector<double>> multiples_within(double low, double high, const NiceStep& step, std::size_t most);

}  // namespace quillgraph
