/*
 * Holds the non-template half of the quantity plots: trimming axis labels, raising the two errors
 * for unusable quantities, and splitting off the options of a new plot. Trimming works backwards
 * over UTF-8, decoding one character at a time and testing it, until one is not whitespace or does
 * not decode.
 */
#include "ext/QuantityExt.hpp"

#include <utf8proc.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillgraph::QuantityExt {

namespace {

bool label_whitespace(utf8proc_int32_t c) {
  switch (c) {
    // Apart from the space, these are control characters (category Cc), which the Zs test below
    // would miss.
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ': case 0x85:
      return true;
    default:
      return utf8proc_category(c) == UTF8PROC_CATEGORY_ZS;
  }
}

// The start of the last character of text[0, end), when it is valid UTF-8.
std::optional<std::size_t> last_character(std::string_view text, std::size_t end, utf8proc_int32_t& code) {
  // Needs end > 0, which the caller's loop ensures; at zero the subtraction would wrap around.
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + start);
  const auto length = static_cast<utf8proc_ssize_t>(end - start);
  // A shorter count means stray bytes follow a complete character: for 'a' then 0x80 the length is
  // 2 but only 1 is decoded.
  if (utf8proc_iterate(p, length, &code) != length) return std::nullopt;
  return start;
}

}  // namespace

std::string strip_trailing_whitespace(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    utf8proc_int32_t code = 0;
    const auto start = last_character(text, end, code);
    if (!start || !label_whitespace(code)) break;
    // For "m" plus U+00A0 (bytes 6D C2 A0), end goes from 3 to 1.
    end = *start;
  }
  return std::string(text.substr(0, end));
}

namespace detail {

// The index is zero-based, as both callers count from 0.
void other_dimension(std::string_view operation, std::string_view elements, std::size_t index, const units::Unit& got,
                     const units::Unit& want, std::string_view whose) {
  const auto in = [](const units::Unit& u) {
    if (u.is_one()) return std::string("without a unit");
    return "in " + units::unit_text(u, false) + " (" + units::dimension_text(u.dimension()) + ")";
  };
  std::string message(operation);
  message.append(": ").append(elements).append(" element ").append(std::to_string(index)).append(" is ");
  message.append(in(got)).append(", but ").append(whose).append(" is ").append(in(want));
  message.append(": the dimensions differ");
  throw units::DimensionError(message);
}

void empty_quantities() {
  throw std::out_of_range(
      "number_unit: the vector of quantities is empty, and its unit is read from its first element; "
      "give at least one quantity");
}

NewPlotOptions take_new_plot_options(const KeywordSet& kw) {
  // The names bind by position, so they must keep the order of the options below.
  auto [flag, canvas, xlabel, ylabel, rest] =
      take_options(kw, option<bool>("unicode_exponent", [] { return KEYWORDS.unicode_exponent.get(); }),
                   option<Type>("canvas", [] { return KEYWORDS.canvas.get(); }),
                   option("xlabel", [] { return KEYWORDS.xlabel.get(); }),
                   option("ylabel", [] { return KEYWORDS.ylabel.get(); }));
  return {flag, std::move(canvas), std::move(xlabel), std::move(ylabel), std::move(rest)};
}

}  // namespace detail
}  // namespace quillgraph::QuantityExt
