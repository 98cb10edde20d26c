/*
 * Pins down how lineplot takes an interval in place of x values: which argument lists compile, and
 * what a call does with them. A call takes `length` and `step` out of the options, has
 * intervals::range turn the interval into sample points, and hands points, functions and remaining
 * options to the host's `lineplot` or `lineplot!`. The fixture attaches a call log and sets
 * DEFAULT_WIDTH; the tests then read the log for order and arguments, or compare drawn plots as
 * text. Where setup plots too, the log is cleared before the call under test if the two could be
 * confused.
 */
#include "ext/IntervalExt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contract/Contract.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace {

using Interval = intervals::ClosedInterval<double>;
using Function = std::function<double(double)>;
using Functions = std::vector<Function>;

}  // namespace

// After every include: exactly three overloads over intervals, and no other.
template <class... A>
concept can_lineplot = requires(A&&... a) { quillgraph::lineplot(std::forward<A>(a)...); };
// A call that does not compile makes the concept false instead of stopping the build, which is
// what allows the negated assertions below.
template <class... A>
concept can_scatterplot = requires(A&&... a) { quillgraph::scatterplot(std::forward<A>(a)...); };

using quillgraph::BrailleCanvas;
using quillgraph::Canvas;
using quillgraph::KeywordSet;
using quillgraph::Plot;

static_assert(can_lineplot<Interval, Function> && can_lineplot<Interval, Function, KeywordSet>);
// Neither double ends nor a std::function is required: an interval of int and a bare function
// pointer are accepted too.
static_assert(can_lineplot<const intervals::ClosedInterval<int>&, double (*)(double)>);
static_assert(can_lineplot<Interval, Functions&> && can_lineplot<Interval, const Functions&, KeywordSet>);
// std::forward turns a type written with & into an lvalue and one without into an rvalue, so
// Plot<Canvas>& stands for a named plot and the plain Plot<Canvas> further down for a temporary.
static_assert(can_lineplot<Plot<Canvas>&, Interval, Function>);
static_assert(can_lineplot<Plot<BrailleCanvas>&, Interval, Function>);
static_assert(can_lineplot<Plot<Canvas>&, Interval, Function, KeywordSet>);
// No mutating form for a vector of functions, none for a temporary or const plot.
static_assert(!can_lineplot<Plot<Canvas>&, Interval, Functions> && !can_lineplot<Plot<Canvas>&, Interval, Functions&>);
static_assert(!can_lineplot<Plot<Canvas>, Interval, Function>);
static_assert(!can_lineplot<const Plot<Canvas>&, Interval, Function>);
// An interval stands for x values only, beside functions.
static_assert(!can_lineplot<Interval> && !can_lineplot<Interval, std::vector<double>>);
// A generic lambda has no fixed parameter type, and the next one takes long double; both must
// still count as functions of x.
static_assert(can_lineplot<Interval, decltype([](auto x) { return x; })>);
static_assert(can_lineplot<Interval, decltype([](long double x) { return x; })>);
static_assert(!can_lineplot<std::vector<double>, Interval> && !can_lineplot<Interval, Interval>);
static_assert(!can_lineplot<Plot<Canvas>&, Interval, std::vector<double>>);
static_assert(!can_scatterplot<Interval, Function> && !can_scatterplot<Plot<Canvas>&, Interval, Function>);
static_assert(!can_scatterplot<Interval, std::vector<double>>);

namespace quillgraph {
namespace {

using intervals::ClosedInterval;
using intervals::IntervalError;
using namespace quillgraph::literals;

// std::sin is overloaded, so the lambda settles on the double version before it is stored.
const Function sine = [](double x) { return std::sin(x); };
const Function cosine = [](double x) { return std::cos(x); };

// Every test sees DEFAULT_WIDTH at a value of its own, and leaves it as it was.
class IntervalExtTest : public ::testing::Test {
 protected:
  // The lengths and point counts of 23 expected below come from this value.
  void SetUp() override { DEFAULT_WIDTH.set(23); }
  void TearDown() override { DEFAULT_WIDTH.set(saved_width_); }

  // What this extension does, up to the host's entry point; the host's own
  // reads and calls after it are the host's business.
  std::vector<std::string> operations_through_host() const {
    // The host's entry is copied before the loop stops, so it is the last element. If the host was
    // not reached, as when range throws, the whole log comes back.
    std::vector<std::string> out;
    for (const std::string& op : log.operations()) {
      out.push_back(op);
      if (op == "lineplot" || op == "lineplot!") break;
    }
    return out;
  }

  // Declared ahead of scope_, so it is built before it and destroyed after it.
  CallLog log;

 private:
  // Initialised during construction, before SetUp changes the width and before scope_ receives the
  // log, so this read leaves no `read DEFAULT_WIDTH` behind.
  std::int64_t saved_width_ = DEFAULT_WIDTH.get();
  ScopedCallLog scope_{log};
};

// The three overloads, each called without options (nullopt) or with a set.
enum class Form { one_function, functions, into_plot };

const char* form_name(Form form) {
  switch (form) {
    case Form::one_function: return "lineplot(x, f)";
    case Form::functions: return "lineplot(x, F)";
    case Form::into_plot: return "lineplot!(plot, x, f)";
  }
  return "";
}

const char* host_operation(Form form) { return form == Form::into_plot ? "lineplot!" : "lineplot"; }

// Goes through lineplot itself, so a test that counts `lineplot` calls has to clear the log after
// making one.
Plot<Canvas> fresh_plot() { return lineplot(std::vector<double>{0, 7}, std::vector<double>{-1, 1}); }

// nullopt selects the overload without an options parameter, which is a different call from
// passing an empty set. `plot` matters only to into_plot and `fs` only to functions; results are
// dropped because the caller looks at the log.
void call(Form form, const Interval& x, const std::optional<KeywordSet>& kw, Plot<Canvas>& plot, const Functions& fs) {
  switch (form) {
    case Form::one_function: kw ? lineplot(x, sine, *kw) : lineplot(x, sine); break;
    case Form::functions: kw ? lineplot(x, fs, *kw) : lineplot(x, fs); break;
    case Form::into_plot: kw ? lineplot(plot, x, sine, *kw) : lineplot(plot, x, sine); break;
  }
}

// Runs nine option sets through three forms. DEFAULT_WIDTH is read only when `length` and `step`
// are both absent or nothing; range receives both keys every time, with nothing for the one not
// given.
TEST_F(IntervalExtTest, LengthAndStepReachRangeAndTheOtherOptionsReachTheHost) {
  struct Case {
    const char* name;
    std::optional<KeywordSet> kw;         // nullopt: called without options
    std::vector<std::string> operations;  // "" stands for the host's entry point
    KeywordSet range_options;
    // Written as {} this is nullopt, not an empty set: if only `length` and `step` were given, or
    // an empty set, the host is called without options.
    std::optional<KeywordSet> host_options;
    std::size_t points;
  } cases[] = {
      {"no options", std::nullopt, {"read DEFAULT_WIDTH", "range", ""}, {{"length", 23}, {"step", nothing}}, {}, 23},
      {"empty set", KeywordSet{}, {"read DEFAULT_WIDTH", "range", ""}, {{"length", 23}, {"step", nothing}}, {}, 23},
      {"length", KeywordSet{{"length", 5}}, {"range", ""}, {{"length", 5}, {"step", nothing}}, {}, 5},
      {"step", KeywordSet{{"step", 0.25}}, {"range", ""}, {{"length", nothing}, {"step", 0.25}}, {}, 9},
      {"length as nothing",
       KeywordSet{{"length", nothing}},
       {"read DEFAULT_WIDTH", "range", ""},
       {{"length", 23}, {"step", nothing}},
       {},
       23},
      {"both as nothing",
       KeywordSet{{"step", nothing}, {"length", nothing}},
       {"read DEFAULT_WIDTH", "range", ""},
       {{"length", 23}, {"step", nothing}},
       {},
       23},
      {"step as nothing",
       KeywordSet{{"step", nothing}, {"length", 3}},
       {"range", ""},
       {{"length", 3}, {"step", nothing}},
       {},
       3},
      {"two other options around them",
       KeywordSet{{"color", "red"_sym}, {"step", 0.5}, {"length", nothing}, {"name", "wave"}},
       {"range", ""},
       {{"length", nothing}, {"step", 0.5}},
       KeywordSet{{"color", "red"_sym}, {"name", "wave"}},
       5},
      {"other options only",
       KeywordSet{{"name", "wave"}, {"color", 3}},
       {"read DEFAULT_WIDTH", "range", ""},
       {{"length", 23}, {"step", nothing}},
       KeywordSet{{"name", "wave"}, {"color", 3}},
       23},
  };
  // The point counts follow from these ends: a step of 0.25 makes 2 / 0.25 = 8 gaps and so 9
  // points, and a step of 0.5 makes 5.
  const Interval x(0.0, 2.0);
  const Functions fs{cosine};  // one function, so that `name` may be one text
  for (Form form : {Form::one_function, Form::functions, Form::into_plot}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form_name(form)) + ", " + c.name);
      // A new plot for each pass, because the into_plot form changes the one it is given; the log
      // is cleared next so that making it is not counted.
      Plot<Canvas> plot = fresh_plot();
      log.clear();
      call(form, x, c.kw, plot, fs);

      std::vector<std::string> expected = c.operations;
      // Fills the "" placeholder, which is last in every case, with the name this form logs.
      expected.back() = host_operation(form);
      EXPECT_EQ(operations_through_host(), expected);
      const auto ranges = log.calls("range");
      ASSERT_EQ(ranges.size(), 1u);
      ASSERT_EQ(ranges[0].args.size(), 1u);
      EXPECT_EQ(ranges[0].args[0].kind, "ClosedInterval{Float64}");
      EXPECT_EQ(ranges[0].args[0].text, "0.0 .. 2.0");
      EXPECT_EQ(ranges[0].options, c.range_options);

      const auto hosts = log.calls(host_operation(form));
      ASSERT_EQ(hosts.size(), 1u);
      EXPECT_EQ(hosts[0].options, c.host_options);
      // The mutating form has the plot as its first argument, which moves the points to index 1.
      const ArgSummary& points = hosts[0].args[form == Form::into_plot ? 1 : 0];
      EXPECT_EQ(points.kind, "SamplePoints");
      EXPECT_EQ(points.size, c.points);
    }
  }
}

// The expected picture comes from doing the two steps by hand: range makes the points, then the
// host draws them with the plot options alone.
TEST_F(IntervalExtTest, DrawsWhatTheHostDrawsOverTheSamplePoints) {
  const Interval x(-3.0, 3.0);
  const KeywordSet plot_options{{"title", "waves"}, {"width", 30}, {"height", 8}};
  const Functions fs{sine, cosine};
  {
    SCOPED_TRACE("one function, default width");
    // No length is passed to the interval call below, so its 31 points can only come from this
    // setting.
    DEFAULT_WIDTH.set(31);
    const auto points = intervals::range(x, {{"length", 31}});
    EXPECT_EQ(to_string(lineplot(x, sine, plot_options)), to_string(lineplot(points, sine, plot_options)));
  }
  {
    SCOPED_TRACE("two functions, by step");
    const auto points = intervals::range(x, {{"step", 0.125}});
    // `step` is merged into the left call only; the right one already has its 49 points, from 6 /
    // 0.125 = 48 gaps.
    EXPECT_EQ(to_string(lineplot(x, fs, merge(plot_options, {{"step", 0.125}}))),
              to_string(lineplot(points, fs, plot_options)));
  }
  {
    SCOPED_TRACE("a function added to a plot");
    const auto points = intervals::range(x, {{"length", 200}});
    Plot<Canvas> ours = lineplot(x, sine, plot_options);
    // Copied before the cosine is added, so both plots start equal and each receives the curve by
    // its own route.
    Plot<Canvas> theirs = ours;
    Plot<Canvas>& changed = lineplot(ours, x, cosine, {{"length", 200}, {"color", "red"_sym}});
    lineplot(theirs, points, cosine, {{"color", "red"_sym}});
    EXPECT_EQ(&changed, &ours);
    EXPECT_EQ(to_string(ours), to_string(theirs));
    // Without this check, the comparison above would also pass if neither call had drawn anything.
    EXPECT_NE(to_string(ours), to_string(lineplot(x, sine, plot_options)));
  }
}

// What a user writes first: mixed end kinds, and std::sin itself.
TEST_F(IntervalExtTest, NaturalFormsDrawWhatTheLongFormsDraw) {
  // The ends are deduced to a common type: int with double gives double, int with long gives long.
  static_assert(std::same_as<decltype(ClosedInterval(0, 6.3)), ClosedInterval<double>>);
  static_assert(std::same_as<decltype(ClosedInterval(0, 6L)), ClosedInterval<long>>);
  const KeywordSet options{{"length", 50}};
  const std::string expected = to_string(lineplot(Interval(0.0, 6.3), sine, options));
  // A bare std::sin names a set of overloads, so this compiles only if a parameter's type picks
  // one of them.
  EXPECT_EQ(to_string(lineplot(ClosedInterval(0, 6.3), std::sin, options)), expected);
  Plot<Canvas> plot = fresh_plot();
  Plot<Canvas> theirs = plot;
  lineplot(theirs, Interval(0.0, 1.0), cosine);
  EXPECT_EQ(to_string(lineplot(plot, ClosedInterval(0, 1.0), std::cos)), to_string(theirs));
}

// Comparing addresses shows that the host sees the caller's own vector and not a copy; an empty
// vector must get there as well.
TEST_F(IntervalExtTest, TheCallersVectorOfFunctionsReachesTheHostAsOneArgument) {
  for (const Functions& fs : {Functions{sine, cosine, sine}, Functions{}}) {
    SCOPED_TRACE(fs.size());
    log.clear();
    lineplot(Interval(0.0, 1.0), fs, {{"length", 4}});
    const auto hosts = log.calls("lineplot");
    ASSERT_EQ(hosts.size(), 1u);
    ASSERT_EQ(hosts[0].args.size(), 2u);
    EXPECT_EQ(hosts[0].args[1].address, &fs);
    EXPECT_EQ(hosts[0].args[1].size, fs.size());
  }
}

TEST_F(IntervalExtTest, AddsToTheCallersPlotAndReturnsIt) {
  Plot<Canvas> plot = fresh_plot();
  Plot<Canvas>& result = lineplot(plot, Interval(0.0, 7.0), cosine);
  EXPECT_EQ(&result, &plot);
  const auto hosts = log.calls("lineplot!");
  ASSERT_EQ(hosts.size(), 1u);
  ASSERT_EQ(hosts[0].args.size(), 3u);
  EXPECT_EQ(hosts[0].args[0].address, &plot);
  EXPECT_EQ(hosts[0].args[1].size, 23u);
}

// Asks range directly what it makes of each length, then expects the same outcome through
// lineplot: the same message, or no error at all.
TEST_F(IntervalExtTest, ALengthOfAnyKindReachesRangeUnchanged) {
  const Value lengths[] = {2.5, "ten", "twelve"_sym, -4, true, 7.0};
  for (const Value& length : lengths) {
    SCOPED_TRACE(length.repr());
    log.clear();
    const Interval x(0.0, 1.0);
    std::string expected_failure;
    try {
      intervals::range(x, {{"length", length}, {"step", nothing}});
    } catch (const IntervalError& e) {
      expected_failure = e.what();
    }
    // Drops the direct call to range, so that the count of one below belongs to lineplot.
    log.clear();
    try {
      lineplot(x, sine, {{"length", length}});
      // Reached only if lineplot did not throw, so it fails when range alone had refused the
      // length.
      EXPECT_EQ(expected_failure, "");
    } catch (const IntervalError& e) {
      EXPECT_EQ(e.what(), expected_failure);
    }
    const auto ranges = log.calls("range");
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].options, (KeywordSet{{"length", length}, {"step", nothing}}));
  }
}

TEST_F(IntervalExtTest, ATextLengthFailsInRangeWithItsOwnMessage) {
  try {
    lineplot(Interval(0.0, 1.0), sine, {{"length", "ten"}});
    FAIL() << "expected an IntervalError";
  } catch (const IntervalError& e) {
    EXPECT_STREQ(e.what(),
                 "range: the option 'length' must be a whole number of points, 0 or more; got \"ten\" (Text)");
  }
  // No host entry follows, and DEFAULT_WIDTH is not read, since a length was given, even an
  // unusable one.
  EXPECT_EQ(operations_through_host(), (std::vector<std::string>{"range"}));
}

TEST_F(IntervalExtTest, BothLengthAndStepReachRangeWhichRefusesThem) {
  EXPECT_THROW(lineplot(Interval(0.0, 1.0), sine, {{"step", 0.1}, {"length", 5}}), IntervalError);
  const auto ranges = log.calls("range");
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].options, (KeywordSet{{"length", 5}, {"step", 0.1}}));
  // `range` is logged although it throws, and nothing comes after it.
  EXPECT_EQ(log.operations(), (std::vector<std::string>{"range"}));
}

// The points are made before the host is called, so a refusal by range comes before anything can
// change the plot.
TEST_F(IntervalExtTest, AFailureInRangeLeavesThePlotUntouched) {
  const KeywordSet refused[] = {
      {{"length", "ten"}}, {{"length", 3}, {"step", 1}}, {{"step", -1.0}}, {{"length", 2.5}, {"name", "cos"}}};
  for (const KeywordSet& kw : refused) {
    SCOPED_TRACE(::testing::PrintToString(kw));
    Plot<Canvas> plot = fresh_plot();
    // Gives the plot a curve through the same overload first, so the text kept for comparison
    // already includes interval output.
    lineplot(plot, Interval(0.0, 7.0), sine);
    const std::string before = to_string(plot);
    log.clear();
    EXPECT_THROW(lineplot(plot, Interval(0.0, 7.0), cosine, kw), IntervalError);
    EXPECT_EQ(log.calls("lineplot!").size(), 0u);
    EXPECT_EQ(to_string(plot), before);
  }
}

// Options other than `length` and `step` are not checked on the way: `colour` travels to the host,
// which logs its entry and then throws. By then `length` has been taken out.
TEST_F(IntervalExtTest, AnOptionTheHostRefusesFailsThereAfterRange) {
  Plot<Canvas> plot = fresh_plot();
  log.clear();
  EXPECT_THROW(lineplot(plot, Interval(0.0, 7.0), cosine, {{"length", 4}, {"colour", "red"_sym}}),
               std::invalid_argument);
  EXPECT_EQ(operations_through_host(), (std::vector<std::string>{"range", "lineplot!"}));
  EXPECT_EQ(log.calls("lineplot!")[0].options, (KeywordSet{{"colour", "red"_sym}}));
}

// The width is read again on every call, not kept from an earlier one. A width of 1 is the
// smallest tried and gives a single point.
TEST_F(IntervalExtTest, TheNextCallSeesANewDefaultWidth) {
  for (std::int64_t width : {30, 12, 1}) {
    SCOPED_TRACE(width);
    DEFAULT_WIDTH.set(width);
    log.clear();
    lineplot(Interval(0.0, 1.0), sine);
    const auto ranges = log.calls("range");
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].options, (KeywordSet{{"length", width}, {"step", nothing}}));
    EXPECT_EQ(log.calls("lineplot")[0].args[0].size, static_cast<std::size_t>(width));
  }
}

TEST_F(IntervalExtTest, IntervalRangeReadsTheDefaultWidthOnlyWhenBothAreNothing) {
  const ClosedInterval x(0.0, 4.0);
  EXPECT_EQ(IntervalExt::interval_range(x, nothing, nothing).size(), 23u);
  EXPECT_EQ(IntervalExt::interval_range(x, 3, nothing), intervals::range(x, {{"length", 3}}));
  EXPECT_EQ(IntervalExt::interval_range(x, nothing, 2), intervals::range(x, {{"step", 2}}));
  // The first call accounts for the read and one `range`; the two comparisons add two `range`
  // entries each, one from interval_range and one from the direct call.
  EXPECT_EQ(log.operations(),
            (std::vector<std::string>{"read DEFAULT_WIDTH", "range", "range", "range", "range", "range"}));
}

}  // namespace
}  // namespace quillgraph
