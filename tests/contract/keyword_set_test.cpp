#include "contract/KeywordSet.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace quillgraph {
namespace {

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
  for (int i = 0; i < 90; ++i) left.push_back({"k" + std::to_string(i * 2), i});
  for (int i = 0; i < 100; ++i) right.push_back({"k" + std::to_string(i * 3), -i});
  const KeywordSet a(left), b(right);
  std::vector<Keyword> expected;
  for (const Keyword& e : a) expected.push_back({e.name, b.contains(e.name) ? b.get(e.name) : e.value});
  for (const Keyword& e : b)
    if (!a.contains(e.name)) expected.push_back(e);
  EXPECT_EQ(merge(a, b), KeywordSet(expected));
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
