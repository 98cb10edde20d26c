// Ticks between the limits: the nice-number choice, log and time axes, the
// options, and renderings with ticks on each canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/Text.hpp"
#include "platform/quillgraph/Ticks.hpp"
#include "tests/support/ErrorText.hpp"

namespace quillgraph {
namespace {

using testing::error_of;
using namespace quillgraph::literals;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double dmax = std::numeric_limits<double>::max();

// Ticks without a label stay in the list as empty strings, so a comparison also shows which tick
// lost its label.
std::vector<std::string> labels_of(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  for (const Tick& t : ticks) out.push_back(t.label);
  return out;
}

// No two x labels closer than `gap` blank columns, each inside the frame.
void expect_apart(const std::vector<Tick>& ticks, std::size_t cells, std::size_t gap) {
  std::size_t end = 0;
  bool first = true;
  for (const Tick& t : ticks) {
    // A tick may keep its mark and drop its label; it takes no room in the label row, so the next
    // label is measured from the last one written.
    if (t.label.empty()) continue;
    if (!first) {
      EXPECT_GE(t.start, end + gap) << t.label;
    }
    end = t.start + display_width(t.label);
    // The frame is one border column wider than the cells on each side: with 40 cells a label may
    // end at column 42 at most.
    EXPECT_LE(end, cells + 2) << t.label;
    first = false;
  }
}

// Ticks are multiples of the step, not steps counted from the lower limit: from -3.7 to 12.2 with
// step 2 the first is -2, since -4 lies outside.
TEST(Ticks, AutoPicksRoundStepsThatFit) {
  // The cases without labels strain the arithmetic. From -dmax to dmax the plain difference
  // overflows to infinity, and from 1 to 1 + 1e-15 there are just six doubles, ends included, so a
  // small step may not change the value at all.
  const struct {
    const char* name;
    double low, high;
    std::vector<std::string> labels;  // empty: only checked for soundness
  } cases[] = {
      {"unit range", 0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {"crossing zero", -3.7, 12.2, {"-2", "0", "2", "4", "6", "8", "10", "12"}},
      {"tiny values", 1e-9, 3e-9, {"1e-9", "1.5e-9", "2e-9", "2.5e-9", "3e-9"}},
      {"huge span", 0, 1e300, {"0", "2e299", "4e299", "6e299", "8e299", "1e300"}},
      {"whole doubles", -dmax, dmax, {}},
      {"span far below the values", 1, 1 + 1e-15, {}},
      {"subnormal span", 0, 1e-320, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Axis axis{c.low, c.high, Scale::linear};
    const std::vector<Tick> ticks = axis_ticks(axis, AxisFormat::number, TickOption::automatic(), 40, false, false);
    if (!c.labels.empty()) {
      EXPECT_EQ(labels_of(ticks), c.labels);
    }
    EXPECT_LE(ticks.size(), 10u);
    // Strictly rising cells mean that no two ticks share one, even where neighbouring values round
    // together. Starting at 1 lets an empty or single-tick list pass.
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_LT(ticks[i - 1].cell, ticks[i].cell);
    for (const Tick& t : ticks) EXPECT_LT(t.cell, 40u);
    expect_apart(ticks, 40, 2);
  }
}

TEST(Ticks, AnAxisWithoutFiniteLimitsGetsNone) {
  // Besides NaN and infinity, the list has a range of no width, a reversed one, and a log axis
  // whose lower limit has no logarithm.
  const Axis cases[] = {{nan, nan, Scale::linear}, {0, nan, Scale::linear}, {0, inf, Scale::linear},
                        {1, 1, Scale::linear},     {2, 1, Scale::linear},   {-1, 10, Scale::log10}};
  for (const Axis& a : cases) {
    SCOPED_TRACE(std::to_string(a.min) + " " + std::to_string(a.max));
    EXPECT_TRUE(axis_ticks(a, AxisFormat::number, TickOption::automatic(), 40, false, false).empty());
    // An explicit count does not force ticks onto an axis that has no usable range.
    EXPECT_TRUE(axis_ticks(a, AxisFormat::number, TickOption{TickOption::Kind::count, 5, {}}, 40, true, false).empty());
  }
}

TEST(Ticks, ASingleValueIsInTheMiddleOfItsTicks) {
  Extent e;
  e.add(5, Scale::linear);
  // The extent holds only 5, and an axis from 5 to 5 would get no ticks, so axis_for has to widen
  // it.
  const Axis axis = axis_for(e, Scale::linear);
  const auto labels = labels_of(axis_ticks(axis, AxisFormat::number, TickOption::automatic(), 40, false, false));
  EXPECT_GE(labels.size(), 3u);
  // Of five labels this is the one at index 2; finding 5 there means the axis was widened evenly
  // on both sides.
  EXPECT_EQ(labels[labels.size() / 2], "5");
}

TEST(Ticks, ACountOrValuesAreBoundedByTheCells) {
  const Axis axis{0, 1, Scale::linear};
  // The count is a wish, not a promise: a billion ticks on 15 cells must come down to one per cell
  // at most.
  const auto many = axis_ticks(axis, AxisFormat::number, TickOption{TickOption::Kind::count, 1'000'000'000, {}}, 15,
                               true, false);
  EXPECT_LE(many.size(), 15u);
  EXPECT_GE(many.size(), 2u);

  const auto three = axis_ticks(axis, AxisFormat::number, TickOption{TickOption::Kind::count, 3, {}}, 40, false, false);
  EXPECT_EQ(labels_of(three), (std::vector<std::string>{"0", "0.5", "1"}));

  // Given values: those within the limits, in order, once each; NaN and
  // values outside left out.
  const TickOption given{TickOption::Kind::values, 0, {0.75, nan, -1, 0.25, 2, 0.25, inf}};
  const auto ticks = axis_ticks(axis, AxisFormat::number, given, 40, false, false);
  EXPECT_EQ(labels_of(ticks), (std::vector<std::string>{"0.25", "0.75"}));
}

TEST(Ticks, CrowdedGivenValuesKeepTheirMarksButNotEveryLabel) {
  const Axis axis{0, 1, Scale::linear};
  // On 20 cells 0.1 falls about two cells after 0, too near for both labels, so its label is given
  // up while its tick stays in the list.
  const TickOption given{TickOption::Kind::values, 0, {0, 0.1, 0.5, 1}};
  const auto ticks = axis_ticks(axis, AxisFormat::number, given, 20, false, false);
  EXPECT_EQ(labels_of(ticks), (std::vector<std::string>{"0", "", "0.5", "1"}));
  // Given values are held to one blank column between labels, where the automatic ticks above are
  // held to two.
  expect_apart(ticks, 20, 1);
}

TEST(Ticks, LogAxesAtPowersOfTen) {
  // Wide ranges step over several powers at once, at multiples of the step: 600 decades with a
  // step of 200 give -200, 0 and 200, and leave out the limits at 300. Within one decade, from 1
  // to 5, the ticks are 1, 2 and 5 instead of powers alone.
  const struct {
    double low, high;
    std::size_t cells;
    std::vector<std::string> labels;
  } cases[] = {
      {1, 1e4, 40, {"1", "10", "100", "1000", "10000"}},
      {1e-20, 1e20, 40, {"10⁻²⁰", "10⁻¹⁰", "1", "10¹⁰", "10²⁰"}},
      {1, 5, 40, {"1", "2", "5"}},
      {1e-300, 1e300, 40, {"10⁻²⁰⁰", "1", "10²⁰⁰"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labels.front());
    const Axis axis{c.low, c.high, Scale::log10};
    const auto ticks = axis_ticks(axis, AxisFormat::number, TickOption::automatic(), c.cells, false, true);
    EXPECT_EQ(labels_of(ticks), c.labels);
    expect_apart(ticks, c.cells, 2);
  }
}

TEST(Ticks, TimeAxesAtCalendarSteps) {
  constexpr double day = 86400, dec18 = 20805 * day;  // 2026-12-18T00:00:00Z, a Friday
  // The first label is written in full and later ones leave out what has not changed, so the year
  // comes back at 2027-01-04. The weeks start on Monday the 21st, and the range ends on January
  // 17, before the Monday after 01-11.
  const struct {
    const char* name;
    double low, high;
    AxisFormat format;
    std::vector<std::string> labels;
  } cases[] = {
      {"weeks, from Monday", dec18, dec18 + 30 * day, AxisFormat::date,
       {"2026-12-21", "12-28", "2027-01-04", "01-11"}},
      {"months", dec18, dec18 + 200 * day, AxisFormat::date, {"2027-01", "Feb", "Mar", "Apr", "May", "Jun", "Jul"}},
      {"years", dec18, dec18 + 3000 * day, AxisFormat::date, {"2027", "2028", "2029", "2030", "2031", "2032", "2033", "2034", "2035"}},
      {"hours", dec18 + 3600, dec18 + 5 * 3600, AxisFormat::datetime,
       {"2026-12-18 02:00", "04:00"}},  // hourly, the first label would crowd the second
      {"seconds", dec18 + 10, dec18 + 50, AxisFormat::datetime,
       {"2026-12-18 00:00:15", "00:00:30", "00:00:45"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Axis axis{c.low, c.high, Scale::linear};
    // On 60 cells the four hours of the hours case leave 15 columns an hour, less than the 16 of
    // its first label, so the step becomes two hours. In the seconds case 10 seconds would be 15
    // columns against a label of 19, while 15 seconds give about 22.
    const auto ticks = axis_ticks(axis, c.format, TickOption::automatic(), 60, false, false);
    EXPECT_EQ(labels_of(ticks), c.labels);
    expect_apart(ticks, 60, 2);
  }
}

TEST(Ticks, ATimeAxisWithRoomForOneCalendarStepShowsItsLimits) {
  // Four weeks in 40 columns: the weeks' labels do not fit, and one month tells little.
  const double feb01 = 20485 * 86400.0;  // 2026-02-01
  // A week is about 10 columns here, but the first label takes 10 and needs two blanks after it.
  // The only month start in the range is February 1 itself, so the limits are shown, the upper one
  // 27 days later.
  const Axis axis{feb01, feb01 + 27 * 86400.0, Scale::linear};
  const auto ticks = axis_ticks(axis, AxisFormat::date, TickOption::automatic(), 40, false, false);
  EXPECT_EQ(labels_of(ticks), (std::vector<std::string>{"2026-02-01", "2026-02-28"}));
}

TEST(Ticks, TimesBeyondTheCalendarGetNumberTicks) {
  // The lower limit has a date but the upper one lies beyond the calendar, and then the whole axis
  // turns to numbers instead of mixing both kinds of label.
  const Axis axis{0, 1e13, Scale::linear};
  const auto ticks = axis_ticks(axis, AxisFormat::date, TickOption::automatic(), 60, false, false);
  EXPECT_EQ(labels_of(ticks), (std::vector<std::string>{"0", "2e12", "4e12", "6e12", "8e12", "1e13"}));
}

TEST(Ticks, OptionsNameWhatIsWrong) {
  const std::vector<double> xs{0, 1}, ys{0, 1};
  // The errors are expected from lineplot itself, before anything is rendered. The list of 1001
  // values is one over its bound.
  const struct {
    KeywordSet kw;
    std::string message;
  } cases[] = {
      {{{"xticks", 0}}, "option 'xticks': a count of ticks must be at least 1, got 0"},
      {{{"yticks", -3}}, "option 'yticks': a count of ticks must be at least 1, got -3"},
      {{{"xticks", "some"_sym}}, "option 'xticks' is :limits, :auto, a count or values, got :some"},
      {{{"yticks", std::vector<double>(1001, 0.5)}}, "option 'yticks' takes at most 1000 values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_of([&] { (void)lineplot(xs, ys, c.kw); }), c.message);
  }
  // C++ would convert true to 1, a valid count, so a bool has to be refused by its type.
  EXPECT_NE(error_of<TypeError>([&] { (void)lineplot(xs, ys, {{"xticks", true}}); }), "no error");
}

TEST(Ticks, DefaultsComeFromKeywords) {
  const std::vector<double> xs{0, 1}, ys{0, 1};
  const KeywordSet small{{"width", 20}, {"height", 5}};
  const std::string limits = to_string(lineplot(xs, ys, small));
  // The default applies to plots made from here on that give no yticks of their own.
  KEYWORDS.yticks = TickOption::automatic();
  const std::string with_ticks = to_string(lineplot(xs, ys, small));
  // The default is shared with the tests that follow, so it is set back by hand, and the next line
  // checks that the first rendering returns.
  KEYWORDS.yticks = TickOption::limits();
  EXPECT_EQ(to_string(lineplot(xs, ys, small)), limits);
  EXPECT_NE(with_ticks, limits);
  EXPECT_NE(with_ticks.find("0.5 ┤"), std::string::npos);
}

TEST(Ticks, RenderedOnEachCanvas) {
  const std::vector<double> xs{0, 1, 2, 3, 4}, ys{0, 2, 1, 3, 2};
  // Uneven gaps between the x ticks are right: over cells 0 to 19 the value 2 falls at 9.5 and
  // takes cell 10, while 3 falls at 14.25 and takes cell 14. The canvases agree on the places; the
  // ASCII one marks them with + to match its border.
  const KeywordSet kw{{"width", 20}, {"height", 5}, {"xticks", "auto"_sym}, {"yticks", "auto"_sym}};
  struct Case {
    Type canvas;
    std::string text;
  } cases[] = {
      {type_of<BrailleCanvas>(),
       "     ┌────────────────────┐\n"
       "     │             ⢀⠜⠒⢄⡀  │\n"
       "   2 ┤    ⢀⢄      ⡠⠃   ⠈⠑⠤│\n"
       "     │   ⡠⠃ ⠉⠒⢄⡀⢀⠜        │\n"
       "     │ ⢀⠜      ⠈⠃         │\n"
       "   0 ┤⡠⠃                  │\n"
       "     └┬────┬────┬───┬────┬┘\n"
       "      0    1    2   3    4"},
      {type_of<BlockCanvas>(),
       "     ┌────────────────────┐\n"
       "     │             ▗▞▚▄   │\n"
       "   2 ┤     ▄      ▞▘   ▀▀▄│\n"
       "     │   ▄▀ ▀▚▄▖▄▀        │\n"
       "     │ ▗▞      ▝▘         │\n"
       "   0 ┤▞▘                  │\n"
       "     └┬────┬────┬───┬────┬┘\n"
       "      0    1    2   3    4"},
      {type_of<AsciiCanvas>(),
       "     +--------------------+\n"
       "     |             ./\\\\.  |\n"
       "   2 +     _      /'   '\\\\|\n"
       "     |   // \"-\\.//        |\n"
       "     | ./      ''         |\n"
       "   0 +/'                  |\n"
       "     ++----+----+---+----++\n"
       "      0    1    2   3    4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas.name());
    EXPECT_EQ(to_string(lineplot(xs, ys, merge(kw, KeywordSet{{"canvas", c.canvas}}))), c.text);
  }
}

}  // namespace
}  // namespace quillgraph
