/*
 * Checks the calls through which user code makes and extends plots: lineplot, scatterplot and the
 * Plot constructor. Most tests compare rendered text, so two calls count as equal when they draw
 * the same picture. Others read the call log, which a scoped object collects while it is alive, to
 * see the arguments and options as the caller gave them. The static_asserts at the end check at
 * compile time which argument types are accepted.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "contract/CallLog.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

using Functions = std::vector<std::function<double(double)>>;

const std::vector<double> xs{0, 1, 2, 3, 4};
const std::vector<double> ys{0, 2, 1, 3, 2};

TEST(EntryPoints, AnySizedRangeOfRealsIsReadAlike) {
  const std::string expected = to_string(lineplot(xs, ys));
  const std::array<int, 5> xi{0, 1, 2, 3, 4};
  // The element types int, float, long and double hold the same numbers here exactly, so all the
  // texts must match to the last character.
  const float yf[] = {0, 2, 1, 3, 2};
  const std::vector<long> yl{0, 2, 1, 3, 2};
  EXPECT_EQ(to_string(lineplot(xi, yf)), expected);
  EXPECT_EQ(to_string(lineplot(std::span(xs), std::span(yl))), expected);
  EXPECT_EQ(to_string(lineplot({0, 1, 2, 3, 4}, {0, 2, 1, 3, 2})), expected);
  EXPECT_EQ(to_string(lineplot(std::views::iota(0, 5), ys)), expected);
  // y values alone are drawn over the positions 1 to n.
  EXPECT_EQ(lineplot(ys).x_axis().min, 1);
  EXPECT_EQ(lineplot(ys).x_axis().max, 5);
}

TEST(EntryPoints, BothFormsRunOneBodyAndTheLogTellsThemApart) {
  CallLog log;
  ScopedCallLog scope(log);
  const std::string without = to_string(lineplot(xs, ys));
  // An empty option set draws the same as none, but the log keeps them apart: no options in the
  // first call, a present but empty set in the second.
  const std::string with_empty = to_string(lineplot(xs, ys, {}));
  EXPECT_EQ(without, with_empty);
  const auto calls = log.calls("lineplot");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].options.has_value());
  ASSERT_TRUE(calls[1].options.has_value());
  EXPECT_TRUE(calls[1].options->is_empty());
  // The log holds the address of the caller's own vector, so the argument was not copied before it
  // was logged.
  EXPECT_EQ(calls[0].args[0].address, &xs);
  EXPECT_EQ(calls[0].args[1].size, 5u);
}

TEST(EntryPoints, FunctionsAreSampledAtTheGivenPoints) {
  auto square = [](double x) { return x * x; };
  std::vector<double> squares;
  for (double x : xs) squares.push_back(square(x));
  EXPECT_EQ(to_string(lineplot(xs, square)), to_string(lineplot(xs, squares)));

  auto plot = lineplot(xs, Functions{square, [](double x) { return -x; }});
  ASSERT_EQ(plot.legend().size(), 2u);
  EXPECT_EQ(plot.legend()[0].name, "f1");
  EXPECT_EQ(plot.legend()[1].name, "f2");
  EXPECT_NE(plot.legend()[0].color, plot.legend()[1].color);
  // Over x from 0 to 4 the square runs from 0 to 16 and -x from 0 down to -4, so the shared limits
  // are -4 and 16.
  EXPECT_EQ(plot.y_axis().min, -4);  // limits cover every function
  EXPECT_EQ(plot.y_axis().max, 16);

  auto named = lineplot(xs, Functions{square}, {{"name", std::vector<std::string>{"square"}}, {"title", "t"}});
  EXPECT_EQ(named.legend()[0].name, "square");
  EXPECT_EQ(named.title(), "t");
  // Names must match the functions in number: two names for one function is an error.
  EXPECT_THROW(lineplot(xs, Functions{square}, {{"name", std::vector<std::string>{"a", "b"}}}), std::invalid_argument);
  // An empty list of functions is allowed and gives a plot without series.
  EXPECT_EQ(lineplot(xs, Functions{}).series_count(), 0u);
}

TEST(EntryPoints, MutatingFormsReturnThePlotTheyChanged) {
  CallLog log;
  ScopedCallLog scope(log);
  auto plot = lineplot(xs, ys);
  Plot<Canvas>& same = lineplot(plot, xs, [](double x) { return x / 2; }, {{"name", "half"}});
  EXPECT_EQ(&same, &plot);
  Plot<Canvas>& again = scatterplot(plot, xs, ys);
  EXPECT_EQ(&again, &plot);
  // One series from creating the plot and one from each of the two calls that change it.
  EXPECT_EQ(plot.series_count(), 3u);
  // Calls that change a plot are logged under a name with an exclamation mark, so the call that
  // created it is not counted here.
  const auto calls = log.calls("lineplot!");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0].address, &plot);
  EXPECT_EQ(*calls[0].options, (KeywordSet{{"name", "half"}}));
  EXPECT_FALSE(log.calls("scatterplot!")[0].options.has_value());
}

TEST(EntryPoints, ScatterSeriesGetDistinctMarkers) {
  // Without a marker option, the marker follows from the series' place in the plot: the first gets
  // the dot, the second the cross. An explicit marker is taken as given, and the symbol `pixel`
  // leaves the legend marker empty.
  auto plot = scatterplot(xs, ys, {{"name", "a"}});
  scatterplot(plot, xs, ys, {{"name", "b"}});
  scatterplot(plot, xs, ys, {{"name", "c"}, {"marker", "*"}});
  scatterplot(plot, xs, ys, {{"name", "d"}, {"marker", Symbol("pixel")}});
  ASSERT_EQ(plot.legend().size(), 4u);
  EXPECT_EQ(plot.legend()[0].marker, "•");
  EXPECT_EQ(plot.legend()[1].marker, "×");
  EXPECT_EQ(plot.legend()[2].marker, "*");
  EXPECT_EQ(plot.legend()[3].marker, "");
  auto ascii = scatterplot(xs, ys, {{"canvas", type_of<AsciiCanvas>()}, {"name", "a"}});
  EXPECT_EQ(ascii.legend()[0].marker, "o");
  // A marker has to be a single character.
  EXPECT_THROW(scatterplot(xs, ys, {{"marker", "ab"}}), std::invalid_argument);
}

TEST(EntryPoints, PlotsCopyDeeplyAndMove) {
  auto plot = lineplot(xs, ys, {{"title", "t"}});
  Plot<Canvas> copy = plot;
  // Changes the copy alone; if the two shared a canvas or a series list, the checks on `plot`
  // below would fail.
  lineplot(copy, xs, [](double) { return 1.5; });
  EXPECT_NE(to_string(copy), to_string(plot));
  EXPECT_EQ(plot.series_count(), 1u);
  copy = plot;
  EXPECT_EQ(to_string(copy), to_string(plot));
  Plot<Canvas> moved = std::move(copy);
  EXPECT_EQ(to_string(moved), to_string(plot));
  // A moved-from plot reports its state with an exception when rendered, but it may still be
  // destroyed.
  EXPECT_THROW(to_string(copy), std::logic_error);  // NOLINT(bugprone-use-after-move)
}

TEST(EntryPoints, PlotConstructionDrawsNoSeries) {
  CallLog log;
  ScopedCallLog scope(log);
  Plot plot(xs, ys, nothing, type_of<BlockCanvas>(), {{"xlabel", "x"}, {"ylabel", "y"}, {"width", 12}});
  // The deduced type is Plot<Canvas> even for a BlockCanvas, so the canvas kind is a run-time
  // value and not part of the plot's type.
  static_assert(std::is_same_v<decltype(plot), Plot<Canvas>>);
  EXPECT_EQ(plot.series_count(), 0u);
  EXPECT_EQ(plot.xlabel(), "x");
  EXPECT_EQ(plot.graphics().columns(), 12u);
  // The limits come from the data, the largest y being 3, although no series is drawn.
  EXPECT_EQ(plot.y_axis().max, 3);
  const auto calls = log.calls("Plot");
  ASSERT_EQ(calls.size(), 1u);
  // The four positional arguments; the options are not counted among them.
  EXPECT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[2].kind, "Nothing");
  EXPECT_EQ(calls[0].args[3].text, "BlockCanvas");
}

}  // namespace
}  // namespace quillgraph

// Which calls the host accepts at all.
template <class... A>
concept can_lineplot = requires(A&&... a) { quillgraph::lineplot(std::forward<A>(a)...); };
// True if the call compiles. A plain type in the list stands for a temporary and a type with & for
// a named object, because the arguments are forwarded.
template <class... A>
concept can_scatterplot = requires(A&&... a) { quillgraph::scatterplot(std::forward<A>(a)...); };

using quillgraph::Canvas;
using quillgraph::Plot;
using Reals = std::vector<double>;
using Functions = std::vector<std::function<double(double)>>;

static_assert(can_lineplot<const Reals&, const Reals&>);
static_assert(can_lineplot<Plot<Canvas>&, const Reals&, const Reals&>);
static_assert(can_lineplot<Plot<Canvas>&, const Reals&, double (*)(double)>);
// The changing form returns a reference to its plot, which would dangle after the statement if the
// plot were a temporary.
static_assert(!can_lineplot<Plot<Canvas>, const Reals&, const Reals&>);  // a temporary plot
static_assert(!can_lineplot<const Plot<Canvas>&, const Reals&, const Reals&>);
// A list of functions can start a plot but not be added to one.
static_assert(!can_lineplot<Plot<Canvas>&, const Reals&, const Functions&>);
static_assert(!can_lineplot<const Reals&, const std::vector<std::string>&>);
// A string is a sized range too, but its characters are not taken as numbers.
static_assert(!can_lineplot<const std::string&, const Reals&>);
static_assert(!can_scatterplot<const Reals&, double (*)(double)>);
