// What quill-plot shows beyond one plot: a grid of panels that fits the
// width, and a live plot redrawn in place on a terminal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/quillgraph/Text.hpp"
#include "tests/columns/TempFile.hpp"
#include "tests/quill-plot/PtyRun.hpp"
#include "tests/quill-plot/Run.hpp"
#include "tests/quill-plot/WidestLine.hpp"

namespace {

using testing_support::PtyRun;
using testing_support::run;
using testing_support::widest_line;
using testing_support::TempFile;

// Runs the quill-plot executable as a child process and judges it by the bytes it writes and its
// wait status. The grid and piped tests hand over all the input at once through run, while the
// live tests drive the program through PtyRun, sending rows and key presses while it is running. A
// live test waits for a number from one burst to appear before it sends the next burst, key or
// file change, since otherwise the program could take in both before drawing. waves and rows
// generate the input, with values that are easy to look for in the output.
const std::string exe = QUILL_PLOT;

std::string waves(int rows) {
  std::string s = "t,sin,cos,square,line\n";
  for (int i = 0; i < rows; ++i)
    s += std::to_string(i) + "," + std::to_string(std::sin(i / 5.0)) + "," + std::to_string(std::cos(i / 5.0)) + "," +
         std::to_string(i * i) + "," + std::to_string(2 * i) + "\n";
  return s;
}

TEST(QuillPlotGrid, OnePanelAColumnFitting80ColumnsWhenPiped) {
  const auto r = run(exe, {"--grid", "-H", "4", "--color", "never"}, waves(40));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_LE(widest_line(r.out), 80u) << r.out;
  // The spaces around a title match it as a word of its own; color is off, so no escape sequence
  // can come between them.
  for (const std::string title : {"sin", "cos", "square", "line"}) EXPECT_NE(r.out.find(" " + title + " "), std::string::npos) << title;
  // Two panels side by side: the titles of the first row share a line.
  std::istringstream lines(r.out);
  bool side_by_side = false;
  for (std::string line; std::getline(lines, line);)
    side_by_side = side_by_side || (line.find(" sin ") != std::string::npos && line.find(" cos ") != std::string::npos);
  EXPECT_TRUE(side_by_side) << r.out;
  const auto one = run(exe, {"--grid", "--grid-columns", "1", "-H", "3", "--color", "never"}, waves(10));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_LT(one.out.find(" sin "), one.out.find(" cos "));
  // Zero is refused as a column count, with exit status 2.
  EXPECT_EQ(run(exe, {"--grid", "--grid-columns", "0"}, waves(3)).status, 2);
}

std::string rows(int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += std::to_string(i) + " " + std::to_string(i * i) + "\n";
  return s;
}

// Each search starts one byte after the last match, so overlapping matches count too: aa is found
// twice in aaa.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(QuillPlotFollow, RedrawsInPlaceAsBurstsArriveAndCtrlCLeavesTheTerminalTidy) {
  PtyRun t(exe, {"--follow", "-H", "4", "--rate", "50", "--yticks", "limits"}, 60);
  t.write_input(rows(1, 11));
  ASSERT_TRUE(t.wait_for([](const std::string& o) { return o.find("100") != std::string::npos; })) << t.output;
  // Sent only once the first burst has been drawn, so that showing 900, from the last row 30 900,
  // takes another drawing. Without one there would be no cursor move upward to check.
  t.write_input(rows(11, 31));
  ASSERT_TRUE(t.wait_for([](const std::string& o) { return o.find("900") != std::string::npos; })) << t.output;
  EXPECT_NE(t.output.find("\x1b[?25l"), std::string::npos);  // the cursor hidden while drawing
  // Each drawing after the first goes back up over the one before it.
  EXPECT_NE(t.output.find("\r\x1b[7A"), std::string::npos) << "not drawn over the last drawing";
  t.type("\x03");  // Ctrl-C
  const int status = t.wait_exit();
  // The process must die of the signal itself and not exit with a status of its own, which is how
  // a calling shell knows that it was interrupted.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  const std::size_t shown = t.output.rfind("\x1b[?25h"), hidden = t.output.rfind("\x1b[?25l");
  // npos is the largest size_t, so a missing show sequence would pass the comparison below if it
  // were not ruled out here.
  ASSERT_NE(shown, std::string::npos);
  EXPECT_GT(shown, hidden);  // the cursor is shown again at the end
  EXPECT_LE(widest_line(t.output), 60u + 20u);
  // c_lflag holds the echo, line editing and signal key modes, which the user's shell would
  // inherit if they were left changed.
  const termios now = t.mode();
  EXPECT_EQ(now.c_lflag, t.mode_before().c_lflag);
}

TEST(QuillPlotFollow, CtrlZShowsTheCursorWhileStoppedAndHidesItAgainOnContinuing) {
  PtyRun t(exe, {"--follow", "-H", "3", "--rate", "50", "--yticks", "limits"}, 60);
  t.write_input(rows(1, 5));
  ASSERT_TRUE(t.wait_for([](const std::string& o) { return o.find("16") != std::string::npos; })) << t.output;
  t.type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(t.stopped());
  EXPECT_GT(t.output.rfind("\x1b[?25h"), t.output.rfind("\x1b[?25l"));
  // Taken before resuming, so a hide sequence found from this offset on must have been written
  // after the stop, not by the earlier drawings.
  const std::size_t seen = t.output.size();
  t.resume();
  ASSERT_TRUE(t.wait_for([&](const std::string& o) { return o.find("\x1b[?25l", seen) != std::string::npos; }));
  t.write_input(rows(5, 9));
  ASSERT_TRUE(t.wait_for([](const std::string& o) { return o.find("64") != std::string::npos; })) << t.output;
  // The end of the input finishes a followed plot normally, with status 0, unlike Ctrl-C above.
  t.close_input();
  const int status = t.wait_exit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GT(t.output.rfind("\x1b[?25h"), t.output.rfind("\x1b[?25l"));
}

TEST(QuillPlotFollow, KeepsTheLastWindowOfPointsAndDrawsOnceWhenPiped) {
  const auto piped = run(exe, {"--follow", "--window", "5", "-w", "20", "-H", "3"}, rows(1, 101));
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find("100"), std::string::npos) << piped.out;  // x 96 to 100, y up to 10000
  EXPECT_NE(piped.out.find("96"), std::string::npos) << piped.out;
  EXPECT_EQ(count(piped.out, "┌"), 1u);
  EXPECT_EQ(piped.out.find("\x1b["), std::string::npos);
}

TEST(QuillPlotFollow, AFileCutShortIsReadAgainFromItsStart) {
  const TempFile file("v\n1\n2\n3\n");
  PtyRun t(exe, {"--follow", file.path(), "-H", "3", "--rate", "50", "--color", "never", "--yticks", "limits"}, 60);
  // The bottom right corner shows that the 8 bytes of the first contents have been drawn. The
  // replacement is 7 bytes, so the file is now shorter than what was read, and a reader that
  // stayed at its old offset would find nothing new.
  ASSERT_TRUE(t.wait_for([](const std::string& o) { return o.find("┘") != std::string::npos; })) << t.output;
  { std::ofstream(file.path(), std::ios::trunc) << "v\n7000\n"; }
  ASSERT_TRUE(t.wait_for([](const std::string& o) { return o.find("7000") != std::string::npos; })) << t.output;
  t.type("\x03");
  t.wait_exit();
}

}  // namespace
