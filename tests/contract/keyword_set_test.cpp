#include "contract/KeywordSet.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace quillgraph {
namespace {

// "k" + std::to_string(i), built by appending: g++ 12 warns falsely
// (-Wrestrict) about the insert that operator+ does in optimised builds.
std::string numbered(std::string_view prefix, long i) {
  std::string name(prefix);
  name += std::to_string(i);
  return name;
}

using namespace quillgraph::literals;

std::string show(const KeywordSet& k) {
  std::ostringstream os;
  os << k;
  return os.str();
}

TEST(KeywordSet, BracedListKeepsInsertionOrder) {
  KeywordSet k{{"title", "sine"}, {"width", 60}, {"border", "corners"_sym}};
  EXPECT_EQ(k.names(), (std::vector<std::string>{"title", "width", "border"}));
  EXPECT_EQ(k.get("width"), Value(60));
  EXPECT_TRUE(k.contains("border"));
  EXPECT_FALSE(k.contains("height"));
  EXPECT_FALSE(k.is_empty());
  EXPECT_TRUE(empty_set().is_empty());
  EXPECT_EQ(show(k), "(title = \"sine\", width = 60, border = :corners)");
}

TEST(KeywordSet, MergeKeepsLeftPositionAndTakesRightValue) {
  KeywordSet fixed{{"border", "corners"_sym}, {"fit", true}};
  KeywordSet caller{{"title", "t"}, {"border", "solid"_sym}};
  KeywordSet merged = merge(fixed, caller);
  EXPECT_EQ(show(merged), "(border = :solid, fit = true, title = \"t\")");
  EXPECT_EQ(show(merge(caller, fixed)), "(title = \"t\", border = :corners, fit = true)");
  EXPECT_EQ(merge(empty_set(), caller), caller);
  EXPECT_EQ(merge(caller, empty_set()), caller);
}

TEST(KeywordSet, MergeOfLargeSetsMatchesTheDefinition) {
  // Past 64 entries merge takes another path; the result must not change.
  std::vector<Keyword> left, right;
  for (int i = 0; i < 90; ++i) left.push_back({numbered("k", i * 2), i});
  for (int i = 0; i < 100; ++i) right.push_back({numbered("k", i * 3), -i});
  const KeywordSet a(left), b(right);
  std::vector<Keyword> expected;
  for (const Keyword& e : a) expected.push_back({e.name, b.contains(e.name) ? b.get(e.name) : e.value});
  for (const Keyword& e : b)
    if (!a.contains(e.name)) expected.push_back(e);
  EXPECT_EQ(merge(a, b), KeywordSet(expected));
}

TEST(KeywordSet, LargeSetsGiveWhatSmallOnesGive) {
  // Beyond a few hundred comparisons the operations index the names; the
  // results are those of the plain definitions.
  std::vector<std::string> names;
  std::vector<Value> values;
  for (int i = 0; i < 3000; ++i) {
    names.push_back(numbered("n", i));
    values.emplace_back(i);
  }
  const KeywordSet k = from_names_and_values(names, values);
  ASSERT_EQ(k.size(), 3000u);
  EXPECT_EQ(k[2999].name, "n2999");
  std::vector<std::string> odd;
  for (int i = 1; i < 3000; i += 2) odd.push_back(numbered("n", i));
  const KeywordSet even = remove_names(k, odd);
  ASSERT_EQ(even.size(), 1500u);
  EXPECT_EQ(even[1].name, "n2");
  EXPECT_EQ(even[1499].name, "n2998");
  const KeywordSet merged = merge(even, k);
  ASSERT_EQ(merged.size(), 3000u);
  EXPECT_EQ(merged[1].name, "n2");     // even's order first
  EXPECT_EQ(merged[1500].name, "n1");  // then what even lacks, in k's order
}

TEST(KeywordSet, NestedBracesAreAPairOfReals) {
  KeywordSet k{{"ylim", {20, 26}}, {"title", "t"}};
  EXPECT_EQ(k.get("ylim"), Value(std::pair(20.0, 26.0)));
  EXPECT_EQ(show(k), "(ylim = (20.0, 26.0), title = \"t\")");
}

TEST(KeywordSet, RemoveNamesKeepsTheOrderOfTheRest) {
  KeywordSet k{{"a", 1}, {"length", 2}, {"b", 3}, {"step", 4}};
  EXPECT_EQ(show(remove_names(k, {"length", "step", "absent"})), "(a = 1, b = 3)");
  EXPECT_EQ(remove_names(k, std::vector<std::string>{}), k);
}

TEST(KeywordSet, FromNamesAndValues) {
  KeywordSet k = from_names_and_values({"length", "step"}, {Value(10), Value(nothing)});
  EXPECT_EQ(show(k), "(length = 10, step = nothing)");
  EXPECT_TRUE(k.get("step").is_nothing());
}

TEST(KeywordSet, ConstructionErrorsNameTheProblem) {
  struct Case {
    std::function<void()> build;
    std::string message;
  } cases[] = {
      {[] { KeywordSet{{"width", 1}, {"title", "x"}, {"width", 2}}; },
       "the option 'width' is given twice in one keyword set"},
      {[] { from_names_and_values({"a", "a"}, {Value(1), Value(2)}); },
       "the option 'a' is given twice in one keyword set"},
      {[] { from_names_and_values({"a", "b"}, {Value(1)}); },
       "a keyword set needs as many values as names: got 2 names and 1 values"},
      {[] { (void)KeywordSet{{"title", "x"}}.get("width"); },
       "the keyword set has no option 'width' (it holds: title)"},
      {[] { (void)KeywordSet{}.get("width"); }, "the keyword set has no option 'width' (it holds: nothing)"},
      // Caller text in a message is escaped.
      {[] { KeywordSet{{"\x1b]0;pwned\x07", 1}, {"\x1b]0;pwned\x07", 2}}; },
       "the option '\\x1b]0;pwned\\x07' is given twice in one keyword set"},
      {[] { (void)KeywordSet{{"a\u202Eb", 1}}.get("\x1b[2J"); },
       "the keyword set has no option '\\x1b[2J' (it holds: a\\xe2\\x80\\xaeb)"},
      {[] {
         std::vector<Keyword> many;
         for (int i = 0; i < 1000; ++i) many.push_back({numbered("k", i), i});
         many.push_back({"k999", 0});
         KeywordSet{many};
       },
       "the option 'k999' is given twice in one keyword set"},
      {[] {
         std::vector<Keyword> many;
         for (int i = 0; i < 20; ++i) many.push_back({numbered("k", i), i});
         (void)KeywordSet(many).get("x");
       },
       "the keyword set has no option 'x' (it holds: k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, ... (20 in "
       "all))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.build();
      ADD_FAILURE() << "expected a KeywordError";
    } catch (const KeywordError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace quillgraph
