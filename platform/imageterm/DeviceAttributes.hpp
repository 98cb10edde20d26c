// The terminal's primary device attributes (its answer to ESC "[c"):
// CSI "?" Pc ; Pa ; ... "c", a device class followed by any number of
// attributes, in any order.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace imageterm {

struct DeviceAttributes {
  // Every parameter as sent; a field that is empty or too large reads as 0.
  std::vector<unsigned> parameters;

  // Attribute 4, anywhere after the device class.
  bool sixel() const noexcept;
};

// The first complete device attributes reply in `answer` (after ESC "[" or
// the one-byte CSI 0x9B); nothing when there is none. Other bytes around it
// are skipped.
std::optional<DeviceAttributes> parse_device_attributes(std::string_view answer);

// Where the first complete device attributes reply in `answer` ends, at or
// after `from`; std::string_view::npos when none is complete yet.
std::size_t device_attributes_end(std::string_view answer, std::size_t from = 0) noexcept;

}  // namespace imageterm
