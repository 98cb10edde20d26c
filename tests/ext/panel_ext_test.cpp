/*
 * Checks how panel and gridplot turn plots into boxed text and arrange the boxes in a grid. Most
 * tests build plots, make the call while a ScopedCallLog records into a CallLog, and then compare
 * the logged renderings, panels and grids with expected options; others search the printed text
 * for titles, frame corners and color sequences. A call can change the plots it is given, so
 * helpers look at four settings afterwards to tell a touched plot from an untouched one, and the
 * order of rendering, calling and checking matters. The assertions at the end settle at compile
 * time which argument lists are accepted.
 */
#include "ext/PanelExt.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "contract/Contract.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/colors/SgrDepth.hpp"
#include "platform/panels/Panels.hpp"
#include "platform/panels/VisibleText.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ErrorText.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

// Shared by nearly every test here: ys holds the squares of xs, so the value labels stay short
// unless a test supplies its own data.
const std::vector<double> xs{1, 2, 3, 4}, ys{1, 4, 9, 16};

// A plot far from compact, so every cell that panel writes changes.
Plot<Canvas> loose_plot(const std::string& title) {
  return lineplot(xs, ys, {{"title", title}, {"width", 20}, {"height", 5}, {"padding", 3}, {"margin", 2},
                           {"compact", false}, {"compact_labels", false}});
}

// The state panel leaves behind: no padding, no margin and both compact flags set. Each of the
// four differs from what loose_plot gives, so a setting that was not written shows up.
void expect_compact(const Plot<Canvas>& p) {
  EXPECT_EQ(p.padding.get(), 0);
  EXPECT_EQ(p.margin.get(), 0);
  EXPECT_TRUE(p.compact.get());
  EXPECT_TRUE(p.compact_labels.get());
}

// Repeats the literal values of loose_plot, so the two must be edited together. It proves that a
// call failed before writing, or worked on a copy of the plot.
void expect_loose(const Plot<Canvas>& p) {
  EXPECT_EQ(p.padding.get(), 3);
  EXPECT_EQ(p.margin.get(), 2);
  EXPECT_FALSE(p.compact.get());
  EXPECT_FALSE(p.compact_labels.get());
}

// What Panel receives when the caller gives no options. The order counts too, since one test
// compares the names in sequence.
const KeywordSet fixed{{"style", panels::HIDDEN}, {"fit", true}};

TEST(Panel, WritesTheFourCellsAndThePlotKeepsThem) {
  auto p = loose_plot("speed");
  // Taken before the call, because panel writes to the plot itself and the loose rendering cannot
  // be had from it afterwards.
  const std::string before = to_string(p);
  panels::Panel box = panel(p);
  expect_compact(p);
  EXPECT_NE(to_string(p), before) << "later renderings use the compact settings";
  EXPECT_GT(box.height(), 0u);
}

// A caller's option replaces the value in the place the name already has, and a new name goes to
// the end. With title "t" and then style HEAVY from the caller, the result is style HEAVY, fit
// true, title "t": style stays first although the caller named it second.
TEST(Panel, CallsPanelWithStyleAndFitFirstThenTheCallersOptions) {
  struct Case {
    const char* name;
    KeywordSet caller;
    KeywordSet expected;
  } cases[] = {
      {"no options", {}, fixed},
      {"fit false", {{"fit", false}}, {{"style", panels::HIDDEN}, {"fit", false}}},
      {"fit false, then a title", {{"fit", false}, {"title", "t"}},
       {{"style", panels::HIDDEN}, {"fit", false}, {"title", "t"}}},
      {"a title, then a style", {{"title", "t"}, {"style", panels::HEAVY}},
       {{"style", panels::HEAVY}, {"fit", true}, {"title", "t"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = loose_plot("speed");
    CallLog log;
    {
      // The inner block ends the recording before the log is read, so what the checks do later
      // cannot add entries.
      ScopedCallLog scope(log);
      panel(p, c.caller);
    }
    const auto made = log.calls("Panel");
    // ASSERT rather than EXPECT, because the next lines index made[0] and dereference its options.
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(made[0].options.has_value());
    EXPECT_EQ(*made[0].options, c.expected);
    // The names are compared on their own so that the order is pinned down however KeywordSet
    // equality treats it.
    EXPECT_EQ(made[0].options->names(), c.expected.names()) << "in this order";
  }
}

// The text is rendered with color, and again without for the panel's plain
// lines; the caller's options reach neither rendering.
TEST(Panel, TheTextIsTheColorRenderingWhateverTheCallerGives) {
  // The second caller gives fit and width, which would show up in the logged to_string options if
  // they leaked out of the Panel call.
  for (const KeywordSet& caller : {KeywordSet{}, KeywordSet{{"fit", false}, {"width", 60}}}) {
    SCOPED_TRACE(::testing::PrintToString(caller));
    auto p = loose_plot("speed");
    CallLog log;
    // The lambda limits recording to the panel call while its result is kept in a const variable
    // that outlives the scope.
    const panels::Panel box = [&] {
      ScopedCallLog scope(log);
      return panel(p, caller);
    }();
    // The whole sequence is fixed: both renderings come before the box, and nothing else is
    // logged.
    EXPECT_EQ(log.operations(), (std::vector<std::string>{"to_string", "to_string", "Panel"}));
    const auto rendered = log.calls("to_string");
    ASSERT_EQ(rendered.size(), 2u);
    ASSERT_TRUE(rendered[0].options.has_value());
    EXPECT_EQ(*rendered[0].options, (KeywordSet{{"color", true}}));
    ASSERT_TRUE(rendered[1].options.has_value());
    EXPECT_EQ(*rendered[1].options, (KeywordSet{{"color", false}}));
    const auto made = log.calls("Panel");
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0].args.size(), 2u);
    // The log keeps arguments as text, so the expected string goes through value_text to get the
    // same form. Rendering the plot again here gives the same string because its settings were
    // already compact when panel rendered it.
    EXPECT_EQ(made[0].args[0].text, value_text(to_string(p, {{"color", true}})));
    EXPECT_EQ(made[0].args[1].text, value_text(to_string(p, {{"color", false}})));
    // Rendered after the cells were written: every line of that rendering is in the box.
    const std::string text = to_string(p, {{"color", true}});
    // Without this guard the check would also pass for a text that had no color to lose.
    ASSERT_NE(text.find("\x1b["), std::string::npos) << "with color sequences";
    std::size_t start = 0, lines = 0;
    // Runs while start <= size so that the last line, which has no newline after it, is visited
    // too. For "ab\nc" (size 4) it takes 0 to 2, then 3 to 4, and stops at start 5.
    for (std::size_t end; start <= text.size(); start = end + 1, ++lines) {
      // When no newline is left, find gives npos, and min turns that into the end of the text.
      end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      // The first line of the box is its blank top frame, so rendered line n is box line n + 1. A
      // box with too few lines makes at() throw instead of reading past the end.
      EXPECT_NE(box.lines().at(lines + 1).find(line), std::string::npos) << line;
    }
  }
}

TEST(Panel, TheBoxHoldsTheRenderingWithItsColorAndNoVisibleFrame) {
  auto p = loose_plot("speed");
  const panels::Panel box = panel(p);
  const std::string text = to_string(p, {{"color", true}});
  // Starts at one because the last line of a rendering has no newline. Two newlines therefore mean
  // three lines and a box of five, as the hidden frame still takes a row above and a row below.
  std::size_t lines = 1;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(box.height(), lines + 2);
  EXPECT_NE(box.str({{"color", true}}).find("\x1b["), std::string::npos);  // the rendering inside keeps its color
  // The search gives npos when the line holds nothing but spaces.
  EXPECT_EQ(box.lines().front().find_first_not_of(' '), std::string::npos) << "a hidden frame is blank";
  EXPECT_NE(box.str().find("speed"), std::string::npos);
}

// The columns (code points, each one column here) at which frames begin:
// their top-left corners, line by line.
std::vector<std::vector<std::size_t>> corner_columns(const std::string& text) {
  std::vector<std::vector<std::size_t>> out;
  std::size_t column = 0;
  // A row must exist before the first newline, since corners are added to out.back().
  out.emplace_back();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      out.emplace_back();
      column = 0;
      continue;
    }
    // UTF-8 continuation bytes have the form 10xxxxxx and do not start a new column. In "│ ┌" the
    // bar takes three bytes but one column, so the corner is found at column 2. Escape sequences
    // would be counted as columns, so the text passed in has to be plain.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The corner is three bytes long in UTF-8, which is the length compared.
    if (text.compare(i, 3, "┌") == 0) out.back().push_back(column);
    ++column;
  }
  // Drops lines without a corner, leaving one entry for each text line on which frames begin.
  std::erase_if(out, [](const auto& line) { return line.empty(); });
  return out;
}

// The plots get left labels of very different widths: small squares, numbers from -123456 to
// 2345678, and a y label. Unless the room for labels is shared within a grid column, the frames
// below each other start at different columns.
TEST(Gridplot, TheFramesOfOneColumnShareALeftEdgeWhateverTheirLabels) {
  const auto narrow = [] { return lineplot(xs, ys, {{"width", 12}, {"height", 3}}); };
  const auto wide = [] {
    return lineplot(xs, std::vector<double>{-123456, 0, 5, 2345678}, {{"width", 12}, {"height", 3}});
  };
  const auto labelled = [] {
    return lineplot(xs, ys, {{"width", 12}, {"height", 3}, {"ylabel", "a long y label"}});
  };
  struct Case {
    const char* name;
    std::function<panels::Grid()> grid;
  } cases[] = {
      {"one by one", [&] {
         // The plots are local to the lambda and gone when the grid is printed, so the grid cannot
         // depend on them by then.
         auto a = narrow(), b = wide(), c = wide(), d = labelled();
         return gridplot(a, b, c, d);
       }},
      {"a vector", [&] {
         // The layout is rows by columns, and 0 leaves the rows open: six plots in two columns
         // make three rows.
         std::vector<Plot<Canvas>> v{narrow(), wide(), labelled(), narrow(), wide(), narrow()};
         return gridplot(v, {{"layout", panels::Layout{0, 2}}, {"gap", 1}});
       }},
      {"values", [&] {
         // Canvas plots wrapped in Value take the run-time route through gridplot, which has to
         // align them just as the typed calls do.
         const std::vector<Value> v{Value(wide()), Value(narrow()), Value(narrow()), Value(labelled())};
         return gridplot(v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.grid().str();
    const auto corners = corner_columns(text);
    // With a single row the comparison below would hold trivially.
    ASSERT_GE(corners.size(), 2u) << text;
    // Whole rows are compared, so each must have the same number of corners as the first. The
    // cases therefore fill their grids completely: four plots in 2x2 and six in 3x2.
    for (const auto& row : corners) EXPECT_EQ(row, corners.front()) << text;
  }
}

// The widest line of a text, in terminal columns.
std::size_t widest_line(const std::string& text) {
  std::size_t widest = 0, start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Measured in terminal columns rather than bytes, since box-drawing characters take several
    // bytes but one column.
    widest = std::max(widest, panels::display_width(text.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

TEST(Gridplot, AWidthSharesItsColumnsAmongTheGridsColumns) {
  using testing::ScopedEnvironment;
  // At 60 columns each, two of these plots side by side exceed every width in the table, so they
  // must be fitted to meet the limit.
  const auto wide = [](const std::string& title) {
    return lineplot(xs, ys, {{"title", title}, {"width", 60}, {"height", 4}, {"name", "squares"}});
  };
  struct Case {
    const char* name;
    KeywordSet options;
    // An empty value stands for no COLUMNS variable, so a setting in the surrounding shell does
    // not decide the result.
    std::optional<std::string> columns_variable;
    // The width the grid may take in all, gaps and frames included.
    std::size_t at_most;
  } cases[] = {
      {"a number", {{"width", 70}}, std::nullopt, 70},
      {"a number and a gap", {{"width", 61}, {"gap", 3}}, std::nullopt, 61},
      {"auto, COLUMNS", {{"width", "auto"_sym}}, "50", 50},
      {"auto, no terminal", {{"width", "auto"_sym}}, std::nullopt, panels::DEFAULT_WIDTH},
      {"one column", {{"width", 40}, {"layout", panels::Layout{0, 1}}}, std::nullopt, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnvironment env({{"COLUMNS", c.columns_variable}});
    auto a = wide("a"), b = wide("b"), d = wide("c"), e = wide("d");
    // Adds a second series to b, so the plots in the grid no longer have the same content.
    lineplot(b, xs, xs, {{"name", "cubes"}});
    CallLog log;
    panels::Grid g = [&] {
      ScopedCallLog scope(log);
      return gridplot(a, b, d, e, c.options);
    }();
    const std::string text = g.str();
    EXPECT_LE(widest_line(text), c.at_most) << text;
    // The upper limit alone would also accept a grid shrunk to almost nothing. For 70 the integer
    // division gives 52, so the widest line must have 53 to 70 columns.
    EXPECT_GT(widest_line(text), c.at_most * 3 / 4) << text;  // the room is used
    // The width is used up by gridplot and must not travel on to grid. Either no options at all or
    // options without a width will do.
    const std::optional<KeywordSet> to_grid = log.calls("grid").at(0).options;
    EXPECT_TRUE(!to_grid || !to_grid->contains("width"));
    EXPECT_EQ(log.calls("Panel").size(), 4u);
    const auto corners = corner_columns(text);
    for (const auto& row : corners) EXPECT_EQ(row, corners.front()) << text;
  }
  auto a = wide("a");
  // A symbol other than auto is an error of type, while a number that is too small is an error of
  // value.
  EXPECT_THROW(gridplot(a, {{"width", "wide"_sym}}), TypeError);
  EXPECT_THROW(gridplot(a, {{"width", 8}}), std::invalid_argument);  // no room for the labels
  // The message names the grid's width, not a width :auto the caller never gave.
  const std::string message = testing::error_of<std::invalid_argument>([&] { gridplot(a, {{"width", 8}}); });
  EXPECT_TRUE(message.starts_with("gridplot width: a grid column has ")) << message;
  EXPECT_NE(message.find("give the grid more columns"), std::string::npos) << message;
}

// Without a layout the near-square arrangement is the starting point, and columns are given up
// when the titles do not fit. A layout from the caller is kept as it is, so too little room
// becomes an error.
TEST(Gridplot, PlotsTooWideToStandSideBySideTakeFewerColumnsUnlessALayoutIsGiven) {
  // Each needs about 30 columns for its title: two side by side need 60.
  const auto titled = [](const std::string& title) {
    return lineplot(xs, ys, {{"title", title + " with a title of thirty"}, {"width", 40}, {"height", 3}});
  };
  struct Case {
    // At 80 columns four plots stand two by two, since 2 x 30 = 60 fits; at 50 and 40 it does not,
    // so the plots are stacked. Three plots at 100 stay in two columns, which is their near-square
    // arrangement.
    std::size_t width, plots, columns;
  } cases[] = {{80, 4, 2}, {50, 4, 1}, {50, 3, 1}, {40, 2, 1}, {100, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " columns, " + std::to_string(c.plots) + " plots");
    std::vector<Plot<Canvas>> plots;
    // The titles differ in their first letter, a, b, c and so on, which lets the checks below find
    // each plot in the text.
    for (std::size_t i = 0; i < c.plots; ++i) plots.push_back(titled(std::string(1, static_cast<char>('a' + i))));
    const std::string text = gridplot(plots, {{"width", static_cast<std::int64_t>(c.width)}}).str();
    EXPECT_LE(widest_line(text), c.width) << text;
    // The panels' top-left corners in the first row of plots: one a grid column.
    const std::size_t first = text.find("a with a title");
    ASSERT_NE(first, std::string::npos) << text;
    // Everything up to the end of the line with the title of a. The title of b can be in there
    // only when the two plots share that line.
    const std::string row = text.substr(0, text.find('\n', first));
    // The cases have one or two columns, so whether b stands beside a tells them apart.
    EXPECT_EQ(row.find("b with a title") != std::string::npos, c.columns == 2) << text;
    for (std::size_t i = 0; i < c.plots; ++i)
      EXPECT_NE(text.find(std::string(1, static_cast<char>('a' + i)) + " with a title"), std::string::npos) << text;
  }
  std::vector<Plot<Canvas>> two{titled("a"), titled("b")};
  EXPECT_THROW(gridplot(two, {{"width", 50}, {"layout", panels::Layout{1, 2}}}), std::invalid_argument);
}

TEST(Gridplot, APlotAlignedInAGridRendersAsBeforeOnItsOwn) {
  auto a = lineplot(xs, ys, {{"width", 12}, {"height", 3}});
  auto b = lineplot(xs, std::vector<double>{-123456, 0, 5, 2345678}, {{"width", 12}, {"height", 3}});
  // Copied before either call. It then gets the compact settings from panel alone, so any
  // difference from a can come only from the alignment in the grid.
  auto alone = a;
  panel(alone);
  gridplot(a, b, {{"layout", panels::Layout{2, 1}}});
  // Lining up the frames under the wide labels of b needs extra room at the left of a. That room
  // must be back at zero after the call, or later renderings of a would stay shifted.
  EXPECT_EQ(a.min_gutter(), 0u);
  EXPECT_EQ(to_string(a), to_string(alone));
}

// A braced list has no type, so a template parameter pack cannot deduce it; such a call works only
// where an overload names KeywordSet as its last parameter. The cases go through one to four
// plots, a vector and a tuple.
TEST(Gridplot, AFewPlotsTakeABracedOptionList) {
  auto a = loose_plot("a"), b = loose_plot("b"), c = loose_plot("c"), d = loose_plot("d");
  struct Case {
    const char* name;
    std::function<panels::Grid()> call;
    std::size_t panels;
  } cases[] = {
      {"one", [&] { return gridplot(a, {{"gap", 2}}); }, 1},
      {"two", [&] { return gridplot(a, b, {{"gap", 2}}); }, 2},
      {"three", [&] { return gridplot(a, b, c, {{"gap", 2}}); }, 3},
      {"four", [&] { return gridplot(a, b, c, d, {{"gap", 2}}); }, 4},
      {"a vector", [&] { return gridplot(std::vector<Plot<Canvas>>{a, b}, {{"gap", 2}}); }, 2},
      {"a tuple", [&] { return gridplot(std::tie(a, b, c), {{"gap", 2}}); }, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CallLog log;
    {
      ScopedCallLog scope(log);
      k.call();
    }
    EXPECT_EQ(log.calls("Panel").size(), k.panels);
    ASSERT_EQ(log.calls("grid").size(), 1u);
    // The braces must arrive as options and not be taken for another plot.
    EXPECT_EQ(log.calls("grid")[0].options, (KeywordSet{{"gap", 2}}));
  }
}

// What a 2x2 grid of colored plots prints, and its text, as a plot would.
TEST(Gridplot, ItsOutputFollowsTheColorPolicyAndDepthOfAPlot) {
  using testing::ScopedEnvironment;
  auto a = loose_plot("a"), b = loose_plot("b"), c = loose_plot("c"), d = loose_plot("d");
  // Adds a red line to a, so its colors are not just the default ones.
  lineplot(a, xs, xs, {{"color", "red"_sym}});
  const panels::Grid g = gridplot(a, b, c, d);
  std::string inside;  // the lines as the panels hold them: 256 colors
  for (const std::string& line : g.lines()) inside += line + "\n";
  ASSERT_NE(inside.find("\x1b[38;5;"), std::string::npos);
  // Writing to the stream picks the color at that moment, so this must be called after the
  // environment of a case is in place.
  const auto written = [&g] {
    std::ostringstream os;
    os << g;
    return os.str();
  };
  // Serves as the reference for the uncolored cases: what a stream gets without color must equal
  // the text conversion.
  const std::string plain = g.str();
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  EXPECT_NE(plain.find("┌"), std::string::npos);
  struct Case {
    const char* name;
    ScopedEnvironment::Changes env;
    bool colored;
    bool only_16;
  } cases[] = {
      {"a pipe", {}, false, false},
      {"NO_COLOR", {{"NO_COLOR", "1"}, {"FORCE_COLOR", "1"}}, false, false},
      {"forced, 16 colors", {{"FORCE_COLOR", "1"}}, true, true},
      {"forced, 256 colors", {{"FORCE_COLOR", "2"}}, true, false},
      {"forced, terminal depth of TERM", {{"CLICOLOR_FORCE", "1"}, {"TERM", "xterm"}}, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The outer scope clears away what the shell running the tests has set, and the inner one puts
    // the variables of the case on top. They are undone in reverse order.
    ScopedEnvironment clean(testing::plain_environment());
    ScopedEnvironment env(k.env);
    const std::string out = written();
    if (!k.colored) {
      EXPECT_EQ(out, plain);
      continue;
    }
    EXPECT_NE(out.find("\x1b["), std::string::npos);
    // "38;5;" introduces a foreground from the 256-color palette. When only 16 colors are allowed
    // such sequences must have been converted, while some other escape sequence is still there.
    EXPECT_EQ(out.find("38;5;") == std::string::npos, k.only_16);
  }
  // Text conversion: plain unless color is asked for, then at the fixed depth.
  EXPECT_NE(g.str({{"color", true}}).find("\x1b[38;5;"), std::string::npos);
  EXPECT_EQ(g.str({{"color", false}}), plain);
  {
    testing::ScopedColorPolicy always(ColorPolicy::always);
    // With no color option the policy decides, so under always the plain call equals the one that
    // asks for color.
    EXPECT_EQ(g.str(), g.str({{"color", true}}));
  }
  // A misspelled option is refused rather than ignored.
  EXPECT_THROW(g.str({{"colour", true}}), std::exception);
}

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // getline treats a newline as the end of a line, so "a\n" gives one line and no empty one after
  // it.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Where a plot reads differently without color (an image in its plain
// fallback, line series dashed apart), a panel or grid printed without color
// shows the plot's own plain rendering, not the colored one with its colors
// taken out; in color it shows the colored one.
TEST(Gridplot, WithoutColorItShowsEachPlotsOwnPlainRendering) {
  using testing::ScopedEnvironment;
  colors::Array<colors::RGB8, 2> pixels({16, 24});
  // A gradient that stays within a byte: red reaches 10 x 23 = 230 and green 15 x 15 = 225.
  for (std::size_t r = 0; r < 16; ++r)
    for (std::size_t c = 0; c < 24; ++c)
      pixels(r, c) = colors::RGB8(static_cast<std::uint8_t>(10 * c), static_cast<std::uint8_t>(15 * r), 90);
  auto picture = Plot(ImageGraphics(pixels), {{"title", "picture"}, {"width", 24}});
  auto lines = lineplot(xs, ys, {{"title", "lines"}, {"width", 30}, {"height", 8}, {"name", "squares"}});
  // Several series in one plot are needed here, because they are told apart by dashes when there
  // is no color.
  lineplot(lines, xs, std::vector<double>{16, 9, 4, 1}, {{"name", "falling"}});
  lineplot(lines, xs, std::vector<double>{4, 8, 12, 16}, {{"name", "rising"}});
  struct Case {
    const char* name;
    std::function<panels::Block()> make;
    // Pointers, because the renderings to compare with must be taken from the plots after make has
    // changed them. Canvas and image plots are different types, hence the two lists.
    std::vector<Plot<Canvas>*> canvases;
    std::vector<Plot<ImageGraphics>*> images;
  } cases[] = {
      {"an image plot in a panel", [&] { return panels::Block(panel(picture)); }, {}, {&picture}},
      {"line series in a panel", [&] { return panels::Block(panel(lines)); }, {&lines}, {}},
      {"both in a grid of the terminal's width",
       [&] { return panels::Block(gridplot(picture, lines, {{"width", 70}})); }, {&lines}, {&picture}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the renderings below: making the block sets the compact settings and may
    // refit the plots to the grid.
    const panels::Block block = c.make();
    // The plots as they are now: compact, and fitted into the grid's columns.
    std::vector<std::pair<std::string, std::string>> renderings;
    const auto both = [](const auto& p) {
      return std::pair{to_string(p, {{"color", false}}), to_string(p, {{"color", true}})};
    };
    for (const auto* p : c.canvases) renderings.push_back(both(*p));
    for (const auto* p : c.images) renderings.push_back(both(*p));
    const std::string plain = block.str(), colored = block.str({{"color", true}});
    // A string stream is no terminal and the environment asks for no color, so this is what a pipe
    // would receive.
    const std::string piped = [&] {
      ScopedEnvironment clean(testing::plain_environment());
      std::ostringstream os;
      os << block;
      return os.str();
    }();
    EXPECT_EQ(piped, plain);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    for (const auto& [own_plain, own_colored] : renderings) {
      // Stripping the colors from the colored rendering must not give the plain one. If it did,
      // the line checks below could not tell which of the two the block shows.
      ASSERT_NE(own_plain, colors::at_depth(own_colored, colors::TerminalDepth::none))
          << "the plot reads differently without color";
      for (const std::string& line : lines_of(own_plain)) EXPECT_NE(plain.find(line), std::string::npos) << line;
      for (const std::string& line : lines_of(own_colored)) EXPECT_NE(colored.find(line), std::string::npos) << line;
    }
    // Plain and colored lines correspond one to one, and each plain line is filled up to the full
    // width, so blocks can be set side by side in either form.
    EXPECT_EQ(block.plain_lines().size(), block.lines().size());
    for (const std::string& line : block.plain_lines()) EXPECT_EQ(panels::display_width(line), block.width());
  }
}

// Titles in the first line that shows them, as (line, column) pairs in reading order.
std::vector<std::pair<std::size_t, std::size_t>> places(const panels::Grid& g, const std::vector<std::string>& titles) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const std::string& t : titles) {
    // A title that is not found keeps npos in both numbers.
    std::pair<std::size_t, std::size_t> at{std::string::npos, std::string::npos};
    // Ends at the first line that contains the title. The column is a byte offset into that line.
    for (std::size_t i = 0; i < g.height() && at.first == std::string::npos; ++i)
      if (auto col = g.lines()[i].find(t); col != std::string::npos) at = {i, col};
    out.push_back(at);
  }
  return out;
}

TEST(Gridplot, AVectorOfThreePlotsCallsGridOnceWithoutOptionsAndChangesThePlotsInPlace) {
  std::vector<Plot<Canvas>> plots{loose_plot("alpha"), loose_plot("beta"), loose_plot("gamma")};
  CallLog log;
  panels::Grid g = [&] {
    ScopedCallLog scope(log);
    return gridplot(plots);
  }();
  const auto grids = log.calls("grid");
  ASSERT_EQ(grids.size(), 1u);
  // An absent option set is not the same as an empty one: grid must be called as if options had
  // never been mentioned.
  EXPECT_FALSE(grids[0].options.has_value()) << "no options at all";
  // The panels reach grid as one collection, so its first argument has size three.
  EXPECT_EQ(grids[0].args.at(0).size, 3u);
  for (const auto& p : plots) expect_compact(p);
  // Panels get the same options here as from a direct call of panel without options.
  for (const auto& made : log.calls("Panel")) EXPECT_EQ(made.options, fixed);
  // Near square: alpha and beta side by side, gamma below alpha.
  const auto at = places(g, {"alpha", "beta", "gamma"});
  EXPECT_EQ(at[0].first, at[1].first);
  EXPECT_LT(at[0].second, at[1].second);
  EXPECT_GT(at[2].first, at[0].first);
  EXPECT_EQ(at[2].second, at[0].second);
}

TEST(Gridplot, ATupleWithOptionsPassesThemToGridAlone) {
  auto a = loose_plot("alpha"), b = loose_plot("beta");
  CallLog log;
  panels::Grid g = [&] {
    ScopedCallLog scope(log);
    // std::tie builds a tuple of references, so a and b themselves are changed, as the checks
    // below expect.
    return gridplot(std::tie(a, b), {{"layout", panels::Layout{2, 1}}});
  }();
  const auto grids = log.calls("grid");
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0].options, (KeywordSet{{"layout", panels::Layout{2, 1}}}));
  for (const auto& made : log.calls("Panel")) EXPECT_EQ(made.options, fixed);
  const auto rendered = log.calls("to_string");
  // Two plots with two renderings each. Even positions are the colored ones: true, false, true,
  // false.
  ASSERT_EQ(rendered.size(), 4u);
  for (std::size_t i = 0; i < rendered.size(); ++i)
    EXPECT_EQ(rendered[i].options, (KeywordSet{{"color", i % 2 == 0}})) << "with color, then without";
  expect_compact(a);
  expect_compact(b);
  const auto at = places(g, {"alpha", "beta"});
  EXPECT_LT(at[0].first, at[1].first) << "one column: beta under alpha";
}

TEST(Gridplot, PlotsOneByOneWithATrailingKeywordSet) {
  auto a = loose_plot("alpha"), b = loose_plot("beta");
  CallLog log;
  {
    ScopedCallLog scope(log);
    gridplot(a, b, KeywordSet{{"gap", 2}});
  }
  // One plot is finished, rendered twice and boxed, before the next is started, and grid comes
  // last.
  EXPECT_EQ(log.operations(),
            (std::vector<std::string>{"to_string", "to_string", "Panel", "to_string", "to_string", "Panel", "grid"}));
  EXPECT_EQ(log.calls("grid").at(0).options, (KeywordSet{{"gap", 2}}));
}

TEST(Gridplot, EachSpreadReachesGridWithItsPanels) {
  auto a = loose_plot("alpha"), b = loose_plot("beta");
  // The vector holds a copy of a, so the case with this vector does not change a itself.
  std::vector<Plot<Canvas>> one{a}, none;
  std::vector<std::vector<Plot<Canvas>>> nested{{a, b}};
  std::tuple<> empty_tuple;
  // Holds a reference to the inner vector of nested, so both nested cases work on the same plots.
  std::tuple<std::vector<Plot<Canvas>>&> tuple_of_vector(nested[0]);
  struct Case {
    const char* name;
    std::function<panels::Grid()> call;
    std::size_t panels;
  } cases[] = {
      {"one plot", [&] { return gridplot(a); }, 1},
      {"a vector of one plot", [&] { return gridplot(one); }, 1},
      {"no plots", [] { return gridplot(); }, 0},
      {"an empty vector", [&] { return gridplot(none); }, 0},
      {"an empty tuple", [&] { return gridplot(empty_tuple); }, 0},
      {"a vector holding a vector", [&] { return gridplot(nested); }, 2},
      {"a tuple holding a vector", [&] { return gridplot(tuple_of_vector); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    panels::Grid g = [&] {
      ScopedCallLog scope(log);
      return c.call();
    }();
    const auto grids = log.calls("grid");
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0].args.at(0).size, c.panels);
    EXPECT_FALSE(grids[0].options.has_value());
    EXPECT_EQ(log.calls("Panel").size(), c.panels);
    if (c.panels == 0) {
      // A grid without panels prints nothing, not even a newline.
      EXPECT_EQ(g.str(), "");
    }
  }
  // Plots reached through a nested container are still changed in place.
  expect_compact(nested[0][0]);
}

// The contents of a vector of values are known only at run time, so all of them are checked before
// the first is rendered. One bad element must leave the log empty and every plot as it was.
TEST(Gridplot, AVectorOfValuesWithANonPlotFailsBeforeAnyPlotIsChanged) {
  auto a = loose_plot("alpha");
  const std::vector<Value> values{Value(a), Value(42)};
  CallLog log;
  try {
    // Declared inside the try block, so unwinding has ended the recording before the handler runs.
    ScopedCallLog scope(log);
    gridplot(values);
    FAIL() << "42 is not a plot";
  } catch (const OverloadError& e) {
    EXPECT_EQ(e.operation(), "gridplot");
    // The error names the kinds of all elements in order, the valid plot included.
    EXPECT_EQ(e.kinds(), (std::vector<std::string>{"Plot{Canvas}", "Int64"}));
  }
  EXPECT_TRUE(log.entries().empty()) << "nothing rendered, no panel made";
  expect_loose(a);
  expect_loose(values[0].get<Plot<Canvas>>());
}

TEST(Gridplot, AVectorHeldInTheOnlyValueIsSpreadAgain) {
  auto a = loose_plot("alpha"), b = loose_plot("beta");
  const std::vector<Value> nested{Value(std::vector<Value>{Value(a), Value(b)})};
  const std::vector<Value> one{Value(a)};
  // Comparing the pointer with &one below selects the expected count: one panel for the single
  // plot, two for the nested pair.
  for (const auto* values : {&nested, &one}) {
    CallLog log;
    {
      ScopedCallLog scope(log);
      gridplot(*values, {{"gap", 1}});
    }
    EXPECT_EQ(log.calls("Panel").size(), values == &one ? 1u : 2u);
    EXPECT_EQ(log.calls("grid").at(0).options, (KeywordSet{{"gap", 1}}));
  }
  // Wrapping a in a Value made a copy, so neither call reached the original.
  expect_loose(a);
}

// What the only Value holds may be a vector, array or tuple of various element types, and the
// spreading may repeat, as in the last case, where a vector of values holds a vector of plots.
TEST(Gridplot, AnyVectorOrTupleHeldInTheOnlyValueIsSpreadAgain) {
  colors::Array<colors::RGB8, 2> pixels({4, 6});
  auto picture = Plot(ImageGraphics(pixels), {{"title", "picture"}, {"width", 6}});
  auto a = loose_plot("alpha");
  struct Case {
    const char* name;
    Value held;
    std::size_t panels;
  } cases[] = {
      {"image plots", Value(std::vector<Plot<ImageGraphics>>{picture, picture}), 2},
      {"an empty vector of image plots", Value(std::vector<Plot<ImageGraphics>>{}), 0},
      {"an empty vector of numbers", Value(std::vector<double>{}), 0},
      {"an empty vector of values", Value(std::vector<Value>{}), 0},
      {"a tuple of a canvas and an image plot", Value(std::tuple<Plot<Canvas>, Plot<ImageGraphics>>{a, picture}), 2},
      {"an array of plots", Value(std::array<Plot<Canvas>, 2>{a, a}), 2},
      {"a vector of values holding a vector", Value(std::vector<Value>{Value(std::vector<Plot<Canvas>>{a})}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Value> values{c.held};
    CallLog log;
    panels::Grid g = [&] {
      ScopedCallLog scope(log);
      return gridplot(values);
    }();
    EXPECT_EQ(log.calls("Panel").size(), c.panels);
    EXPECT_EQ(log.calls("grid").size(), 1u);
    // The grid has no height exactly when no panel went into it.
    EXPECT_EQ(g.height() == 0, c.panels == 0);
  }
  // Spread again, what is not a plot is still refused.
  EXPECT_THROW(gridplot(std::vector<Value>{Value(std::vector<double>{1, 2})}), OverloadError);
  expect_loose(a);
}

TEST(Gridplot, TwoVectorsSideBySideFitNoOverload) {
  // A container is spread only when it is the sole element. The types alone allow this call, since
  // the number of inner vectors is known only at run time, so it must fail by exception.
  std::vector<std::vector<Plot<Canvas>>> two{{loose_plot("a")}, {loose_plot("b")}};
  EXPECT_THROW(gridplot(two), OverloadError);
  expect_loose(two[0][0]);
}

TEST(Gridplot, AVectorOfValuesDrawsFromItsOwnCopies) {
  auto a = loose_plot("alpha"), b = loose_plot("beta");
  // Each Value gets its own copy of the plot, which is why the originals stay loose.
  const std::vector<Value> values{Value(a), Value(b)};
  CallLog log;
  panels::Grid g = [&] {
    ScopedCallLog scope(log);
    return gridplot(values, {{"gap", 1}});
  }();
  EXPECT_EQ(log.calls("grid").at(0).options, (KeywordSet{{"gap", 1}}));
  EXPECT_EQ(log.calls("Panel").size(), 2u);
  const auto at = places(g, {"alpha", "beta"});
  EXPECT_EQ(at[0].first, at[1].first);
  EXPECT_LT(at[0].second, at[1].second);
  expect_loose(a);  // the caller's plots are not the vector's
  expect_loose(values[0].get<Plot<Canvas>>());  // and a Value does not change
}

TEST(Gridplot, CanvasAndImagePlotsTogether) {
  colors::Array<colors::RGB8, 2> pixels({4, 6});
  auto picture = Plot(ImageGraphics(pixels), {{"title", "picture"}, {"width", 6}, {"padding", 2}});
  auto line = loose_plot("line");
  const std::vector<Value> values{Value(line), Value(picture)};
  // The values were filled before the loop, so the first form, which changes line and picture,
  // does not affect what the second one draws.
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "one by one" : "a vector of values");
    CallLog log;
    panels::Grid g = [&] {
      ScopedCallLog scope(log);
      return form == 0 ? gridplot(line, picture) : gridplot(values);
    }();
    EXPECT_EQ(log.calls("Panel").size(), 2u);
    const auto at = places(g, {"line", "picture"});
    EXPECT_EQ(at[0].first, at[1].first);
    EXPECT_LT(at[0].second, at[1].second);
  }
  // The padding was 2 at the start. Only the one-by-one form could have changed it, as the other
  // worked on the copies in values.
  EXPECT_EQ(picture.padding.get(), 0) << "changed in place when given one by one";
}

TEST(Gridplot, HeatmapsBesideOtherPlots) {
  // Six numbers for a heatmap of 2 by 3.
  const std::vector<double> m{1, 2, 3, 4, 5, 6};
  auto heat = heatmap(m, 2, 3, {{"title", "heat"}, {"width", 6}, {"height", 2}});
  auto line = loose_plot("line");
  const std::vector<Value> values{Value(line), Value(heat)};
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "one by one" : "a vector of values");
    const panels::Grid g = form == 0 ? gridplot(line, heat) : gridplot(values);
    const auto at = places(g, {"line", "heat"});
    EXPECT_EQ(at[0].first, at[1].first);
    EXPECT_LT(at[0].second, at[1].second);
  }
  EXPECT_NE(panel(heat).str().find("heat"), std::string::npos);
}

TEST(Gridplot, BarsFittedIntoAGridColumnAreDrawnAgainWithTheirValuesWhole) {
  std::vector<double> x;
  // Fixed formulas instead of random numbers, so each run gets the same histogram.
  for (int i = 0; i < 200; ++i) x.push_back(std::sin(i * 0.37) + std::cos(i * 0.11));
  auto hist = histogram(x, {{"title", "hist"}, {"width", 60}});
  auto bars = barplot(std::vector<std::string>{"Mercury", "Venus", "Earth"}, std::vector<double>{167, 464, -65},
                      {{"title", "bars"}, {"width", 60}, {"padding", 2}});
  const std::string text = gridplot(hist, bars, {{"width", 80}}).str();
  // The spaces on both sides are part of the check: a number cut off or run into a neighbor would
  // not match.
  for (const std::string value : {" 167 ", " 464 ", " -65 "}) EXPECT_NE(text.find(value), std::string::npos) << value;
  const std::size_t widest = [&] {
    std::size_t w = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) w = std::max(w, panels::display_width(line));
    return w;
  }();
  EXPECT_LE(widest, 80u);
}

// Plots whose drawing depends on their width are drawn again for a grid
// column, under a plot whose labels take more room than theirs: at the
// column's width less that room, with the settings that panel writes, as
// the same plot made at that width would be; their labels and values whole.
TEST(Gridplot, PlotsDrawnAgainForAGridColumnFitItUnderWiderLabels) {
  std::vector<double> x, y;
  for (int i = 0; i < 200; ++i) x.push_back(std::sin(i * 0.37) + std::cos(i * 0.11));
  // These values lie between 0.5 and 2.5. The 9.25 added after them is far outside, so the box
  // plot has a stray point to draw, which the list of expected texts looks for as a dot.
  for (int i = 0; i < 60; ++i) y.push_back(1.5 + std::sin(i * 0.7));
  y.push_back(9.25);
  const std::vector<std::string> planets{"Mercury", "Venus", "Earth"};
  const std::vector<double> temperatures{167, 464, -65};
  const std::vector<std::string> samples{"noise", "a stray"};
  const std::vector<std::vector<double>> values{x, y};
  using Make = std::function<Plot<Canvas>(std::int64_t width)>;
  struct Case {
    const char* name;
    Make make;
    std::vector<std::string> whole;  // texts the grid shows
  } cases[] = {
      {"a histogram",
       [&](std::int64_t w) { return histogram(x, {{"title", "hist"}, {"vertical", true}, {"width", w}}); },
       {"hist"}},
      {"a bar plot",
       [&](std::int64_t w) { return barplot(planets, temperatures, {{"title", "bars"}, {"width", w}}); },
       {"Mercury", "Venus", "Earth", " 167", " 464", " -65 "}},
      {"a box plot",
       [&](std::int64_t w) { return boxplot(samples, values, {{"title", "boxes"}, {"width", w}}); },
       {"noise", "a stray", "•"}},
  };
  constexpr std::size_t columns = 44;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Long fractional tick labels and a y label make this plot need more room at the left than the
    // one below it, which then has less than the full column for its drawing.
    auto above = lineplot(xs, std::vector<double>{10000.25, 60000.5, 10000.125, 20000}, {{"ylabel", "a long label"}});
    // Made much wider than the 44 columns available, so it has to be fitted.
    auto plot = c.make(80);
    const std::string text =
        gridplot(above, plot, {{"width", static_cast<std::int64_t>(columns)}, {"layout", panels::Layout{2, 1}}}).str();
    std::size_t widest = 0;
    for (const std::string& line : lines_of(text)) widest = std::max(widest, panels::display_width(line));
    EXPECT_LE(widest, columns);
    for (const std::string& t : c.whole) EXPECT_NE(text.find(t), std::string::npos) << t;
    // Reads the width the plot was given by the grid and makes a new plot at exactly that width.
    // After panel has written the same settings to it, equal renderings show that the fitted plot
    // was drawn from its data again.
    auto fresh = c.make(static_cast<std::int64_t>(plot.graphics().columns()));
    panel(fresh);
    EXPECT_EQ(to_string(plot), to_string(fresh)) << "drawn again, not resampled";
  }
}

// A plot that was given more series after it was made is not drawn again
// for a grid column (that would lose them): it is fitted as any plot is.
TEST(Gridplot, APlotGivenMoreSeriesKeepsThemInAGridColumn) {
  std::vector<double> x;
  for (int i = 0; i < 200; ++i) x.push_back(std::sin(i * 0.37) + std::cos(i * 0.11));
  auto hist = histogram(x, {{"title", "hist"}, {"vertical", true}, {"width", 60}});
  // This series exists only in the finished plot, not in the data histogram was called with, so
  // drawing the histogram again would drop it.
  lineplot(hist, std::vector<double>{-2, 0, 2}, std::vector<double>{5, 40, 5}, {{"name", "added"}});
  const std::string text = gridplot(hist, {{"width", 40}}).str();
  EXPECT_NE(text.find("added"), std::string::npos);
  // The plot must still have been narrowed from 60 to the room in the grid.
  EXPECT_LE(hist.graphics().columns(), 40u);
}

// Layout errors come from grid, which runs after the panels are made. The call is therefore not
// all or nothing: the plot stays compact although no grid results.
TEST(Gridplot, OptionsThatGridRefusesFailThereAfterThePlotsWereChanged) {
  auto a = loose_plot("alpha");
  EXPECT_THROW(gridplot(a, KeywordSet{{"layout", "square"}}), TypeError);
  expect_compact(a);
}

}  // namespace

// Overload selection, checked after every include.
template <class... A>
concept can_gridplot = requires(A&&... a) { quillgraph::gridplot(std::forward<A>(a)...); };
// True when the call would compile. The reference in the argument type matters: P& stands for a
// named plot that can be changed, and plain P for a temporary.
template <class... A>
concept can_panel = requires(A&&... a) { quillgraph::panel(std::forward<A>(a)...); };

using P = Plot<Canvas>;
static_assert(can_gridplot<P&, P&>);
static_assert(can_gridplot<P&, P&, KeywordSet>);
static_assert(can_gridplot<>);
// The tuple is a temporary, but the references in it lead to plots that can be changed.
static_assert(can_gridplot<std::tuple<P&, P&>>);
static_assert(can_gridplot<std::vector<P>&>);
static_assert(can_gridplot<std::vector<P>&, KeywordSet>);
// A const vector of values is accepted because drawing uses copies; a const vector of plots,
// refused further down, would have to be changed in place.
static_assert(can_gridplot<const std::vector<Value>&>);
static_assert(!can_gridplot<P (&)[2][2]>, "a two-dimensional array of plots");
static_assert(!can_gridplot<std::array<std::array<P, 2>, 2>&>, "a two-dimensional array of plots");
// The element types of a tuple are known to the compiler, so a non-plot is refused here, while the
// same mistake in a vector of values appears only as an OverloadError at run time.
static_assert(!can_gridplot<std::tuple<P&, int>>, "a tuple holding a non-plot");
static_assert(!can_gridplot<std::tuple<std::vector<P>, std::vector<P>>>, "two vectors side by side");
static_assert(!can_gridplot<P&, KeywordSet, P&>, "options only at the end");
static_assert(!can_gridplot<const P&>, "a plot that cannot be changed");
static_assert(!can_gridplot<const std::vector<P>&>, "plots that cannot be changed");
static_assert(!can_gridplot<int>);
static_assert(can_panel<P&>);
static_assert(can_panel<P&, KeywordSet>);
// Changes to a temporary are lost with it, but the finished panel remains, so the call is still
// useful.
static_assert(can_panel<P>, "a temporary plot: the panel is the result");
static_assert(!can_panel<const P&>);
static_assert(!can_panel<int&>, "no settings cells");
static_assert(!can_panel<std::string&>);

}  // namespace quillgraph
