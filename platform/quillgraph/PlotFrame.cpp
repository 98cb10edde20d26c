/*
 * Works out the limits of a plot's axes from its data and keeps the state a frame needs around its
 * drawing. The data's extent is found first, then axis_for turns it into limits low < high, and
 * the constructor picks between those, a time axis and limits given in the options. Series come
 * afterwards in two steps: series_style reads and checks the options against the current counters
 * without changing the frame, and add_series then advances those counters and fills the legend.
 * Styling two series before adding the first would give both the same automatic color.
 */
#include "platform/quillgraph/PlotFrame.hpp"

#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "contract/Errors.hpp"
#include "platform/quillgraph/Bounds.hpp"
#include "platform/quillgraph/FrameAttachments.hpp"
#include "platform/quillgraph/LegendSample.hpp"
#include "platform/quillgraph/Text.hpp"
#include "platform/quillgraph/TimeAxis.hpp"

namespace quillgraph {

// Finds the limits in four lanes, value i going to lane i & 3, and merges them at the end. With n
// = 10 and SSE2, the register loop takes values 0 to 7 and the plain loop takes 8 and 9 into lanes
// 0 and 1. Without SSE2 the plain loop does all ten, with the same result.
Extent extent_of_doubles(const double* values, std::size_t n) noexcept {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo[4] = {inf, inf, inf, inf}, hi[4] = {-inf, -inf, -inf, -inf};
  std::size_t i = 0;
#ifdef __SSE2__
  // The lanes of the loop in extent_of, values i, i + 1 in one register and
  // i + 2, i + 3 in the other. A value that is not finite becomes the limit
  // it cannot move; minpd and maxpd keep the limit held on a tie, as the
  // loop's compares do, so that even the sign of a zero limit is the same.
  const __m128d zero = _mm_setzero_pd(), up = _mm_set1_pd(inf), down = _mm_set1_pd(-inf);
  __m128d lo0 = up, lo1 = up, hi0 = down, hi1 = down;
  for (; i + 4 <= n; i += 4) {
    const __m128d x0 = _mm_loadu_pd(values + i), x1 = _mm_loadu_pd(values + i + 2);
    // x - x is 0 for a finite value and NaN for NaN or an infinity, so the compare gives a mask of
    // all ones or all zeros for each value.
    const __m128d f0 = _mm_cmpeq_pd(_mm_sub_pd(x0, x0), zero), f1 = _mm_cmpeq_pd(_mm_sub_pd(x1, x1), zero);
    lo0 = _mm_min_pd(_mm_or_pd(_mm_and_pd(f0, x0), _mm_andnot_pd(f0, up)), lo0);
    lo1 = _mm_min_pd(_mm_or_pd(_mm_and_pd(f1, x1), _mm_andnot_pd(f1, up)), lo1);
    hi0 = _mm_max_pd(_mm_or_pd(_mm_and_pd(f0, x0), _mm_andnot_pd(f0, down)), hi0);
    hi1 = _mm_max_pd(_mm_or_pd(_mm_and_pd(f1, x1), _mm_andnot_pd(f1, down)), hi1);
  }
  // The lanes go back to the arrays so that the loop below continues from them. It starts at a
  // multiple of 4, which keeps i & 3 in step with the registers.
  _mm_storeu_pd(lo, lo0);
  _mm_storeu_pd(lo + 2, lo1);
  _mm_storeu_pd(hi, hi0);
  _mm_storeu_pd(hi + 2, hi1);
#endif
  for (; i < n; ++i) {
    const double d = values[i];
    const bool finite = d - d == 0;
    double& l = lo[i & 3];
    double& h = hi[i & 3];
    l = finite && d < l ? d : l;
    h = finite && d > h ? d : h;
  }
  // With no finite value the limits stay at +inf and -inf, which Extent::empty reports as empty.
  Extent e;
  e.min = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
  e.max = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
  return e;
}

namespace {

void check_margin_cell(std::string_view name, const std::int64_t& v) { check_bounds(name, v, margin_bounds); }
void check_padding_cell(std::string_view name, const std::int64_t& v) { check_bounds(name, v, padding_bounds); }

constexpr double slack = 1e-9;  // so that 1.0 / 0.1 still counts as 10 steps
constexpr double huge = std::numeric_limits<double>::max();

// Widens [lo, hi] to round numbers, as long as they still contain it.
void widen_to_round(double& lo, double& hi) {
  // The span of two huge limits of opposite sign can overflow to infinity; the limits are then
  // left as they are.
  const double span = hi - lo;
  if (!std::isfinite(span) || span <= 0) return;
  // One tenth of the power of ten at or below the span. For 3.2 to 47.5 the span is 44.3 and the
  // unit 1, so the limits become 3 and 48.
  const double unit = std::pow(10.0, std::floor(std::log10(span)) - 1);
  // For the tiniest spans the power underflows to 0, and dividing by it below would be
  // meaningless.
  if (!(unit > 0) || !std::isfinite(unit)) return;
  const double l = std::floor(lo / unit + slack) * unit, h = std::ceil(hi / unit - slack) * unit;
  // The slack can round a limit inward past the data: 2.9999999999 units would become 3. Such a
  // limit is refused and the old one kept, so the interval never shrinks.
  if (std::isfinite(l) && l <= lo) lo = l;
  if (std::isfinite(h) && h >= hi) hi = h;
}

// A span around the single value v: a tenth of it each way, and at least
// the neighbouring doubles.
void widen_around(double v, double& lo, double& hi) {
  // 50 gives 45 to 55. Zero has no tenth to go by, so it gets -1 to 1.
  const double d = v == 0 ? 1 : std::abs(v) * 0.1;
  lo = v - d;
  hi = v + d;
  if (!std::isfinite(lo)) lo = -huge;
  if (!std::isfinite(hi)) hi = huge;
  // For the smallest doubles a tenth rounds to 0 and the limit would equal v, so the next double
  // is taken instead.
  if (!(lo < v)) lo = std::nextafter(v, -huge);
  if (!(hi > v)) hi = std::nextafter(v, huge);
}

}  // namespace

Axis axis_for(const Extent& e, Scale scale) {
  Axis a;
  a.scale = scale;
  // The logarithms below need positive limits, which Extent::add ensures by dropping values <= 0
  // on this scale.
  if (scale == Scale::log10) {
    if (e.empty()) {
      a.min = 1;
      a.max = 10;
      return a;
    }
    // Powers of ten around the data, or the data's own ends where the power
    // would leave the doubles (below 5e-324, above 1.8e308).
    a.min = std::pow(10.0, std::floor(std::log10(e.min)));
    // Data from 3 to 2500 gives 1 to 10000.
    a.max = std::pow(10.0, std::ceil(std::log10(e.max)));
    if (!(a.min > 0 && a.min <= e.min)) a.min = e.min;
    if (!(std::isfinite(a.max) && a.max >= e.max)) a.max = e.max;
    // Both ends meet when the data is a single power of ten: 100 alone gives 100 to 1000. At 1e308
    // the next power would overflow, so the axis grows downward, to 1e307.
    if (!(a.min < a.max)) {
      if (std::isfinite(a.min * 10))
        a.max = a.min * 10;
      else
        a.min = a.max / 10;
    }
    return a;
  }
  if (e.empty()) return a;  // 0 to 1
  a.min = e.min;
  a.max = e.max;
  // This must come before the rounding, which leaves a span of zero untouched.
  if (a.min == a.max) widen_around(e.min, a.min, a.max);
  widen_to_round(a.min, a.max);
  return a;
}

PlotFrame::PlotFrame(const PlotFrame& other) = default;
PlotFrame::PlotFrame(PlotFrame&& other) noexcept = default;
PlotFrame& PlotFrame::operator=(const PlotFrame& other) = default;
PlotFrame& PlotFrame::operator=(PlotFrame&& other) noexcept = default;
PlotFrame::~PlotFrame() = default;

// The config's values are copied into the frame, and the padding and margin cells also get their
// bounds checks. Whether limits were given is remembered here, because fit_x_axis and fit_y_axis
// must not replace those later.
PlotFrame::PlotFrame(const detail::PlotConfig& config, const Extent& x, const Extent& y)
    : padding("plot.padding", config.padding, check_padding_cell),
      margin("plot.margin", config.margin, check_margin_cell),
      compact(config.compact),
      compact_labels(config.compact_labels),
      title_(config.title),
      xlabel_(config.xlabel),
      ylabel_(config.ylabel),
      border_(config.border),
      labels_(config.labels),
      unicode_exponent_(config.unicode_exponent),
      xlim_given_(config.xlim.has_value()),
      ylim_given_(config.ylim.has_value()),
      xformat_(config.xformat),
      xticks_(config.xticks),
      yticks_(config.yticks),
      row_labels_(config.row_labels),
      fit_columns_(config.fit ? std::optional<std::size_t>(config.fit->columns) : std::nullopt) {
  min_gutter_ = config.min_gutter;
  // Given limits win and are used exactly, without rounding. A time axis takes no scale, which
  // fits plot_config's refusal of log10 together with a time format.
  x_ = config.xlim                              ? Axis{config.xlim->first, config.xlim->second, config.xscale}
       : config.xformat != AxisFormat::number ? time_axis_for(x, config.xformat)
                                               : axis_for(x, config.xscale);
  y_ = config.ylim ? Axis{config.ylim->first, config.ylim->second, config.yscale} : axis_for(y, config.yscale);
}

// The scale is read from the old axis, so refitting changes the limits but keeps linear or log10.
void PlotFrame::fit_y_axis(const Extent& y) {
  if (!ylim_given_) y_ = axis_for(y, y_.scale);
}

namespace {

// The `linestyle` of a line series: :solid, :dashed, :dotted or :dash_dot
// (a symbol or a text), kept with color too.
LinePattern line_style_option(const Value& v) {
  static constexpr std::pair<std::string_view, LinePattern> styles[] = {{"solid", LinePattern::solid},
                                                                        {"dashed", LinePattern::dashed},
                                                                        {"dotted", LinePattern::dotted},
                                                                        {"dash_dot", LinePattern::dash_dot}};
  const Symbol* sym = v.get_if<Symbol>();
  const std::string* text = v.get_if<std::string>();
  if (sym || text) {
    const std::string_view name = sym ? std::string_view(sym->name()) : std::string_view(*text);
    // explicit_pattern marks the pattern as asked for; add_series tests that mark with
    // is_explicit. The automatic patterns in series_style are not marked.
    for (const auto& [known, pattern] : styles)
      if (name == known) return explicit_pattern(pattern);
  }
  throw std::invalid_argument("option 'linestyle' needs :solid, :dashed, :dotted or :dash_dot, got " + v.repr());
}

}  // namespace

void PlotFrame::fit_x_axis(const Extent& x) {
  if (!xlim_given_) x_ = axis_for(x, x_.scale);
}

// Being const, it can throw on a bad option and leave the counters and the legend as they were.
PlotFrame::SeriesStyle PlotFrame::series_style(const KeywordSet& kw, SeriesKind kind, const Canvas& canvas,
                                               std::string_view operation) const {
  check_option_names(kw, series_option_names(), operation);
  // Colors follow the count of all series, markers and dash patterns the count of their own kind.
  // A line added after one scatter series takes the second color but is still solid.
  SeriesStyle style{Color::cycle(series_), "", LinePattern::solid, ""};
  if (const Value* c = kw.find("color")) style.color = Color::from_value(*c, "color");
  if (const Value* n = kw.find("name")) {
    if (!n->is<std::string>()) throw_keyword_type_error("name", "Text", *n);
    style.name = n->get<std::string>();
  }
  if (kind == SeriesKind::scatter) {
    // The name check above accepts the options of both kinds, so one that belongs to the other
    // kind has to be refused here.
    if (kw.contains("linestyle"))
      throw KeywordError(std::string(operation) + ": the option 'linestyle' is for line plots");
    const auto& markers = canvas.markers();
    style.marker = markers[scatter_series_ % markers.size()];
    if (const Value* m = kw.find("marker")) {
      const std::string* text = m->get_if<std::string>();
      const Symbol* sym = m->get_if<Symbol>();
      // An empty marker means dots. Just the symbol :pixel selects them; the text "pixel" is five
      // columns wide and is refused below.
      if (sym && sym->name() == "pixel")
        style.marker.clear();
      else if (text && display_width(printable(*text)) == 1)
        style.marker = printable(*text);
      else
        throw std::invalid_argument(
            "option 'marker' needs a text one terminal column wide (one character, no controls) or :pixel, got " +
            m->repr());
    }
  } else {
    if (kw.contains("marker")) throw KeywordError(std::string(operation) + ": the option 'marker' is for scatter plots");
    static constexpr LinePattern patterns[] = {LinePattern::solid, LinePattern::dashed, LinePattern::dotted,
                                               LinePattern::dash_dot};
    // The patterns repeat after four: the fifth line series has line_series_ = 4 and is solid
    // again.
    style.pattern = patterns[line_series_ % std::size(patterns)];
    if (const Value* l = kw.find("linestyle")) style.pattern = line_style_option(*l);
  }
  return style;
}

void PlotFrame::add_series(const SeriesStyle& style, SeriesKind kind, const Canvas& canvas) {
  // Drawn again, the plot would lose this series: from now on it is resampled.
  detail::set_width_redraw(*this, nullptr);
  std::string sample, solid_sample;
  if (kind == SeriesKind::line && !style.name.empty()) {
    sample = line_sample(canvas, style.pattern);
    // In color a line is drawn solid unless its pattern was asked for, so the legend needs a
    // second sample to match that drawing.
    solid_sample = is_explicit(style.pattern) ? sample : line_sample(canvas, LinePattern::solid);
  }
  // Series without a name count too, so the next one still moves on to a new color, marker or
  // pattern.
  ++series_;
  if (kind == SeriesKind::scatter)
    ++scatter_series_;
  else
    ++line_series_;
  if (!style.name.empty())
    legend_.push_back({style.name, style.color, style.marker, std::move(sample), std::move(solid_sample)});
}

}  // namespace quillgraph
