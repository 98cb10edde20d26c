/*
 * Feeds raw terminal answers to the parser of device attributes replies and to the search for
 * where such a reply ends. Both must find a complete reply, from CSI and "?" to the final "c",
 * among other reports, broken replies and ones still arriving. The end offset lets a caller go on
 * searching behind a reply it has already taken.
 */
#include "platform/imageterm/DeviceAttributes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using imageterm::device_attributes_end;
using imageterm::parse_device_attributes;

namespace {

TEST(DeviceAttributes, ParsesAnyNumberOfParametersAndFindsSixel) {
  // Omitted and overflowing numbers are read as 0 and keep their place, so what follows them still
  // counts: 62;;4 gives {62, 0, 4}, and the 4 still means sixel.
  struct Case {
    std::string answer;
    std::optional<std::vector<unsigned>> parameters;  // nothing: no complete reply
    bool sixel;
  } cases[] = {
      {"\x1b[?62;4;22c", std::vector<unsigned>{62, 4, 22}, true},
      {"\x1b[?1;2;4c", std::vector<unsigned>{1, 2, 4}, true},  // a multiplexer's short form
      {"\x1b[?64;1;2;6;9;15;18;21;22c", std::vector<unsigned>{64, 1, 2, 6, 9, 15, 18, 21, 22}, false},
      {"\x1b[?4;1c", std::vector<unsigned>{4, 1}, false},  // 4 as the device class is no attribute
      {"\x1b[?4c", std::vector<unsigned>{4}, false},
      {"\x1b[?c", std::vector<unsigned>{0}, false},
      {"\x1b[?62;;4c", std::vector<unsigned>{62, 0, 4}, true},
      {"\x1b[?62;99999999999999999999;4c", std::vector<unsigned>{62, 0, 4}, true},
      {"\x9b?62;4c", std::vector<unsigned>{62, 4}, true},  // the one-byte CSI
      {"\x1b[6;20;10tjunk\x1b[?62;4c", std::vector<unsigned>{62, 4}, true},
      {"\x1b[?62;4", std::nullopt, false},    // not complete yet
      {"\x1b[?62;x4c", std::nullopt, false},  // not a reply
      {"\x1b[62;4c", std::nullopt, false},    // no "?"
      {"", std::nullopt, false},
      {"\x1b[?62;4\x1b[?1;4c", std::vector<unsigned>{1, 4}, true},  // a broken one, then a whole one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answer));
    const auto got = parse_device_attributes(c.answer);
    // Stops the test on a mismatch, since the lines below dereference both optionals.
    ASSERT_EQ(got.has_value(), c.parameters.has_value());
    if (!got) continue;
    EXPECT_EQ(got->parameters, *c.parameters);
    EXPECT_EQ(got->sixel(), c.sixel);
  }
}

TEST(DeviceAttributes, EndOfEachCompleteReply) {
  // The size report takes bytes 0 to 9 and the complete reply bytes 10 to 17, so its end is 18.
  // The tail lacks its "c" and gives npos until one is added, which moves the end to 25.
  const std::string answer = "\x1b[6;20;10t\x1b[?62;4c\x1b[?1;2";
  const std::size_t first = device_attributes_end(answer);
  EXPECT_EQ(first, answer.find('c') + 1);
  EXPECT_EQ(device_attributes_end(answer, first), std::string::npos);
  EXPECT_EQ(device_attributes_end(answer + "c", first), answer.size() + 1);
}

}  // namespace
