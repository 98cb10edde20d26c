#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/columns/FileTable.hpp"
#include "platform/columns/ReadError.hpp"
#include "tests/columns/TempFile.hpp"

namespace {

using columns::FileTable;
using columns::ReadOptions;
using testing_support::TempFile;

// Each test runs with the values kept by the scan, and with them parsed
// again, a window at a time, as they are read.
class FileTableIn : public testing::TestWithParam<bool> {
 protected:
  ReadOptions options(bool skip_bad = false) const {
    ReadOptions o;
    o.skip_bad = skip_bad;
    if (!kept()) o.kept_values = 0;
    return o;
  }
  bool kept() const { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Modes, FileTableIn, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Kept" : "ReadAgain"; });

// Lines "i,2i" for i = 1..n under a header: several pieces' worth when n is large.
std::string numbered(std::size_t n) {
  std::string text = "i,twice\n";
  for (std::size_t i = 1; i <= n; ++i) text += std::to_string(i) + "," + std::to_string(2 * i) + "\n";
  return text;
}

TEST_P(FileTableIn, ScansLimitsThenGivesTheValuesInAnyOrder) {
  constexpr std::size_t n = 200000;  // about 2.5 MB: many pieces, several windows
  const TempFile file(numbered(n));
  FileTable t(file.path(), options());
  ASSERT_EQ(t.layout().names, (std::vector<std::string>{"i", "twice"}));
  t.scan({1, 0});
  ASSERT_EQ(t.rows(), n);
  EXPECT_EQ(t.span(0).min, 2);
  EXPECT_EQ(t.span(0).max, 2.0 * n);
  EXPECT_EQ(t.span(1).max, static_cast<double>(n));
  const auto twice = t.column(0);
  const auto i = t.column(1);
  ASSERT_EQ(twice.size(), n);
  std::size_t wrong = 0;
  for (std::size_t k = 0; k < n; ++k) wrong += i[k] != static_cast<double>(k + 1) || twice[k] != 2.0 * (k + 1);
  EXPECT_EQ(wrong, 0u);
  // Backwards and by jumps: every window reloads, the values stay right.
  for (std::size_t k = n; k-- > 0; k = k > 70001 ? k - 70001 : 0) {
    EXPECT_EQ(i[k], static_cast<double>(k + 1));
    if (k == 0) break;
  }
  EXPECT_THROW(t.column(2), std::out_of_range);
}

TEST_P(FileTableIn, ABadLineFarIntoTheFileIsReportedWithItsLineAndColumn) {
  std::string text = numbered(100000);
  text += "7,\"1,2.3\"\n";  // line 100002
  text += numbered(10).substr(8);
  const TempFile file(text);
  FileTable t(file.path(), options());
  try {
    t.scan({0, 1});
    FAIL() << "no error";
  } catch (const columns::ReadError& e) {
    EXPECT_EQ(std::string(e.what()), file.path() + ":100002: column 'twice': not a number: \"1,2.3\"");
    EXPECT_EQ(e.kind(), columns::ReadError::Kind::not_a_number);
  }
}

TEST_P(FileTableIn, LinesOfTheWrongLengthAreErrorsUnlessSkipped) {
  const TempFile file("x y\n1 2\n3\n4 5 6\n7 8\n");
  FileTable strict(file.path(), options());
  try {
    strict.scan({0, 1});
    FAIL() << "no error";
  } catch (const columns::ReadError& e) {
    EXPECT_EQ(std::string(e.what()), file.path() + ":3: 1 field where the header has 2");
    EXPECT_EQ(e.kind(), columns::ReadError::Kind::field_count);
  }
  FileTable lenient(file.path(), options(true));
  lenient.scan({0, 1});
  EXPECT_EQ(lenient.rows(), 2u);
  EXPECT_EQ(lenient.skipped(), 2u);
  EXPECT_EQ(lenient.column(1)[1], 8);
}

TEST_P(FileTableIn, GapsAndALastLineWithoutItsEnd) {
  const TempFile file("1,2\n2,\n3,nan\n4,inf\n5,6");
  FileTable t(file.path(), options());
  t.scan({1});
  ASSERT_EQ(t.rows(), 5u);
  EXPECT_EQ(t.span(0).min, 2);
  EXPECT_EQ(t.span(0).max, 6);  // infinities and NaN are no limits
  EXPECT_EQ(t.column(0)[4], 6);
  EXPECT_TRUE(std::isnan(t.column(0)[1]));
}

TEST_P(FileTableIn, UnreadableAndEmptyFiles) {
  EXPECT_THROW(FileTable("/nonexistent/quill/data.csv"), columns::ReadError);
  EXPECT_THROW(FileTable("/"), columns::ReadError);
  const TempFile empty("");
  FileTable t(empty.path(), options());
  EXPECT_EQ(t.layout().fields, 0u);
  t.scan({});
  EXPECT_EQ(t.rows(), 0u);
}

}  // namespace

namespace {

// A second scan, and the table's end, while a window is being parsed ahead.
TEST_P(FileTableIn, ScanningAgainOrEndingWhileAWindowIsParsedAhead) {
  const TempFile file(numbered(150000));
  {
    FileTable t(file.path(), options());
    t.scan({0, 1});
    EXPECT_EQ(t.column(1)[0], 2);  // starts the next window
    t.scan({1});
    EXPECT_EQ(t.column(0)[149999], 300000);
    EXPECT_EQ(t.column(0)[3], 8);
  }  // ends with a window in flight
}

}  // namespace

namespace {

// Reads every row in order; the error that stops it, if any.
std::optional<columns::ReadError> read_all(const FileTable& t, std::size_t& read) {
  const auto i = t.column(0);
  try {
    for (read = 0; read < t.rows(); ++read)
      if (i[read] != static_cast<double>(read + 1)) ADD_FAILURE() << "row " << read << " is " << i[read];
  } catch (const columns::ReadError& e) {
    return e;
  }
  return std::nullopt;
}

// A file cut short, grown or written over after the scan: with its values
// kept, the reading was over and they are what the scan read; read again,
// it is reported as changed, never a wrong value.
TEST_P(FileTableIn, AFileChangedAfterTheScanIsReportedWhenReadAgain) {
  constexpr std::size_t n = 600000;
  const struct {
    std::string what;
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"cut short", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 100), 0); }},
      {"grown", [](const std::string& path) { std::ofstream(path, std::ios::app) << "1,2\n"; }},
      {"written over", [](const std::string& path) {  // the same size, other digits
         std::fstream f(path, std::ios::in | std::ios::out);
         f.seekp(20);
         f << "9";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile file(numbered(n));
    FileTable t(file.path(), options());
    t.scan({0, 1});
    c.change(file.path());
    std::size_t read = 0;
    const auto error = read_all(t, read);
    if (kept()) {
      EXPECT_FALSE(error.has_value()) << error->what();
      EXPECT_EQ(read, n);
      continue;
    }
    ASSERT_TRUE(error.has_value()) << "no error";
    EXPECT_LT(read, n);
    EXPECT_EQ(error->kind(), columns::ReadError::Kind::changed);
    EXPECT_EQ(std::string(error->what()), file.path() + ": the file changed while it was read");
  }
}

// Cut short (at a line end, or inside a line) while the first pass runs, at
// whatever moment the other thread gets to it: the scan or the reading
// after it reports the change, or the whole file was read.
TEST_P(FileTableIn, AFileCutShortDuringTheFirstPassIsReportedNotRead) {
  constexpr std::size_t n = 600000;
  const std::string text = numbered(n);
  for (const std::size_t keep : {std::size_t{1000}, text.find('\n', 4000000) + 3}) {
    SCOPED_TRACE(keep);
    const TempFile file(text);
    FileTable t(file.path(), options());
    std::thread cut([&] { ASSERT_EQ(::truncate(file.path().c_str(), static_cast<off_t>(keep)), 0); });
    std::optional<columns::ReadError> error;
    std::size_t read = 0;
    try {
      t.scan({0, 1});
    } catch (const columns::ReadError& e) {
      error = e;
    }
    cut.join();
    if (!error) error = read_all(t, read);
    if (error)
      EXPECT_EQ(error->kind(), columns::ReadError::Kind::changed) << error->what();
    else
      EXPECT_EQ(read, n);
  }
}

// A line longer than a piece leaves pieces that hold no line at all.
TEST_P(FileTableIn, LinesLongerThanAPiece) {
  std::string text = "i,note\n";
  const std::string note(200000, 'x');
  for (int i = 1; i <= 40; ++i) text += std::to_string(i) + "," + (i % 7 == 0 ? note : "n") + "\n";
  const TempFile file(text);
  FileTable t(file.path(), options());
  t.scan({0});
  ASSERT_EQ(t.rows(), 40u);
  EXPECT_EQ(t.span(0).max, 40);
  const auto i = t.column(0);
  for (std::size_t k = 0; k < 40; ++k) EXPECT_EQ(i[k], static_cast<double>(k + 1));
}

}  // namespace

namespace {

// The calling thread on the first two of its processors, as under
// `taskset -c A,B`, until the end of the scope.
class OnTwoProcessors {
 public:
  OnTwoProcessors() {
    CPU_ZERO(&old_);
    if (sched_getaffinity(0, sizeof old_, &old_) != 0) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    int found = 0;
    for (int c = 0; c < CPU_SETSIZE && found < 2; ++c)
      if (CPU_ISSET(c, &old_)) {
        CPU_SET(c, &two);
        ++found;
      }
    pinned_ = found == 2 && sched_setaffinity(0, sizeof two, &two) == 0;
  }
  ~OnTwoProcessors() {
    if (pinned_) sched_setaffinity(0, sizeof old_, &old_);
  }
  OnTwoProcessors(const OnTwoProcessors&) = delete;
  OnTwoProcessors& operator=(const OnTwoProcessors&) = delete;
  bool pinned() const noexcept { return pinned_; }

 private:
  cpu_set_t old_;
  bool pinned_ = false;
};

// On two processors the windows are small beside the file: many are parsed
// ahead while the one before is read, in order and out of it.
TEST_P(FileTableIn, OnTwoProcessorsEveryWindowParsedAheadHoldsItsOwnRows) {
  constexpr std::size_t n = 600000;  // about 8 MB: several windows however many processors
  const TempFile file(numbered(n));
  const OnTwoProcessors two;
  if (!two.pinned()) GTEST_SKIP() << "fewer than two processors";
  FileTable t(file.path(), options());
  t.scan({0, 1});
  ASSERT_EQ(t.rows(), n);
  const auto i = t.column(0);
  const auto twice = t.column(1);
  std::size_t wrong = 0;
  for (std::size_t k = 0; k < n; ++k) wrong += i[k] != static_cast<double>(k + 1) || twice[k] != 2.0 * (k + 1);
  EXPECT_EQ(wrong, 0u);
  // A window read ahead and then not wanted: the row asked for is still right.
  for (const std::size_t k : {std::size_t{10}, n - 1, std::size_t{200000}, std::size_t{200001}, std::size_t{0}, n / 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(twice[k], 2.0 * (k + 1));
    EXPECT_EQ(i[k], static_cast<double>(k + 1));
  }
}

}  // namespace
