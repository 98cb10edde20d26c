/*
 * Checks take_options, which matches a KeywordSet against a list of option declarations and
 * returns one result for each, in the order declared, followed by a set of the entries that no
 * declaration took. An untyped option comes back as a Value, a typed one as its C++ type or an
 * optional of it. The tests settle when a default runs, what an explicit nothing means, and what
 * the TypeError for a wrong kind reports.
 */
#include "contract/Options.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillgraph {
namespace {

TEST(TakeOptions, GivenValuesDefaultsAndTheRest) {
  KeywordSet k{{"title", "t"}, {"step", 0.5}, {"color", true}};
  // length is declared but neither given nor defaulted, so it comes back as nothing instead of
  // raising an error.
  auto [length, step, rest] = take_options(k, option("length"), option("step"));
  EXPECT_TRUE(length.is_nothing());
  EXPECT_EQ(step, Value(0.5));
  EXPECT_EQ(rest, (KeywordSet{{"title", "t"}, {"color", true}}));
}

TEST(TakeOptions, ExplicitNothingStaysNothingAndSkipsTheDefault) {
  // Counts the runs, because the returned value alone could not show a default that was run and
  // then thrown away.
  int defaults_run = 0;
  auto count = [&] {
    ++defaults_run;
    return 40;
  };
  // Being present is what counts: length = nothing is taken out of the set like any other value,
  // so the rest is empty.
  auto [given, given_rest] = take_options(KeywordSet{{"length", nothing}}, option("length", count));
  EXPECT_TRUE(given.is_nothing());
  EXPECT_TRUE(given_rest.is_empty());
  EXPECT_EQ(defaults_run, 0);
  auto [fallback, rest] = take_options(KeywordSet{}, option("length", count));
  EXPECT_EQ(fallback, Value(40));
  EXPECT_EQ(defaults_run, 1);
  EXPECT_TRUE(rest.is_empty());
}

TEST(TakeOptions, DefaultsAreEvaluatedAtCallTime) {
  std::atomic<int> setting{40};
  // The lambda refers to setting and is run inside each take_options call, so the second call sees
  // 72.
  auto read = [&] { return setting.load(); };
  EXPECT_EQ(std::get<0>(take_options(KeywordSet{}, option("length", read))), Value(40));
  setting = 72;
  EXPECT_EQ(std::get<0>(take_options(KeywordSet{}, option("length", read))), Value(72));
}

TEST(TakeOptions, OptionsAreTakenInDeclarationOrder) {
  std::vector<std::string> evaluated;
  auto note = [&](std::string name) {
    // name is copied into the returned lambda because the parameter is gone when the default runs;
    // evaluated outlives the call, so a reference is enough.
    return [&evaluated, name] {
      evaluated.push_back(name);
      return name;
    };
  };
  // b is given, so its default is skipped, and the other three run from left to right.
  take_options(KeywordSet{{"b", 1}}, option("a", note("a")), option("b", note("b")), option("c", note("c")),
               option("d", note("d")));
  EXPECT_EQ(evaluated, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(TakeOptions, KindIsCheckedOnlyForGivenValues) {
  // A default of another kind is taken as it is.
  auto [flag, rest] = take_options(KeywordSet{}, option("unicode_exponent", kind<bool>, [] { return 1; }));
  EXPECT_EQ(flag, Value(1));
  auto [ok, rest2] = take_options(KeywordSet{{"unicode_exponent", false}}, option("unicode_exponent", kind<bool>));
  EXPECT_EQ(ok, Value(false));
}

TEST(TakeOptions, TheFirstWrongOptionIsReportedAndNothingAfterItRuns) {
  std::vector<std::string> evaluated;
  auto note = [&](std::string name) {
    return [&evaluated, name] {
      evaluated.push_back(name);
      return true;
    };
  };
  // Both entries have the wrong kind and canvas comes first in the set, yet the error must name
  // unicode_exponent: the order of the declarations decides, not the caller's.
  KeywordSet k{{"canvas", 3}, {"unicode_exponent", 1}};
  try {
    take_options(k, option("before", note("before")), option("unicode_exponent", kind<bool>, note("u")),
                 option("canvas", kind<Type>, note("canvas")), option("after", note("after")));
    FAIL() << "expected a TypeError";
  } catch (const TypeError& e) {
    EXPECT_EQ(e.context(), "keyword argument");
    EXPECT_EQ(e.name(), "unicode_exponent");
    EXPECT_EQ(e.required_kind(), "Bool");
    EXPECT_EQ(e.given_kind(), "Int64");
    EXPECT_EQ(e.given_value(), "1");
    EXPECT_STREQ(e.what(), "in keyword argument 'unicode_exponent': expected a value of kind Bool, got 1 (Int64)");
  }
  // before was handled ahead of the option that threw, so its default has run; after was never
  // reached.
  EXPECT_EQ(evaluated, (std::vector<std::string>{"before"}));
}

// A typed option hands back its kind: with a default a T, without one an
// optional that is empty when the caller gave nothing.
TEST(TakeOptions, TypedOptionsHandBackTheirKind) {
  const KeywordSet k{{"title", "speed"}, {"width", 60}, {"label", nothing}, {"other", 1}};
  // title and flag have no default and come back as optionals. width and height have one, as a
  // plain value and as a callable, so they are bare integers. The type of label is itself an
  // optional, which makes nothing a valid value to give.
  auto [title, width, height, label, flag, rest] =
      take_options(k, option<std::string>("title"), option<std::int64_t>("width", 40),
                   option<std::int64_t>("height", [] { return std::int64_t{15}; }),
                   option<std::optional<std::string>>("label", std::optional<std::string>("y")),
                   option<bool>("flag"));
  // The types are pinned at compile time because EXPECT_EQ would also accept, say, an optional
  // holding 60 for width.
  static_assert(std::same_as<decltype(title), std::optional<std::string>>);
  static_assert(std::same_as<decltype(width), std::int64_t>);
  static_assert(std::same_as<decltype(label), std::optional<std::string>>);
  static_assert(std::same_as<decltype(flag), std::optional<bool>>);
  EXPECT_EQ(title, "speed");
  EXPECT_EQ(width, 60);
  EXPECT_EQ(height, 15);
  EXPECT_EQ(label, std::nullopt);  // given as nothing: not the default
  EXPECT_EQ(flag, std::nullopt);
  EXPECT_EQ(rest, (KeywordSet{{"other", 1}}));
}

TEST(TakeOptions, TypedOptionOfTheWrongKindIsTheKeywordArgumentError) {
  struct Case {
    KeywordSet given;
    // The option's type is a template argument and differs from row to row, so each row brings its
    // own call.
    std::function<void(const KeywordSet&)> take;
    // nothing is refused for a plain std::string, since that option's type is not an optional. The
    // last two rows show that both the option's name and a text value are escaped in the message.
    std::string message;
  } cases[] = {
      {{{"width", "wide"}}, [](const KeywordSet& k) { take_options(k, option<std::int64_t>("width", 40)); },
       "in keyword argument 'width': expected a value of kind Int64, got \"wide\" (Text)"},
      {{{"title", nothing}}, [](const KeywordSet& k) { take_options(k, option<std::string>("title")); },
       "in keyword argument 'title': expected a value of kind Text, got nothing (Nothing)"},
      {{{"\x1b[2J", 2.5}}, [](const KeywordSet& k) { take_options(k, option<bool>("\x1b[2J")); },
       "in keyword argument '\\x1b[2J': expected a value of kind Bool, got 2.5 (Float64)"},
      {{{"ylim", "a\u202Eb"}}, [](const KeywordSet& k) { take_options(k, option("ylim", kind<double>)); },
       "in keyword argument 'ylim': expected a value of kind Float64, got \"a\\xe2\\x80\\xaeb\" (Text)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.take(c.given);
      ADD_FAILURE() << "expected a TypeError";
    } catch (const TypeError& e) {
      EXPECT_EQ(e.context(), "keyword argument");
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace quillgraph
