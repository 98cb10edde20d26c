#include "platform/quillgraph/NiceNumbers.hpp"

#include <cmath>

namespace quillgraph {

namespace {

double power_of_ten(int e) noexcept { return std::pow(10.0, e); }

}  // namespace

double NiceStep::value() const noexcept { return times(1); }

double NiceStep::times(double k) const noexcept {
  // Dividing by 10^-e rounds once; multiplying by the inexact 10^e would round twice.
  return exponent >= 0 ? k * mantissa * power_of_ten(exponent) : k * mantissa / power_of_ten(-exponent);
}

NiceStep NiceStep::next() const noexcept {
  if (mantissa == 1) return {2, exponent};
  if (mantissa == 2) return {5, exponent};
  return {1, exponent + 1};
}

NiceStep nice_step_at_least(double x) noexcept {
  if (!(x > 0) || !std::isfinite(x)) return {1, 0};
  NiceStep s{1, static_cast<int>(std::floor(std::log10(x)))};
  // log10 may be off by one near a power of ten; step down, then up to x.
  s.exponent -= 1;
  while (s.value() < x && std::isfinite(s.value())) s = s.next();
  return s;
}

std::optional<std::vector<double>> multiples_within(double low, double high, const NiceStep& step, std::size_t most) {
  const double d = step.value();
  if (!(d > 0) || !std::isfinite(d) || !(low <= high)) return std::nullopt;
  constexpr double hair = 1e-9;
  const double first = std::ceil(low / d - hair), last = std::floor(high / d + hair);
  if (!std::isfinite(first) || !std::isfinite(last)) return std::nullopt;
  if (last < first) return std::vector<double>{};
  if (last - first + 1 > static_cast<double>(most)) return std::nullopt;
  std::vector<double> out;
  // Counted by an integer: far from zero, k + 1 may round back to k.
  const auto n = static_cast<std::size_t>(last - first + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const double v = step.times(first + static_cast<double>(i));
    if (!std::isfinite(v) || (!out.empty() && v <= out.back())) continue;
    out.push_back(v == 0 ? 0.0 : v);  // no -0
  }
  return out;
}

}  // namespace quillgraph
