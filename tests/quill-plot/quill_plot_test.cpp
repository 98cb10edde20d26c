// quill-plot as a user runs it: command lines and inputs, with the plot it
// draws or the message and exit status it gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ext/IntervalExt.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/columns/TempFile.hpp"
#include "tests/quill-plot/Run.hpp"
#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace {

using testing_support::run;
using testing_support::TempFile;

const std::string exe = QUILL_PLOT;

// Appends to a copy, so a shared list such as the size can be extended differently for each run.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const std::string squares = "1 1\n2 4\n3 9\n";
// The squares on a canvas of 12 by 3 characters. A braille character has 2 by 4 dots, so the curve
// is drawn on 24 by 12 of them. Tests compare this text byte for byte, so a change to the default
// canvas, border or ticks has to be made here too.
const std::string squares_plot =
    "     ┌────────────┐\n"
    "   9 ┤        ⢀⡠⠔⠊│\n"
    "     │     ⢀⡤⠒⠁   │\n"
    "   1 ┤⣀⠤⠔⠒⠉⠁      │\n"
    "     └┬─────┬────┬┘\n"
    "      1     2    3\n";

// The same bytes arrive through a pipe, a named file, "-" and a device path, and each way must
// give the identical plot.
TEST(QuillPlot, DrawsTheSameFromAPipeAndFromAFile) {
  const std::vector<std::string> size{"--width", "12", "--height", "3"};
  const auto piped = run(exe, size, squares);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, squares_plot);
  EXPECT_EQ(piped.err, "");

  const TempFile file(squares);
  const auto from_file = run(exe, with(size, {file.path()}));
  EXPECT_EQ(from_file.status, 0) << from_file.err;
  EXPECT_EQ(from_file.out, squares_plot);
  const auto dash = run(exe, with(size, {"-"}), squares);
  EXPECT_EQ(dash.out, squares_plot);
  // A named pipe or device is read as a stream.
  const auto device = run(exe, with(size, {"/dev/stdin"}), squares);
  EXPECT_EQ(device.status, 0) << device.err;
  EXPECT_EQ(device.out, squares_plot);
}

TEST(QuillPlot, RendersColumnsAsAskedFor) {
  // With one column, x is the line number, here 1 to 3. In the second case "load,2" mixes a name
  // with a position: load is the third column, and 2 is speed. The series keep the order asked
  // for, so load gets the o, and the quoted "4" still counts as a number. The date ticks are a
  // week apart, the time ticks three hours, and only the first tick carries the full date.
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string input, plot;
  } cases[] = {
      {"one column: y over 1..n",
       {"--width", "12", "--height", "3", "--canvas", "ascii"},
       "3\n1\n2\n",
       "     +------------+\n"
       "   3 +\\\\          |\n"
       "     |  \"\\.    ._-|\n"
       "   1 +    '-/-\"'  |\n"
       "     ++-----+----++\n"
       "      1     2    3\n"},
      {"header names pick and name the columns; scatter",
       {"-x", "time", "-y", "load,2", "--scatter", "--width", "12", "--height", "3", "--canvas", "ascii"},
       "time,speed,load\n1,3,\"4\"\n2,5,2\n3,4,1\n",
       "     +------------+\n"
       "   5 +o     x    x| o load\n"
       "     |x           | x speed\n"
       "   1 +      o    o|\n"
       "     ++-----+----++\n"
       "      1     2    3\n"
       "          time\n"},
      {"a date column as x has ticks at calendar steps, labelled as dates",
       {"--width", "24", "--height", "2", "--canvas", "block"},
       "day\tv\n2026-12-01\t1\n2026-12-18\t2\n",
       "     ┌────────────────────────┐\n"
       "   2 ┤            ▄▄▄▄▄▄▄▄▀▀▀▀│ ▄▄▄▄ v\n"
       "   1 ┤▄▄▄▄▞▀▀▀▀▀▀▀▘           │\n"
       "     └────────┬─────────┬─────┘\n"
       "         2026-12-07   12-14\n"
       "                day\n"},
      {"times of day",
       {"--width", "36", "--height", "2", "--canvas", "block"},
       "at,v\n2026-12-18T10:15:00Z,1\n2026-12-18T16:45:30Z,2\n",
       "     ┌────────────────────────────────────┐\n"
       "   2 ┤                 ▗▄▄▄▄▄▄▄▄▄▄▄▞▀▀▀▀▀▀│ ▄▄▄▄ v\n"
       "   1 ┤▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀                  │\n"
       "     └─────────┬────────────────┬─────────┘\n"
       "       2026-12-18 12:00       15:00\n"
       "                       at\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = run(exe, c.args, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.plot);
  }
}

TEST(QuillPlot, SeveralFilesShareTheLimitsAndNameTheirSeries) {
  // Each file covers only a part of the axes: x runs from 1 to 2 in one and from 3 to 4 in the
  // other. Ticks from 1 to 4 and a top of 20 therefore need the limits of both. Both call their
  // column v, so the path in front tells the series apart.
  const TempFile a("t,v\n1,1\n2,2\n"), b("t,v\n3,10\n4,20\n");
  const auto r = run(exe, {a.path(), b.path(), "--width", "12", "--height", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" " + a.path() + ": v\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" " + b.path() + ": v\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  20 ┤"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("       1   2  3   4\n"), std::string::npos) << r.out;
}

TEST(QuillPlot, PlotOptionsReachThePlot) {
  // The value of --ylim is joined with "=", because it begins with a minus sign and could be taken
  // for a flag if it stood alone. The ² takes two bytes but one column, so the layout also shows
  // that widths are counted in columns.
  const auto r = run(exe,
                     {"--title", "squares", "--xlabel", "n", "--ylabel", "n²", "--border", "corners", "--xlim", "0:4",
                      "--ylim=-10:10", "--width", "12", "--height", "3", "--canvas", "ascii", "--margin", "1"},
                     squares);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "           squares\n"
            "        ┌            ┐\n"
            "     10 ╴      _-/\n"
            " n²         /\"\"\n"
            "    -10 ╴\n"
            "        └╷     ╷    ╷┘\n"
            "         0     2    4\n"
            "              n\n");
}

TEST(QuillPlot, AFormulaDrawsWhatTheLibraryDrawsOverTheInterval) {
  const auto r = run(exe, {"--fn", "sin(x)", "--fn", "cos(x)/2", "--range", "0:6.3", "--length", "50", "--width", "30",
                           "--height", "6"});
  ASSERT_EQ(r.status, 0) << r.err;
  using Fn = std::function<double(double)>;
  // The expected plot uses the C++ functions directly, so the parser is checked as well as the
  // options. The automatic ticks must be spelt out because the library's own default differs from
  // the program's. The legend shows the formulas as they were typed.
  const auto plot = quillgraph::lineplot(
      intervals::ClosedInterval(0.0, 6.3), std::vector<Fn>{[](double x) { return std::sin(x); },
                                                           [](double x) { return std::cos(x) / 2; }},
      {{"width", 30}, {"height", 6}, {"xticks", quillgraph::Symbol("auto")}, {"yticks", quillgraph::Symbol("auto")},
       {"name", std::vector<std::string>{"sin(x)", "cos(x)/2"}}, {"length", 50}});
  EXPECT_EQ(r.out, quillgraph::to_string(plot) + "\n");
  EXPECT_NE(r.out.find("cos(x)/2"), std::string::npos);
}

TEST(QuillPlot, ExitsWithAClearMessageForWhatItCannotPlot) {
  // The quotes keep the comma inside the field, so the line has its two fields and fails only as a
  // number. It is the third line, as the header counts.
  const TempFile csv("time,speed\n1,2\n2,\"1,2.3\"\n");
  // Status 1 is for input, formulas or values that cannot be plotted; status 2 is for a wrong use
  // of the flags, and only there does the pointer to --help follow. Positions in a formula count
  // from 0: in "sin(x))" the extra bracket is at 6, and the caret line has 8 spaces, two of them
  // the indent. 1e400 is well formed but larger than a double can hold, about 1.8e308, so it gets
  // a message of its own.
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string message;  // the whole of standard error
  } cases[] = {
      {"a quoted field that is no number", {csv.path(), "-x", "time", "-y", "speed"}, "", 1,
       "quill-plot: " + csv.path() + ":3: column 'speed': not a number: \"1,2.3\"\n"},
      {"a line with too few fields", {}, "x y\n1 2\n3\n", 1,
       "quill-plot: standard input:3: 1 field where the header has 2\n"},
      {"a quote left open", {}, "a,b\n1,\"2\n", 1, "quill-plot: standard input:2: a quote is not closed\n"},
      {"empty input", {}, "", 1, "quill-plot: standard input: no data to plot\n"},
      {"a header and no data", {}, "time,speed\n", 1, "quill-plot: standard input: no data to plot\n"},
      {"only comments", {}, "# nothing yet\n\n", 1, "quill-plot: standard input: no data to plot\n"},
      {"an unknown column", {"-y", "sped"}, "time,speed\n1,2\n", 1,
       "quill-plot: standard input: unknown column 'sped' (columns: time, speed)\n"},
      {"a column past the last", {"-y", "3"}, "1 2\n", 1,
       "quill-plot: standard input: no column 3: the input has 2 columns\n"},
      {"an unreadable file", {"/nonexistent/data.csv"}, "", 1,
       "quill-plot: /nonexistent/data.csv: cannot open it: No such file or directory\n"},
      {"a directory", {"/"}, "", 1, "quill-plot: /: cannot read it: Is a directory\n"},
      {"a device with nothing in it", {"/dev/null"}, "", 1, "quill-plot: /dev/null: no data to plot\n"},
      {"a formula that does not parse", {"--fn", "sin(x))"}, "", 1,
       "quill-plot: cannot read the formula \"sin(x))\": Unexpected parenthesis \")\" at position 6\n"
       "  sin(x))\n"
       "        ^\n"},
      {"a formula of another variable", {"--fn", "y+1"}, "", 1,
       "quill-plot: cannot read the formula \"y+1\": Unexpected token \"y\" found at position 0.\n"
       "  y+1\n"
       "  ^\n"},
      {"too many samples", {"--fn", "x", "--length", "100000000000"}, "", 1,
       "quill-plot: at most 100000000 sample points, got 100000000000\n"},
      {"a width the plot cannot have", {"--width", "0"}, squares, 1,
       "quill-plot: option 'width' must be from 1 to 4096, got 0\n"},
      {"stdin twice", {"-", "-"}, squares, 1, "quill-plot: standard input (-) can be read only once\n"},
      {"limits the wrong way round", {"--xlim", "3:1"}, squares, 2,
       "quill-plot: --xlim needs low < high, got \"3:1\"\nRun 'quill-plot --help' for the options.\n"},
      {"limits that are no numbers", {"--ylim", "a:b"}, squares, 2,
       "quill-plot: --ylim needs two numbers as low:high (either may be left out), got \"a:b\"\nRun 'quill-plot --help' for the options.\n"},
      {"formulas and data together", {"--fn", "x", csv.path()}, "", 2,
       "quill-plot: give formulas (--fn) or data files, not both\nRun 'quill-plot --help' for the options.\n"},
      {"a number beyond a double", {}, "x y\n1 2\n3 1e400\n", 1,
       "quill-plot: standard input:3: column 'y': beyond the range of a double: \"1e400\"\n"},
      {"a decimal comma between commas", {"--separator", "comma", "--decimal-comma"}, squares, 2,
       "quill-plot: --decimal-comma needs a separator other than the comma\n"
       "Run 'quill-plot --help' for the options.\n"},
      {"a range without a formula", {"--range", "0:1"}, squares, 2,
       "quill-plot: --range, --length and --step are for formulas given with --fn\n"
       "Run 'quill-plot --help' for the options.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = run(exe, c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    // Compared whole, so an extra warning or a second message fails the test too.
    EXPECT_EQ(r.err, c.message);
    // Nothing may be drawn before the error is found; a script that reads the output gets either a
    // plot or nothing.
    EXPECT_EQ(r.out, "");
  }
}

TEST(QuillPlot, UsageErrorsOfTheFlagParserAreStatusTwo) {
  // The first element spells out its type because the element type of the list cannot be deduced
  // from bare braces. The cases are a value outside the choices, an unknown flag, two flags that
  // exclude each other, and a word where a number is due.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--canvas", "paper"}, {"--no-such-flag"},
                                              {"--length", "3", "--step", "1", "--fn", "x"}, {"--height", "x"}}) {
    SCOPED_TRACE(args[0]);
    const auto r = run(exe, args, squares);
    EXPECT_EQ(r.status, 2);
    // Only the pointer to the help is checked, so the wording of the error itself may change
    // freely.
    EXPECT_NE(r.err.find("Run 'quill-plot --help'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(QuillPlot, SkipsLinesOfTheWrongLengthWhenAskedAndSaysHowMany) {
  // The lines "2 4 4" and "7" have three fields and one where two are expected. Without them
  // exactly the squares remain, so the plot must be the usual one.
  const auto r = run(exe, {"--skip-bad", "--width", "12", "--height", "3"}, "1 1\n2 4\n2 4 4\n7\n3 9\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, squares_plot);
  EXPECT_EQ(r.err, "quill-plot: standard input: skipped 2 lines with the wrong number of fields\n");
}

TEST(QuillPlot, NumbersBeyondADoubleAreGapsWithANoteWhenSkippingBadLines) {
  // The line "2 1e400" has the right number of fields, so it is not counted as skipped; only its y
  // is left out. The note gives the place of that value and the number of such fields.
  const auto r = run(exe, {"--skip-bad", "--width", "12", "--height", "3"}, "1 1\n2 4\n2 1e400\n3 9\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "quill-plot: standard input:3: column 2: beyond the range of a double: \"1e400\"; 1 field beyond the "
            "range of a double left as gaps\n");
}

// Semicolons and decimal commas draw what points and spaces draw: found by
// auto, or asked for.
TEST(QuillPlot, SemicolonsAndDecimalCommas) {
  const std::vector<std::string> size{"--width", "12", "--height", "3"};
  // Each input holds the same numbers as its plain counterpart: "2;4,0" is 2 and 4, and "1,5"
  // under a header is 1.5. The first two cases give no flags, so the separator and the decimal
  // comma must be found from the data.
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string input, same_as;
  } cases[] = {
      {"found", {}, "1,0;1\n2;4,0\n3;9,00\n", squares},
      {"found under a header", {}, "a;b\n1,5;1\n2;4\n3;9\n", "a b\n1.5 1\n2 4\n3 9\n"},
      {"asked for", {"--separator", "semicolon", "--decimal-comma"}, "1;1\n2;4,0\n3;9\n", squares},
      {"a decimal comma between spaces", {"--decimal-comma"}, "1,0 1\n2 4,0\n3 9\n", squares},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The plain form is drawn by the program itself, with the same size and x column, so the two
    // runs differ only in how the numbers are written and read.
    const std::string expected = run(exe, with(size, {"-x", "1"}), c.same_as).out;
    // Without this guard two failed runs with empty outputs would count as equal.
    ASSERT_NE(expected.find("┌"), std::string::npos) << expected;
    const std::vector<std::string> args = with(with(size, {"-x", "1"}), c.args);
    const auto r = run(exe, args, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    const TempFile file(c.input);
    // The guess has to come out the same for a file as for a pipe, so the same bytes are read once
    // more by path.
    EXPECT_EQ(run(exe, with(args, {file.path()})).out, expected);
  }
}

// A file with no line end, as large as it may be, stops at the line limit
// as a pipe does, in little memory.
TEST(QuillPlot, AFileWithNoLineEndStopsAtTheLineLimit) {
  const TempFile file("");
  // Growing the empty file leaves a hole that reads as zero bytes, so no line feed ever comes. The
  // shift is done in off_t, since 10 << 30 does not fit into a 32-bit int.
  ASSERT_EQ(::truncate(file.path().c_str(), off_t{10} << 30), 0);  // 10 GiB of holes: no disk taken
  const auto r = run(exe, {file.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quill-plot: " + file.path() + ":1: a line longer than 64 MiB\n");
  // The peak is in kilobytes, so the bound is 300 MiB. That leaves room for a buffered line of 64
  // MiB but not for the 10 GiB of the file.
  EXPECT_LT(r.peak_kb, 300 * 1024);
}

TEST(QuillPlot, CallerBytesNeverReachTheTerminalRaw) {
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\x9bb" would be one escape, while "\x9b" "b" is a byte and a letter. The same holds for the e
  // of "evil". The bytes e2 80 ae are the right-to-left override, which can make text read in
  // another order than it is stored.
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string input;
    std::string shown;  // how the bytes appear, escaped, on stdout or stderr
  } cases[] = {
      {"a header name", {"--width", "8", "--height", "2"}, "x \x1b[31mred\n1 2\n2 3\n", "\\x1b[31mred"},
      {"a bidi override in a name", {"--width", "8", "--height", "2"}, "x \xe2\x80\xae" "evil\n1 2\n2 3\n",
       "\\xe2\\x80\\xaeevil"},
      {"invalid UTF-8 in a title", {"--title", "a\xff\x9b" "b", "--width", "8", "--height", "2"}, squares,
       "a\\xff\\x9bb"},
      {"a bad value", {}, "x\n1\n\x1b]0;owned\x07\n", "\"\\x1b]0;owned\\x07\""},
      {"an unknown column", {"-y", "\x1b[2J"}, squares, "unknown column '\\x1b[2J'"},
      {"a formula", {"--fn", "\x1b[2Jx"}, "", "\\x1b[2Jx"},
      {"a file name", {"no\x1b[2Jfile"}, "", "no\\x1b[2Jfile"},
      {"a flag", {"--\x1b[2J"}, "", "\\x1b[2J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = run(exe, c.args, c.input);
    // Names and titles appear in the plot on standard output, bad values and flags in messages on
    // standard error. Joining the two lets one set of checks cover both.
    const std::string both = r.out + r.err;
    EXPECT_EQ(both.find('\x1b'), std::string::npos) << both;
    EXPECT_EQ(both.find("\xe2\x80\xae"), std::string::npos) << both;
    // The escaped form must be there as well; dropping the bytes silently would pass the two
    // checks above.
    EXPECT_NE(both.find(c.shown), std::string::npos) << both;
  }
}

TEST(QuillPlot, ExtremeValuesLeaveGapsOrFitTheLimits) {
  // Each input strains the search for the limits. The two largest doubles lie further apart than a
  // double can hold, a single point gives a range of zero width, and only NaN gives no range at
  // all. On the log scale 0 and -1 have no logarithm, which leaves 100 and 10 to be drawn.
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {"NaN and infinities", {}, "1 nan\n2 inf\n3 -inf\n4 1\n5 2\n"},
      {"the largest doubles", {}, "1 1.7976931348623157e308\n2 -1.7976931348623157e308\n"},
      {"denormals", {}, "1 4.9e-324\n2 1e-320\n"},
      {"one point", {}, "5 5\n"},
      {"only NaN", {}, "1 nan\n2 nan\n"},
      {"unsorted x", {"--scatter"}, "3 1\n1 2\n2 3\n"},
      {"zeros and negatives on a log scale", {"--yscale", "log10"}, "1 0\n2 -1\n3 100\n4 10\n"},
      {"empty fields are gaps", {}, "a,b\n1,\n2,3\n3,4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = run(exe, with(c.args, {"--width", "10", "--height", "3"}), c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    // Gaps are normal here, so they bring no note.
    EXPECT_EQ(r.err, "");
    // The frame must have the ten columns asked for, even when there is nothing to draw inside it.
    EXPECT_NE(r.out.find("┌──────────┐"), std::string::npos) << r.out;
  }
}

TEST(QuillPlot, WidthAutoFitsTheTerminalColumns) {
  const char* before = std::getenv("COLUMNS");
  // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = before ? before : "";
  setenv("COLUMNS", "30", 1);
  const auto r = run(exe, {"--width", "auto", "--height", "2"}, squares);
  // Put back before the first ASSERT, which leaves the test when it fails and would otherwise pass
  // the changed COLUMNS on to later tests. A variable that was not set before is removed, not set
  // to an empty value.
  if (before)
    setenv("COLUMNS", saved.c_str(), 1);
  else
    unsetenv("COLUMNS");
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole plot takes the 30 columns: 5 for the labels, 2 for the border and 23 for the canvas.
  EXPECT_EQ(r.out,
            "     ┌───────────────────────┐\n"
            "   9 ┤             ⢀⣀⣀⠤⠤⠤⠒⠒⠊⠉│\n"
            "   1 ┤⣀⣀⡠⠤⠤⠤⠤⠒⠒⠒⠒⠉⠉⠁         │\n"
            "     └┬─────┬────┬─────┬────┬┘\n"
            "      1    1.5   2    2.5   3\n");
}

// quill-plot with its standard output on a pseudo-terminal: what the
// terminal shows, with the terminal's line ends taken back to "\n".
std::string on_a_terminal(const std::vector<std::string>& args) {
  quilltest::PtyTerminal terminal;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output goes to the terminal. Standard input and standard error stay those of the
  // test process, so the arguments have to name a data file.
  posix_spawn_file_actions_adddup2(&actions, terminal.program_fd(), STDOUT_FILENO);
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The program gets the environment of the test process, and with it the COLUMNS that the calling
  // test has set.
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed start comes back as a text that no plot can equal, so the comparison in the caller
  // fails and shows the reason.
  if (spawned != 0) return "(quill-plot did not start)";
  int status = 0;
  waitpid(pid, &status, 0);
  std::string shown = terminal.received();
  std::erase(shown, '\r');
  return shown;
}

TEST(QuillPlot, OnATerminalTheDefaultWidthFitsItAndPipedItIsFixed) {
  // Lives to the end of the test, as every run below needs the same COLUMNS.
  const quillgraph::testing::ScopedEnvironment env{{"COLUMNS", "30"}};
  const TempFile data(squares);
  // Color is off in all the runs; otherwise the terminal could get escape sequences that the
  // captured output lacks, and the plots would differ for that reason alone.
  const std::vector<std::string> args{data.path(), "--height", "2", "--color", "never"};
  const auto fitted = run(exe, with(args, {"--width", "auto"}));
  const auto piped = run(exe, args);
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  ASSERT_EQ(piped.status, 0) << piped.err;
  // COLUMNS is set for both runs, so a piped plot with no width given must ignore it. If the two
  // were equal, the next check could not tell a fitted width from the fixed one.
  EXPECT_NE(piped.out, fitted.out);
  EXPECT_EQ(on_a_terminal(args), fitted.out);
  // A width given still wins on a terminal.
  EXPECT_EQ(on_a_terminal(with(args, {"--width", "12"})), run(exe, with(args, {"--width", "12"})).out);
}

TEST(QuillPlot, HelpAndVersion) {
  const auto help = run(exe, {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--fn", "--range", "--scatter", "--skip-bad", "--xlim", "--canvas", "--color", "--width"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  const auto version = run(exe, {"--version"});
  EXPECT_EQ(version.status, 0);
  // The version macro has to be a string literal, as it is joined to its neighbours when the code
  // is compiled.
  EXPECT_EQ(version.out, "quill-plot " QUILLGRAPH_VERSION "\n");
}

TEST(QuillPlot, ColorFollowsTheFlag) {
  const std::vector<std::string> size{"--width", "8", "--height", "2"};
  // ESC [ begins a color sequence. The output goes to a temporary file and not to a terminal, so
  // "always" must color it all the same, while "auto" must not.
  EXPECT_NE(run(exe, with(size, {"--color", "always"}), squares).out.find("\x1b["), std::string::npos);
  EXPECT_EQ(run(exe, with(size, {"--color", "never"}), squares).out.find("\x1b["), std::string::npos);
  EXPECT_EQ(run(exe, with(size, {"--color", "auto"}), squares).out.find("\x1b["), std::string::npos);  // not a terminal
}

}  // namespace

TEST(QuillPlot, HeatmapDrawsRowsOfNumbersAsAMatrix) {
  // The first row of numbers is drawn at the bottom, and each number takes two columns, so three
  // of them fill 6 of the 12 allowed. The range from 1 to 8 is cut into four shades of 1.75 each:
  // 3 lies above 2.75 and gets the second shade, 7 lies above 6.25 and gets the darkest. NaN stays
  // blank. The comment and the empty line are passed over, and the row with commas is read like
  // those with spaces.
  const auto r = run(exe, {"--heatmap", "--width", "12", "--height", "3", "--color", "never"},
                     "1 2 3\n4 5 6\n# a comment\n\n7,8,NaN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "     ┌──────┐\n"
            "   2 ┤████  │ █ 6.25 – 8\n"
            "     │▒▒▓▓▓▓│ ▓ 4.5 – 6.25\n"
            "   0 ┤░░░░▒▒│ ▒ 2.75 – 4.5\n"
            "     └┬────┬┘ ░ 1 – 2.75\n"
            "      0    2\n");
  const auto ragged = run(exe, {"--heatmap"}, "1 2 3\n4 5\n");
  EXPECT_EQ(ragged.status, 1);
  EXPECT_EQ(ragged.err,
            "quill-plot: standard input, line 2: a row of 2 numbers after rows of 3 (--skip-bad leaves such lines "
            "out)\n");
  // "3 x" holds a word and "4 5 6" is too long for a matrix of two columns. Both are left out and
  // counted together, and the rows "1 2" and "3 4" remain.
  const auto skipped = run(exe, {"--heatmap", "--skip-bad", "--color", "never"}, "1 2\n3 x\n4 5 6\n3 4\n");
  EXPECT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_EQ(skipped.err, "quill-plot: standard input: skipped 2 lines that are no row of the matrix\n");
}
