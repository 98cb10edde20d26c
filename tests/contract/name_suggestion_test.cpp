// The nearest known name to a misspelt one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contract/NameSuggestion.hpp"

namespace {

using quillgraph::closest_name;
using quillgraph::edit_distance;

// A swap of neighbours costs one, but swapped letters are not edited again: ca to abc counts 3,
// although swapping to ac and then inserting b would take two steps.
TEST(NameSuggestion, CountsSwappedNeighboursAsOneEdit) {
  const struct {
    const char *a, *b;
    std::size_t edits;
  } cases[] = {{"", "", 0},         {"width", "width", 0}, {"widht", "width", 1}, {"titel", "title", 1},
               {"sixel", "titel", 2}, {"", "abc", 3},        {"abc", "", 3},        {"ca", "abc", 3},
               {"scater", "scatter", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(edit_distance(c.a, c.b), c.edits);
    EXPECT_EQ(edit_distance(c.b, c.a), c.edits);
  }
}

TEST(NameSuggestion, GivesTheNearestWithinTheEditsAllowed) {
  const std::vector<std::string_view> known{"title", "sixel", "width", "xlim"};
  EXPECT_EQ(closest_name("titel", known), "title");  // nearer than sixel, two edits away
  EXPECT_EQ(closest_name("widht", known), "width");
  EXPECT_EQ(closest_name("xlimm", known), "xlim");
  EXPECT_EQ(closest_name("height", known), std::nullopt);
  EXPECT_EQ(closest_name("", known), std::nullopt);
  // xlom is a single edit from xlim, but the third argument lowers the allowed edits to 0.
  EXPECT_EQ(closest_name("xlom", known, 0), std::nullopt);
  // The difference in length alone puts this at least 99995 edits from any known name, the longest
  // having five letters.
  EXPECT_EQ(closest_name(std::string(100000, 'x'), known), std::nullopt);
}

}  // namespace
