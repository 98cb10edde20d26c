/*
 * Tests how the character cell size is asked from a terminal and read out of its answer. Most
 * tests give a PtyTerminal a scripted reply, point descriptor 1 at it for one call, and compare
 * the returned TerminalSpecs with the bytes the terminal received and those left unread. The sixel
 * policy is state shared by the whole process, so the fixture tests set it before they probe and
 * the fixture's destructor puts it back to automatic. The last two tests call the answer parser
 * and the number parser directly, with no terminal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ext/PictureExt.hpp"
#include "tests/support/PtyTerminal.hpp"
#include "tests/support/ShortReplyWait.hpp"

using namespace std::chrono_literals;
using quillgraph::TerminalSpecs;
using quilltest::PtyTerminal;
using quilltest::StdoutTo;

namespace {

// Holds extents and no pixels, so a probe that accepts it can have used nothing but shape().
struct Image {
  std::array<std::size_t, 2> extents;
  std::array<std::size_t, 2> shape() const { return extents; }
};
const Image large{{480, 640}}, small{{8, 8}};

class TerminalSpecsProbe : public quilltest::ShortReplyWait {
 protected:
  // Done in the destructor so that the policy is also put back when a failed ASSERT leaves a test
  // early.
  ~TerminalSpecsProbe() override { imageterm::set_sixel_policy(imageterm::SixelPolicy::automatic); }

  // The probe with descriptor 1 on `terminal`, as a program would run it.
  template <class Img>
  static TerminalSpecs probe(PtyTerminal& terminal, const Img& img) {
    // The redirect lasts until the return value has been computed and ends with this function, so
    // what the test framework prints afterwards goes to the real stdout again.
    StdoutTo redirect(terminal.program_fd());
    return quillgraph::terminal_specs(img);
  }
};

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();

// A report counts only if the pattern matches, and then each number is converted by itself. A
// height of 99999999999999999999 does not fit an int64, so the height is empty, the width 10 is
// kept and size_known is false. Fullwidth digits behave the same way: they match but do not
// convert. An empty height does not match at all, which gives the default result for both.
TEST_F(TerminalSpecsProbe, ReadsTheReportOutOfTheTerminalsAnswer) {
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  struct Case {
    const char* name;
    std::string report;  // what the terminal sends before its device attributes
    // When false, the terminal sends neither the report nor its device attributes, so the probe
    // has to give up by itself.
    bool answers = true;
    TerminalSpecs expected{};
  } cases[] = {
      {"report", "\x1b[6;20;10t", true, {true, 20, 10}},
      {"text around it", "abc\x1b[6;20;10tdef", true, {true, 20, 10}},
      {"two reports: the first counts", "\x1b[6;20;10t\x1b[6;30;15t", true, {true, 20, 10}},
      {"leading zeros", "\x1b[6;0020;010t", true, {true, 20, 10}},
      {"zero size as reported", "\x1b[6;0;0t", true, {true, 0, 0}},
      {"largest int64", "\x1b[6;9223372036854775807;1t", true, {true, int64_max, 1}},
      {"window size report", "\x1b[4;600;800t", true, {}},
      {"first parameter 16", "\x1b[16;20;10t", true, {}},
      {"empty height", "\x1b[6;;10t", true, {}},
      {"empty width", "\x1b[6;20;t", true, {}},
      {"one-byte CSI", "\x9b" "6;20;10t", true, {}},
      {"height too long", "\x1b[6;99999999999999999999;10t", true, {false, std::nullopt, 10}},
      {"width one past int64", "\x1b[6;20;9223372036854775808t", true, {false, 20, std::nullopt}},
      {"fullwidth height", "\x1b[6;\xef\xbc\x92\xef\xbc\x90;10t", true, {false, std::nullopt, 10}},
      {"arabic-indic width", "\x1b[6;20;\xd9\xa1\xd9\xa0t", true, {false, 20, std::nullopt}},
      {"no ASCII digits at all", "\x1b[6;\xd9\xa2;\xef\xbc\x91t", true, {}},
      {"invalid UTF-8 around a report", "\xff\xc3(\x1b[6;20;10t\x80\xfe", true, {true, 20, 10}},
      {"invalid UTF-8 inside the number", "\x1b[6;2\xff" "0;10t", true, {}},
      {"terminal that does not know the query", "", true, {}},
      {"no answer", "\x1b[6;20;10t", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyTerminal terminal({.report = c.answers ? c.report : "", .answers_sentinel = c.answers});
    const termios before = terminal.mode();
    EXPECT_EQ(probe(terminal, large), c.expected);
    // The cell size request is followed by one for the device attributes. The reply to the second
    // marks the end of the answer even on a terminal that does not know the first.
    EXPECT_EQ(terminal.received(), "\x1b[16t\x1b[c");
    // Bytes left over here would be read later by the program as if the user had typed them.
    EXPECT_EQ(terminal.unread(), 0);
    EXPECT_TRUE(quilltest::same_mode(terminal.mode(), before));
  }
}

TEST_F(TerminalSpecsProbe, TerminalNotAskedWhenSixelIsNotChosen) {
  struct Case {
    const char* name;
    imageterm::SixelPolicy policy;
    bool use_large;
  } cases[] = {
      {"policy never, large image", imageterm::SixelPolicy::never, true},
      {"policy never, small image", imageterm::SixelPolicy::never, false},
      {"automatic, small image", imageterm::SixelPolicy::automatic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imageterm::set_sixel_policy(c.policy);
    // This terminal would answer with a valid size, so an empty result cannot come from a missing
    // reply.
    PtyTerminal terminal({.report = "\x1b[6;20;10t"});
    EXPECT_EQ(probe(terminal, c.use_large ? large : small), TerminalSpecs{});
    EXPECT_EQ(terminal.received(), "");
  }
  // Not an image at all.
  PtyTerminal terminal({.report = "\x1b[6;20;10t"});
  // The policy is still automatic here, set by the last case of the loop.
  EXPECT_EQ(probe(terminal, std::string("not an image")), TerminalSpecs{});
  EXPECT_EQ(terminal.received(), "");
}

// Descriptor 1 is first a pipe and then a terminal within one process. The second probe must find
// the size, so the outcome for the pipe may not be remembered.
TEST_F(TerminalSpecsProbe, AsksDescriptorOneAsItIsAtTheCall) {
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalSpecs piped;
  {
    StdoutTo redirect(fds[1]);
    piped = quillgraph::terminal_specs(large);
  }
  // The read below returns 0 only once no write end is open. The redirect has to be over and this
  // descriptor closed, or the read would block.
  close(fds[1]);
  char byte;
  EXPECT_EQ(read(fds[0], &byte, 1), 0) << "nothing is written to a pipe";
  close(fds[0]);
  EXPECT_EQ(piped, TerminalSpecs{});

  PtyTerminal terminal({.report = "\x1b[6;18;9t"});
  EXPECT_EQ(probe(terminal, large), (TerminalSpecs{true, 18, 9}));
}

// Calls terminal_specs_for with a view of the image and installs nothing itself, so the size can
// only arrive if including PictureExt.hpp was enough. The image is 1 by 1, which does not matter
// under the policy always.
TEST_F(TerminalSpecsProbe, IncludingTheHeaderFillsTheHostsSlot) {
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  PtyTerminal terminal({.report = "\x1b[6;20;10t"});
  TerminalSpecs specs;
  const colors::Array<colors::RGB8, 2> image({1, 1});
  {
    StdoutTo redirect(terminal.program_fd());
    specs = quillgraph::terminal_specs_for(colors::ImageView(image));
  }
  EXPECT_EQ(specs, (TerminalSpecs{true, 20, 10}));
  EXPECT_EQ(terminal.received(), "\x1b[16t\x1b[c");
}

TEST_F(TerminalSpecsProbe, HandsTheImageOnUnchangedAndAsksDescriptorOne) {
  struct Case {
    imageterm::SixelPolicy policy;
    std::vector<std::string> operations;
  } cases[] = {
      {imageterm::SixelPolicy::never, {"choose_sixel"}},
      {imageterm::SixelPolicy::always, {"choose_sixel", "query_terminal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.operations));
    imageterm::set_sixel_policy(c.policy);
    PtyTerminal terminal({.report = "\x1b[6;20;10t"});
    quillgraph::CallLog log;
    {
      quillgraph::ScopedCallLog scope(log);
      probe(terminal, large);
    }
    EXPECT_EQ(log.operations(), c.operations);
    const auto chosen = log.calls("choose_sixel");
    ASSERT_EQ(chosen.size(), 1u);
    ASSERT_EQ(chosen[0].args.size(), 1u);
    // The same address shows that the image is handed on by reference and not copied.
    EXPECT_EQ(chosen[0].args[0].address, &large);
    // With the policy never there is no such call and the loop body does not run; the comparison
    // of operations above already fixes the count.
    for (const auto& query : log.calls("query_terminal")) {
      ASSERT_EQ(query.args.size(), 2u);
      EXPECT_EQ(query.args[0].text, "\"\\x1b[16t\"");  // the log shows text quoted and escaped
      EXPECT_EQ(query.args[1].text, "1");
      EXPECT_EQ(query.options, std::nullopt);
    }
  }
}

// With keys already waiting, a reply could not be told apart from them without consuming them. The
// probe therefore sends no request, reports the size as unknown and leaves the line for the
// program to read.
TEST_F(TerminalSpecsProbe, KeysTypedAheadLeaveTheSizeUnknownAndTheKeysInPlace) {
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  PtyTerminal terminal({.report = "\x1b[6;20;10t"});
  const termios before = terminal.mode();
  terminal.type("ls -l\n");
  EXPECT_EQ(probe(terminal, large), TerminalSpecs{});
  EXPECT_EQ(terminal.requests(), 0u);
  EXPECT_EQ(terminal.take_unread(), "ls -l\n");
  EXPECT_TRUE(quilltest::same_mode(terminal.mode(), before));
}

TEST_F(TerminalSpecsProbe, SlowTerminalsSizeGoesOnlyToTheProbeThatAskedForIt) {
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  // Each report is late by half the wait again, and tells by its height
  // which request it answers.
  PtyTerminal terminal({.reports = {"\x1b[6;21;10t", "\x1b[6;22;10t", "\x1b[6;23;10t"}, .delay = 300ms});
  std::vector<TerminalSpecs> sizes;
  // The total number of requests the terminal had seen after each probe, so the difference between
  // neighbours tells whether that probe asked.
  std::vector<std::size_t> asked;
  for (int i = 0; i < 3; ++i) {
    sizes.push_back(probe(terminal, large));
    asked.push_back(terminal.requests());
  }
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE("probe " + std::to_string(i + 1));
    if (sizes[i].size_known) {
      // A probe may return without having asked, but then it must not report a size. A known size
      // needs exactly one more request than after the previous probe.
      EXPECT_EQ(asked[i], (i > 0 ? asked[i - 1] : 0) + 1) << "a size with no request of its own";
      // The scripted heights are 21, 22 and 23, so request number 2 must yield 22. Any other
      // height would be a late reply to an earlier request.
      EXPECT_EQ(sizes[i], (TerminalSpecs{true, 20 + static_cast<std::int64_t>(asked[i]), 10}));
    } else {
      EXPECT_EQ(sizes[i], TerminalSpecs{});
    }
  }
  EXPECT_TRUE(sizes.back().size_known);
  // Replies that came after their probe gave up must have been consumed too.
  EXPECT_EQ(terminal.take_unread(), "");
}

TEST(CellSizeReply, PatternCompiledOnceWhenThreadsStartTogether) {
  // Sized before the threads start and not resized afterwards, so the reference each thread holds
  // stays valid and no two threads write the same element.
  std::vector<TerminalSpecs> results(8);
  std::vector<std::thread> threads;
  for (auto& r : results)
    threads.emplace_back([&r] { r = quillgraph::PictureExt::cell_size_from_answer("\x1b[6;20;10t"); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(results, std::vector<TerminalSpecs>(8, TerminalSpecs{true, 20, 10}));
  // The counter covers the whole process, so it must be 1 however many answers were parsed before
  // this test.
  EXPECT_EQ(quillgraph::PictureExt::detail::reply_pattern_compilations(), 1);
  quillgraph::PictureExt::cell_size_from_answer("");
  EXPECT_EQ(quillgraph::PictureExt::detail::reply_pattern_compilations(), 1);
}

// The whole text must be ASCII digits: a sign, a space, a prefix or a trailing byte gives nothing.
// Leading zeros do not count towards overflow, so the long run ending in 42 is 42. The case with a
// NUL passes its length of 2, since the string would otherwise end at the NUL and be a valid "1".
TEST(CellSizeReply, DigitRunsConvertToInt64OrNothing) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"20", 20},
      {"0", 0},
      {"000000000000000000000000000000042", 42},
      {"9223372036854775807", int64_max},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0x10", std::nullopt},
      {"\xef\xbc\x91", std::nullopt},   // fullwidth 1
      {"1\xd9\xa2", std::nullopt},       // 1 and an Arabic-Indic 2
      {std::string("1\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(quillgraph::PictureExt::parse_int64(c.text), c.value);
  }
}

}  // namespace
