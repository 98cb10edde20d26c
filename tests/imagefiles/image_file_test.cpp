// PNG and JPEG files: read back what was written; clear errors for the rest.
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/imagefiles/ImageFile.hpp"

namespace colors {
namespace {

std::string temp_path(const char* name) { return testing::TempDir() + name; }

// Binary mode keeps the bytes exact, and a file that cannot be opened gives an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The shape is rows, then columns. The largest values are 50 * 4 = 200 and 100 * 2 = 200, so no
// cast wraps. Every pixel differs, so swapped axes or channels would break a round trip.
Array<RGB8, 2> sample() {
  Array<RGB8, 2> img({3, 5});
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t c = 0; c < 5; ++c)
      img(r, c) = RGB8(static_cast<std::uint8_t>(50 * c), static_cast<std::uint8_t>(100 * r), 7);
  return img;
}

// Gives the message of the failure, or "no error" when decoding succeeds, so that callers compare
// plain texts. The name holds a raw escape byte, which the expected messages show written out as
// \x1b.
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
  EXPECT_TRUE(cut.starts_with("cannot read \"bad\\x1b[31m.png\": ")) << cut;
  EXPECT_NE(cut, "no error");
  // Only the end of the message is compared, since the temporary directory in it varies. The
  // second path is that directory itself.
  for (const auto& [path, why] : {std::pair{temp_path("quill_no_such_file.png"), "no such file"},
                                  std::pair{testing::TempDir(), "it is not a file"}}) {
    try {
      load_image(path);
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(why)) << e.what();
    }
  }
}

// The PNG file `png` with the size in its header replaced by `width` x `height`
// (its checksum made right again).
std::string with_claimed_size(std::string png, std::uint32_t width, std::uint32_t height) {
  // Writes big-endian, as PNG stores its integers: 40000 is 0x9c40 and becomes the bytes 00 00 9c
  // 40.
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  // The 8-byte signature, the chunk length and the chunk type take 4 + 4 more bytes, so the width
  // starts at 16 and the height at 20.
  put(16, width);
  put(20, height);
  // Must run after both sizes are in place. The 17 bytes are the 4 of the type and 13 of data; the
  // inverted result goes into the 4 bytes that follow, at 29.
  std::uint32_t crc = 0xffffffffu;  // over the chunk type and data, bytes 12-28
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(png[i]);
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
  }
  put(29, ~crc);
  return png;
}

TEST(ImageFile, EnormousClaimedSizesAreRefusedBeforeDecoding) {
  const std::string path = temp_path("quill_header.png");
  save_png(path, sample());
  const std::string png = read_file(path);
  std::remove(path.c_str());
  // 40000 breaks the side limit, and the 320000000 pixels break the total too. The next claim
  // keeps each side within 32768 and fails on its 400000000 pixels alone.
  EXPECT_EQ(error_of(with_claimed_size(png, 40000, 8000)),
            "cannot read \"bad\\x1b[31m.png\": it claims 40000 x 8000 pixels, more than the limit of 32768 a side "
            "and 268435456 in all");
  EXPECT_EQ(error_of(with_claimed_size(png, 20000, 20000)),
            "cannot read \"bad\\x1b[31m.png\": it claims 20000 x 20000 pixels, more than the limit of 32768 a side "
            "and 268435456 in all");
  // A claim within the limits, with data for 3 x 5 pixels only: an error, not a picture.
  const std::string short_data = error_of(with_claimed_size(png, 300, 500));
  EXPECT_TRUE(short_data.starts_with("cannot read \"bad\\x1b[31m.png\": its PNG data is damaged")) << short_data;
  // A header that damages itself: a wrong checksum.
  std::string bad_crc = png;
  // Flips one bit in the stored checksum and leaves the size fields as they were.
  bad_crc[29] = static_cast<char>(bad_crc[29] ^ 1);
  EXPECT_EQ(error_of(bad_crc), "cannot read \"bad\\x1b[31m.png\": its PNG header is damaged (IHDR: CRC error)");
}

// `img` as a JPEG file's bytes, made with libjpeg-turbo's encoder.
std::string jpeg_of(const Array<RGB8, 2>& img, int flags = 0) {
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const auto [rows, cols] = img.shape();
  // The width goes before the height, the reverse of shape(). A pitch of 0 means tightly packed
  // rows. With `out` null the library allocates the buffer, so it has to be released with tjFree
  // once copied. No chroma subsampling and quality 95 keep colours close to the input.
  tjCompress2(handle, reinterpret_cast<const unsigned char*>(img.data()), static_cast<int>(cols), 0,
              static_cast<int>(rows), TJPF_RGB, &out, &size, TJSAMP_444, 95, flags);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(handle);
  return bytes;
}

TEST(ImageFile, JpegFilesAndTheirDamage) {
  Array<RGB8, 2> img({16, 24}, RGB8(200, 40, 90));
  const std::string jpeg = jpeg_of(img);
  const Array<RGB8, 2> back = decode_image(jpeg);
  ASSERT_EQ(back.shape(), img.shape());
  // JPEG is lossy, so even a flat colour is compared with a tolerance.
  for (const RGB8& c : back) {
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 40, 4);
    EXPECT_NEAR(c.b, 90, 4);
  }
  const std::string prefix = "cannot read \"bad\\x1b[31m.png\": ";
  // Cut short in its data (a larger, busier picture), and in its header.
  Array<RGB8, 2> busy({64, 64});
  // The casts wrap on purpose: i = 7 gives 259, stored as 3. The uneven pixels leave more
  // compressed data to cut into than a flat picture would.
  for (std::size_t i = 0; i < busy.size(); ++i)
    busy.data()[i] = RGB8(static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11), 0);
  const std::string long_jpeg = jpeg_of(busy);
  const std::string cut = error_of(long_jpeg.substr(0, long_jpeg.size() * 3 / 4));
  EXPECT_TRUE(cut.starts_with(prefix + "its JPEG data is damaged or cut short")) << cut;
  EXPECT_TRUE(error_of("\xff\xd8\xff\xe0").starts_with(prefix + "its JPEG header")) << error_of("\xff\xd8\xff\xe0");
  EXPECT_TRUE(error_of(jpeg.substr(0, 40)).starts_with(prefix + "its JPEG header")) << error_of(jpeg.substr(0, 40));
  // The frame header claims 60000 x 60000 pixels.
  std::string huge = jpeg;
  const std::size_t sof = huge.find("\xff\xc0");
  ASSERT_NE(sof, std::string::npos);
  // After the marker come 2 bytes of length and 1 of precision, so height and width start at
  // offset 5, 2 bytes each; 60000 is 0xea60.
  huge.replace(sof + 5, 4, "\xea\x60\xea\x60");
  EXPECT_EQ(error_of(huge), prefix + "it claims 60000 x 60000 pixels, more than the limit of 32768 a side and "
                                     "268435456 in all");
}

// What decoding `bytes` costs in peak memory, in a child process of its own:
// the growth of the child's peak resident size, in MiB, and the error it gave.
struct DecodeCost {
  // Stays negative when the measurement itself failed, which the caller tells apart from a growth
  // of 0.
  double peak_growth_mib = -1;
  std::string error;
};

DecodeCost decode_in_child(const std::string& bytes) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  // A process's peak never goes down, so measuring in the test process could hide the cost behind
  // an earlier, higher peak.
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    std::string error = "no error";
    try {
      decode_image(bytes, "huge");
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    getrusage(RUSAGE_SELF, &after);
    const long growth_kib = after.ru_maxrss - before.ru_maxrss;
    // The number goes first, ended by a newline, and the error text takes the rest.
    const std::string report = std::to_string(growth_kib) + "\n" + error;
    ssize_t written = write(fds[1], report.data(), report.size());
    // _exit leaves without running the exit handlers or flushing the output buffers copied from
    // the parent, and without going on to the remaining tests. A short write is reported as
    // failure.
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  // The parent has to close its own write end, or the read loop below would never see the end of
  // the pipe.
  close(fds[1]);
  std::string report;
  char buffer[512];
  // Reads to the end before waiting, so the child cannot block on a full pipe while the parent
  // waits for it.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.find('\n') == std::string::npos) return {};
  const std::size_t line = report.find('\n');
  // ru_maxrss counts in KiB on Linux, hence the division to get MiB.
  return {std::stod(report.substr(0, line)) / 1024.0, report.substr(line + 1)};
}

// The JPEG file `jpeg` with the frame header (marker `sof`) claiming `side` x `side` pixels.
std::string jpeg_claiming(std::string jpeg, std::string_view sof, std::uint16_t side) {
  const std::size_t at = jpeg.find(sof);
  // An empty result says that the marker was not found; the test asserts against it before
  // decoding.
  if (at == std::string::npos) return {};
  const char hi = static_cast<char>(side >> 8), lo = static_cast<char>(side & 0xff);
  // Writes the same two bytes for height and width: 16384 is 0x4000, so 40 00 40 00. The list of
  // characters keeps the zero bytes, at which a C string would end.
  jpeg.replace(at + 5, 4, std::string{hi, lo, hi, lo});
  return jpeg;
}

// A file of a few hundred bytes whose header claims 16384 x 16384 pixels (the
// most the default limits allow) costs what it holds, not the 805 MB claimed.
TEST(ImageFile, ASmallFileClaimingAHugePictureCostsOnlyWhatItHolds) {
  const std::string path = temp_path("quill_claim.png");
  save_png(path, sample());
  const std::string png = read_file(path);
  std::remove(path.c_str());
  Array<RGB8, 2> busy({16, 16});
  for (std::size_t i = 0; i < busy.size(); ++i)
    busy.data()[i] = RGB8(static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11), 3);
  // Baseline and progressive files carry different frame markers, ff c0 and ff c2, so each case
  // names the one to patch.
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"PNG", with_claimed_size(png, 16384, 16384), "its PNG data is damaged or cut short"},
      {"baseline JPEG", jpeg_claiming(jpeg_of(busy), "\xff\xc0", 16384), "its JPEG data is damaged or cut short"},
      {"progressive JPEG", jpeg_claiming(jpeg_of(busy, TJFLAG_PROGRESSIVE), "\xff\xc2", 16384),
       "its JPEG data is damaged or cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    ASSERT_LT(c.bytes.size(), 2000u);
    const DecodeCost cost = decode_in_child(c.bytes);
    EXPECT_TRUE(cost.error.starts_with(std::string("cannot read \"huge\": ") + c.error)) << cost.error;
    // Fails when the child broke down, whose -1 would otherwise pass the upper bound.
    EXPECT_GE(cost.peak_growth_mib, 0);
    // The claimed picture at 3 bytes a pixel would take 768 MiB, so 200 leaves room for overhead
    // yet catches a buffer allocated and filled to the claimed size.
    EXPECT_LT(cost.peak_growth_mib, 200);
  }
}

TEST(ImageFile, LimitsApplyToRealFilesToo) {
  const std::string path = temp_path("quill_limits.png");
  save_png(path, sample());
  // The sample has 5 columns and 15 pixels: a side limit of 4 and a total of 14 each refuse it,
  // while exactly 15 is accepted, so the limit is inclusive.
  EXPECT_THROW(load_image(path, LoadLimits{.max_side = 4}), std::runtime_error);
  EXPECT_THROW(load_image(path, LoadLimits{.max_pixels = 14}), std::runtime_error);
  EXPECT_EQ(load_image(path, LoadLimits{.max_pixels = 15}).size(), 15u);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace colors
