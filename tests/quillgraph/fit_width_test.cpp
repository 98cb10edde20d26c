// Width `auto`: a plot that fits the terminal, from COLUMNS or the size of
// standard output's terminal, never narrower than its labels need.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;
using testing::ScopedEnvironment;

// With these y values the tick labels are 3 and 1, one column wide, which is where the gutter of 5
// in the sums below comes from.
const std::vector<double> xs{0, 1, 2}, ys{1, 3, 2};

// Standard output goes to `fd` (a pseudo-terminal, /dev/null) for one scope.
class ScopedStdout {
 public:
  // The old standard output is duplicated before dup2 replaces it, as nothing else would keep it
  // open.
  explicit ScopedStdout(int fd) : saved_(dup(STDOUT_FILENO)) { dup2(fd, STDOUT_FILENO); }
  ~ScopedStdout() {
    // Puts the old output back, then closes the duplicate, so that a scope leaves no descriptor
    // behind.
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  ScopedStdout(const ScopedStdout&) = delete;
  ScopedStdout& operator=(const ScopedStdout&) = delete;

 private:
  int saved_;
};

// Standard output is no terminal for one scope, however the tests are run:
// on a terminal it goes to /dev/null (and so do the messages of failures).
class NoTerminal {
 public:
  NoTerminal() {
    // If standard output is already a pipe or a file, nothing is redirected and failure messages
    // stay visible.
    if (isatty(STDOUT_FILENO)) {
      null_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
      out_.emplace(null_);
    }
  }
  ~NoTerminal() {
    // Members are destroyed after this body has run, so the redirection is ended by hand to have
    // standard output back before null_ is closed.
    out_.reset();
    if (null_ >= 0) close(null_);
  }
  NoTerminal(const NoTerminal&) = delete;
  NoTerminal& operator=(const NoTerminal&) = delete;

 private:
  // Stays -1 when nothing was opened, which tells the destructor that there is nothing to close.
  int null_ = -1;
  std::optional<ScopedStdout> out_;
};

// Widths are counted in terminal columns and not in bytes: a frame character takes three bytes in
// UTF-8 but one column.
std::vector<std::size_t> line_widths(const std::string& text) {
  std::vector<std::size_t> widths;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) widths.push_back(display_width(line));
  return widths;
}

std::size_t widest_line(const std::string& text) {
  const auto w = line_widths(text);
  // Text without lines has no largest element to dereference, so it counts as width 0.
  return w.empty() ? 0 : *std::max_element(w.begin(), w.end());
}

TEST(FitWidth, ThePlotFillsTheColumnsWithItsLabelsCounted) {
  NoTerminal no_terminal;
  const struct {
    const char* columns;
    KeywordSet options;
    // Expected canvas columns, written as total - gutter - 2 borders. A ylabel of five letters
    // adds 6 to the gutter of 5, or 4 with compact labels; the two-column tick label 10 adds 1.
    std::size_t graphics;
  } cases[] = {
      // gutter: margin 3, tick labels "3" and "1", padding 1; then two border columns
      {"30", {}, 30 - 5 - 2},
      {"80", {{"ylabel", "speed"}}, 80 - 11 - 2},
      {"80", {{"ylabel", "speed"}, {"compact_labels", true}}, 80 - 9 - 2},
      {"45", {{"title", "a title"}, {"xlabel", "x"}, {"margin", 0}, {"padding", 0}}, 45 - 1 - 2},
      {"30", {{"canvas", type_of<AsciiCanvas>()}, {"yscale", "log10"_sym}}, 30 - 6 - 2},  // ticks "10", "1"
      {"100000", {}, 4096},
  };
  for (const auto& c : cases) {
    std::ostringstream trace;
    trace << "COLUMNS=" << c.columns << " " << c.options;
    SCOPED_TRACE(trace.str());
    ScopedEnvironment env({{"COLUMNS", c.columns}});
    const auto plot = lineplot(xs, ys, merge(c.options, KeywordSet{{"width", "auto"_sym}}));
    EXPECT_EQ(plot.graphics().columns(), c.graphics);
    // A fitted canvas stops growing at 4096 columns, so the plot for COLUMNS=100000 does not fill
    // the terminal.
    if (c.graphics < 4096) {
      EXPECT_EQ(widest_line(to_string(plot)), std::stoul(c.columns));
    }
  }
}

TEST(FitWidth, AGoldenFittedPlot) {
  NoTerminal no_terminal;
  ScopedEnvironment env({{"COLUMNS", "20"}});
  // Here the width is the string "auto", which works like the symbol used elsewhere. The canvas
  // gets 20 - 5 - 2 = 13 columns.
  const auto plot = lineplot(xs, ys, {{"width", "auto"}, {"height", 3}, {"title", "t"}});
  EXPECT_EQ(to_string(plot),
            "            t\n"
            "     ┌─────────────┐\n"
            "   3 │    ⢀⡠⠊⠒⠤⣀⡀  │\n"
            "     │  ⢀⠔⠁     ⠈⠑⠢│\n"
            "   1 │⡠⠊⠁          │\n"
            "     └─────────────┘\n"
            "     0             2");
}

TEST(FitWidth, KeywordsWidthAutoAndItsFallbacks) {
  NoTerminal no_terminal;
  // Saved by hand and put back near the end, since the setting is shared with the other tests.
  const auto saved = KEYWORDS.width.get();
  KEYWORDS.width.set("auto"_sym);
  {
    ScopedEnvironment env({{"COLUMNS", "50"}});
    EXPECT_EQ(lineplot(xs, ys).graphics().columns(), 50u - 5 - 2);
    EXPECT_EQ(lineplot(xs, ys, {{"width", 12}}).graphics().columns(), 12u);  // the option wins
  }
  // COLUMNS that is no whole number from 1 up is ignored; with no terminal
  // either, the width is DEFAULT_WIDTH.
  for (const char* columns : {"", "abc", "0", "-20", "80x", " 80", "99999999999999999999"}) {
    SCOPED_TRACE(std::string("COLUMNS=") + columns);
    ScopedEnvironment env({{"COLUMNS", columns}});
    EXPECT_EQ(lineplot(xs, ys).graphics().columns(), static_cast<std::size_t>(DEFAULT_WIDTH.get()));
  }
  KEYWORDS.width.set(saved);
  // A bad symbol is refused when the default is set, before a plot could read it.
  EXPECT_THROW(KEYWORDS.width.set("wide"_sym), std::invalid_argument);
}

TEST(FitWidth, TheSizeOfStandardOutputsTerminal) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 50;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  EXPECT_EQ(terminal_columns(slave), std::optional<std::size_t>(50));
  // The widths are kept and compared after the scope, because a failure message printed inside it
  // would go to the pseudo-terminal.
  std::size_t from_terminal = 0, from_columns = 0;
  {
    ScopedStdout out(slave);
    // COLUMNS has to be unset here, or it would hide the size of the terminal.
    ScopedEnvironment env({{"COLUMNS", std::nullopt}});
    from_terminal = lineplot(xs, ys, {{"width", "auto"_sym}}).graphics().columns();
    ScopedEnvironment columns({{"COLUMNS", "30"}});  // COLUMNS comes first
    from_columns = lineplot(xs, ys, {{"width", "auto"_sym}}).graphics().columns();
  }
  EXPECT_EQ(from_terminal, 50u - 5 - 2);
  EXPECT_EQ(from_columns, 30u - 5 - 2);
  close(slave);
  close(master);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  EXPECT_EQ(terminal_columns(null), std::nullopt);
  close(null);
}

TEST(FitWidth, ATerminalTooNarrowForThePlotIsAnError) {
  NoTerminal no_terminal;
  ScopedEnvironment env({{"COLUMNS", "24"}});
  // The title of 25 columns plus the gutter of 5 makes the 30 in the message, more than the 24
  // there are.
  const std::string title(25, 't');
  try {
    lineplot(xs, ys, {{"width", "auto"_sym}, {"title", title}});
    // Unlike FAIL, ADD_FAILURE does not leave the test, so the checks after the catch still run.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "width :auto: COLUMNS has 24 columns, but this plot needs at least 30 for its frame, tick labels "
                 "and labels; give a number of columns as the width, or shorter labels");
  }
  // A gutter of 5 (4 without tick labels) and a frame of one column.
  ScopedEnvironment tiny({{"COLUMNS", "7"}});
  // With tick labels the least width is 5 + 2 borders + 1 = 8, one more than COLUMNS; without them
  // it is 4 + 2 + 1 = 7, which just fits.
  EXPECT_THROW(lineplot(xs, ys, {{"width", "auto"_sym}}), std::invalid_argument);
  EXPECT_EQ(lineplot(xs, ys, {{"width", "auto"_sym}, {"labels", false}}).graphics().columns(), 1u);
  EXPECT_THROW(lineplot(xs, ys, {{"width", "wide"_sym}}), std::invalid_argument);
}

TEST(FitWidth, ABadWidthSymbolIsShownEscaped) {
  // The unary plus turns each lambda into a plain function pointer, giving the two list elements
  // the same type.
  for (auto call : {+[] { lineplot(xs, ys, {{"width", Symbol("\x1b[2J\xff")}}); },
                    +[] { KEYWORDS.width.set(Symbol("\x1b[2J\xff")); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).find('\x1b'), std::string::npos) << e.what();
      // The doubled backslashes look for the escapes spelled out as text. A raw escape sequence in
      // the message would act on the terminal that shows it.
      EXPECT_NE(std::string(e.what()).find("\\x1b[2J\\xff"), std::string::npos) << e.what();
    }
  }
}

TEST(FitWidth, ALegendThatDoesNotFitGoesBelow) {
  NoTerminal no_terminal;
  ScopedEnvironment env({{"COLUMNS", "30"}});
  // The fitted plot takes all 30 columns, so no room is left at its right for the legend.
  auto plot = lineplot(xs, ys, {{"width", "auto"_sym}, {"height", 3}, {"name", "first"}});
  lineplot(plot, xs, xs, {{"name", "second"}});
  const std::string text = to_string(plot);
  EXPECT_LE(widest_line(text), 30u);
  // The entries are indented by the gutter of 5 to line up with the frame, and the text ends
  // without a newline.
  EXPECT_TRUE(text.ends_with("\n     ⠤⠤⠤⠤ first\n     ⠤⠤ ⠤ second")) << text;
  // A plot of a fixed width keeps its legend at the right of the first rows.
  const std::string fixed = to_string(lineplot(xs, ys, {{"width", 10}, {"height", 3}, {"name", "first"}}));
  EXPECT_NE(fixed.find("│ ⠤⠤⠤⠤ first\n"), std::string::npos) << fixed;
}

// A fitted plot keeps what it writes below itself within the columns: a
// legend entry too long for them is cut, a note is broken into lines.
TEST(FitWidth, ALegendAndNotesBelowStayWithinTheColumns) {
  NoTerminal no_terminal;
  ScopedEnvironment env({{"COLUMNS", "30"}});
  // An entry starts after the gutter of 5, a line sample of 4 and a space, which leaves 20 columns
  // for a name of 34.
  auto named = lineplot(xs, ys, {{"width", "auto"_sym}, {"height", 3}, {"name", "a name too long for thirty columns"}});
  lineplot(named, xs, xs, {{"name", "second"}});
  const auto noted = histogram(std::vector<double>{1, 2, 2, 3, NAN}, {{"width", "auto"_sym}});
  struct Case {
    const char* name;
    // A reference, so `named` and `noted` must outlive the table.
    const Plot<Canvas>& plot;
    std::vector<std::string> shown;
  } cases[] = {
      {"a legend", named, {"⠤⠤⠤⠤ a name too long", "…", "second"}},
      {"a note", noted, {"1 value left out:", "NaN or infinite"}},
  };
  for (const Case& c : cases)
    for (const bool color : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (color ? ", in color" : ", plain"));
      const std::string text = to_string(c.plot, {{"color", color}});
      EXPECT_LE(widest_line(text), 30u) << text;
      for (const std::string& s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    }
}

}  // namespace
}  // namespace quillgraph
