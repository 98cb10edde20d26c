// The N-dimensional array: row-major layout, shape, checked sizes and access.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/colors/Colors.hpp"

namespace colors {
namespace {

TEST(Array, IsRowMajorWithItsShape) {
  Array<int, 3> a({2, 3, 4});
  EXPECT_EQ(a.shape(), (std::array<std::size_t, 3>{2, 3, 4}));
  EXPECT_EQ(a.size(), 24u);
  // The last index varies fastest: (1, 2, 3) lies at 1 * 12 + 2 * 4 + 3 = 23, the last element,
  // and (0, 1, 0) at 4.
  a(1, 2, 3) = 7;
  a(0, 1, 0) = 5;
  EXPECT_EQ(a.data()[23], 7);
  EXPECT_EQ(a.data()[4], 5);
  EXPECT_EQ(a.at({1, 2, 3}), 7);
}

TEST(Array, FromDataOfTheRightLengthOnly) {
  const Array<RGB8, 2> a({1, 2}, std::vector<RGB8>{{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(a(0, 1), RGB8(4, 5, 6));
  // Three pixels for a shape of four.
  EXPECT_THROW((Array<RGB8, 2>({2, 2}, std::vector<RGB8>(3))), std::invalid_argument);
}

TEST(Array, EmptyShapesHoldNothing) {
  EXPECT_TRUE((Array<RGB8, 2>().empty()));
  // A zero side makes the whole array empty, however large the other side is.
  EXPECT_EQ((Array<RGB8, 2>({0, 1000000000000}).size()), 0u);
  EXPECT_EQ((Array<RGB8, 1>({0}).shape()[0]), 0u);
}

TEST(Array, SizesThatOverflowAreErrorsNotAllocations) {
  constexpr std::size_t big = std::numeric_limits<std::size_t>::max() / 2;
  EXPECT_THROW((Array<RGB8, 2>({big, 3})), std::length_error);
  // The product is 2^66, which wraps to 0 in 64 bits, so a check on the product alone would take
  // it for an empty array.
  EXPECT_THROW((Array<RGB8, 3>({1u << 22, 1u << 22, 1u << 22})), std::length_error);
  try {
    // With a 64-bit size_t this product wraps to 1, a size that looks harmless.
    Array<RGB8, 2> a({big, big});
    FAIL();
  } catch (const std::length_error& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

TEST(Array, CheckedAccessNamesTheIndexAndShape) {
  Array<int, 2> a({2, 3});
  try {
    // Row 2 is the first one outside; column 0 is valid, yet the message gives the full index.
    a.at({2, 0});
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "colors::Array: index 2 x 0 is outside the shape 2 x 3");
  }
}

TEST(ImageView, ShowsShapeAndPixelsOfAnyKindAsRgb8) {
  Array<Grayf, 3> frames({2, 1, 2});
  frames(1, 0, 1) = Grayf(1.0f);
  const ImageView v(frames);
  EXPECT_EQ(std::vector<std::size_t>(v.shape().begin(), v.shape().end()), (std::vector<std::size_t>{2, 1, 2}));
  EXPECT_EQ(v.size(), 4u);
  // The pixels are stored as Grayf, so there is no RGB8 memory to point to and they must be read
  // through a conversion.
  EXPECT_EQ(v.rgb8_data(), nullptr);
  RGB8 out[2];
  // Reads two pixels from flat offset 2, the start of the second frame; the white one at (1, 0, 1)
  // has offset 3 and lands in out[1].
  v.read(2, 2, out);
  EXPECT_EQ(out[0], RGB8(0, 0, 0));
  EXPECT_EQ(out[1], RGB8(255, 255, 255));

  const std::vector<RGB8> strip{{1, 1, 1}, {2, 2, 2}};
  const ImageView s(strip);
  EXPECT_EQ(s.rank(), 1u);
  EXPECT_EQ(s.rgb8_data(), strip.data());  // the caller's pixels, not a copy
}

}  // namespace
}  // namespace colors
