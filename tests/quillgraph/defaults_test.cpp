/*
 * Checks the process-wide settings that new plots start from, and the hook that reports the size
 * of a terminal image. Settings and hook outlive a single test, so tests that change a setting
 * hold a guard for it, and the hook test clears its hook at the end. A value passed as an option
 * beats a keyword default, and a set keyword width beats DEFAULT_WIDTH.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "contract/CallLog.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/TerminalHook.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

const std::vector<double> xs{0, 1, 2};

using quillgraph::testing::ScopedSetting;

TEST(Defaults, NewPlotsReadTheCurrentDefaults) {
  // A guard comes first for each setting changed below, so the changes do not reach later tests.
  ScopedSetting a(KEYWORDS.xlabel);
  ScopedSetting b(KEYWORDS.canvas);
  ScopedSetting c(KEYWORDS.height);
  ScopedSetting d(DEFAULT_WIDTH);
  ScopedSetting e(KEYWORDS.width);
  KEYWORDS.xlabel.set("time");
  KEYWORDS.canvas.set(type_of<BlockCanvas>());
  KEYWORDS.height.set(4);
  DEFAULT_WIDTH.set(12);
  auto plot = lineplot(xs, xs);
  EXPECT_EQ(plot.xlabel(), "time");
  EXPECT_EQ(plot.graphics().pixel_height(), 8u);  // block canvas: 2 dots a row
  EXPECT_EQ(plot.graphics().columns(), 12u);
  KEYWORDS.width.set(20);
  EXPECT_EQ(lineplot(xs, xs).graphics().columns(), 20u);
  EXPECT_EQ(lineplot(xs, xs, {{"xlabel", "given"}, {"width", 5}}).xlabel(), "given");
}

TEST(Defaults, EveryReadIsLogged) {
  CallLog log;
  ScopedCallLog scope(log);
  EXPECT_EQ(DEFAULT_WIDTH.get(), 40);
  (void)KEYWORDS.unicode_exponent.get();
  EXPECT_EQ(log.operations(), (std::vector<std::string>{"read DEFAULT_WIDTH", "read KEYWORDS.unicode_exponent"}));
}

TEST(Defaults, SettingsMayBeUsedFromAnyThread) {
  ScopedSetting d(DEFAULT_WIDTH);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 1000; ++i) {
        DEFAULT_WIDTH.set(10 + t);
        const auto w = DEFAULT_WIDTH.get();
        // Another thread may write between the set and the get, so the value need not be 10 + t,
        // but it must be one of the four written, 10 to 13.
        EXPECT_GE(w, 10);
        EXPECT_LE(w, 13);
      }
    });
  for (auto& t : threads) t.join();
}

TEST(Defaults, UnitlessGivesAPlainNumberBack) {
  EXPECT_EQ(unitless(2.5), 2.5);
  static_assert(std::is_same_v<decltype(unitless(3)), int>);
  EXPECT_EQ(unitless(3), 3);
}

TEST(Defaults, TerminalSpecsAreUnknownUntilAHookIsInstalled) {
  const colors::Array<colors::RGB8, 2> image({2, 3});
  const colors::ImageView view(image);
  EXPECT_EQ(terminal_specs_for(view), TerminalSpecs{});
  const std::size_t* seen = nullptr;
  // The hook captures `seen` by reference, so it must be removed before this test returns.
  set_terminal_specs_hook([&](const colors::ImageView& v) {
    seen = v.shape().data();
    return TerminalSpecs{true, 20, 10};
  });
  EXPECT_EQ(terminal_specs_for(view), (TerminalSpecs{true, 20, 10}));
  EXPECT_EQ(seen, view.shape().data());  // the caller's view itself, not a copy
  set_terminal_specs_hook({});
  EXPECT_FALSE(terminal_specs_for(view).size_known);
}

}  // namespace
}  // namespace quillgraph
