// With the policy left automatic, a terminal whose device attributes lack
// sixel is never asked its cell size. A process of its own: the attributes
// are asked once per process.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "ext/PictureExt.hpp"
#include "tests/support/PtyTerminal.hpp"

using quillgraph::TerminalSpecs;

namespace {

struct Image {
  std::array<std::size_t, 2> extents;
  std::array<std::size_t, 2> shape() const { return extents; }
};

TEST(PictureNoSixelTerminal, IsAskedNoCellSize) {
  quilltest::PtyTerminal terminal({.report = "\x1b[6;20;10t", .attributes = "\x1b[?62;22c"});
  TerminalSpecs specs;
  {
    quilltest::StdoutTo redirect(terminal.program_fd());
    specs = quillgraph::terminal_specs(Image{{480, 640}});
  }
  EXPECT_EQ(specs, TerminalSpecs{});
  const std::string sent = terminal.received();
  EXPECT_EQ(sent.find("\x1b[16t"), std::string::npos);
}

}  // namespace
