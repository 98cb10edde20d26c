/*
 * Loads PNG and JPEG images into arrays of RGB pixels and saves such arrays as PNG. load_image()
 * reads a whole file into memory and hands it to decode_image(), which picks a decoder by the
 * leading bytes. Each decoder reads the header, holds the claimed size against the limits and only
 * then reserves memory for the pixels. Failures are thrown as runtime errors that name the image.
 */
#include "platform/imagefiles/ImageFile.hpp"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "contract/Printable.hpp"

namespace colors {

namespace {

[[noreturn]] void fail(std::string_view name, const std::string& why) {
  throw std::runtime_error("cannot read " + quillgraph::quoted(name) + ": " + why);
}

void check_claim(std::string_view name, std::size_t width, std::size_t height, const LoadLimits& limits) {
  // Dividing avoids a product that could overflow, and height is known not to be zero by then.
  // With max_pixels 100 and height 30, the quotient is 3: width 3 passes with 90 pixels, width 4
  // would need 120 and fails.
  if (width == 0 || height == 0 || width > limits.max_side || height > limits.max_side ||
      width > limits.max_pixels / height)
    fail(name, "it claims " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels, more than the limit of " + std::to_string(limits.max_side) + " a side and " +
                   std::to_string(limits.max_pixels) + " in all");
}

// Pixels decoded into memory that is not touched before the decoder writes
// it, so that a file which claims far more pixels than it holds fails having
// cost only the rows it really held.
class RawPixels {
 public:
  explicit RawPixels(std::size_t count) : count_(count), bytes_(new std::byte[count * sizeof(RGB8)]) {}
  unsigned char* data() noexcept { return reinterpret_cast<unsigned char*>(bytes_.get()); }
  // The image of `rows` x `cols` pixels, which the decoder has filled.
  Array<RGB8, 2> image(std::size_t rows, std::size_t cols) {
    // The vector writes zeros to all its memory, so it is made only after decoding has succeeded.
    // Both buffers exist during the copy; the raw one is then released, so image() can be called
    // only once.
    std::vector<RGB8> pixels(count_);
    std::memcpy(static_cast<void*>(pixels.data()), bytes_.get(), count_ * sizeof(RGB8));
    bytes_.reset();
    return Array<RGB8, 2>({rows, cols}, std::move(pixels));
  }

 private:
  std::size_t count_;
  std::unique_ptr<std::byte[]> bytes_;  // default-initialised: left untouched
};

// libpng's own reader: it checks every chunk and its checksum.
Array<RGB8, 2> decode_png(std::string_view bytes, std::string_view name, const LoadLimits& limits) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Releases what libpng holds on every way out, including the exceptions thrown by fail().
  struct Free {
    png_image* p;
    ~Free() { png_image_free(p); }
  } free_image{&image};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    fail(name, std::string("its PNG header is damaged (") + image.message + ")");
  check_claim(name, image.width, image.height, limits);
  // Set after the header is read, which fills in the file's own format; libpng then converts gray,
  // palette or 16-bit pixels to 8-bit RGB.
  image.format = PNG_FORMAT_RGB;
  // Widened first, because the two 32-bit sides could overflow when multiplied: 70000 x 70000 does
  // not fit.
  RawPixels out(std::size_t{image.width} * image.height);
  const png_color black{0, 0, 0};  // translucent pixels are composited over black
  // The row stride is three bytes a pixel with no padding, matching the packed copy made in
  // image().
  if (!png_image_finish_read(&image, &black, out.data(), static_cast<png_int_32>(image.width * 3), nullptr))
    fail(name, std::string("its PNG data is damaged or cut short (") + image.message + ")");
  return out.image(image.height, image.width);
}

// libjpeg-turbo, stopping at the first warning, so a file cut short is an
// error rather than a picture filled with gray.
Array<RGB8, 2> decode_jpeg(std::string_view bytes, std::string_view name, const LoadLimits& limits) {
  const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
  if (!handle) fail(name, "the JPEG decoder could not start");
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto size = static_cast<unsigned long>(bytes.size());
  int w = 0, h = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle.get(), data, size, &w, &h, &subsampling, &colorspace) != 0)
    fail(name, std::string("its JPEG header is damaged (") + tjGetErrorStr2(handle.get()) + ")");
  // The sides are signed here, so they are tested before the casts, which would turn a negative
  // one into a huge number.
  if (w <= 0 || h <= 0) fail(name, "its JPEG header claims no pixels");
  check_claim(name, static_cast<std::size_t>(w), static_cast<std::size_t>(h), limits);
  const auto rows = static_cast<std::size_t>(h), cols = static_cast<std::size_t>(w);
  RawPixels out(rows * cols);
  // TJFLAG_LIMITSCANS makes a progressive file with an excessive number of scans an error, as
  // decoding time grows with the scans.
  if (tjDecompress2(handle.get(), data, size, out.data(), w, w * 3, h, TJPF_RGB,
                    TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
    fail(name, std::string("its JPEG data is damaged or cut short (") + tjGetErrorStr2(handle.get()) + ")");
  return out.image(rows, cols);
}

}  // namespace

Array<RGB8, 2> decode_image(std::string_view bytes, std::string_view name, const LoadLimits& limits) {
  if (bytes.size() > limits.max_file_bytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    fail(name, "the file is larger than " + std::to_string(limits.max_file_bytes) + " bytes");
  // The content decides, not the file's extension: a JPEG named .png still loads.
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return decode_png(bytes, name, limits);
  if (bytes.starts_with("\xff\xd8\xff")) return decode_jpeg(bytes, name, limits);
  fail(name, "it is not a PNG or JPEG image");
}

Array<RGB8, 2> load_image(const std::string& path, const LoadLimits& limits) {
  std::error_code error;
  // The size is found by seeking, so pipes and devices are turned away before opening. The
  // error_code overloads report trouble as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error))
    fail(path, std::filesystem::exists(path, error) ? "it is not a file" : "no such file");
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "it cannot be opened");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg() gives -1 on failure, which must be caught before the cast to an unsigned size.
  if (size < 0) fail(path, "it cannot be read");
  // Tested before the string is allocated; decode_image() tests again for callers that bring their
  // own bytes.
  if (static_cast<std::size_t>(size) > limits.max_file_bytes)
    fail(path, "the file is larger than " + std::to_string(limits.max_file_bytes) + " bytes");
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A file that shrank since it was measured gives a short read, which fails here.
  if (!in.read(bytes.data(), size)) fail(path, "it cannot be read");
  return decode_image(bytes, path, limits);
}

void save_png(const std::string& path, const Array<RGB8, 2>& image) {
  const auto [rows, cols] = image.shape();
  // Keeps rows * cols * 3 within INT_MAX without computing it, so the narrowing casts below lose
  // nothing. With 30000 rows, INT_MAX / 3 / rows is 23860, the widest image accepted. Zero rows
  // are ruled out before the division.
  if (rows == 0 || cols == 0 || rows > INT_MAX / 3 || cols > INT_MAX / 3 / rows)
    throw std::runtime_error("cannot write " + quillgraph::quoted(path) + ": an image of " +
                             std::to_string(rows) + " x " + std::to_string(cols) + " pixels cannot be a PNG file here");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(cols);
  png.height = static_cast<png_uint_32>(rows);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.data(), static_cast<png_int_32>(cols * 3), nullptr))
    throw std::runtime_error("cannot write " + quillgraph::quoted(path) + " (" + png.message + ")");
}

}  // namespace colors
