/*
 * Checks how a KeywordSet is built, searched, merged, reduced and printed. Order is part of the
 * result, so many tests compare the printed form or look at entries by position. Results must not
 * depend on a set's size or on how it came about; defined_find and defined_merge are plain scans
 * that serve as the reference for that. Misuse must raise a KeywordError, and the text of the
 * message is compared in full.
 */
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

// One string shows names, values and order together, so a single comparison covers all three.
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
  // A name on both sides keeps its place from the left set and takes its value from the right one,
  // so merge is not symmetric: border stays first with :solid in this direction, and second with
  // :corners in the other.
  KeywordSet merged = merge(fixed, caller);
  EXPECT_EQ(show(merged), "(border = :solid, fit = true, title = \"t\")");
  EXPECT_EQ(show(merge(caller, fixed)), "(title = \"t\", border = :corners, fit = true)");
  EXPECT_EQ(merge(empty_set(), caller), caller);
  EXPECT_EQ(merge(caller, empty_set()), caller);
}

TEST(KeywordSet, MergeOfLargeSetsMatchesTheDefinition) {
  // Past 64 entries merge takes another path; the result must not change.
  std::vector<Keyword> left, right;
  // The left names are the even numbers k0 to k178 and the right ones the multiples of three k0 to
  // k297. They share the multiples of six up to k174, which is 30 names, so the merged set has 90
  // + 100 - 30 = 160 entries. The right values are negated to show which side a value came from.
  for (int i = 0; i < 90; ++i) left.push_back({numbered("k", i * 2), i});
  for (int i = 0; i < 100; ++i) right.push_back({numbered("k", i * 3), -i});
  const KeywordSet a(left), b(right);
  std::vector<Keyword> expected;
  // For example k6 stays at index 3, its place in a, but carries b's value -2 and not its own 3.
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
  // Taking out the 1500 odd names leaves n0, n2, n4 and so on, so index i holds the name with
  // number 2 * i and index 1499 holds n2998.
  std::vector<std::string> odd;
  for (int i = 1; i < 3000; i += 2) odd.push_back(numbered("n", i));
  const KeywordSet even = remove_names(k, odd);
  ASSERT_EQ(even.size(), 1500u);
  EXPECT_EQ(even[1].name, "n2");
  EXPECT_EQ(even[1499].name, "n2998");
  // All 1500 names of even occur in k as well, so the merge adds only the 1500 odd ones and ends
  // at 3000.
  const KeywordSet merged = merge(even, k);
  ASSERT_EQ(merged.size(), 3000u);
  EXPECT_EQ(merged[1].name, "n2");     // even's order first
  EXPECT_EQ(merged[1500].name, "n1");  // then what even lacks, in k's order
}

// The definitions the operations must agree with, whatever path they take.
const Value* defined_find(const KeywordSet& k, std::string_view name) {
  for (const Keyword& e : k)
    if (e.name == name) return &e.value;
  return nullptr;
}

KeywordSet defined_merge(const KeywordSet& a, const KeywordSet& b) {
  std::vector<Keyword> out;
  for (const Keyword& e : a) out.push_back({e.name, defined_find(b, e.name) ? *defined_find(b, e.name) : e.value});
  for (const Keyword& e : b)
    if (!defined_find(a, e.name)) out.push_back(e);
  return KeywordSet(out);
}

TEST(KeywordSet, SetsOfEverySizeAndOriginFindAndMergeByTheDefinition) {
  // Small sets are scanned; larger ones built from entries keep an index;
  // merged and reduced ones have none. Sizes on both sides of the limit.
  auto built = [](int n, int step, int offset) {
    std::vector<std::string> names;
    std::vector<Value> values;
    for (int i = 0; i < n; ++i) {
      names.push_back(numbered("k", i * step));
      values.emplace_back(i + offset);
    }
    return from_names_and_values(names, values);
  };
  std::vector<KeywordSet> sets;
  for (int n : {0, 1, 16, 17, 40, 700}) {
    sets.push_back(built(n, 2, 0));
    sets.push_back(built(n, 3, 1000));
  }
  // Each size above adds two sets, so index 8 is the one of 40 entries with step 2 and index 11
  // the one of 700 with step 3.
  sets.push_back(merge(sets[8], sets[11]));         // 40 and 700 entries: a merged set
  sets.push_back(remove_names(sets[11], {"k3"}));   // a reduced one
  for (const KeywordSet& k : sets) {
    SCOPED_TRACE(k.size());
    // This compares pointers, not values: find has to return the address of the entry inside k,
    // not an equal value elsewhere.
    for (const Keyword& e : k) ASSERT_EQ(k.find(e.name), defined_find(k, e.name)) << e.name;
    EXPECT_EQ(k.find("k1"), defined_find(k, "k1"));
    EXPECT_EQ(k.find("absent"), nullptr);
    // Merges every ordered pair of the 14 sets, including a set with itself and with the empty
    // ones.
    for (const KeywordSet& other : sets) ASSERT_EQ(merge(k, other), defined_merge(k, other)) << other.size();
  }
}

TEST(KeywordSet, ARepeatedNameIsFoundInSetsOfEverySize) {
  for (int n : {2, 16, 17, 300}) {
    SCOPED_TRACE(n);
    std::vector<std::string> names;
    // Makes n - 1 different names, after which k0 is added again. The repeat is thus as far from
    // its twin as the size allows; for n = 2 the names are just k0, k0.
    for (int i = 0; i + 1 < n; ++i) names.push_back(numbered("k", i));
    names.push_back("k0");
    EXPECT_THROW(from_names_and_values(names, std::vector<Value>(names.size(), Value(1))), KeywordError);
    // The same names go through the constructor from entries too, which has to refuse the repeat
    // just as the parallel lists do.
    std::vector<Keyword> entries;
    for (const std::string& name : names) entries.push_back({name, 1});
    EXPECT_THROW(KeywordSet{entries}, KeywordError);
  }
}

TEST(KeywordSet, NestedBracesAreAPairOfReals) {
  KeywordSet k{{"ylim", {20, 26}}, {"title", "t"}};
  EXPECT_EQ(k.get("ylim"), Value(std::pair(20.0, 26.0)));
  EXPECT_EQ(show(k), "(ylim = (20.0, 26.0), title = \"t\")");
}

TEST(KeywordSet, RemoveNamesKeepsTheOrderOfTheRest) {
  KeywordSet k{{"a", 1}, {"length", 2}, {"b", 3}, {"step", 4}};
  // absent is not in k: asking to remove an unknown name is not an error.
  EXPECT_EQ(show(remove_names(k, {"length", "step", "absent"})), "(a = 1, b = 3)");
  EXPECT_EQ(remove_names(k, std::vector<std::string>{}), k);
}

TEST(KeywordSet, FromNamesAndValues) {
  KeywordSet k = from_names_and_values({"length", "step"}, {Value(10), Value(nothing)});
  // An entry whose value is nothing is still an entry: it keeps its place and is printed.
  EXPECT_EQ(show(k), "(length = 10, step = nothing)");
  EXPECT_TRUE(k.get("step").is_nothing());
}

TEST(KeywordSet, ConstructionErrorsNameTheProblem) {
  struct Case {
    // Wrapping the failing step in a function delays the throw until the try block below;
    // otherwise it would escape while the table is being built.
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
         // k999 is already the last of the 1000 entries, so the only repeat sits at the very end.
         many.push_back({"k999", 0});
         KeywordSet{many};
       },
       "the option 'k999' is given twice in one keyword set"},
      {[] {
         std::vector<Keyword> many;
         // Twenty names are more than the message lists: it gives the first twelve, k0 to k11, and
         // then the total.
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
      // ADD_FAILURE records the failure and lets the loop go on to the next case, where FAIL would
      // leave the test.
      ADD_FAILURE() << "expected a KeywordError";
    } catch (const KeywordError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace quillgraph
