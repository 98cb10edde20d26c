/*
 * Checks when an argument is chosen for sixel output: by its shape alone, then under a policy set
 * by code, then under the automatic policy with standard output sent to a pseudo-terminal. The
 * policy outlives a test, so the fixture's destructor puts it back to automatic and the next test
 * starts from there. Which types count as images is settled at compile time by the static
 * assertions.
 */
#include "platform/imageterm/ChooseSixel.hpp"

#include "tests/support/PtyTerminal.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Stands for the color library's arrays: shape() is {rows, cols} or {frames, rows, cols}.
template <std::size_t N>
struct Image {
  std::array<std::size_t, N> extents;
  std::array<std::size_t, N> shape() const { return extents; }
};

// Signed extents, returned by reference and with a rank known only at run time, must satisfy the
// concept too.
struct SignedImage {
  std::vector<int> extents;
  const std::vector<int>& shape() const { return extents; }
};

static_assert(imageterm::shaped_image<Image<2>>);
static_assert(imageterm::shaped_image<Image<3>>);
static_assert(imageterm::shaped_image<SignedImage>);
static_assert(!imageterm::shaped_image<int>);
static_assert(!imageterm::shaped_image<std::vector<double>>);

class ChooseSixel : public testing::Test {
 protected:
  ~ChooseSixel() override { imageterm::set_sixel_policy(imageterm::SixelPolicy::automatic); }
};

TEST_F(ChooseSixel, ImagesLargerThanAFewCellsSuitSixel) {
  // Each side is tested, not the area: 39 x 400 has far more pixels than 40 x 40 and still fails.
  // With huge extents a product would wrap around (huge * huge is 1 in size_t), so {huge, huge}
  // catches a rule that multiplies.
  constexpr std::size_t huge = std::numeric_limits<std::size_t>::max();
  struct Case {
    std::vector<std::size_t> shape;
    bool suits;
  } cases[] = {
      {{}, false},          {{4000}, false},     {{39, 400}, false}, {{400, 39}, false},
      {{40, 40}, true},     {{480, 640}, true},  {{0, 640}, false},  {{12, 40, 40}, true},
      {{12, 40, 39}, false}, {{huge, huge}, true}, {{1, huge}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.shape));
    EXPECT_EQ(imageterm::shows_better_as_sixel(c.shape), c.suits);
  }
  // Converted to an unsigned type, -50 would become a very large extent and pass, so the sign has
  // to count.
  EXPECT_FALSE(imageterm::shows_better_as_sixel(std::vector<int>{-50, 50}));
  EXPECT_FALSE(imageterm::shows_better_as_sixel(std::vector<std::int64_t>{50, -50}));
}

TEST_F(ChooseSixel, PolicySetByCodeDecidesForAnyArgument) {
  const Image<2> large{{480, 640}}, small{{8, 8}};
  imageterm::set_sixel_policy(imageterm::SixelPolicy::never);
  EXPECT_EQ(imageterm::sixel_policy(), imageterm::SixelPolicy::never);
  EXPECT_FALSE(imageterm::choose_sixel(large));
  EXPECT_FALSE(imageterm::choose_sixel(small));
  EXPECT_FALSE(imageterm::choose_sixel(42));
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  EXPECT_TRUE(imageterm::choose_sixel(large));
  EXPECT_TRUE(imageterm::choose_sixel(small));
  EXPECT_TRUE(imageterm::choose_sixel(42));
}

TEST_F(ChooseSixel, AutomaticRefusesWhatIsNoLargeImageWithoutAskingTheTerminal) {
  EXPECT_EQ(imageterm::sixel_policy(), imageterm::SixelPolicy::automatic);
  quilltest::PtyTerminal terminal;
  std::vector<bool> chosen;
  {
    // Results are collected here and checked after the block, so that a failure message does not
    // go to the redirected output.
    quilltest::StdoutTo redirect(terminal.program_fd());
    chosen.push_back(imageterm::choose_sixel(Image<2>{{8, 8}}));
    // A hundred frames do not make up for frames of 8 x 8: the first of three extents is no side.
    chosen.push_back(imageterm::choose_sixel(Image<3>{{100, 8, 8}}));
    chosen.push_back(imageterm::choose_sixel(std::vector<double>(100000)));
    chosen.push_back(imageterm::choose_sixel(3.5));
  }
  EXPECT_EQ(chosen, std::vector<bool>(4, false));
  EXPECT_EQ(terminal.received(), "");
}

}  // namespace
