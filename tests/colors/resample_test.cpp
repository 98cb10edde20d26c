// Scaling a frame while it is read: area averages down, nearest pixels up.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/colors/Colors.hpp"

namespace colors {
namespace {

TEST(Resample, AveragesTheSourcePixelsEachOutputPixelCovers) {
  Array<Gray8, 2> img({2, 4});
  const std::uint8_t values[] = {0, 100, 200, 250, 10, 110, 210, 250};
  for (std::size_t i = 0; i < 8; ++i) img.data()[i] = Gray8(values[i]);
  // Asks for frame 0 as one row of two columns, so each output pixel covers a block of 2 x 2
  // source pixels.
  const auto out = resample(ImageView(img), 0, 1, 2);
  EXPECT_EQ(out(0, 0), RGB8(55, 55, 55));     // (0 + 100 + 10 + 110) / 4
  EXPECT_EQ(out(0, 1), RGB8(228, 228, 228));  // (200 + 250 + 210 + 250) / 4, rounded
}

// Reducing by a ratio that is no whole number, each output pixel takes the
// share of the source pixels it covers, so none shifts by part of a pixel.
TEST(Resample, PixelsCoveredInPartCountByTheirShare) {
  const struct {
    std::vector<std::uint8_t> source;
    std::size_t cols;
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {{0, 90, 180}, 2, {30, 150}},               // [0, 1.5) and [1.5, 3)
      {{0, 30, 60, 90, 120}, 2, {24, 96}},        // (0 + 30 + 30) / 2.5 and (30 + 90 + 120) / 2.5
      {{10, 20, 30, 40, 50, 60, 70}, 3, {17, 40, 63}},  // a third each: 7 / 3 pixels' worth
  };
  // A source pixel on a boundary is split between its two neighbours. With 3 into 2, each output
  // covers 1.5 pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150. With 7 into 3, the
  // first is (10 + 20 + 30 / 3) / (7 / 3) = 17.1, which rounds to 17.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source.size() << " into " << c.cols);
    Array<Gray8, 2> img({1, c.source.size()});
    for (std::size_t i = 0; i < c.source.size(); ++i) img.data()[i] = Gray8(c.source[i]);
    const auto out = resample(ImageView(img), 0, 1, c.cols);
    for (std::size_t i = 0; i < c.cols; ++i) EXPECT_EQ(out(0, i).r, c.expected[i]) << i;
  }
}

TEST(Resample, EnlargesWithTheNearestPixel) {
  const Array<RGB8, 2> img({1, 2}, std::vector<RGB8>{{255, 0, 0}, {0, 0, 255}});
  // Each source column fills two output columns, and the single row is repeated, with no blending
  // between red and blue.
  const auto out = resample(ImageView(img), 0, 2, 4);
  for (std::size_t r = 0; r < 2; ++r) {
    EXPECT_EQ(out(r, 0), RGB8(255, 0, 0));
    EXPECT_EQ(out(r, 1), RGB8(255, 0, 0));
    EXPECT_EQ(out(r, 2), RGB8(0, 0, 255));
    EXPECT_EQ(out(r, 3), RGB8(0, 0, 255));
  }
}

TEST(Resample, ReadsTheFrameAskedFor) {
  Array<RGB8, 3> frames({3, 2, 2});
  // A frame has 2 x 2 = 4 pixels, so frame 2 starts at offset 8; the others stay black.
  for (std::size_t i = 0; i < 4; ++i) frames.data()[8 + i] = RGB8(9, 9, 9);
  EXPECT_EQ(resample(ImageView(frames), 2, 1, 1)(0, 0), RGB8(9, 9, 9));
  EXPECT_EQ(resample(ImageView(frames), 1, 1, 1)(0, 0), RGB8(0, 0, 0));
  // Frames count from 0, so 3 is one past the last.
  EXPECT_THROW(resample(ImageView(frames), 3, 1, 1), std::invalid_argument);
}

TEST(Resample, ALongStripIsReadInRunsIntoAFewPixels) {
  // 1000003 is not a multiple of 7, so the output pixels share source pixels at their edges. In a
  // strip of one color, a pixel skipped or weighted wrongly at the end of a run could shift the
  // average away from that color.
  const std::vector<RGB8> strip(1'000'003, RGB8(40, 80, 120));
  const auto out = resample(ImageView(strip), 0, 1, 7);
  EXPECT_EQ(out.shape(), (std::array<std::size_t, 2>{1, 7}));
  for (const RGB8& c : out) EXPECT_EQ(c, RGB8(40, 80, 120));
}

TEST(Resample, RefusesRanksAboveThreeAndEmptyOutputs) {
  // Only the rank is wrong here: the array does hold a pixel.
  const Array<RGB8, 4> four({1, 1, 1, 1});
  try {
    resample(ImageView(four), 0, 1, 1);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "an image has 1, 2 or 3 dimensions (a strip, rows x columns, or frames), got 4 (1 x 1 x 1 x 1)");
  }
  const Array<RGB8, 2> one({1, 1});
  EXPECT_THROW(resample(ImageView(one), 0, 0, 1), std::invalid_argument);
  // The output size is limited too, so 2^40 columns must be refused rather than allocated.
  EXPECT_THROW(resample(ImageView(one), 0, 1, std::size_t{1} << 40), std::invalid_argument);
  const Array<RGB8, 2> empty({0, 3});
  // An array without rows has no pixels to average.
  EXPECT_THROW(resample(ImageView(empty), 0, 1, 1), std::invalid_argument);
}

}  // namespace
}  // namespace colors
