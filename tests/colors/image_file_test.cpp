// PNG and JPEG files: read back what was written; clear errors for the rest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/colors/Colors.hpp"

namespace colors {
namespace {

std::string temp_path(const char* name) { return testing::TempDir() + name; }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Red grows with the column and green with the row, so a flipped or transposed image would not
// compare equal. The largest values, 50 * 4 and 100 * 2, are both 200 and fit a byte.
Array<RGB8, 2> sample() {
  Array<RGB8, 2> img({3, 5});
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t c = 0; c < 5; ++c)
      img(r, c) = RGB8(static_cast<std::uint8_t>(50 * c), static_cast<std::uint8_t>(100 * r), 7);
  return img;
}

// Returns the message of a failed decode, or "no error" when the bytes decode. The name holds a
// raw escape byte, which the expected messages show spelled out as \x1b, so that printing an error
// cannot change the terminal's colors.
std::string error_of(const std::string& bytes, const LoadLimits& limits = {}) {
  try {
    decode_image(bytes, "bad\x1b[31m.png", limits);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(ImageFile, PngRoundTrip) {
  const std::string path = temp_path("quill_round_trip.png");
  save_png(path, sample());
  EXPECT_EQ(load_image(path), sample());
  std::remove(path.c_str());
}

TEST(ImageFile, NotAnImageTruncatedOrMissingIsAClearError) {
  const std::string path = temp_path("quill_truncated.png");
  save_png(path, sample());
  const std::string png = read_file(path);
  std::remove(path.c_str());

  EXPECT_EQ(error_of("hello, world"), "cannot read \"bad\\x1b[31m.png\": it is not a PNG or JPEG image");
  EXPECT_EQ(error_of(""), "cannot read \"bad\\x1b[31m.png\": it is not a PNG or JPEG image");
  const std::string cut = error_of(png.substr(0, png.size() / 2));
  // Only the start is compared, because the reason given may depend on where the data was cut.
  EXPECT_TRUE(cut.starts_with("cannot read \"bad\\x1b[31m.png\": ")) << cut;
  EXPECT_NE(cut, "no error");
  for (const auto& [path, why] : {std::pair{temp_path("quill_no_such_file.png"), "no such file"},
                                  std::pair{testing::TempDir(), "it is not a file"}}) {
    // A missing path and a directory need different reasons. ADD_FAILURE, unlike FAIL, does not
    // return, so the second path is still tried.
    try {
      load_image(path);
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(why)) << e.what();
    }
  }
}

TEST(ImageFile, EnormousClaimedSizesAreRefusedBeforeDecoding) {
  const std::string path = temp_path("quill_header.png");
  save_png(path, sample());
  std::string png = read_file(path);
  std::remove(path.c_str());
  // The IHDR width and height (bytes 16-23) claim 40000 x 8000 pixels.
  const unsigned char claim[8] = {0, 0, 0x9c, 0x40, 0, 0, 0x1f, 0x40};
  png.replace(16, 8, reinterpret_cast<const char*>(claim), 8);
  EXPECT_EQ(error_of(png),
            "cannot read \"bad\\x1b[31m.png\": it claims 40000 x 8000 pixels, more than the limit of 32768 a side "
            "and 268435456 in all");
  // 100000 x 100000: refused by the decoder's own header check.
  const unsigned char huge[8] = {0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0};
  png.replace(16, 8, reinterpret_cast<const char*>(huge), 8);
  EXPECT_EQ(error_of(png),
            "cannot read \"bad\\x1b[31m.png\": its PNG header is damaged or claims a size too large to decode");
}

TEST(ImageFile, LimitsApplyToRealFilesToo) {
  const std::string path = temp_path("quill_limits.png");
  save_png(path, sample());
  // The image is 5 pixels wide, one more than this limit.
  EXPECT_THROW(load_image(path, LoadLimits{.max_side = 4}), std::runtime_error);
  EXPECT_THROW(load_image(path, LoadLimits{.max_pixels = 14}), std::runtime_error);
  // The limit is inclusive: the 3 x 5 image has 15 pixels, so 15 loads and 14 above does not.
  EXPECT_EQ(load_image(path, LoadLimits{.max_pixels = 15}).size(), 15u);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace colors
