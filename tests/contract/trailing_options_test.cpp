// A trailing KeywordSet splits off as the options of a variadic entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/Contract.hpp"

namespace quillgraph {
namespace {

// What the callable saw: the options (or none) and the positional kinds.
struct Seen {
  std::optional<KeywordSet> options;
  std::vector<std::string> kinds;
};

template <class... A>
Seen entry(A&&... args) {
  return with_trailing_options(
      [](const KeywordSet* kw, const auto&... positional) {
        return Seen{kw ? std::optional<KeywordSet>(*kw) : std::nullopt,
                    {kind_name<std::remove_cvref_t<decltype(positional)>>::name()...}};
      },
      std::forward<A>(args)...);
}

TEST(TrailingOptions, SplitsOffALastKeywordSetOnly) {
  const KeywordSet kw{{"a", 1}};
  EXPECT_EQ(entry().options, std::nullopt);
  EXPECT_TRUE(entry().kinds.empty());
  EXPECT_EQ(entry(kw).options, kw);
  EXPECT_TRUE(entry(kw).kinds.empty());
  const Seen s = entry(std::string("x"), 2.0, KeywordSet{{"b", true}});
  EXPECT_EQ(s.options, (KeywordSet{{"b", true}}));
  EXPECT_EQ(s.kinds, (std::vector<std::string>{"Text", "Float64"}));
  EXPECT_EQ(entry(std::string("x")).options, std::nullopt);
  EXPECT_EQ(entry(KeywordSet{}).options, KeywordSet{});  // an empty set is still a set here
}

TEST(TrailingOptions, PassesReferencesThrough) {
  std::vector<int> v{1, 2, 3};
  const int* seen =
      with_trailing_options([](const KeywordSet*, std::vector<int>& r) { return r.data(); }, v, KeywordSet{});
  EXPECT_EQ(seen, v.data());
}

}  // namespace
}  // namespace quillgraph
