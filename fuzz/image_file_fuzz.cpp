// The image file reader on arbitrary bytes: a picture or a clear error,
// never a crash, a hang or an allocation of the size a header claims.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/imagefiles/ImageFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Small limits, so that a header that claims much cannot take much.
  const colors::LoadLimits limits{.max_side = 2048, .max_pixels = 1u << 20, .max_file_bytes = 1u << 20};
  try {
    colors::decode_image(std::string_view(reinterpret_cast<const char*>(data), size), "input", limits);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
