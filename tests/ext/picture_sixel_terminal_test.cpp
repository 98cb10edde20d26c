// With the policy left automatic, the probe asks the terminal's device
// attributes once, and after that asks the cell size only for images that
// sixel shows better. A process of its own: the attributes are asked once.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "ext/PictureExt.hpp"
#include "tests/support/PtyTerminal.hpp"

using quillgraph::TerminalSpecs;

namespace {

struct Image {
  std::array<std::size_t, 2> extents;
  std::array<std::size_t, 2> shape() const { return extents; }
};

TEST(PictureSixelTerminal, OnlyImagesThatSuitSixelAreProbed) {
  quilltest::PtyTerminal terminal({.report = "\x1b[6;20;10t", .attributes = "\x1b[?62;4;22c"});
  std::vector<TerminalSpecs> specs;
  std::vector<std::string> sent;
  {
    quilltest::StdoutTo redirect(terminal.program_fd());
    specs.push_back(quillgraph::terminal_specs(Image{{480, 640}}));
    sent.push_back(terminal.received());
    specs.push_back(quillgraph::terminal_specs(Image{{8, 8}}));
    sent.push_back(terminal.received());
    specs.push_back(quillgraph::terminal_specs(Image{{100, 100}}));
    sent.push_back(terminal.received());
  }
  EXPECT_EQ(specs, (std::vector<TerminalSpecs>{{true, 20, 10}, {}, {true, 20, 10}}));
  // The attributes alone first, then the cell-size query with its sentinel.
  EXPECT_EQ(sent, (std::vector<std::string>{"\x1b[c\x1b[16t\x1b[c", "", "\x1b[16t\x1b[c"}));
  EXPECT_EQ(terminal.unread(), 0);
}

}  // namespace
