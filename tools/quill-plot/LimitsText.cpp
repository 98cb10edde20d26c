/*
 * Turns the text of a limits option into a pair of numbers. parse_limits() tries the places where
 * the text may be split, has side() read both halves, and accepts the text only if exactly one
 * split reads. The checks on open ends and on order come after that, and each refusal goes through
 * refuse(), which throws.
 */
#include "tools/quill-plot/LimitsText.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "fast_float/fast_float.h"
#include "platform/columns/Fields.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillplot {

namespace {

// side() turns down NaN and infinity in the input, so a NaN can only mean an open end.
constexpr double open_end = std::numeric_limits<double>::quiet_NaN();

// A number or a date; an empty side is an open end.
std::optional<double> side(std::string_view text) {
  if (text.empty()) return open_end;
  double v = 0;
  const auto r = fast_float::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text: in "2025-03-01" it stops after 2025, and the text is
  // tried as a date instead.
  if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  }
  if (columns::looks_like(text) != columns::Looks::date && columns::looks_like(text) != columns::Looks::datetime)
    return std::nullopt;
  if (!columns::parse_time_value(text, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

[[noreturn]] void refuse(const std::string& flag, const std::string& what, const std::string& text) {
  throw std::invalid_argument(flag + " needs " + what + ", got \"" + quillgraph::printable(quillgraph::clipped(text)) +
                              "\"");
}

}  // namespace

Limits parse_limits(const std::string& text, const std::string& flag, OpenEnds open) {
  const std::string form =
      open == OpenEnds::allowed ? "two numbers as low:high (either may be left out)" : "two numbers as low:high";
  const std::string_view t(text);
  std::vector<Limits> readings;
  auto consider = [&](std::size_t at, std::size_t width) {
    const auto low = side(t.substr(0, at)), high = side(t.substr(at + width));
    if (low && high) readings.push_back({*low, *high});
  };
  if (const std::size_t dots = t.find(".."); dots != std::string_view::npos) {
    consider(dots, 2);
  } else {
    // Times contain colons themselves, so each colon is tried as the split.
    for (std::size_t at = t.find(':'); at != std::string_view::npos; at = t.find(':', at + 1)) consider(at, 1);
  }
  if (readings.empty()) refuse(flag, form, text);
  if (readings.size() > 1) refuse(flag, "one way to split it; write FROM..TO", text);
  const Limits lim = readings.front();
  const bool low_open = std::isnan(lim.first), high_open = std::isnan(lim.second);
  // One open end passes where allowed; ":" alone leaves both open and is refused.
  if ((low_open || high_open) && (open == OpenEnds::refused || (low_open && high_open))) refuse(flag, form, text);
  if (!low_open && !high_open && !(lim.first < lim.second)) refuse(flag, "low < high", text);
  return lim;
}

}  // namespace quillplot
