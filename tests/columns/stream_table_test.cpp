/*
 * Writes a text into a pipe and checks the rows, spans and errors of a table that reads the other
 * end. The layout is known once the constructor returns; read then takes the chosen fields, once
 * only, and columns and spans are asked for by slot, not by field.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "platform/columns/ReadError.hpp"
#include "platform/columns/StreamTable.hpp"
#include "tests/columns/Pipe.hpp"

namespace {

using testing_support::Pipe;

TEST(StreamTable, ReadsBlocksOfAPipeAndKeepsTheChosenColumns) {
  constexpr std::size_t n = 600000;  // more than one block
  std::string text = "# generated\n";
  for (std::size_t i = 1; i <= n; ++i) text += std::to_string(i) + "\t" + std::to_string(i % 7) + "\n";
  Pipe pipe(text);
  columns::StreamTable t(pipe.fd(), "standard input");
  EXPECT_FALSE(t.layout().has_header());
  EXPECT_EQ(t.layout().separator, columns::Separator::tab);
  // Slot 0 is the second field, i % 7, and slot 1 is i itself, so row k holds k + 1 in slot 1.
  t.read({1, 0});
  ASSERT_EQ(t.rows(), n);
  EXPECT_EQ(t.span(0).max, 6);
  EXPECT_EQ(t.span(1).min, 1);
  std::size_t wrong = 0;
  for (std::size_t k = 0; k < n; ++k)
    wrong += t.column(1)[k] != static_cast<double>(k + 1) || t.column(0)[k] != static_cast<double>((k + 1) % 7);
  EXPECT_EQ(wrong, 0u);
  for (std::size_t k = n; k-- > 0;)  // backwards: each value found afresh
    wrong += t.column(1)[k] != static_cast<double>(k + 1);
  EXPECT_EQ(wrong, 0u);
  EXPECT_THROW(t.read({0}), std::logic_error);
}

TEST(StreamTable, CommentsAndBlankLinesThroughManyBlocksLeaveNoGaps) {
  constexpr std::size_t n = 300000;
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    text += std::to_string(i) + "\n";
    // Each value equals its row index, so a lost, doubled or empty row would shift the ones after
    // it.
    if (i % 97 == 0) text += "# note\n";
    if (i % 101 == 0) text += "\n";
  }
  Pipe pipe(text);
  columns::StreamTable t(pipe.fd(), "-");
  t.read({0});
  ASSERT_EQ(t.rows(), n);
  std::size_t wrong = 0;
  for (std::size_t k = 0; k < n; ++k) wrong += t.column(0)[k] != static_cast<double>(k);
  EXPECT_EQ(wrong, 0u);
}

TEST(StreamTable, ABadLineAfterTheFirstBlockHasItsLineNumber) {
  std::string text = "v\n";
  for (int i = 0; i < 700000; ++i) text += "1.25\n";  // 3.5 MB
  text += "1.25\n1.2.5\n";
  Pipe pipe(text);
  columns::StreamTable t(pipe.fd(), "standard input");
  try {
    t.read({0});
    FAIL() << "no error";
  } catch (const columns::ReadError& e) {
    EXPECT_EQ(std::string(e.what()), "standard input:700003: column 'v': not a number: \"1.2.5\"");
  }
}

TEST(StreamTable, ALineLongerThanABlock) {
  // The 5 MiB of spaces separate just two fields, so both ends of the line must be kept together.
  std::string text = "1 " + std::string(5 << 20, ' ') + "2\n3 4\n";
  Pipe pipe(text);
  columns::StreamTable t(pipe.fd(), "-");
  t.read({0, 1});
  ASSERT_EQ(t.rows(), 2u);
  EXPECT_EQ(t.column(1)[0], 2);
  EXPECT_EQ(t.column(1)[1], 4);
}

TEST(StreamTable, EmptyInput) {
  Pipe pipe("");
  columns::StreamTable t(pipe.fd(), "-");
  EXPECT_EQ(t.layout().fields, 0u);
  t.read({});
  EXPECT_EQ(t.rows(), 0u);
}

}  // namespace
