// What a C++ user writes without looking anything up: each form works like
// the long one, or fails with a message that says what was wrong.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "contract/CallLog.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ErrorText.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

// Shared by the tests below. They live at namespace scope, so lambdas without a capture can use
// them. The y values run from 0 to 3, the range a plot shows when no limits are given.
const std::vector<double> xs{0, 1, 2, 3, 4};
const std::vector<double> ys{0, 2, 1, 3, 2};

using quillgraph::testing::error_of;

// Plots are compared as rendered text, so equal means the same limits, labels and drawn line. No x
// is given in these calls.
TEST(NaturalInputs, BracedListsOfYValues) {
  EXPECT_EQ(to_string(lineplot({0.0, 2.0, 1.0, 3.0, 2.0})), to_string(lineplot(ys)));
  // The ints must be taken as y values and the second braced argument as a keyword set, not as
  // another list of numbers.
  EXPECT_EQ(to_string(lineplot({0, 2, 1, 3, 2}, {{"title", "t"}})), to_string(lineplot(ys, {{"title", "t"}})));
  EXPECT_EQ(to_string(scatterplot({0.0, 2.0, 1.0, 3.0, 2.0})), to_string(scatterplot(ys)));
}

// Limits as any pair or two-element array or sequence of reals, or two
// numbers in braces, all draw the same plot.
TEST(NaturalInputs, LimitsInAnyPairOfReals) {
  // The limits lie above all the data, which end at 3. A form that was ignored would leave the
  // range 0 to 3 and give a different text.
  const std::string expected = to_string(lineplot(xs, ys, {{"ylim", std::pair(20.0, 26.0)}}));
  // Each row turns its limits into a Value while the table is built, so the conversion of mixed
  // and narrow number types happens here and the loop checks only what the plot makes of it.
  struct Case {
    const char* what;
    Value ylim;
  } cases[] = {
      {"pair of int and double", std::pair{20, 26.0}},
      {"pair of ints", std::pair{20, 26}},
      {"pair of floats", std::pair{20.0f, 26.0f}},
      {"pair of int64", std::pair{std::int64_t{20}, std::int64_t{26}}},
      {"array of int", std::array{20, 26}},
      {"array of long double", std::array<long double, 2>{20, 26}},
      {"vector of float", std::vector<float>{20, 26}},
      {"braces", {20, 26}},
      {"tuple", std::tuple{20, 26u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(to_string(lineplot(xs, ys, {{"ylim", c.ylim}})), expected);
  }
  // In the table the braces initialize a Value by name. Here they are nested in the keyword set
  // itself, where the compiler has to find that conversion on its own.
  EXPECT_EQ(to_string(lineplot(xs, ys, {{"ylim", {20, 26}}})), expected);
}

// Two stages can refuse limits. Something that is not two reals, such as three numbers or a text,
// fails the conversion and is shown with its type. A proper pair that is out of order or not
// finite fails the later range check. A pair prints in parentheses, an array in brackets.
TEST(NaturalInputs, WrongLimitsShowTheValuesGiven) {
  struct Case {
    // Holds the call back until error_of runs it, so building the table throws nothing.
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[] { lineplot(xs, ys, {{"ylim", std::pair{26, 20}}}); },
       "option 'ylim' needs finite limits with low < high, got (26, 20)"},
      {[] { lineplot(xs, ys, {{"xlim", std::array{1.0, std::nan("")}}}); },
       "option 'xlim' needs finite limits with low < high, got [1.0, nan]"},
      {[] { lineplot(xs, ys, {{"ylim", std::vector{1, 2, 3}}}); },
       "in keyword argument 'ylim': expected a value of kind a pair of reals (low, high), got [1, 2, 3] (Vector{Int32})"},
      {[] { lineplot(xs, ys, {{"ylim", std::pair{"a", 1}}}); },
       "in keyword argument 'ylim': expected a value of kind a pair of reals (low, high), got (\"a\", 1) "
       "(Pair{Text, Int32})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_of(c.call), c.message);
  }
}

TEST(NaturalInputs, NamesAsAVectorOfAnyText) {
  using Functions = std::vector<std::function<double(double)>>;
  // Two functions over the same x values make two series, so the name option needs two entries.
  const Functions fs{[](double x) { return x; }, [](double x) { return -x; }};
  for (const Value& names : {Value(std::vector{"up", "down"}), Value(std::vector<std::string>{"up", "down"}),
                             Value(std::vector<std::string_view>{"up", "down"})}) {
    SCOPED_TRACE(names.repr());
    const auto plot = lineplot(xs, fs, {{"name", names}});
    // Stops the test here if the count is wrong, since the next lines index both entries.
    ASSERT_EQ(plot.legend().size(), 2u);
    EXPECT_EQ(plot.legend()[0].name, "up");
    EXPECT_EQ(plot.legend()[1].name, "down");
  }
  EXPECT_EQ(error_of([&] { lineplot(xs, fs, {{"name", std::vector<const char*>{"up", nullptr}}}); }),
            "option 'name': a null pointer is not a name");
}

// These settings are shared by later plots rather than tied to one, so every step builds on the
// values left by the step before it and the order matters.
TEST(NaturalInputs, DefaultsAreSetByAssignmentToo) {
  KEYWORDS.height = 6;
  EXPECT_EQ(KEYWORDS.height.get(), 6);
  EXPECT_EQ(lineplot(xs, ys).graphics().rows(), 6u);
  KEYWORDS.height.set(15);
  EXPECT_EQ(lineplot(xs, ys).graphics().rows(), 15u);
  // Takes effect because KEYWORDS.width holds no value yet. Once that is set to 30 it wins over
  // the 25 given here.
  DEFAULT_WIDTH = 25;
  EXPECT_EQ(lineplot(xs, ys).graphics().columns(), 25u);
  KEYWORDS.width = 30;
  EXPECT_EQ(lineplot(xs, ys).graphics().columns(), 30u);
  // Emptying the keyword hands the choice back to DEFAULT_WIDTH, so the next plot is 40 columns
  // wide, not 30.
  KEYWORDS.width = std::nullopt;
  DEFAULT_WIDTH = 40;
  EXPECT_EQ(lineplot(xs, ys).graphics().columns(), 40u);
}

TEST(NaturalInputs, AnOverloadSetSuchAsSinTakesItsDoubleForm) {
  // std::sin names several overloads and has no single type to deduce. The call inside this lambda
  // picks the double one, which makes it the reference for the bare name.
  auto sine = [](double x) { return std::sin(x); };
  EXPECT_EQ(to_string(lineplot(xs, std::sin)), to_string(lineplot(xs, sine)));
  EXPECT_EQ(to_string(lineplot(xs, std::sin, {{"title", "sin"}})), to_string(lineplot(xs, sine, {{"title", "sin"}})));
  auto plot = lineplot(xs, ys);
  // Copied before anything is added, so both plots start equal and differ only in how the cosine
  // is passed.
  auto expected = plot;
  lineplot(expected, xs, [](double x) { return std::cos(x); });
  EXPECT_EQ(to_string(lineplot(plot, xs, std::cos)), to_string(expected));
  // The cast gives the null pointer a function pointer type, so the call compiles and the refusal
  // has to come at run time.
  EXPECT_EQ(error_of([] { lineplot(xs, static_cast<double (*)(double)>(nullptr)); }),
            "lineplot: the function is a null pointer");
}

// The struct converts to the keyword set with the same entries, in order.
TEST(NaturalInputs, TypedOptionsAreTheKeywordSetTheyName) {
  // Designated initializers must follow the order in which the fields are declared. Fields left
  // out add no entry to the keyword set.
  const TypedOptions typed{.title = "speed", .border = "corners", .width = 30, .ylim = {0, 5}, .name = "v"};
  const KeywordSet kw = typed;
  // The border text arrives as a symbol and the int limits as a pair of doubles. The extra
  // parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(kw, (KeywordSet{{"title", "speed"},
                            {"border", "corners"_sym},
                            {"width", 30},
                            {"ylim", std::pair(0.0, 5.0)},
                            {"name", "v"}}));
  EXPECT_EQ(to_string(lineplot(xs, ys, TypedOptions{.title = "speed", .width = 30, .ylim = {0, 5}})),
            to_string(lineplot(xs, ys, {{"title", "speed"}, {"width", 30}, {"ylim", std::pair(0.0, 5.0)}})));
  EXPECT_TRUE(TypedOptions{}.keywords().is_empty());
  // Typed options pass the same range check as keywords, with the same message.
  EXPECT_EQ(error_of([] { lineplot(xs, ys, TypedOptions{.width = 0}); }), "option 'width' must be from 1 to 4096, got 0");
}

// Caller text reaches a message only escaped, however it came in.
TEST(NaturalInputs, CallerTextInHostMessagesIsEscaped) {
  // In the expected texts \\x1b is four visible characters, where the input has one byte. Longer
  // characters are escaped byte by byte: U+202E becomes \xe2\x80\xae. The literal "\x9b" "2J" is
  // split because a hex escape would otherwise take in the 2. The last row checks a repeated
  // option, which is refused rather than letting one value win.
  struct Case {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[] { lineplot(xs, ys, {{"\x1b]0;pwned\x07\x1b[2J", 1}}); },
       "lineplot: unknown option '\\x1b]0;pwned\\x07\\x1b[2J'"},
      {[] { lineplot(xs, ys, {{"titl\u202E", 1}}); },
       "lineplot: unknown option 'titl\\xe2\\x80\\xae'"},
      {[] { lineplot(xs, ys, {{"border", Symbol("\x1b[2J")}}); },
       "option 'border': unknown border style :\\x1b[2J (known: solid, corners, ascii, bold, rounded, double, dashed, "
       "dotted, none)"},
      {[] { lineplot(xs, ys, {{"xscale", "\x9b" "2J"}}); },
       "option 'xscale': unknown scale \"\\x9b2J\" (known: linear, log10)"},
      {[] { lineplot(xs, ys, {{"color", "\u009b" "31m"}}); },
       "option 'color': unknown color \"\\xc2\\x9b31m\" (known: black, red, green, yellow, blue, magenta, cyan, white, "
       "their light_ forms, default, \"#rrggbb\", or a palette index 0-255)"},
      {[] { scatterplot(xs, ys, {{"marker", "\x1b"}}); },
       "option 'marker' needs a text one terminal column wide (one character, no controls) or :pixel, got "
       "\"\\x1b\""},
      {[] { lineplot(xs, ys, {{"title", 1}, {"title", 2}}); }, "the option 'title' is given twice in one keyword set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_of(c.call), c.message);
  }
}

// A marker is one column as the terminal draws it: an emoji selector makes two.
TEST(NaturalInputs, AMarkerIsOneTerminalColumn) {
  // Besides the emoji with a selector, this covers a character that is two columns wide by itself,
  // two plain letters, and the empty text, which fills no column.
  for (const char* wide : {"❤\uFE0F", "☀\uFE0F", "日", "ab", ""}) {
    SCOPED_TRACE(wide);
    // rfind from position 0 asks whether the message starts with this text. The rest quotes the
    // marker and differs from case to case.
    EXPECT_EQ(error_of([&] { scatterplot(xs, ys, {{"marker", wide}}); }).rfind("option 'marker' needs", 0), 0u);
  }
  // Columns count, not code points: e followed by a combining accent is two code points in one
  // column. The legend must give the marker back unchanged.
  for (const char* narrow : {"❤", "x", "é", "e\u0301", "●"}) {
    SCOPED_TRACE(narrow);
    EXPECT_EQ(scatterplot(xs, ys, {{"marker", narrow}, {"name", "s"}}).legend().at(0).marker, narrow);
  }
}

// Bidirectional and line-separator controls in any text the plot shows are
// escaped, so they cannot reorder or break the frame.
TEST(NaturalInputs, BidiControlsInShownTextAreEscaped) {
  const std::string text = to_string(lineplot(
      xs, ys, {{"title", "a\u202Eb"}, {"xlabel", "x\u2066"}, {"ylabel", "y\u2028"}, {"name", "n\u200F"}}));
  // Two checks belong together: the raw characters are gone, and the title and name still show
  // them in escaped form, so they were not just dropped.
  for (const char* raw : {"\u202E", "\u2066", "\u2028", "\u200F"}) EXPECT_EQ(text.find(raw), std::string::npos);
  EXPECT_NE(text.find("a\\xe2\\x80\\xaeb"), std::string::npos);
  EXPECT_NE(text.find("n\\xe2\\x80\\x8f"), std::string::npos);
}

// In the call log a plot is its kind and size, not its whole rendering.
TEST(NaturalInputs, APlotPrintsAsItsKindAndSize) {
  const auto plot = lineplot(xs, ys, {{"width", 20}, {"height", 4}});
  EXPECT_EQ(value_text(plot), "<Plot{Canvas} 20x4>");
  CallLog log;
  // Declared after the log, so it is destroyed first and never outlives the log it records into.
  ScopedCallLog scope(log);
  auto copy = plot;
  // Adding to an existing plot is logged under the name with an exclamation mark, and the plot
  // itself is the first argument.
  lineplot(copy, xs, ys);
  EXPECT_EQ(log.calls("lineplot!").at(0).args.at(0).text, "<Plot{Canvas} 20x4>");
}

}  // namespace
}  // namespace quillgraph

// After every include: calls that cannot work do not fit.
template <class... A>
concept can_lineplot = requires(A&&... a) { quillgraph::lineplot(std::forward<A>(a)...); };
// The concept only asks whether the call compiles; nothing is run. decltype gives the lambda's
// type without needing an object.
static_assert(can_lineplot<const std::vector<double>&, decltype([](double x) { return x; })>);
// A lambda with an auto parameter has no single signature to inspect, yet it has to be accepted as
// well.
static_assert(can_lineplot<const std::vector<double>&, decltype([](auto x) { return x; })>);
static_assert(can_lineplot<const std::vector<double>&, double (*)(double)>);
static_assert(can_lineplot<const std::vector<double>&, const std::vector<double>&, quillgraph::TypedOptions>);
