// The same text read as a file and through a pipe: the same rows, the same
// errors with the same lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/columns/FileTable.hpp"
#include "platform/columns/ReadError.hpp"
#include "platform/columns/StreamTable.hpp"
#include "tests/columns/Pipe.hpp"
#include "tests/columns/TempFile.hpp"

namespace {

using columns::ReadError;
using columns::ReadOptions;

// What a reader made of a text: its rows by slot, or its error.
struct Outcome {
  // The outer index is the slot, in the order the fields were asked for, and the inner one is the
  // row.
  std::vector<std::vector<double>> columns;
  std::optional<std::string> error;
  std::optional<ReadError::Kind> kind;
  std::size_t beyond_range = 0;
  std::string first_beyond_range;
};

// The two tables start their reading through differently named calls, so that step comes in as
// `read` and all that follows it is shared. Every field is asked for in order, which makes slot c
// the same as field c.
template <class Table>
Outcome read_with(Table& t, const std::function<void(Table&, std::vector<std::size_t>)>& read) {
  Outcome o;
  try {
    std::vector<std::size_t> all;
    for (std::size_t f = 0; f < t.layout().fields; ++f) all.push_back(f);
    read(t, all);
    for (std::size_t c = 0; c < all.size(); ++c) {
      std::vector<double> v;
      const auto& column = t.column(c);
      for (std::size_t r = 0; r < t.rows(); ++r) v.push_back(column[r]);
      o.columns.push_back(v);
    }
    o.beyond_range = t.beyond_range();
    o.first_beyond_range = t.first_beyond_range();
  } catch (const ReadError& e) {
    // A ReadError may come from the reading or from fetching values afterwards; columns copied
    // before it stay in the outcome. Other exceptions pass through and fail the test.
    o.error = e.what();
    o.kind = e.kind();
  }
  return o;
}

// The text as a file (named "src"), and through a pipe named "src".
std::pair<Outcome, Outcome> both(const std::string& text, ReadOptions options = {}) {
  // Declared ahead of the table, so the file is unlinked only after the table reading it is gone.
  const testing_support::TempFile file(text);
  Outcome from_file, from_pipe;
  // read_with catches what happens after construction; this outer try is for a ReadError thrown by
  // the table's constructor, before read_with is entered.
  try {
    columns::FileTable t(file.path(), options);
    from_file = read_with<columns::FileTable>(t, [](columns::FileTable& t, auto f) { t.scan(std::move(f)); });
  } catch (const ReadError& e) {
    from_file.error = e.what();
    from_file.kind = e.kind();
  }
  // Messages name the file by its path: made the same as the pipe's name.
  const auto renamed = [&](std::string s) {
    // rfind with position 0 matches only at the start, so a path quoted later in a message is left
    // alone. "/tmp/quill-test-abc123:4: ..." becomes "src:4: ...", and a text without the path
    // comes back unchanged.
    if (s.rfind(file.path(), 0) == 0) s.replace(0, file.path().size(), "src");
    return s;
  };
  if (from_file.error) from_file.error = renamed(*from_file.error);
  from_file.first_beyond_range = renamed(from_file.first_beyond_range);
  // If the reader stops at an early error, the writer thread may still be blocked on a full pipe.
  // The destructor of Pipe closes the reading end before it joins, so leaving this function does
  // not hang.
  testing_support::Pipe pipe(text);
  try {
    columns::StreamTable t(pipe.fd(), "src", options);
    from_pipe = read_with<columns::StreamTable>(
        t, [](columns::StreamTable& t, auto f) { t.read(std::move(f)); });
  } catch (const ReadError& e) {
    from_pipe.error = e.what();
    from_pipe.kind = e.kind();
  }
  return {from_file, from_pipe};
}

// Values must be equal exactly, with no tolerance, except that NaN matches NaN, which == alone
// would deny. The sizes are compared first, so the indexing below stays in range for both.
bool same_values(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t c = 0; c < a.size(); ++c) {
    if (a[c].size() != b[c].size()) return false;
    for (std::size_t r = 0; r < a[c].size(); ++r)
      if (!(a[c][r] == b[c][r] || (std::isnan(a[c][r]) && std::isnan(b[c][r])))) return false;
  }
  return true;
}

TEST(BothReaders, GiveTheSameRowsAndTheSameErrors) {
  const double nan = std::nan("");
  const std::string long_line(std::size_t{64} << 20, '7');  // a field of 64 MiB: no line end within the limit
  const struct {
    std::string what, text;
    ReadOptions options;
    // Listed by column, not by row: the lines "1 2", "3 4", "5 6" are expected as {1, 3, 5} and
    // {2, 4, 6}.
    std::vector<std::vector<double>> columns;  // when no error
    // An empty text marks a case that must be read without error; otherwise the whole message has
    // to match.
    std::string error;
  } cases[] = {
      {"line ends of both kinds, the last one missing", "x y\r\n1 2\r\n3 4\n5 6", {}, {{1, 3, 5}, {2, 4, 6}}, ""},
      {"semicolons and decimal commas", "a;b\n1,5;-2,25\n3;4,125\n", {}, {{1.5, 3}, {-2.25, 4.125}}, ""},
      {"a decimal comma asked for", "1,5 2\n3 4,5\n", {.decimal_comma = true}, {{1.5, 3}, {2, 4.5}}, ""},
      {"a number beyond a double", "x y\n1 2\n3 4\n5 1e400\n", {}, {}, "src:4: column 'y': beyond the range of a double: \"1e400\""},
      {"beyond a double, skipped as a gap", "x y\n1 -1e999\n3 4\n", {.skip_bad = true}, {{1, 3}, {nan, 4}}, ""},
      {"a line longer than 64 MiB", "1 2\n3 4\n5 " + long_line + "\n6 7\n", {}, {}, "src:3: a line longer than 64 MiB"},
      {"no line end at all", long_line + long_line, {}, {}, "src:1: a line longer than 64 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [file, pipe] = both(c.text, c.options);
    // Each outcome is held against the expected one and not merely against the other, so a mistake
    // common to both readers fails too.
    for (const Outcome* o : {&file, &pipe}) {
      SCOPED_TRACE(o == &file ? "file" : "pipe");
      if (c.error.empty()) {
        ASSERT_FALSE(o->error) << *o->error;
        EXPECT_TRUE(same_values(o->columns, c.columns));
      } else {
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(o->error);
        EXPECT_EQ(*o->error, c.error);
      }
    }
  }
}

TEST(BothReaders, CountFieldsBeyondADoubleAndNameTheFirst) {
  const auto [file, pipe] = both("x y\n1 2\n3 1e400\n5 6\n7 -1e500\n", {.skip_bad = true});
  for (const Outcome* o : {&file, &pipe}) {
    SCOPED_TRACE(o == &file ? "file" : "pipe");
    ASSERT_FALSE(o->error) << *o->error;
    EXPECT_EQ(o->beyond_range, 2u);
    EXPECT_EQ(o->first_beyond_range, "src:3: column 'y': beyond the range of a double: \"1e400\"");
  }
}

}  // namespace
