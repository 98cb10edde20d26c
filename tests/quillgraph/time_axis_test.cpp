/*
 * Checks how seconds since 1970 become dates and times on an x axis, from the text of a single
 * value to a whole rendered plot. Values are formatted first, then an Extent is turned into axis
 * limits, and a plot with the xformat option brings both together. The last test covers the
 * options that are refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/TimeAxis.hpp"

namespace {

using namespace quillgraph;

constexpr double day = 86400, dec18 = 20805 * day;  // 2026-12-18T00:00:00Z

TEST(TimeAxis, FormatsSecondsAsDatesAndTimes) {
  // 36,900 seconds are 10 hours 15 minutes. Seconds are written only when they are not zero, and
  // their fraction is left out. Times before 1970 count backwards, so -1 is the last second of
  // 1969. At the calendar's upper end one more second changes the result from a date to a number.
  const struct {
    double seconds;
    AxisFormat format;
    std::string text;
  } cases[] = {
      {0, AxisFormat::date, "1970-01-01"},
      {dec18, AxisFormat::date, "2026-12-18"},
      {dec18 + 36900, AxisFormat::datetime, "2026-12-18 10:15"},
      {dec18 + 36930.4, AxisFormat::datetime, "2026-12-18 10:15:30"},
      {-1, AxisFormat::datetime, "1969-12-31 23:59:59"},
      {1e300, AxisFormat::date, "1e300"},
      // The calendar's ends, years -32767 and 32767; beyond them, numbers.
      {-1096193779200, AxisFormat::date, "-32767-01-01"},
      {971890963199, AxisFormat::datetime, "32767-12-31 23:59:59"},
      {971890963200, AxisFormat::date, "9.719e11"},
      {1e13, AxisFormat::date, "1e13"},
      {-1e13, AxisFormat::datetime, "-1e13"},
      {std::numeric_limits<double>::infinity(), AxisFormat::date, "Inf"},
      {std::numeric_limits<double>::quiet_NaN(), AxisFormat::datetime, "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_time(c.seconds, c.format), c.text);
  }
}

TEST(TimeAxis, LimitsAreWholeDaysForDatesAndTheExtentForTimes) {
  Extent e;
  e.add(dec18 + 3600, Scale::linear);
  // This is 23:59 on the fifth day, so the date axis rounds up to the midnight after it, while the
  // lower limit rounds down from 01:00. The datetime axis keeps both values as they are.
  e.add(dec18 + 5 * day - 60, Scale::linear);
  const Axis dates = time_axis_for(e, AxisFormat::date);
  EXPECT_EQ(dates.min, dec18);
  EXPECT_EQ(dates.max, dec18 + 5 * day);
  const Axis times = time_axis_for(e, AxisFormat::datetime);
  EXPECT_EQ(times.min, dec18 + 3600);
  EXPECT_EQ(times.max, dec18 + 5 * day - 60);
  Extent one;
  one.add(dec18, Scale::linear);
  // A single midnight rounds to itself both ways, which would leave an axis of no width, so it is
  // widened to two days.
  EXPECT_EQ(time_axis_for(one, AxisFormat::date).max - time_axis_for(one, AxisFormat::date).min, 2 * day);
  // An empty extent still needs limits that can be drawn; the comparison would also fail if either
  // were NaN.
  EXPECT_LT(time_axis_for(Extent{}, AxisFormat::datetime).min, time_axis_for(Extent{}, AxisFormat::datetime).max);
}

TEST(TimeAxis, APlotOfSecondsLabelsItsXLimitsAsDates) {
  const std::vector<double> t{dec18, dec18 + 2 * day, dec18 + 9 * day};
  const std::vector<double> y{1, 3, 2};
  // The labels share the frame's 26 columns, 24 cells and two borders: two dates of 10 columns
  // leave the 6 blanks between them. The upper one is nine days after the 18th.
  const auto plot = lineplot(t, y, {{"xformat", Symbol("date")}, {"width", 24}, {"height", 2}, {"canvas", type_of<BlockCanvas>()}});
  EXPECT_EQ(to_string(plot),
            "     ┌────────────────────────┐\n"
            "   3 │   ▄▟▀▀▀▀▀▀▚▄▄▄▄▄▄▄▄▄▄▄▖│\n"
            "   1 │▄▀▀                    ▝│\n"
            "     └────────────────────────┘\n"
            "     2026-12-18      2026-12-27");
}

TEST(TimeAxis, UnknownFormatsAndLogScalesAreRefused) {
  const std::vector<double> t{0, 1};
  EXPECT_THROW(lineplot(t, t, {{"xformat", Symbol("weekday")}}), std::invalid_argument);
  // The format is a known one here; it is the pairing with a log scale that is refused.
  EXPECT_THROW(lineplot(t, t, {{"xformat", Symbol("date")}, {"xscale", Symbol("log10")}}), std::invalid_argument);
  try {
    // The expectation in the handler runs only if this throws, which the same call above has
    // already checked; here the message must list the formats that are known.
    lineplot(t, t, {{"xformat", Symbol("weekday")}});
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("known: number, date, datetime"), std::string::npos) << e.what();
  }
}

}  // namespace
