/*
 * Checks how forward_call and forward_spread hand leftover options to a target: an empty set is
 * dropped, so the two-argument form runs, and a non-empty one arrives as a third argument. Target
 * records what reached it and returns a reference to a slot. entry plays an API function that
 * takes its own option first and forwards the rest.
 */
#include "contract/Forward.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "contract/Options.hpp"

namespace quillgraph {
namespace {

struct Recorder {
  struct Call {
    std::vector<int> args;
    std::optional<KeywordSet> options;
  };
};

// Both forms of a target sharing one body.
struct Target {
  std::vector<Recorder::Call>* calls;
  // Refers to the test's own variable, so comparing addresses reveals a copy made on the way back.
  int& slot;
  int& operator()(int a, int b) {
    // nullopt marks the form without options and keeps it apart from a call that received an empty
    // set.
    calls->push_back({{a, b}, std::nullopt});
    return slot;
  }
  int& operator()(int a, int b, const KeywordSet& kw) {
    calls->push_back({{a, b}, kw});
    return slot;
  }
};

// An entry point in the usual form: options last, empty by default.
int& entry(Target& target, int a, const KeywordSet& kw = {}) {
  // scale is taken out of kw here, so it does not reach the target; when it is not given the
  // factor is 1.
  auto [scale, rest] = take_options(kw, option("scale", [] { return 1; }));
  // Only the first argument is scaled: a = 2 with scale = 3 calls the target with 6 and 2.
  return forward_call(target, rest, a * static_cast<int>(scale.get<std::int64_t>()), a);
}

TEST(ForwardCall, EmptyRestCallsTheTargetWithoutOptions) {
  std::vector<Recorder::Call> calls;
  int slot = 0;
  Target target{&calls, slot};
  entry(target, 2);
  entry(target, 2, {});
  entry(target, 2, {{"scale", 3}});
  ASSERT_EQ(calls.size(), 3u);
  for (const auto& call : calls) EXPECT_FALSE(call.options.has_value());
  EXPECT_EQ(calls[0].args, calls[1].args);
  EXPECT_EQ(calls[2].args, (std::vector<int>{6, 2}));
}

TEST(ForwardCall, NonEmptyRestArrivesInTheCallersOrder) {
  std::vector<Recorder::Call> calls;
  int slot = 0;
  Target target{&calls, slot};
  entry(target, 1, {{"title", "t"}, {"scale", 2}, {"color", true}});
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_TRUE(calls[0].options.has_value());
  EXPECT_EQ(*calls[0].options, (KeywordSet{{"title", "t"}, {"color", true}}));
}

TEST(ForwardCall, ReturnsWhatTheTargetReturnsReferencesIncluded) {
  std::vector<Recorder::Call> calls;
  int slot = 0;
  Target target{&calls, slot};
  // Both forms are tried, as each has its own way back: title travels on as options, the plain
  // call has none.
  int& result = entry(target, 1, {{"title", "t"}});
  EXPECT_EQ(&result, &slot);
  int& plain = entry(target, 1);
  EXPECT_EQ(&plain, &slot);
}

TEST(ForwardSpread, SpreadsATupleIntoSeparateArguments) {
  std::vector<Recorder::Call> calls;
  int slot = 0;
  Target target{&calls, slot};
  forward_spread(target, KeywordSet{}, std::make_tuple(4, 5));
  forward_spread(target, KeywordSet{{"a", 1}}, std::make_tuple(6, 7));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<int>{4, 5}));
  EXPECT_FALSE(calls[0].options.has_value());
  EXPECT_EQ(calls[1].args, (std::vector<int>{6, 7}));
  EXPECT_EQ(calls[1].options, (KeywordSet{{"a", 1}}));
}

}  // namespace
}  // namespace quillgraph
