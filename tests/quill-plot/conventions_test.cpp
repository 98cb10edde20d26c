// quill-plot's command line as shell users expect it: short flags, one value
// a list flag, hints for misspelt flags, limits with dates and open ends, a
// help text of one option a line, and messages of bounded size.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quillgraph/Text.hpp"
#include "tests/columns/TempFile.hpp"
#include "tests/quill-plot/Run.hpp"

namespace {

using testing_support::run;
using testing_support::TempFile;

const std::string exe = QUILL_PLOT;
const std::string squares = "x y\n1 1\n2 4\n3 9\n";

TEST(QuillPlotConventions, ShortFlagsDrawAsTheLongOnes) {
  const struct {
    std::vector<std::string> shorter, longer;
  } cases[] = {
      {{"-t", "T", "-w", "20", "-H", "4"}, {"--title", "T", "--width", "20", "--height", "4"}},
      {{"-s", "-w", "15", "-H", "3"}, {"--scatter", "--width", "15", "--height", "3"}},
  };
  // Both spellings run on the same input, and the outputs must agree byte for byte, so a short
  // flag bound to another option shows up as a different plot.
  for (const auto& c : cases) {
    const auto a = run(exe, c.shorter, squares), b = run(exe, c.longer, squares);
    SCOPED_TRACE(a.err);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
  }
}

TEST(QuillPlotConventions, AListFlagTakesOneValueAndLeavesTheFileToBeRead) {
  const TempFile file(squares);
  // If -y took a list of values, it would swallow the path as a second column and the program
  // would turn to the empty standard input. Status 0 with a 9, the largest y, shows that the file
  // was read.
  const auto r = run(exe, {"-y", "y", file.path(), "-w", "12", "-H", "3"}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("9"), std::string::npos);
  // Several columns go into the one value, parted by a comma; naming the same column twice is
  // accepted.
  const auto two = run(exe, {"-y", "y,y", file.path(), "-w", "12", "-H", "3"}, "");
  EXPECT_EQ(two.status, 0) << two.err;
}

TEST(QuillPlotConventions, AMisspeltFlagGetsTheNearestOne) {
  const struct {
    std::string given, hint;
  } cases[] = {{"--widht", "did you mean --width?"},
               {"--titel=x", "did you mean --title?"},
               {"--scater", "did you mean --scatter?"},
               {"--nothing-like-it", ""}};
  // Each bad flag must end with status 2. An empty hint means that no suggestion may appear at
  // all, since nothing is near enough to the name given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const auto r = run(exe, {c.given, "3"}, squares);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown option"), std::string::npos) << r.err;
    if (c.hint.empty())
      EXPECT_EQ(r.err.find("did you mean"), std::string::npos) << r.err;
    else
      EXPECT_NE(r.err.find(c.hint), std::string::npos) << r.err;
  }
}

TEST(QuillPlotConventions, LimitsWithOpenEndsAndDates) {
  const std::string dated = "day v\n2025-01-01 1\n2025-03-01 4\n2025-07-01 9\n";
  // An end left open takes the limit of the data. The squares have y from 1 to 9 and x from 1 to
  // 3, so "0:" equals "0:9", ":20" equals "1:20" and "2:" equals "2:3" for x. Times hold colons
  // too: in "2025-02-01T00:00:2025-06-01T00:00" the second of the three colons parts the limits,
  // and midnight equals the bare date.
  const struct {
    std::vector<std::string> given, same_as;
    std::string input;
  } cases[] = {
      {{"--ylim", "0:"}, {"--ylim", "0:9"}, squares},
      {{"--ylim", ":20"}, {"--ylim", "1:20"}, squares},
      {{"--xlim", "2:"}, {"--xlim", "2:3"}, squares},
      {{"--xlim", "2025-02-01:2025-06-01"}, {"--xlim", "2025-02-01..2025-06-01"}, dated},
      {{"--xlim", "2025-02-01T00:00:2025-06-01T00:00"}, {"--xlim", "2025-02-01..2025-06-01"}, dated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given[1]);
    std::vector<std::string> a = c.given, b = c.same_as;
    // Both runs get the same fixed size, so only the way the limits are written can make the plots
    // differ.
    for (auto* args : {&a, &b}) args->insert(args->end(), {"-w", "20", "-H", "3"});
    const auto ra = run(exe, a, c.input), rb = run(exe, b, c.input);
    EXPECT_EQ(ra.status, 0) << ra.err;
    EXPECT_EQ(rb.status, 0) << rb.err;
    EXPECT_EQ(ra.out, rb.out);
  }
  // ":0" is well formed, but the smallest y is 1, so a top of 0 lies below all the data. "0:" is
  // refused for --range although --ylim takes it: a formula has no data to supply the open end.
  // The messages are matched as parts of standard error.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"--ylim", ":"}, "--ylim needs two numbers as low:high (either may be left out)"},
      {{"--ylim", "5:1"}, "--ylim needs low < high"},
      {{"--ylim", ":0"}, "--ylim leaves no room for the data"},
      {{"--xlim", "2025-02-30:2025-06-01"}, "--xlim needs"},
      {{"--fn", "x", "--range", "0:"}, "--range needs two numbers"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.args[1]);
    const auto r = run(exe, c.args, squares);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(QuillPlotConventions, HelpHasEachOptionOnALineOfItsOwnWithin80Columns) {
  const auto r = run(exe, {"--help"});
  ASSERT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  std::size_t options = 0;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    EXPECT_LE(quillgraph::display_width(line), 80u);
    // A line that begins with two spaces and a dash describes an option. Counting these lines
    // keeps the test honest: if the layout changed and none matched, the check inside would never
    // run, and the count below would fail.
    if (line.rfind("  -", 0) == 0) {
      ++options;
      EXPECT_EQ(line.find("Excludes"), std::string::npos);
    }
  }
  EXPECT_GT(options, 30u);
}

TEST(QuillPlotConventions, AHugeBadFormulaGivesAShortMessageWithItsCaret) {
  // Echoed whole, this formula would make a message of over 40,000 bytes, so the bound of 2048
  // holds only if the formula is cut.
  const auto huge = run(exe, {"--fn", std::string(40'000, '1') + "+*"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_LT(huge.err.size(), 2048u) << huge.err.size();

  std::string formula;
  // 1500 times "x+" makes 3000 characters, and the "*" after them follows a "+", where an operand
  // is due. The parser stops there, far beyond what a short message can show from the start.
  for (int i = 0; i < 1500; ++i) formula += "x+";
  formula += "*2";
  const auto r = run(exe, {"--fn", formula});
  EXPECT_EQ(r.status, 1);
  EXPECT_LT(r.err.size(), 2048u) << r.err.size();
  // The caret sits under the place the parser stopped at, within what is shown.
  std::istringstream lines(r.err);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_GE(all.size(), 3u);
  // "…" marks where the formula was cut: one column, as the caret counts.
  std::string shown;
  // The line before the last holds the formula, the last one the caret. The ellipsis takes several
  // bytes but one column, so it becomes a single '.', and an index into the copy is then a
  // terminal column.
  for (std::string_view rest = all[all.size() - 2]; !rest.empty();) {
    const bool cut = rest.starts_with("…");
    shown += cut ? '.' : rest.front();
    rest.remove_prefix(cut ? std::string_view("…").size() : 1);
  }
  const std::string& caret = all.back();
  ASSERT_NE(caret.find('^'), std::string::npos);
  const std::size_t column = caret.find('^');
  // Checked first, as the next line indexes the string with this column.
  ASSERT_LT(column, shown.size());
  EXPECT_EQ(shown[column], '*') << shown.substr(column > 5 ? column - 5 : 0, 10);
}

}  // namespace

namespace {

TEST(QuillPlotConventions, ADayThatDoesNotExistIsNotAValidDate) {
  const struct {
    std::string input, message;
  } cases[] = {
      {"date,v\n2026-02-27,1\n2026-02-30,2\n", "standard input:3: column 'date': not a valid date: \"2026-02-30\""},
      {"2026-02-30,2\n2026-03-01,3\n", "standard input:1: column 1: not a valid date: \"2026-02-30\""},
      {"d,v\n2026-02-30T10:00,2\n2026-03-01T10:00,3\n", "column 'd': not a valid date and time"},
      {"d,v\n2026-02-27,1\nyesterday,2\n", "column 'd': not a date: \"yesterday\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto r = run(exe, {}, c.input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
