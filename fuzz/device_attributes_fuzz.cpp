// The device attributes parser on any bytes: it never crashes, finds a reply
// only where one is complete, and sees sixel only as an attribute.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/imageterm/DeviceAttributes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const auto attributes = imageterm::parse_device_attributes(answer);
  const std::size_t end = imageterm::device_attributes_end(answer);
  if (attributes.has_value() != (end != std::string_view::npos)) std::abort();
  if (!attributes) return 0;
  if (end > answer.size() || answer[end - 1] != 'c') std::abort();
  if (attributes->parameters.empty()) std::abort();
  const auto& p = attributes->parameters;
  if (attributes->sixel() != (std::find(p.begin() + 1, p.end(), 4u) != p.end())) std::abort();
  return 0;
}
