// The offsets from UTC a column of times was written with, as a file and
// through a pipe: UTC throughout, one offset, or several.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/columns/FileTable.hpp"
#include "platform/columns/StreamTable.hpp"
#include "platform/columns/TimeText.hpp"
#include "platform/columns/ZoneOffsets.hpp"
#include "tests/columns/Pipe.hpp"
#include "tests/columns/TempFile.hpp"

namespace {

using columns::ReadOptions;
using Seen = columns::ZoneOffsets::Seen;

// Many lines of one offset, so that the pieces and blocks are many, then `last`.
std::string long_text(const std::string& last) {
  // Only `last` can bring in a second offset, so a difference in the very last line must survive
  // the joining of what was seen before it. It has to be empty or a whole line with its "\n".
  std::string text = "time,v\n";
  for (int i = 0; i < 200000; ++i) text += "2026-03-01T10:00:00+01:00," + std::to_string(i % 7) + "\n";
  return text + last;
}

// A time without a zone counts as UTC, so it agrees with Z but not with +01:00, while an empty
// field counts as nothing. Offsets are minutes east: -05:30 is -(5 * 60 + 30) = -330. With several
// offsets minutes() is 0. In the skipped line the time itself is readable and only the third field
// makes the line bad, so its +02:00 must not be kept.
TEST(ZoneOffsets, EachReaderTellsTheOffsetsOfItsTimeColumns) {
  const struct {
    std::string what, text;
    bool skip_bad;
    Seen seen;
    int minutes;
    bool utc;
  } cases[] = {
      {"no zone", "time,v\n2026-03-01T10:00,1\n2026-03-01T11:00,2\n", false, Seen::one, 0, true},
      {"Z", "time,v\n2026-03-01T10:00Z,1\n2026-03-01T11:00Z,2\n", false, Seen::one, 0, true},
      {"Z, +00:00 and none are one", "time,v\n2026-03-01T10:00Z,1\n2026-03-01T11:00+00:00,2\n2026-03-01T12:00,3\n",
       false, Seen::one, 0, true},
      {"one offset", "time,v\n2026-03-01T10:00+01:00,1\n2026-03-01T11:00+01:00,2\n", false, Seen::one, 60, false},
      {"west, half hours", "time,v\n2026-03-01 10:00:30-05:30,1\n2026-03-01 11:00-0530,2\n", false, Seen::one, -330,
       false},
      {"across daylight saving", "time,v\n2026-03-28T10:00+01:00,1\n2026-03-29T11:00+02:00,2\n", false,
       Seen::several, 0, false},
      {"an offset and none", "time,v\n2026-03-01T10:00+01:00,1\n2026-03-01T11:00,2\n", false, Seen::several, 0,
       false},
      {"gaps are no offset", "time,v\n2026-03-01T10:00+01:00,1\n2026-03-01T11:00+01:00,2\n,3\n", false, Seen::one,
       60, false},
      {"dates alone", "time,v\n2026-03-01,1\n2026-03-02,2\n", false, Seen::one, 0, true},
      {"the last line of many pieces", long_text("2026-03-01T12:00+02:00,1\n"), false, Seen::several, 0, false},
      {"many pieces of one offset", long_text(""), false, Seen::one, 60, false},
      {"a line skipped is not counted", "time,v\n2026-03-01T10:00+01:00,1\n2026-03-01T11:00+02:00,2,9\n", true,
       Seen::one, 60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadOptions options;
    options.skip_bad = c.skip_bad;
    // Both readers go through the same check, so a file and a pipe of one text must agree.
    const auto check = [&](const columns::Span& span) {
      EXPECT_EQ(span.zones.seen(), c.seen);
      EXPECT_EQ(span.zones.minutes(), c.minutes);
      EXPECT_EQ(span.zones.utc(), c.utc);
      EXPECT_EQ(span.zones.mixed(), c.seen == Seen::several);
    };
    // Declared before the table and so destroyed after it: the file is there as long as the table
    // is.
    const testing_support::TempFile file(c.text);
    columns::FileTable from_file(file.path(), options);
    from_file.scan({0, 1});
    SCOPED_TRACE("file");
    check(from_file.span(0));
    EXPECT_EQ(from_file.span(1).zones.seen(), Seen::nothing);  // numbers have none
    testing_support::Pipe pipe(c.text);
    columns::StreamTable from_pipe(pipe.fd(), "src", options);
    from_pipe.read({0, 1});
    SCOPED_TRACE("pipe");
    check(from_pipe.span(0));
    EXPECT_EQ(from_pipe.span(1).zones.seen(), Seen::nothing);
  }
}

TEST(ZoneOffsets, TheSameColumnTwiceHasTheSameOffsets) {
  const std::string text = "time,v\n2026-03-01T10:00+03:00,1\n2026-03-01T11:00+03:00,2\n";
  testing_support::Pipe pipe(text);
  columns::StreamTable t(pipe.fd(), "src");
  // Slot 2 repeats field 0 and must have that field's offset too, 3 * 60 = 180 minutes, not an
  // empty record.
  t.read({0, 1, 0});
  EXPECT_EQ(t.span(2).zones.seen(), Seen::one);
  EXPECT_EQ(t.span(2).zones.minutes(), 180);
}

// The offset is taken off to reach UTC: 11:00+01:00 and 04:30-05:30 both mean 10:00Z, which is
// 20513 days * 86400 + 36000 = 1772359200. The offset itself is kept beside it, and -00:00 gives
// plain 0.
TEST(ZoneOffsets, ParseTimeKeepsTheOffsetWritten) {
  const struct {
    const char* text;
    int minutes;
    double seconds;  // since 1970 in UTC
  } cases[] = {
      {"2026-03-01T10:00Z", 0, 1772359200},
      {"2026-03-01T10:00", 0, 1772359200},
      {"2026-03-01T11:00+01:00", 60, 1772359200},
      {"2026-03-01T04:30-05:30", -330, 1772359200},
      {"2026-03-01T10:00-00:00", 0, 1772359200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = columns::parse_time(c.text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->offset_minutes, c.minutes);
    // Whole seconds of this size are exact in a double, so plain equality will do.
    EXPECT_EQ(t->seconds, c.seconds);
  }
}

}  // namespace
