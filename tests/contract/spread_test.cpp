/*
 * Checks spread_call, which turns a list whose length is known only at run time into a call of the
 * target, and values_as, which copies a list of Values out as typed variants. Target records which
 * of its forms was reached and with what; PairOnly has no form for longer lists and so provokes
 * the OverloadError. That error carries the operation's name and the kinds of the arguments.
 */
#include "contract/Spread.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillgraph {
namespace {

// One call as a target saw it: which form, the addresses of its arguments, its options.
struct Seen {
  std::string form;
  // Addresses and not values, so a test can tell the caller's own elements from copies. They hold
  // only while the caller's vector is neither resized nor destroyed.
  std::vector<const std::int64_t*> args;
  std::optional<KeywordSet> options;
};

// Takes no argument, one, or a run-time list of them; each without and with options.
struct Target {
  // The test owns the record and the result, so both outlive the temporary Target that is passed
  // to spread_call.
  std::vector<Seen>* seen;
  int& result;

  int& operator()() const { return note("none", {}, std::nullopt); }
  int& operator()(const KeywordSet& k) const { return note("none", {}, k); }
  int& operator()(std::int64_t& a) const { return note("one", {&a}, std::nullopt); }
  int& operator()(std::int64_t& a, const KeywordSet& k) const { return note("one", {&a}, k); }
  int& operator()(SpreadArgs<std::int64_t> list) const { return note("list", addresses(list), std::nullopt); }
  int& operator()(SpreadArgs<std::int64_t> list, const KeywordSet& k) const { return note("list", addresses(list), k); }

  // list is taken by value, yet iterating over it must reach the caller's own elements: the tests
  // compare these addresses with those in the original vector.
  static std::vector<const std::int64_t*> addresses(SpreadArgs<std::int64_t> list) {
    std::vector<const std::int64_t*> out;
    for (std::int64_t& a : list) out.push_back(&a);
    return out;
  }
  int& note(std::string form, std::vector<const std::int64_t*> args, std::optional<KeywordSet> k) const {
    seen->push_back({std::move(form), std::move(args), std::move(k)});
    return result;
  }
};

// Takes exactly two arguments, so a run-time spread of any other number fits nothing.
struct PairOnly {
  int operator()(std::int64_t, std::int64_t) const { return 2; }
  int operator()(std::int64_t, std::int64_t, const KeywordSet&) const { return 2; }
  // This form lets an empty list succeed; its 0 differs from the 2 of the pair forms, so the
  // result tells which one ran.
  int operator()() const { return 0; }
  int operator()(const KeywordSet&) const { return 0; }
};

// A single element goes to the one-argument form although the target also takes lists; two or more
// go to the list form.
TEST(SpreadCall, EachLengthReachesItsFormWithTheCallersElementsInOrder) {
  struct Case {
    std::size_t length;
    std::string form;
  } cases[] = {{0, "none"}, {1, "one"}, {2, "list"}, {5, "list"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::vector<Seen> seen;
    int result = 0;
    // All the elements are equal, so only the comparison of addresses below can show that their
    // order is right.
    std::vector<std::int64_t> values(c.length, 7);
    int& got = spread_call("op", Target{&seen, result}, {}, values);
    EXPECT_EQ(&got, &result) << "the target's reference comes back";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].form, c.form);
    ASSERT_EQ(seen[0].args.size(), c.length);
    for (std::size_t i = 0; i < c.length; ++i) EXPECT_EQ(seen[0].args[i], &values[i]);
    EXPECT_FALSE(seen[0].options.has_value()) << "an empty rest means no options at all";
  }
}

TEST(SpreadCall, ANonEmptyRestFollowsTheElements) {
  std::vector<Seen> seen;
  int result = 0;
  std::vector<std::int64_t> values{1, 2, 3};
  spread_call("op", Target{&seen, result}, {{"gap", 1}}, values);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(seen[0].options.has_value());
  EXPECT_EQ(*seen[0].options, (KeywordSet{{"gap", 1}}));
}

TEST(SpreadCall, ALengthThatFitsNoFormIsAnOverloadErrorNamingEveryKind) {
  std::vector<std::int64_t> three{1, 2, 3};
  try {
    spread_call("pairs", PairOnly{}, {}, three);
    FAIL() << "three arguments fit no form of PairOnly";
  } catch (const OverloadError& e) {
    EXPECT_EQ(e.operation(), "pairs");
    EXPECT_EQ(e.kinds(), (std::vector<std::string>{"Int64", "Int64", "Int64"}));
    EXPECT_STREQ(e.what(), "no overload of 'pairs' accepts arguments of kinds (Int64, Int64, Int64)");
  }
  // With no elements the call reaches the form without arguments, so the same target that refused
  // three accepts none.
  std::vector<std::int64_t> none;
  EXPECT_EQ(spread_call("pairs", PairOnly{}, {}, none), 0);
}

TEST(SpreadCall, ALongListOfKindsIsCountedNotCopiedIntoTheMessage) {
  std::vector<std::int64_t> many(20, 1);
  try {
    spread_call("pairs", PairOnly{}, {}, many);
    FAIL();
  } catch (const OverloadError& e) {
    // Eight kinds are listed and a ninth entry stands for the others: 20 - 8 = 12.
    ASSERT_EQ(e.kinds().size(), 9u);
    EXPECT_EQ(e.kinds().back(), "and 12 more");
  }
}

TEST(ValuesAs, CopiesEachValueOutAsTheKindItHolds) {
  const std::vector<Value> values{Value(1), Value("two"), Value(3)};
  const auto out = values_as<std::int64_t, std::string>("op", SpreadArgs<const Value>(values));
  ASSERT_EQ(out.size(), 3u);
  // std::get throws when the variant holds another alternative, so these lines check the kind as
  // well as the content.
  EXPECT_EQ(std::get<std::int64_t>(out[0]), 1);
  EXPECT_EQ(std::get<std::string>(out[1]), "two");
  EXPECT_EQ(std::get<std::int64_t>(out[2]), 3);
}

TEST(ValuesAs, AValueOfAnotherKindIsAnOverloadErrorNamingTheKindsOfAll) {
  const std::vector<Value> values{Value(1), Value(2.5), Value(nothing)};
  try {
    // 1 fits and 2.5 does not, but the error lists the kinds of the whole list, including the
    // value after the one that failed.
    values_as<std::int64_t>("op", SpreadArgs<const Value>(values));
    FAIL() << "2.5 is not an Int64";
  } catch (const OverloadError& e) {
    EXPECT_EQ(e.operation(), "op");
    EXPECT_EQ(e.kinds(), (std::vector<std::string>{"Int64", "Float64", "Nothing"}));
  }
}

}  // namespace
}  // namespace quillgraph
