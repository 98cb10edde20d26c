/*
 * Chooses the values that mark an axis, labels them and maps them to cells of the graphics area.
 * axis_ticks turns away axes without a usable span, tries calendar steps when the format is not a
 * plain number, and otherwise uses the given values or searches for round ones on a linear or log
 * scale. A search proposes values and lets detail::place_ticks decide whether their labels fit;
 * under :auto a clash rejects the whole set and a coarser step is tried. Values must reach
 * place_ticks in ascending order, since it compares each label with the last one kept.
 */
#include "platform/quillgraph/Ticks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/quillgraph/NiceNumbers.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/Text.hpp"
#include "platform/quillgraph/TimeAxis.hpp"
#include "platform/quillgraph/TimeTicks.hpp"

namespace quillgraph {

namespace {

constexpr std::size_t most_auto_ticks = 10;
constexpr double hair = 1e-9;

// Labels for ascending values, with as many digits as it takes to tell
// neighbours apart.
std::vector<std::string> number_labels(const std::vector<double>& values, bool unicode) {
  std::vector<std::string> labels(values.size());
  // Comparing neighbours is enough because the values ascend. If two labels are still equal at 17
  // digits, that last attempt is returned as it is.
  for (int digits = 4; digits <= 17; ++digits) {
    for (std::size_t i = 0; i < values.size(); ++i) labels[i] = format_number(values[i], unicode, digits);
    bool apart = true;
    for (std::size_t i = 1; i < labels.size() && apart; ++i) apart = labels[i] != labels[i - 1];
    if (apart) break;
  }
  return labels;
}

// Half the span of [low, high]: finite even from -DBL_MAX to DBL_MAX.
double half_span(double low, double high) noexcept { return high * 0.5 - low * 0.5; }

std::vector<double> within(const Axis& a, std::vector<double> values) {
  // The slack is a billionth of the span in transformed units, so rounding cannot drop a value at
  // a limit: on a linear axis from 0 to 10 it is 1e-8, and 10.000000001 stays.
  const double lo = a.transform(a.min), hi = a.transform(a.max), slack = half_span(lo, hi) * 2 * hair;
  std::erase_if(values, [&](double v) {
    // On a log axis this test must come before the transform, as zero and negative values have no
    // logarithm.
    if (!std::isfinite(v) || (a.scale == Scale::log10 && v <= 0)) return true;
    const double t = a.transform(v);
    return !(t >= lo - slack && t <= hi + slack);
  });
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Powers of ten 10^e for every k-th exponent within the axis.
std::vector<double> powers_within(const Axis& a, long k) {
  std::vector<double> out;
  // The hair keeps a limit that is itself a power of ten when its logarithm comes out slightly
  // off. From 0.001 to 1000 the exponents run from -3 to 3; with k = 2 the loop starts at
  // ceil(-1.5) * 2 = -2 and gives 0.01, 1 and 100.
  const double first = std::ceil(std::log10(a.min) - hair), last = std::floor(std::log10(a.max) + hair);
  for (double e = std::ceil(first / static_cast<double>(k)) * static_cast<double>(k); e <= last;
       e += static_cast<double>(k))
    out.push_back(std::pow(10.0, e));
  return within(a, std::move(out));
}

// 1, 2 and 5 times the powers of ten within the axis.
std::vector<double> one_two_five_within(const Axis& a) {
  std::vector<double> out;
  // Rounding outward covers the partial decades at both ends, and within() trims the excess: 3 to
  // 40 proposes 1 up to 500 and keeps 5, 10 and 20.
  const double first = std::floor(std::log10(a.min)), last = std::ceil(std::log10(a.max));
  for (double e = first; e <= last; ++e)
    for (int m : {1, 2, 5}) out.push_back(m * std::pow(10.0, e));
  return within(a, std::move(out));
}

std::vector<Tick> place_numbers(const Axis& a, const std::vector<double>& values, std::size_t cells, bool vertical,
                                bool unicode, std::size_t gap) {
  // The result can be dereferenced unchecked because place_ticks returns nothing only when
  // must_fit is true.
  return *detail::place_ticks(a, values, number_labels(values, unicode), cells, vertical, gap, false);
}

std::optional<std::vector<Tick>> fitting_numbers(const Axis& a, const std::vector<double>& values, std::size_t cells,
                                                 bool vertical, bool unicode, std::size_t gap) {
  return detail::place_ticks(a, values, number_labels(values, unicode), cells, vertical, gap, true);
}

std::vector<Tick> log_ticks(const Axis& a, const TickOption& asked, std::size_t cells, bool vertical, bool unicode,
                            std::size_t gap) {
  const double decades = std::log10(a.max) - std::log10(a.min);
  if (asked.kind == TickOption::Kind::count) {
    const double n = static_cast<double>(std::min<std::int64_t>(asked.count, static_cast<std::int64_t>(cells)));
    const NiceStep k = nice_step_at_least(decades / std::max(n - 1, 1.0));
    // Many ticks over few decades make the step round to 0, which powers_within would divide by,
    // hence the floor of 1. Six decades with a count of 4 give 6 / 3 = 2, every second power.
    std::vector<double> powers = powers_within(a, std::max(1L, std::lround(k.value())));
    if (powers.size() < 2) powers = one_two_five_within(a);
    return place_numbers(a, powers, cells, vertical, unicode, 1);
  }
  // Every power of ten, then every second, fifth, tenth, ... until they fit;
  // within less than two decades, 1-2-5 steps first.
  if (powers_within(a, 1).size() < 2)
    if (auto t = fitting_numbers(a, one_two_five_within(a), cells, vertical, unicode, gap)) return *t;
  // An empty set of powers counts as fitting, so the search can end with no ticks; axis_ticks then
  // falls back to the two limits.
  for (NiceStep k{1, 0}; k.value() <= std::max(decades, 1.0) * 10; k = k.next())
    if (auto t = fitting_numbers(a, powers_within(a, std::lround(k.value())), cells, vertical, unicode, gap))
      return *t;
  return {};
}

std::vector<Tick> linear_ticks(const Axis& a, const TickOption& asked, std::size_t cells, bool vertical, bool unicode,
                               std::size_t gap) {
  const double half = half_span(a.min, a.max);
  if (asked.kind == TickOption::Kind::count) {
    const double n = static_cast<double>(std::min<std::int64_t>(asked.count, static_cast<std::int64_t>(cells)));
    // Dividing half the span before doubling keeps the step finite where the full span would
    // overflow. For 0 to 100 and a count of 6 this is 50 / 5 * 2 = 20, with ticks at 0, 20, up to
    // 100.
    const NiceStep step = nice_step_at_least(half / std::max(n - 1, 1.0) * 2);
    const auto values = multiples_within(a.min, a.max, step, cells);
    return values ? place_numbers(a, *values, cells, vertical, unicode, 1) : std::vector<Tick>{};
  }
  // The smallest nice step whose labels fit, from a tenth of the span up.
  const std::size_t most = std::min(most_auto_ticks, cells);
  NiceStep step = nice_step_at_least(half / static_cast<double>(most) * 2);
  for (int tries = 0; tries < 64 && std::isfinite(step.value()); ++tries, step = step.next()) {
    const auto values = multiples_within(a.min, a.max, step, most);
    if (!values) continue;
    if (auto t = fitting_numbers(a, *values, cells, vertical, unicode, gap)) return *t;
    // A set of one value or none has no neighbours to crowd, so a longer step would not help.
    if (values->size() <= 1) break;
  }
  return {};
}

}  // namespace

std::vector<Tick> axis_ticks(const Axis& a, AxisFormat format, const TickOption& asked, std::size_t cells, bool vertical,
                             bool unicode) {
  if (asked.kind == TickOption::Kind::limits || cells == 0) return {};
  if (!std::isfinite(a.min) || !std::isfinite(a.max) || !(a.min < a.max)) return {};
  if (a.scale == Scale::log10 && !(a.min > 0)) return {};
  const auto labelled = [](const std::vector<Tick>& ticks) {
    return std::count_if(ticks.begin(), ticks.end(), [](const Tick& t) { return !t.label.empty(); });
  };
  // time_ticks gives nothing for explicit values or for limits beyond its calendar range; control
  // then goes on to the code below, which still uses `format` to label explicit values.
  if (format != AxisFormat::number)
    if (auto t = time_ticks(a, format, asked, cells)) {
      // One calendar step at most: the two limits tell more.
      if (asked.kind != TickOption::Kind::automatic || labelled(*t) >= 2) return *t;
      if (auto ends = detail::place_ticks(a, {a.min, a.max}, {format_time(a.min, format), format_time(a.max, format)},
                                          cells, vertical, 1, true))
        return *ends;
      return *t;
    }
  const std::size_t gap = 2;  // auto: two blank columns between x labels, a blank row between y labels
  if (asked.kind == TickOption::Kind::values) {
    // Values from the caller may be unsorted, repeated or off the axis; within() brings them into
    // the ascending order place_ticks needs.
    const std::vector<double> values = within(a, asked.values);
    if (format != AxisFormat::number) {
      std::vector<std::string> labels;
      for (double v : values) labels.push_back(format_time(v, format));
      return *detail::place_ticks(a, values, std::move(labels), cells, vertical, 1, false);
    }
    return place_numbers(a, values, cells, vertical, unicode, 1);
  }
  std::vector<Tick> ticks = a.scale == Scale::log10 ? log_ticks(a, asked, cells, vertical, unicode, gap)
                                                    : linear_ticks(a, asked, cells, vertical, unicode, gap);
  // A short axis with room for one round value at most: its two limits
  // tell more.
  if (asked.kind == TickOption::Kind::automatic && labelled(ticks) < 2) {
    auto [low, high] = format_limits(a.min, a.max, unicode);
    if (auto ends = detail::place_ticks(a, {a.min, a.max}, {std::move(low), std::move(high)}, cells, vertical, 1, true))
      return *ends;
  }
  return ticks;
}

namespace detail {

double axis_position(const Axis& a, double value, std::size_t cells) noexcept {
  const double lo = a.transform(a.min), hi = a.transform(a.max);
  // Both differences are taken between halves, so limits near the largest double do not overflow.
  // On a linear axis from 0 to 100 over 41 cells, 25 gives 0.25 * 40 = 10. `cells` must be at
  // least 1, or the unsigned subtraction below wraps.
  const double f = (a.transform(value) * 0.5 - lo * 0.5) / half_span(lo, hi);
  return f * static_cast<double>(cells - 1);
}

std::optional<std::vector<Tick>> place_ticks(const Axis& a, const std::vector<double>& values,
                                             std::vector<std::string> labels, std::size_t cells, bool vertical,
                                             std::size_t gap, bool must_fit) {
  std::vector<Tick> ticks;
  // The frame adds a border column on each side, so cell c lies in frame column c + 1.
  const std::size_t frame = cells + 2;
  bool have_last = false;
  std::size_t last_end = 0;  // x: the column after the last label; y: the row of the last label
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double p = std::clamp(axis_position(a, values[i], cells), 0.0, static_cast<double>(cells - 1));
    const auto at = static_cast<std::size_t>(std::lround(p));
    // Rows count from the top while values grow upward, hence the flip for a vertical axis.
    Tick t{vertical ? cells - 1 - at : at, std::move(labels[i]), 0};
    // Values sharing a cell would draw one mark twice: the first keeps it, or the whole set fails
    // under must_fit.
    if (!ticks.empty() && ticks.back().cell == t.cell) {
      if (must_fit) return std::nullopt;
      continue;
    }
    bool fits;
    if (vertical) {
      // Values ascend, so rows go up the axis.
      fits = !have_last || last_end >= t.cell + gap;
      if (fits) last_end = t.cell;
    } else {
      const std::size_t w = display_width(t.label);
      // Centres the label on its mark: at cell 10 a label 5 wide starts at 11 - 2 = 9 and covers
      // columns 9 to 13. The test stops the unsigned difference from wrapping at the left edge,
      // and the next line pulls the label back from the right one.
      std::size_t start = t.cell + 1 >= w / 2 ? t.cell + 1 - w / 2 : 0;
      if (w <= frame) start = std::min(start, frame - w);
      t.start = start;
      fits = w <= frame && (!have_last || start >= last_end + gap);
      if (fits) last_end = start + w;
    }
    if (!fits) {
      if (must_fit) return std::nullopt;
      // last_end was not moved for this label, so the next one is measured against the last label
      // still shown.
      t.label.clear();
    } else {
      have_last = true;
    }
    ticks.push_back(std::move(t));
  }
  // Ascending values gave descending rows; callers expect ticks sorted by cell.
  if (vertical) std::reverse(ticks.begin(), ticks.end());
  return ticks;
}

}  // namespace detail
}  // namespace quillgraph
