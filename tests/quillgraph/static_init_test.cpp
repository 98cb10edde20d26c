// A plot drawn while static objects are initialised, before any of the
// library's own: it must come out as it does later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

namespace {

std::string draw(quillgraph::Type canvas) {
  const std::vector<double> xs{0, 1, 2, 3};
  auto plot = quillgraph::lineplot(xs, std::vector<double>{0, 2, 1, 3}, {{"width", 6}, {"height", 2}, {"canvas", canvas}});
  quillgraph::scatterplot(plot, xs, xs, {{"name", "points"}});
  return quillgraph::to_string(plot);
}

const std::string braille_early = draw(quillgraph::type_of<quillgraph::BrailleCanvas>());
const std::string ascii_early = draw(quillgraph::type_of<quillgraph::AsciiCanvas>());

TEST(StaticInitialisation, PlotsDrawnEarlyAreTheSame) {
  EXPECT_EQ(braille_early, draw(quillgraph::type_of<quillgraph::BrailleCanvas>()));
  EXPECT_EQ(ascii_early, draw(quillgraph::type_of<quillgraph::AsciiCanvas>()));
  EXPECT_EQ(braille_early.find('\0'), std::string::npos);
}

}  // namespace
