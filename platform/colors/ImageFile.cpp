/*
 * Reads PNG and JPEG images into RGB8 arrays and writes such arrays as PNG. load_image checks the
 * file's kind and size, reads it whole and hands the bytes to decode_image, which holds the
 * header's dimensions against the limits before it decodes a pixel. Input that is refused throws
 * std::runtime_error with the quoted name and the reason.
 */
#include "platform/colors/ImageFile.hpp"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "contract/Escape.hpp"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace colors {

namespace {

[[noreturn]] void fail(std::string_view name, const std::string& why) {
  throw std::runtime_error("cannot read " + quillgraph::quoted_text(name) + ": " + why);
}

}  // namespace

Array<RGB8, 2> decode_image(std::string_view bytes, std::string_view name, const LoadLimits& limits) {
  // stb takes the length as an int, so a larger size must be refused before the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) fail(name, "the file is too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // This parses the header only, so the dimensions are known before memory is taken for the
  // pixels.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    // The signatures only choose the message; stb has already rejected the data.
    const bool png = bytes.starts_with("\x89PNG\r\n\x1a\n"), jpeg = bytes.starts_with("\xff\xd8\xff");
    if (!png && !jpeg) fail(name, "it is not a PNG or JPEG image");
    fail(name,
         std::string("its ") + (png ? "PNG" : "JPEG") + " header is damaged or claims a size too large to decode");
  }
  const auto width = static_cast<std::size_t>(w), height = static_cast<std::size_t>(h);
  // Dividing the limit avoids overflow in width * height: with max_pixels 100 and height 30, the
  // width may be at most 3. The test for h <= 0 comes first, so the division never sees a zero.
  if (w <= 0 || h <= 0 || width > limits.max_side || height > limits.max_side || width > limits.max_pixels / height)
    fail(name, "it claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the limit of " +
                   std::to_string(limits.max_side) + " a side and " + std::to_string(limits.max_pixels) + " in all");
  // The final 3 makes stb convert to three channels whatever the file holds, while `channels`
  // receives the file's own count. The unique_ptr frees the buffer even if allocating the array
  // below throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 3),
                                                   stbi_image_free);
  if (!pixels) fail(name, stbi_failure_reason() ? stbi_failure_reason() : "the image data is damaged");
  Array<RGB8, 2> image({height, width});
  // RGB8 is three packed bytes, so stb's row-by-row buffer is copied in one piece.
  std::memcpy(image.data(), pixels.get(), width * height * 3);
  return image;
}

Array<RGB8, 2> load_image(const std::string& path, const LoadLimits& limits) {
  std::error_code error;
  // The overloads taking an error_code report failure through it instead of throwing a filesystem
  // error.
  if (!std::filesystem::is_regular_file(path, error))
    fail(path, std::filesystem::exists(path, error) ? "it is not a file" : "no such file");
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "it cannot be opened");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which the casts below would turn into a huge size.
  if (size < 0) fail(path, "it cannot be read");
  if (static_cast<std::size_t>(size) > limits.max_file_bytes)
    fail(path, "the file is larger than " + std::to_string(limits.max_file_bytes) + " bytes");
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A short read sets the fail bit, so a file that shrank after it was measured is an error.
  if (!in.read(bytes.data(), size)) fail(path, "it cannot be read");
  return decode_image(bytes, path, limits);
}

void save_png(const std::string& path, const Array<RGB8, 2>& image) {
  const auto [rows, cols] = image.shape();
  // Zero is ruled out before the division by rows. The bounds keep rows * cols * 3, and so the
  // stride w * 3, within an int: 1000 rows allow up to 715827 columns.
  if (rows == 0 || cols == 0 || rows > INT_MAX / 3 || cols > INT_MAX / 3 / rows)
    throw std::runtime_error("cannot write " + quillgraph::quoted_text(path) + ": an image of " + std::to_string(rows) +
                             " x " + std::to_string(cols) + " pixels cannot be a PNG file here");
  const int w = static_cast<int>(cols), h = static_cast<int>(rows);
  if (!stbi_write_png(path.c_str(), w, h, 3, image.data(), w * 3))
    throw std::runtime_error("cannot write " + quillgraph::quoted_text(path));
}

}  // namespace colors
