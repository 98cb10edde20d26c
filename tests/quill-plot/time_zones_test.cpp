// Times written with an offset from UTC: one offset throughout is shown in
// that offset, several (a year across daylight saving) in UTC, and the x
// label says which; the same when the input is followed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quill-plot/Run.hpp"

namespace {

using testing_support::run;

// Feeds small tables of times to quill-plot and searches the drawn text for tick labels and for
// the x label on the last line. Each input is drawn both whole and with --follow, and the same
// expectations hold for the two modes. The second test compares entire outputs, which works
// because the plot size is fixed and color is off.
const std::string exe = QUILL_PLOT;
const std::vector<std::string> size{"-w", "30", "-H", "3", "--color", "never"};

// Takes args by value and appends to that copy, so the shared size options stay unchanged and
// calls can be nested.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(QuillPlotTimeZones, OneOffsetIsShownInItAndSeveralInUtc) {
  // not_ticks mostly holds the same instants as another offset would write them: 10:00+01:00 is
  // 09:00 in UTC, and 10:00-05:30 is 15:30. Where no offset should be named, it holds the start of
  // the label's suffix instead.
  const struct {
    std::string what, input, label;
    std::vector<std::string> ticks, not_ticks;  // written on the x axis, and not
  } cases[] = {
      {"one offset", "time,v\n2026-03-01T10:00+01:00,1\n2026-03-01T12:00+01:00,2\n", "time (UTC+01:00)",
       {"2026-03-01 10:00", "12:00"}, {"09:00", "11:00"}},
      {"one offset west", "time,v\n2026-03-01T10:00-05:30,1\n2026-03-01T12:00-05:30,2\n", "time (UTC-05:30)",
       {"2026-03-01 10:00", "12:00"}, {"15:30", "17:30"}},
      // 23:30 to 01:30 UTC, written at +01:00 and then +02:00
      {"mixed across daylight saving", "time,v\n2026-03-29T00:30+01:00,1\n2026-03-29T03:30+02:00,2\n", "time (UTC)",
       {"2026-03-29 00:00", "01:00"}, {"02:00", "03:00"}},
      {"Z", "time,v\n2026-03-01T10:00Z,1\n2026-03-01T12:00Z,2\n", "time", {"2026-03-01 10:00", "12:00"}, {"(UTC"}},
      {"no zone", "time,v\n2026-03-01T10:00,1\n2026-03-01T12:00,2\n", "time", {"2026-03-01 10:00", "12:00"},
       {"(UTC"}},
      {"no header", "2026-03-01T10:00+01:00 1\n2026-03-01T12:00+01:00 2\n", "time (UTC+01:00)",
       {"2026-03-01 10:00", "12:00"}, {"09:00"}},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--follow"}}) {
      SCOPED_TRACE(c.what + (mode.empty() ? "" : ", followed"));
      const auto r = run(exe, with(size, mode), c.input);
      ASSERT_EQ(r.status, 0) << r.err;
      // The search starts at size - 2 to step over the final newline. For ab, newline, cd,
      // newline, it starts at 4, finds the newline at 2 and takes the text from 3, which is cd and
      // its newline.
      const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
      // Only the leading spaces are dropped, so the comparison covers the rest of the line, and a
      // plain time cannot pass for time (UTC).
      EXPECT_EQ(last.substr(last.find_first_not_of(' ')), c.label + "\n") << r.out;
      for (const std::string& t : c.ticks) EXPECT_NE(r.out.find(t), std::string::npos) << t << "\n" << r.out;
      for (const std::string& t : c.not_ticks) EXPECT_EQ(r.out.find(t), std::string::npos) << t << "\n" << r.out;
    }
  }
}

TEST(QuillPlotTimeZones, LimitsAreInstantsShownAsTheDataAre) {
  const std::string input = "time,v\n2026-03-01T10:00+01:00,1\n2026-03-01T12:00+01:00,2\n";
  const auto plain = run(exe, size, input);
  for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--follow"}}) {
    SCOPED_TRACE(mode.empty() ? "whole" : "followed");
    // 09:00Z and 11:00Z are 10:00 and 12:00 at +01:00, exactly the first and last data times. The
    // picture must therefore not change, and limits written in UTC must not switch the axis to
    // UTC. The unfollowed plot is the baseline for both modes.
    const auto limited = run(exe, with(size, with({"--xlim", "2026-03-01T09:00Z..2026-03-01T11:00Z"}, mode)), input);
    ASSERT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(limited.out, plain.out);
  }
}

}  // namespace
