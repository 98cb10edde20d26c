// Every plot kind in a panel, and mixed with line plots in one grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ext/PanelExt.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

// The bin [1, 2) that the histogram is checked for holds the single 1, since its upper end is open
// and both 2s fall in the next bin.
const std::vector<double> xs{1, 2, 2, 3, 3, 3, 4};

TEST(PanelKinds, EachKindIsAPanelAndAllShareAGrid) {
  // Entry i here is matched with entry i of shown below, and the loop runs over plots.size(), so a
  // new kind needs its own text at the same position or the loop reads past the end of shown.
  std::vector<Plot<Canvas>> plots{
      lineplot(xs, {{"width", 12}, {"title", "line"}}),
      histogram(xs, {{"width", 12}, {"title", "hist"}}),
      barplot(std::vector<std::string>{"a", "b"}, std::vector<double>{1, -2}, {{"width", 12}, {"title", "bars"}}),
      boxplot(std::vector<std::string>{"s"}, std::vector<std::vector<double>>{xs}, {{"width", 12}, {"title", "box"}}),
      stairs(xs, xs, {{"width", 12}, {"title", "steps"}}),
  };
  // What tells each kind apart, in its panel.
  const char* const shown[] = {"4│", "[1, 2)│", " -2 ", "s│", "⠉"};
  for (std::size_t i = 0; i < plots.size(); ++i) {
    SCOPED_TRACE(plots[i].title());
    const std::string framed = panel(plots[i]).str();
    EXPECT_NE(framed.find(plots[i].title()), std::string::npos);
    EXPECT_NE(framed.find(shown[i]), std::string::npos) << framed;
  }
  // Two by three gives six places for five plots, so the grid also has to cope with a place left
  // over.
  const std::string grid = gridplot(plots, {{"layout", panels::Layout{2, 3}}}).str();
  for (const char* title : {"line", "hist", "bars", "box", "steps"}) EXPECT_NE(grid.find(title), std::string::npos);
  EXPECT_NE(grid.find("[1, 2)"), std::string::npos);
  EXPECT_NE(grid.find(" -2 "), std::string::npos);
}

}  // namespace
}  // namespace quillgraph
