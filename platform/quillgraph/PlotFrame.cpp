#include "platform/quillgraph/PlotFrame.hpp"

#include <stdexcept>

#include "contract/Errors.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph {

namespace {

constexpr double slack = 1e-9;  // so that 1.0 / 0.1 still counts as 10 steps

void widen_to_round(double& lo, double& hi) {
  const double span = hi - lo;
  if (!std::isfinite(span) || span <= 0) return;
  const double unit = std::pow(10.0, std::floor(std::log10(span)) - 1);
  const double l = std::floor(lo / unit + slack) * unit, h = std::ceil(hi / unit - slack) * unit;
  if (std::isfinite(l) && std::isfinite(h) && l < h) {
    lo = l;
    hi = h;
  }
}

}  // namespace

Axis axis_for(const Extent& e, Scale scale) {
  Axis a;
  a.scale = scale;
  if (scale == Scale::log10) {
    if (e.empty()) {
      a.min = 1;
      a.max = 10;
      return a;
    }
    a.min = std::pow(10.0, std::floor(std::log10(e.min)));
    a.max = std::pow(10.0, std::ceil(std::log10(e.max)));
    if (!(a.min < a.max)) a.max = a.min * 10;
    return a;
  }
  if (e.empty()) return a;  // 0 to 1
  a.min = e.min;
  a.max = e.max;
  if (a.min == a.max) {
    const double d = a.min == 0 ? 1 : std::abs(a.min) * 0.1;
    a.min -= d;
    a.max += d;
  }
  widen_to_round(a.min, a.max);
  return a;
}

PlotFrame::PlotFrame(const detail::PlotConfig& config, const Extent& x, const Extent& y)
    : padding(config.padding),
      margin(config.margin),
      compact(config.compact),
      compact_labels(config.compact_labels),
      title_(config.title),
      xlabel_(config.xlabel),
      ylabel_(config.ylabel),
      border_(config.border),
      labels_(config.labels),
      unicode_exponent_(config.unicode_exponent),
      fit_columns_(config.fit ? std::optional<std::size_t>(config.fit->columns) : std::nullopt) {
  x_ = config.xlim ? Axis{config.xlim->first, config.xlim->second, config.xscale} : axis_for(x, config.xscale);
  y_ = config.ylim ? Axis{config.ylim->first, config.ylim->second, config.yscale} : axis_for(y, config.yscale);
}

PlotFrame::SeriesStyle PlotFrame::begin_series(const KeywordSet& kw, SeriesKind kind,
                                               const std::vector<std::string>& markers, std::string_view operation) {
  check_option_names(kw, series_option_names(), operation);
  SeriesStyle style{Color::cycle(series_), ""};
  if (const Value* c = kw.find("color")) style.color = Color::from_value(*c, "color");
  std::string name;
  if (const Value* n = kw.find("name")) {
    if (!n->is<std::string>()) throw TypeError("keyword argument", "name", "Text", n->kind(), n->repr());
    name = n->get<std::string>();
  }
  if (kind == SeriesKind::scatter) {
    style.marker = markers[scatter_series_ % markers.size()];
    if (const Value* m = kw.find("marker")) {
      const std::string* text = m->get_if<std::string>();
      const Symbol* sym = m->get_if<Symbol>();
      if (sym && sym->name() == "pixel")
        style.marker.clear();
      else if (text && display_width(printable(*text)) == 1)
        style.marker = printable(*text);
      else
        throw std::invalid_argument("option 'marker' needs one character of text or :pixel, got " + m->repr());
    }
  } else if (kw.contains("marker")) {
    throw KeywordError(std::string(operation) + ": the option 'marker' is for scatter plots");
  }
  ++series_;
  if (kind == SeriesKind::scatter) ++scatter_series_;
  if (!name.empty()) legend_.push_back({name, style.color, style.marker});
  return style;
}

}  // namespace quillgraph
