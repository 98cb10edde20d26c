/*
 * Tests line and scatter plots of quantities, both new plots and series added to existing ones. A
 * new plot takes its options, splits the rest between plot and drawing, reads the units for the
 * labels, turns the quantities into plain numbers and then draws; an add goes to the drawing call
 * and converts to the units the plot keeps. The tests check this through the order of entries in a
 * call log, or by comparing the rendered text with that of a plot made from plain numbers. The
 * fixture fixes the shared KEYWORDS defaults for each test and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "contract/Contract.hpp"
#include "ext/QuantityExt.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"
#include "tests/support/ErrorText.hpp"

namespace quillgraph {
namespace {

using namespace units::literals;
using namespace quillgraph::literals;
using units::Quantity;
using units::RealOrRealQuantity;
using Quantities = std::vector<Quantity<>>;
using Mixed = std::vector<RealOrRealQuantity>;

// Lets one test body run for both kinds of plot, which must behave alike.
enum class Op { line, scatter };

const char* name(Op op) { return op == Op::line ? "lineplot" : "scatterplot"; }
// The log names a call that draws into an existing plot with a trailing "!", also when a new
// plot's construction makes it.
std::string drawing(Op op) { return std::string(name(op)) + "!"; }

// No value for kw means the overload without options is called. That is kept apart from an empty
// set, because the tests must show that both lead to the same result.
template <class X, class Y>
Plot<Canvas> new_plot(Op op, const X& x, const Y& y, const std::optional<KeywordSet>& kw) {
  if (op == Op::line) return kw ? lineplot(x, y, *kw) : lineplot(x, y);
  return kw ? scatterplot(x, y, *kw) : scatterplot(x, y);
}

// Changes the plot it is given and hands back the library's own reference, so a caller can check
// that it is the same object.
template <class X, class Y>
Plot<Canvas>& add(Op op, Plot<Canvas>& plot, const X& x, const Y& y, const std::optional<KeywordSet>& kw) {
  if (op == Op::line) return kw ? lineplot(plot, x, y, *kw) : lineplot(plot, x, y);
  return kw ? scatterplot(plot, x, y, *kw) : scatterplot(plot, x, y);
}

class QuantityPlotTest : public ::testing::Test {
 protected:
  // Expected labels and reads rely on empty default labels and on unicode_exponent being true,
  // whatever an earlier test left behind.
  void SetUp() override {
    KEYWORDS.xlabel.set("");
    KEYWORDS.ylabel.set("");
    KEYWORDS.unicode_exponent.set(true);
  }
  void TearDown() override {
    KEYWORDS.xlabel.set(saved_xlabel_);
    KEYWORDS.ylabel.set(saved_ylabel_);
    KEYWORDS.unicode_exponent.set(saved_flag_);
  }

  // What this extension does before the host draws: option intake, the split,
  // the unit reads and the plot's construction (without the host's own reads
  // inside Plot and the unitless of each element).
  std::vector<std::string> ours() const {
    std::vector<std::string> out;
    // Set from the Plot entry on: what the host reads while it builds the plot is left out until
    // the drawing call, which ends the list.
    bool in_plot = false;
    for (const CallEntry& e : log.entries()) {
      if (e.operation == "Plot") {
        out.push_back(e.operation);
        in_plot = true;
      } else if (e.operation == "lineplot!" || e.operation == "scatterplot!") {
        out.push_back(e.operation);
        break;
      } else if (!in_plot && e.operation != "unitless") {
        out.push_back(e.operation);
      }
    }
    return out;
  }

  CallLog log;

 private:
  // These initialisers run before SetUp, so they hold the values from before the test changed
  // them.
  std::string saved_xlabel_ = KEYWORDS.xlabel.get(), saved_ylabel_ = KEYWORDS.ylabel.get();
  bool saved_flag_ = KEYWORDS.unicode_exponent.get();
  // Declared last on purpose: recording starts after the reads that fill the saved values, so
  // those do not show up in the log, and it ends before the log itself is destroyed.
  ScopedCallLog scope_{log};
};

const Quantities times{0.0_s, 0.5_s, 1.0_s, 1.5_s};
const Quantities heights{20.0_m, 18.8_m, 15.1_m, 9.0_m};

TEST_F(QuantityPlotTest, OptionsAreTakenInOrderAndTheRestIsSplitForPlotAndDrawing) {
  struct Case {
    const char* name;
    std::optional<KeywordSet> kw;
    // An option the caller gives is not read from KEYWORDS. With all four given the list is empty;
    // with only xlabel given, the other three are read, in this fixed order and not in the
    // caller's.
    std::vector<std::string> reads;
    // What remains for the split once the four options handled here are taken out, in the caller's
    // order.
    KeywordSet split;
    // The options Plot receives. The canvas is not among them, because it is passed as the fourth
    // positional argument. Labels already carry their units, with blanks at the end removed first:
    // "time  " becomes "time (s)".
    KeywordSet plot;
    // No value when nothing is left for the drawing call, so an empty set is not passed on.
    std::optional<KeywordSet> drawing;
  } cases[] = {
      {"no options",
       std::nullopt,
       {"read KEYWORDS.unicode_exponent", "read KEYWORDS.canvas", "read KEYWORDS.xlabel", "read KEYWORDS.ylabel"},
       {},
       {{"xlabel", "s"}, {"ylabel", "m"}, {"unicode_exponent", true}},
       std::nullopt},
      {"empty set",
       KeywordSet{},
       {"read KEYWORDS.unicode_exponent", "read KEYWORDS.canvas", "read KEYWORDS.xlabel", "read KEYWORDS.ylabel"},
       {},
       {{"xlabel", "s"}, {"ylabel", "m"}, {"unicode_exponent", true}},
       std::nullopt},
      {"all four given",
       KeywordSet{{"ylabel", "height"}, {"canvas", type_of<AsciiCanvas>()}, {"xlabel", "time  "},
                  {"unicode_exponent", false}},
       {},
       {},
       {{"xlabel", "time (s)"}, {"ylabel", "height (m)"}, {"unicode_exponent", false}},
       std::nullopt},
      {"others in the caller's order",
       KeywordSet{{"color", "red"_sym}, {"title", "fall"}, {"xlabel", "time"}, {"width", 30}, {"name", "drop"}},
       {"read KEYWORDS.unicode_exponent", "read KEYWORDS.canvas", "read KEYWORDS.ylabel"},
       {{"color", "red"_sym}, {"title", "fall"}, {"width", 30}, {"name", "drop"}},
       {{"xlabel", "time (s)"}, {"ylabel", "m"}, {"unicode_exponent", true}, {"title", "fall"}, {"width", 30}},
       KeywordSet{{"color", "red"_sym}, {"name", "drop"}}},
      {"the flag reaches both unit texts and Plot",
       KeywordSet{{"unicode_exponent", false}, {"height", 5}},
       {"read KEYWORDS.canvas", "read KEYWORDS.xlabel", "read KEYWORDS.ylabel"},
       {{"height", 5}},
       {{"xlabel", "s"}, {"ylabel", "m"}, {"unicode_exponent", false}, {"height", 5}},
       std::nullopt},
  };
  for (Op op : {Op::line, Op::scatter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(op)) + ", " + c.name);
      // The log collects across cases, and the counts below are for one plot only.
      log.clear();
      Plot<Canvas> plot = new_plot(op, times, heights, c.kw);

      std::vector<std::string> expected = c.reads;
      // These steps are the same in each case, with one unit read for x and one for y. Only the
      // reads in front of them vary.
      for (const char* step : {"split_plot_kw", "unit", "unit", "Plot"}) expected.push_back(step);
      expected.push_back(drawing(op));
      EXPECT_EQ(ours(), expected);

      const auto split = log.calls("split_plot_kw");
      ASSERT_EQ(split.size(), 1u);
      EXPECT_EQ(split[0].options, c.split);
      const auto plots = log.calls("Plot");
      ASSERT_EQ(plots.size(), 1u);
      EXPECT_EQ(plots[0].options, c.plot);
      ASSERT_EQ(plots[0].args.size(), 4u);
      EXPECT_EQ(plots[0].args[0].size, 4u);
      EXPECT_EQ(plots[0].args[2].kind, "Nothing");
      EXPECT_EQ(plots[0].args[3].kind, "Type");
      const auto draws = log.calls(drawing(op));
      ASSERT_EQ(draws.size(), 1u);
      EXPECT_EQ(draws[0].options, c.drawing);
      // The plain values that built the plot are the ones drawn into it.
      EXPECT_EQ(draws[0].args[1].address, plots[0].args[0].address);
      EXPECT_EQ(draws[0].args[2].address, plots[0].args[1].address);
      // Four x values and four y values give 8. More would mean that elements are converted twice.
      EXPECT_EQ(log.calls("unitless").size(), 8u);  // each element of both number vectors
    }
  }
}

TEST_F(QuantityPlotTest, TheLabelsCarryTheUnitsInTheRenderedPlot) {
  const Quantities speeds{0.0_m / 1.0_s, -4.9_m / 1.0_s, -9.8_m / 1.0_s, -14.7_m / 1.0_s};
  const Plot<Canvas> plot = scatterplot(
      times, speeds,
      {{"xlabel", "time"}, {"ylabel", "speed "}, {"title", "falling"}, {"width", 20}, {"height", 5}, {"marker", "o"}});
  // The whole picture is fixed, so a change in layout shows here as well. The lowest speed is
  // -14.7, and the axis ends at -15.
  EXPECT_EQ(to_string(plot),
            "                            falling\n"
            "                     ┌────────────────────┐\n"
            "                   0 │o                   │\n"
            "                     │      o             │\n"
            "   speed (m s⁻¹)     │                    │\n"
            "                     │             o      │\n"
            "                 -15 │                   o│\n"
            "                     └────────────────────┘\n"
            "                     0                  1.5\n"
            "                            time (s)");
}

// The plot stores the label as given, apart from the blanks or line ends cut from its end; control
// characters are escaped only when the plot is rendered. The bytes c2 9b are the UTF-8 form of the
// one-character CSI, which a terminal may obey just like ESC [.
TEST_F(QuantityPlotTest, CallerTextInALabelReachesTheTerminalEscaped) {
  const Plot<Canvas> plot =
      lineplot(times, heights, {{"xlabel", "t\x1b[2J\xc2\x9b \xff "}, {"ylabel", "\xe2\x80\xaeh\r\n"}});
  EXPECT_EQ(plot.xlabel(), "t\x1b[2J\xc2\x9b \xff (s)");
  EXPECT_EQ(plot.ylabel(), "\xe2\x80\xaeh (m)");
  const std::string text = to_string(plot);
  EXPECT_NE(text.find("t\\x1b[2J\\xc2\\x9b \\xff (s)"), std::string::npos);
  EXPECT_NE(text.find("\\xe2\\x80\\xaeh (m)"), std::string::npos);  // right-to-left override, escaped
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
  EXPECT_EQ(text.find("\xe2\x80\xae"), std::string::npos);
}

// The flag must reach the unit text in the labels as well as the plot, or one picture would mix
// s⁻¹ with s^-1.
TEST_F(QuantityPlotTest, UnitTextsInLabelsAgreeWithUnicodeExponent) {
  const Quantities speeds{0.0_m / 1.0_s, -4.9_m / 1.0_s, -9.8_m / 1.0_s, -14.7_m / 1.0_s};
  Quantities accelerations;
  // Dividing a speed by a second gives m s⁻², a unit with a different exponent from the one on the
  // x axis.
  for (const auto& v : speeds) accelerations.push_back(v / 1.0_s);
  for (bool fancy : {true, false}) {
    SCOPED_TRACE(fancy);
    log.clear();
    const Plot<Canvas> plot =
        scatterplot(speeds, accelerations, {{"xlabel", "v"}, {"ylabel", "a"}, {"unicode_exponent", fancy}});
    EXPECT_EQ(plot.xlabel(), fancy ? "v (m s⁻¹)" : "v (m s^-1)");
    EXPECT_EQ(plot.ylabel(), fancy ? "a (m s⁻²)" : "a (m s^-2)");
    EXPECT_EQ(plot.unicode_exponent(), fancy);
    const std::string text = to_string(plot);
    EXPECT_NE(text.find(fancy ? "v (m s⁻¹)" : "v (m s^-1)"), std::string::npos);
    EXPECT_NE(text.find(fancy ? "a (m s⁻²)" : "a (m s^-2)"), std::string::npos);
  }
  // Now the default is changed and no option given, so the default must decide the unit text in
  // the same way.
  KEYWORDS.unicode_exponent.set(false);
  EXPECT_EQ(lineplot(times, speeds).ylabel(), "m s^-1");
}

// The element type decides, not what the elements hold. A vector of RealOrRealQuantity gets no
// unit in its label even if it holds kilometres, and so it may mix lengths with a time. Blanks are
// cut from the end of a label in each case, but not from its start: " a " becomes " a".
TEST_F(QuantityPlotTest, OnlyAVectorOfQuantitiesHasItsUnitRead) {
  const std::vector<double> reals{1, 2, 3, 4};
  const Mixed held_quantities{1.0_km, 500.0_m, 2.0_km, 3.0_s};
  const Mixed held_reals{4.0, 3.0, 2.0, 1.0};
  struct Case {
    const char* name;
    Plot<Canvas> plot;
    const char* xlabel;
    const char* ylabel;
  } cases[] = {
      {"quantities and reals", lineplot(times, reals, {{"xlabel", "t "}, {"ylabel", "n  "}}), "t (s)", "n"},
      {"reals and quantities", lineplot(reals, heights, {{"xlabel", "n"}}), "n", "m"},
      {"RealOrRealQuantity holding reals", lineplot(held_reals, held_reals, {{"xlabel", " a "}, {"ylabel", "b\t"}}),
       " a", "b"},
      {"RealOrRealQuantity holding quantities", scatterplot(held_quantities, times, {{"xlabel", "d"}}), "d", "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.plot.xlabel(), c.xlabel);
    EXPECT_EQ(c.plot.ylabel(), c.ylabel);
  }
}

// A vector of quantities is converted to its first unit, so 1 km, 500 m, 2 km become 1, 0.5, 2.
// Held quantities are not converted to one another: 1 h, 30 min and a plain 2 are drawn as 1, 30,
// 2, and that axis has no label.
TEST_F(QuantityPlotTest, QuantitiesAreConvertedToTheFirstUnitAndHeldOnesTakenInTheirOwn) {
  const Quantities x{1.0_km, 500.0_m, 2.0_km};
  const Mixed y{1.0_h, 30.0_min, 2.0};
  const Plot<Canvas> ours = lineplot(x, y, {{"width", 20}, {"height", 5}});
  const Plot<Canvas> plain = lineplot(std::vector<double>{1, 0.5, 2}, std::vector<double>{1, 30, 2},
                                      {{"xlabel", "km"}, {"width", 20}, {"height", 5}});
  EXPECT_EQ(to_string(ours), to_string(plain));
}

TEST_F(QuantityPlotTest, ManyPointsPlotAsTheHostPlotsTheirNumbersInTheFirstUnit) {
  using std::chrono::milliseconds;
  const units::Unit s = units::parse("s"), m = units::parse("m"), cm = units::parse("cm");
  // Each point i: x = i / 100, y a wave with gaps (NaN) and points off the plot (infinite).
  const auto y_of = [](std::size_t i) {
    if (i % 37 == 5) return std::nan("");
    if (i % 53 == 7) return std::numeric_limits<double>::infinity();
    return std::sin(static_cast<double>(i) / 20) * 50;
  };
  // Runs one below, at and one above 256 points, and with a much longer series, so that the result
  // is shown not to depend on the length.
  for (const std::size_t n : {255u, 256u, 257u, 1000u}) {
    std::vector<double> px, py, py_mixed;
    Quantities t, h, h_mixed;
    std::vector<milliseconds> ms;
    for (std::size_t i = 0; i < n; ++i) {
      px.push_back(static_cast<double>(i) / 100);
      py.push_back(y_of(i));
      t.emplace_back(px.back(), s);
      h.emplace_back(py.back(), m);
      // Points 1, 4, 7 and so on are in centimetres. Point 0 is in metres, which makes metre the
      // unit of the whole vector.
      h_mixed.push_back(i % 3 == 1 ? Quantity<>(py.back() * 100, cm) : Quantity<>(py.back(), m));
      // Multiplying by 100 and converting back need not give exactly the same double, so the
      // expected value takes the same way through the units library.
      py_mixed.push_back(i % 3 == 1 ? units::conversion(cm, m).apply(py.back() * 100) : py.back());
      // Point i lies at i / 100 s, which is i * 10 ms, so the durations describe the same series
      // under another unit.
      ms.emplace_back(static_cast<long>(i) * 10);
    }
    const KeywordSet kw{{"title", "drop"}, {"width", 30}, {"height", 8}};
    // The caller gives no labels, so the quantity plot shows the bare units. The host's plot has
    // to be told them to look the same.
    const KeywordSet labels = merge(kw, {{"xlabel", "s"}, {"ylabel", "m"}});
    const KeywordSet ms_labels = merge(kw, {{"xlabel", "ms"}, {"ylabel", "m"}});
    std::vector<double> ms_counts;
    for (const milliseconds d : ms) ms_counts.push_back(static_cast<double>(d.count()));
    struct Case {
      const char* name;
      std::string ours, host;
    } cases[] = {
        {"one unit each", to_string(lineplot(t, h, kw)), to_string(lineplot(px, py, labels))},
        {"centimetres among metres", to_string(lineplot(t, h_mixed, kw)), to_string(lineplot(px, py_mixed, labels))},
        {"durations", to_string(lineplot(ms, h, kw)), to_string(lineplot(ms_counts, py, ms_labels))},
        {"scatter, one unit each", to_string(scatterplot(t, h, kw)), to_string(scatterplot(px, py, labels))},
        {"scatter, centimetres among metres", to_string(scatterplot(h_mixed, t, kw)),
         to_string(scatterplot(py_mixed, px, merge(kw, {{"xlabel", "m"}, {"ylabel", "s"}})))},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(n) + " points, " + c.name);
      EXPECT_EQ(c.ours, c.host);
    }
  }
}

// The first two lengths convert, the third element is a time and cannot. The error must come while
// converting, before Plot is called.
TEST_F(QuantityPlotTest, AVectorOfQuantitiesOfTwoDimensionsBuildsNoPlot) {
  const Quantities x{1.0_km, 500.0_m, 2.0_s};
  for (Op op : {Op::line, Op::scatter}) {
    SCOPED_TRACE(name(op));
    log.clear();
    EXPECT_THROW(new_plot(op, x, heights, std::nullopt), units::DimensionError);
    EXPECT_EQ(log.calls("Plot").size(), 0u);
  }
}

TEST_F(QuantityPlotTest, PlainRealsInRealOrRealQuantityPlotAsTheHostPlotsThem) {
  const Mixed x{0.0, 1.0, 2.0, 3.0}, y{1.0, -1.0, 0.5, 2.0};
  const std::vector<double> px{0, 1, 2, 3}, py{1, -1, 0.5, 2};
  for (Op op : {Op::line, Op::scatter}) {
    SCOPED_TRACE(name(op));
    const KeywordSet kw{{"title", "plain"}, {"xlabel", "x  "}, {"ylabel", "y"}, {"width", 16}, {"height", 4}};
    // The host is given labels without the blanks at the end, because the labels of the other plot
    // are trimmed even when there is no unit to add.
    const KeywordSet stripped{{"title", "plain"}, {"xlabel", "x"}, {"ylabel", "y"}, {"width", 16}, {"height", 4}};
    EXPECT_EQ(to_string(new_plot(op, x, y, kw)), to_string(new_plot(op, px, py, stripped)));
  }
}

TEST_F(QuantityPlotTest, DurationsPlotWithTheUnitOfTheirPeriod) {
  using std::chrono::milliseconds;
  const std::vector<milliseconds> t{milliseconds(0), milliseconds(250), milliseconds(500)};
  const Plot<Canvas> plot = lineplot(t, std::vector<double>{1, 4, 2}, {{"xlabel", "latency"}});
  EXPECT_EQ(plot.xlabel(), "latency (ms)");
  // The numbers stay counts of milliseconds, so the axis ends at 500 and not at 0.5.
  EXPECT_EQ(plot.x_axis().max, 500);
}

// unicode_exponent is taken and checked before canvas. A wrong canvas therefore leaves one read in
// the log, that of the missing unicode_exponent, and a wrong unicode_exponent leaves none. With
// both wrong, the error names unicode_exponent although canvas comes first in the set.
TEST_F(QuantityPlotTest, AWrongOptionKindFailsBeforeAnythingElseRuns) {
  struct Case {
    const char* name;
    KeywordSet kw;
    const char* option;
    const char* required;
    std::vector<std::string> reads;
  } cases[] = {
      {"unicode_exponent as an integer", {{"unicode_exponent", 1}}, "unicode_exponent", "Bool", {}},
      {"canvas as a canvas object",
       {{"canvas", BrailleCanvas(4, 4)}},
       "canvas",
       "Type",
       {"read KEYWORDS.unicode_exponent"}},
      {"canvas as a text", {{"canvas", "braille"}}, "canvas", "Type", {"read KEYWORDS.unicode_exponent"}},
      {"both wrong: unicode_exponent is checked first",
       {{"canvas", 3}, {"unicode_exponent", "yes"}},
       "unicode_exponent",
       "Bool",
       {}},
  };
  for (Op op : {Op::line, Op::scatter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(op)) + ", " + c.name);
      log.clear();
      // Caught by hand because the fields of the exception are checked too, not just its type.
      try {
        new_plot(op, times, heights, c.kw);
        ADD_FAILURE() << "expected a TypeError";
      } catch (const TypeError& e) {
        EXPECT_EQ(e.context(), "keyword argument");
        EXPECT_EQ(e.name(), c.option);
        EXPECT_EQ(e.required_kind(), c.required);
        EXPECT_EQ(e.given_value(), c.kw.get(c.option).repr());
      }
      // Compares the whole log, not the filtered list, so neither the split nor a unit read may
      // have happened.
      EXPECT_EQ(log.operations(), c.reads);
    }
  }
}

// The option is a type, so the check of its kind lets it pass; Plot is the one that refuses it.
// The call is in the log even though it threw, with the type as its fourth argument.
TEST_F(QuantityPlotTest, ACanvasTypeThatIsNoCanvasReachesPlotUnchanged) {
  EXPECT_THROW(lineplot(times, heights, {{"canvas", type_of<std::string>()}}), std::invalid_argument);
  const auto plots = log.calls("Plot");
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].args[3].text, type_of<std::string>().name());
}

TEST_F(QuantityPlotTest, ALabelThatIsNoTextFailsBeforeAnyPlotIsBuilt) {
  // An integer, a symbol and nothing: not one of them is converted to text for the label.
  const KeywordSet wrong[] = {{{"xlabel", 5}}, {{"ylabel", "time"_sym}}, {{"xlabel", nothing}}};
  for (const KeywordSet& kw : wrong) {
    SCOPED_TRACE(::testing::PrintToString(kw));
    log.clear();
    EXPECT_THROW(scatterplot(times, heights, kw), OverloadError);
    // Labels are joined with their units after the split but before Plot, so the log shows one
    // split and no plot.
    EXPECT_EQ(log.calls("split_plot_kw").size(), 1u);
    EXPECT_EQ(log.calls("Plot").size(), 0u);
    EXPECT_EQ(log.calls("scatterplot!").size(), 0u);
  }
}

// The unit comes from the first element, and an empty vector of quantities has none. An empty
// vector of RealOrRealQuantity has no unit read, so it passes on to the host, which accepts it.
TEST_F(QuantityPlotTest, AnEmptyVectorOfQuantitiesFailsBeforeAnyPlotIsBuilt) {
  const Quantities none;
  EXPECT_THROW(lineplot(none, heights), std::out_of_range);
  EXPECT_THROW(scatterplot(times, none, {{"xlabel", "t"}}), std::out_of_range);
  EXPECT_EQ(log.calls("Plot").size(), 0u);
  // Empty vectors of another element kind reach the host, which decides.
  log.clear();
  const Mixed empty;
  EXPECT_NO_THROW(lineplot(empty, empty));
  EXPECT_EQ(log.calls("Plot").size(), 1u);
}

// Lengths are not compared before the host is called: Plot receives 3 and 2 elements and throws
// itself.
TEST_F(QuantityPlotTest, DifferentLengthsArePassedOnUnchanged) {
  const Quantities three{1.0_s, 2.0_s, 3.0_s}, two{1.0_m, 2.0_m};
  EXPECT_THROW(lineplot(three, two), std::invalid_argument);  // the host's check
  const auto plots = log.calls("Plot");
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].args[0].size, 3u);
  EXPECT_EQ(plots[0].args[1].size, 2u);
}

TEST_F(QuantityPlotTest, AddingToAPlotForwardsEverythingAndKeepsItsLabels) {
  const Mixed plain_x{0.0, 0.5, 1.0, 1.5};
  const Quantities lower{10.0_m, 9.0_m, 8.0_m, 7.0_m};
  struct Case {
    std::optional<KeywordSet> kw;
  } cases[] = {{std::nullopt}, {KeywordSet{}}, {KeywordSet{{"color", "blue"_sym}, {"name", "second"}}}};
  for (Op op : {Op::line, Op::scatter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(op)) + ", " + ::testing::PrintToString(c.kw));
      // Made anew for each case, since the add below changes it. The log is cleared afterwards so
      // that it holds the add alone.
      Plot<Canvas> plot = lineplot(times, heights, {{"xlabel", "time"}, {"ylabel", "height"}});
      log.clear();
      Plot<Canvas>& result = add(op, plot, plain_x, lower, c.kw);
      EXPECT_EQ(&result, &plot);
      EXPECT_EQ(plot.xlabel(), "time (s)");
      EXPECT_EQ(plot.ylabel(), "height (m)");
      // No option intake, no split, no unit read: straight to the host.
      ASSERT_FALSE(log.operations().empty());
      EXPECT_EQ(log.operations()[0], drawing(op));
      const auto draws = log.calls(drawing(op));
      ASSERT_EQ(draws.size(), 1u);
      // An empty set is passed on as no options, the same as a call without any.
      EXPECT_EQ(draws[0].options, c.kw && !c.kw->is_empty() ? c.kw : std::nullopt);
      EXPECT_EQ(draws[0].args[0].address, &plot);
      // The labels keep the units they were given when the plot was made, so no unit of the added
      // series is read for them.
      EXPECT_EQ(log.calls("unit").size(), 0u);
    }
  }
}

// The plot's axes are in seconds and metres, so 1500 cm is drawn as 15, 0.01 km as 10 and 250 ms
// as 0.25. A plain number has no unit and is taken to be in that of the axis, even next to a held
// quantity: 0.5 and 1000 ms become 0.5 and 1.
TEST_F(QuantityPlotTest, AddingConvertsQuantitiesToTheUnitsThePlotKeeps) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    std::function<void(Plot<Canvas>&)> ours, theirs;
  } cases[] = {
      {"centimetres and kilometres onto metres",
       [](Plot<Canvas>& p) { lineplot(p, std::vector<double>{0, 1.5}, Quantities{1500.0_cm, 0.01_km}); },
       [](Plot<Canvas>& p) { lineplot(p, std::vector<double>{0, 1.5}, std::vector<double>{15, 10}); }},
      {"milliseconds onto seconds",
       [](Plot<Canvas>& p) {
         scatterplot(p, std::vector<milliseconds>{milliseconds(250), milliseconds(1250)}, Quantities{2.0_m, 300.0_cm});
       },
       [](Plot<Canvas>& p) { scatterplot(p, std::vector<double>{0.25, 1.25}, std::vector<double>{2, 3}); }},
      {"held quantities and plain reals side by side",
       [](Plot<Canvas>& p) { lineplot(p, Mixed{0.5, 1000.0_ms}, Quantities{0.002_km, 1.0_m}); },
       [](Plot<Canvas>& p) { lineplot(p, std::vector<double>{0.5, 1}, std::vector<double>{2, 1}); }},
      {"a plain x stays as it is",
       [](Plot<Canvas>& p) { lineplot(p, std::vector<double>{0.5, 1}, Quantities{1.0_km, 2.0_km}); },
       [](Plot<Canvas>& p) { lineplot(p, std::vector<double>{0.5, 1}, std::vector<double>{1000, 2000}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plot<Canvas> ours = lineplot(times, heights, {{"width", 20}, {"height", 5}});
    // Copied before anything is added, so both plots start out equal and differ only by the series
    // each one gets.
    Plot<Canvas> theirs = ours;
    c.ours(ours);
    c.theirs(theirs);
    EXPECT_EQ(to_string(ours), to_string(theirs));
  }
}

// The message names the drawing call, the axis, the element counted from 0 and both units with
// their dimensions. The other element in each of these series fits the axis or is a plain number,
// so a single mismatch is enough to refuse the whole series.
TEST_F(QuantityPlotTest, AddingAnotherDimensionToAUnitAxisIsRefusedBeforeDrawing) {
  // All cases share this plot, so the checks after the loop cover the three refusals together.
  Plot<Canvas> plot = lineplot(times, heights, {{"width", 20}, {"height", 5}});
  const std::string before = to_string(plot);
  struct Case {
    const char* name;
    std::function<void()> add;
    const char* message;
  } cases[] = {
      {"seconds onto a metre axis", [&] { lineplot(plot, times, Quantities{1.0_m, 2.0_s}); },
       "lineplot!: the series' y element 1 is in s (T), but the plot's y axis is in m (L): the dimensions differ"},
      {"metres onto a second axis", [&] { scatterplot(plot, Quantities{1.0_s, 2.0_m}, heights); },
       "scatterplot!: the series' x element 1 is in m (L), but the plot's x axis is in s (T): the dimensions "
       "differ"},
      {"a held quantity", [&] { lineplot(plot, Mixed{1.0, 2.0_kg}, heights); },
       "lineplot!: the series' x element 1 is in kg (M), but the plot's x axis is in s (T): the dimensions differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    EXPECT_EQ(testing::error_of<units::DimensionError>(c.add), c.message);
    // The refusal must come before the host's drawing call, which would otherwise be in the log.
    EXPECT_TRUE(log.calls("lineplot!").empty() && log.calls("scatterplot!").empty());
  }
  EXPECT_EQ(plot.series_count(), 1u);
  EXPECT_EQ(to_string(plot), before);
}

// This plot keeps no units, so nothing is converted and no dimensions are compared: 1 km and 2 s
// are drawn side by side as 1 and 2. The same pair would be refused by an axis in metres.
TEST_F(QuantityPlotTest, APlotFromPlainNumbersTakesQuantitiesInTheirOwnUnits) {
  Plot<Canvas> ours = lineplot(std::vector<double>{0, 1}, std::vector<double>{0, 2000}, {{"width", 20}, {"height", 5}});
  Plot<Canvas> theirs = ours;
  lineplot(ours, std::vector<double>{0, 1}, Quantities{1.0_km, 2.0_s});
  lineplot(theirs, std::vector<double>{0, 1}, std::vector<double>{1, 2});
  EXPECT_EQ(to_string(ours), to_string(theirs));
}

}  // namespace
}  // namespace quillgraph
