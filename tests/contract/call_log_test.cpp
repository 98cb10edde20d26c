#include "contract/CallLog.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillgraph {
namespace {

// A kind that counts how often it is summarised for the log.
struct Counted {
  static inline int printed = 0;
};

}  // namespace

template <>
struct value_printer<Counted> {
  static void print(std::ostream& os, const Counted&) {
    ++Counted::printed;
    os << "counted";
  }
};

namespace {

// Without an installed log nothing about the arguments is looked at.
TEST(CallLog, CostsNothingBeyondACheckWhenNoneIsInstalled) {
  Counted::printed = 0;
  log_call("op", Counted{});
  log_call_with("op", KeywordSet{{"a", 1}}, Counted{});
  EXPECT_EQ(Counted::printed, 0);
  CallLog log;
  ScopedCallLog scope(log);
  log_call("op", Counted{});
  EXPECT_EQ(Counted::printed, 1);
  EXPECT_EQ(log.entries().at(0).args.at(0).text, "counted");
}

TEST(CallLog, RecordsOnlyWhileInstalled) {
  std::vector<double> xs{1, 2, 3};
  log_call("lineplot", xs);  // no log installed: dropped
  CallLog log;
  {
    ScopedCallLog scope(log);
    EXPECT_TRUE(call_log_active());
    log_call("lineplot", xs, 2.5);
    log_call_with("range", KeywordSet{}, Value(nothing));
    log_read("DEFAULT_WIDTH");
  }
  EXPECT_FALSE(call_log_active());
  log_call("lineplot", xs);
  auto entries = log.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].operation, "lineplot");
  ASSERT_EQ(entries[0].args.size(), 2u);
  EXPECT_EQ(entries[0].args[0].address, &xs);
  EXPECT_EQ(entries[0].args[0].size, 3u);
  EXPECT_EQ(entries[0].args[1].kind, "Float64");
  EXPECT_EQ(entries[0].args[1].text, "2.5");
  EXPECT_FALSE(entries[0].options.has_value());
  // Called with an empty set is not the same as called without options.
  ASSERT_TRUE(entries[1].options.has_value());
  EXPECT_TRUE(entries[1].options->is_empty());
  EXPECT_EQ(entries[1].args[0].kind, "Nothing");
  EXPECT_EQ(log.operations(), (std::vector<std::string>{"lineplot", "range", "read DEFAULT_WIDTH"}));
}

// Arguments print by their kind's one rule: a function as a function, never
// as what it converts to.
TEST(CallLog, ArgumentsPrintByTheirKindsRule) {
  CallLog log;
  ScopedCallLog scope(log);
  log_call("op", [](double x) { return x; }, std::pair{1, 2.0}, std::string("a\x1b"), std::int8_t{-3});
  const auto args = log.entries().at(0).args;
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0].kind, "Function");
  EXPECT_EQ(args[0].text, "<Function>");
  EXPECT_EQ(args[1].kind, "Pair{Int32, Float64}");
  EXPECT_EQ(args[1].text, "(1, 2.0)");
  EXPECT_EQ(args[2].text, "\"a\\x1b\"");
  EXPECT_EQ(args[3].kind, "Int8");
  EXPECT_EQ(args[3].text, "-3");
}

TEST(CallLog, ScopesNest) {
  CallLog outer, inner;
  ScopedCallLog a(outer);
  {
    ScopedCallLog b(inner);
    log_read("x");
  }
  log_read("y");
  EXPECT_EQ(inner.operations(), (std::vector<std::string>{"read x"}));
  EXPECT_EQ(outer.operations(), (std::vector<std::string>{"read y"}));
}

}  // namespace
}  // namespace quillgraph
