/*
 * Finds a device attributes reply among other terminal bytes and splits its parameters into
 * numbers. Parsing and locating the end share one scanner, so they agree on what a complete reply
 * is.
 */
#include "platform/imageterm/DeviceAttributes.hpp"

#include <algorithm>
#include <limits>

namespace imageterm {

namespace {

struct Reply {
  std::size_t params_begin, params_end;  // the bytes between "?" and "c"
};

bool is_param_byte(char c) noexcept { return (c >= '0' && c <= '9') || c == ';'; }

// The first complete reply at or after `from`.
std::optional<Reply> find_reply(std::string_view s, std::size_t from) noexcept {
  for (std::size_t i = from; i < s.size(); ++i) {
    std::size_t p;
    if (s[i] == '\x1b' && i + 2 < s.size() && s[i + 1] == '[' && s[i + 2] == '?')
      p = i + 3;
    else if (s[i] == '\x9b' && i + 1 < s.size() && s[i + 1] == '?')
      p = i + 2;
    else
      continue;
    std::size_t e = p;
    while (e < s.size() && is_param_byte(s[e])) ++e;
    // Parameters that run into another byte or the end of input make no reply; the scan then
    // resumes one byte after this introducer began.
    if (e < s.size() && s[e] == 'c') return Reply{p, e};
  }
  return std::nullopt;
}

}  // namespace

bool DeviceAttributes::sixel() const noexcept {
  // A 4 in first place is the class and does not count. The size test also keeps begin() + 1 valid
  // for an empty list.
  return parameters.size() > 1 && std::find(parameters.begin() + 1, parameters.end(), 4u) != parameters.end();
}

std::optional<DeviceAttributes> parse_device_attributes(std::string_view answer) {
  const auto reply = find_reply(answer, 0);
  if (!reply) return std::nullopt;
  DeviceAttributes out;
  unsigned field = 0;
  bool overflow = false;
  // Runs one step past the parameters so that the closing "c" ends the last field as ";" does:
  // "62;;4" gives 62, 0, 4.
  for (std::size_t i = reply->params_begin; i <= reply->params_end; ++i) {
    if (i == reply->params_end || answer[i] == ';') {
      out.parameters.push_back(overflow ? 0 : field);
      field = 0;
      overflow = false;
      continue;
    }
    const unsigned digit = static_cast<unsigned>(answer[i] - '0');
    // Tests for overflow before multiplying. The flag lasts until the field ends, so later digits
    // cannot revive a partial number.
    if (field > (std::numeric_limits<unsigned>::max() - digit) / 10)
      overflow = true;
    else
      field = field * 10 + digit;
  }
  return out;
}

std::size_t device_attributes_end(std::string_view answer, std::size_t from) noexcept {
  const auto reply = find_reply(answer, from);
  return reply ? reply->params_end + 1 : std::string_view::npos;
}

}  // namespace imageterm
