// quill-plot's other kinds of plot: each draws what the library draws from
// the same numbers, and says clearly what it cannot draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/columns/TempFile.hpp"
#include "tests/quill-plot/Run.hpp"

namespace {

using namespace quillgraph;
using testing_support::run;
using testing_support::TempFile;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

const std::string exe = QUILL_PLOT;

TEST(QuillPlotKinds, DrawWhatTheLibraryDraws) {
  // The expected plots are drawn by the library while the test runs, so a change in its drawing
  // alters both sides alike, and only a difference in how quill-plot reads its input or passes its
  // options fails. A column picked by name gives the histogram its ylabel, and the header over the
  // numbers gives the bars their xlabel. Boxes without a header are named by column number.
  const struct {
    std::string what;
    Strings args;
    std::string input;
    std::string plot;
  } cases[] = {
      {"histogram", {"--hist", "--bins", "3", "--width", "20"}, "1\n2\n2\n3\nnan\n",
       to_string(histogram(Doubles{1, 2, 2, 3, NAN}, {{"nbins", 3}, {"width", 20}}))},
      {"histogram of a named column", {"--hist", "-y", "b", "--width", "20"}, "a b\n1 5\n2 6\n3 6\n",
       to_string(histogram(Doubles{5, 6, 6}, {{"width", 20}, {"ylabel", "b"}}))},
      {"bars", {"--bar", "--width", "20"}, "oak 12\nelm 7\nash -3\n",
       to_string(barplot(Strings{"oak", "elm", "ash"}, Doubles{12, 7, -3}, {{"width", 20}}))},
      {"bars under a header", {"--bar", "--width", "20"}, "tree,height\noak,12\nelm,7\n",
       to_string(barplot(Strings{"oak", "elm"}, Doubles{12, 7}, {{"width", 20}, {"xlabel", "height"}}))},
      {"boxes", {"--box", "--width", "20"}, "1 10\n2 20\n3 30\n4 40\n",
       to_string(boxplot(Strings{"1", "2"}, std::vector<Doubles>{{1, 2, 3, 4}, {10, 20, 30, 40}}, {{"width", 20}}))},
      {"stairs", {"--stairs", "--width", "20", "--height", "4"}, "1 1\n2 3\n3 2\n",
       to_string(stairs(Doubles{1, 2, 3}, Doubles{1, 3, 2}, {{"width", 20}, {"height", 4}}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // quill-plot ticks its axes by default; the library keeps the limits.
    Strings args = c.args;
    args.insert(args.end(), {"--xticks", "limits", "--yticks", "limits"});
    const auto piped = run(exe, args, c.input);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The program ends the plot with a line feed that to_string does not add.
    EXPECT_EQ(piped.out, c.plot + "\n");
    const TempFile file(c.input);
    // This second run gets an empty standard input, so the same plot can only come from the file.
    args.push_back(file.path());
    EXPECT_EQ(run(exe, args).out, c.plot + "\n");
  }
}

TEST(QuillPlotKinds, SayWhatTheyCannotDraw) {
  // Flags that do not go together end with status 2, while values or data that cannot be drawn end
  // with status 1. The last case is drawn with status 0: its label holds a control sequence that
  // must not come through.
  const struct {
    std::string what;
    Strings args;
    std::string input;
    int status;
    std::string message;
  } cases[] = {
      {"bins without a histogram", {"--bins", "3"}, "1\n", 2, "--bins requires --hist"},
      {"no bins", {"--hist", "--bins", "0"}, "1\n", 1, "option 'nbins' needs at least 1 bin, got 0"},
      {"two kinds", {"--hist", "--box"}, "1\n", 2, "excludes"},
      {"a histogram of two columns", {"--hist", "-y", "1,2"}, "1 2\n", 1, "--hist draws one column"},
      {"a bar without a number", {"--bar"}, "oak 12\nelm tall\n", 1, "not a number: \"tall\""},
      {"no bars", {"--bar"}, "", 1, "no bars to plot"},
      {"a label that is a control", {"--bar", "--width", "20"}, "\x1b[2J 1\n", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = run(exe, c.args, c.input);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty message is found in any text, so for the last case this check says nothing and the
    // search for the raw escape byte below does the work.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  }
}

}  // namespace
