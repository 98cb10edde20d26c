// Settings cells and defaults refuse, when set, what no plot can use; an
// explicit border is honoured on every canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

const std::vector<double> xs{0, 1, 2};

using quillgraph::testing::ScopedSetting;

// Returns the message of a standard exception, or "no error" when f returns normally, so a setter
// that wrongly accepts a value shows up as a mismatch in the text. Other exception types pass
// through.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

TEST(Settings, CellsRefuseWhatTheirOptionRefuses) {
  auto plot = lineplot(xs, xs);
  // The largest 64-bit value must appear whole in the message, so the range has to be checked
  // before any narrowing to a smaller type.
  const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
  struct Case {
    // The setters run later, in the loop. Those that capture by reference act on the one plot
    // above; the last builds a new plot, and its message names the option instead of the cell.
    std::function<void()> set;
    std::string message;
  } cases[] = {
      {[&] { plot.padding = 100'000'000; }, "plot.padding must be from 0 to 256, got 100000000"},
      {[&] { plot.padding.set(huge); }, "plot.padding must be from 0 to 256, got 9223372036854775807"},
      {[&] { plot.padding = -1; }, "plot.padding must be from 0 to 256, got -1"},
      {[&] { plot.margin = 1'000'000; }, "plot.margin must be from 0 to 256, got 1000000"},
      {[] { lineplot(xs, xs, {{"margin", 1'000'000}}); }, "option 'margin' must be from 0 to 256, got 1000000"},
  };
  const std::string before = to_string(plot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_of(c.set), c.message);
  }
  // A refused value leaves the cell as it was: after all the failures the plot still renders to
  // the same text.
  EXPECT_EQ(to_string(plot), before);
  // Both ends of the range from 0 to 256 are allowed.
  plot.padding = 256;
  plot.margin = 0;
  EXPECT_EQ(plot.padding.get(), 256);
}

TEST(Settings, DefaultsRefuseAtSetNamingTheSettingAndValue) {
  // These defaults are shared by every plot, and the test ends with DEFAULT_WIDTH at 4096, so each
  // setting it touches is handed to a ScopedSetting first.
  ScopedSetting a(DEFAULT_WIDTH);
  ScopedSetting b(KEYWORDS.height);
  ScopedSetting c(KEYWORDS.width);
  ScopedSetting d(KEYWORDS.border);
  ScopedSetting e(KEYWORDS.canvas);
  struct Case {
    std::function<void()> set;
    std::string message;
  } cases[] = {
      {[] { DEFAULT_WIDTH.set(0); }, "DEFAULT_WIDTH must be from 1 to 4096, got 0"},
      {[] { DEFAULT_WIDTH.set(-5); }, "DEFAULT_WIDTH must be from 1 to 4096, got -5"},
      {[] { DEFAULT_WIDTH.set(270'000'000); }, "DEFAULT_WIDTH must be from 1 to 4096, got 270000000"},
      {[] { KEYWORDS.height.set(0); }, "KEYWORDS.height must be from 1 to 4096, got 0"},
      {[] { KEYWORDS.width.set(5000); }, "KEYWORDS.width must be from 1 to 4096, got 5000"},
      {[] { KEYWORDS.border.set("wavy"_sym); },
       "KEYWORDS.border: unknown border style :wavy (known: solid, corners, ascii, bold, rounded, double, dashed, "
       "dotted, none)"},
      {[] { KEYWORDS.canvas.set(type_of<double>()); },
       "KEYWORDS.canvas: the type Float64 is not a canvas kind (known: BrailleCanvas, BlockCanvas, AsciiCanvas)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_of(c.set), c.message);
  }
  // The three refused widths left the default at 40, and a plot made without a width option still
  // gets 40 columns.
  EXPECT_EQ(DEFAULT_WIDTH.get(), 40);
  EXPECT_EQ(lineplot(xs, xs).graphics().columns(), 40u);
  // The upper end is allowed, and the default is read when a plot is made, so the change shows in
  // the very next one.
  DEFAULT_WIDTH.set(4096);
  EXPECT_EQ(lineplot(xs, xs).graphics().columns(), 4096u);
}

TEST(Settings, AnExplicitBorderIsHonouredOnTheAsciiCanvas) {
  ScopedSetting d(KEYWORDS.border);
  // Without labels, margin and padding the text begins with the frame's top left corner, so a
  // prefix of it is the whole top border.
  const KeywordSet ascii{{"canvas", type_of<AsciiCanvas>()}, {"width", 3}, {"height", 1}, {"labels", false}, {"margin", 0}, {"padding", 0}};
  const KeywordSet braille{{"width", 3}, {"height", 1}, {"labels", false}, {"margin", 0}, {"padding", 0}};
  EXPECT_EQ(KEYWORDS.border.get(), std::nullopt);  // unset: each canvas's own
  EXPECT_EQ(to_string(lineplot(xs, xs, ascii)).substr(0, 5), "+---+");
  // substr counts bytes: five box-drawing characters take three bytes each in UTF-8, 15 in all,
  // while the five of the ASCII border take one each.
  EXPECT_EQ(to_string(lineplot(xs, xs, braille)).substr(0, 15), "┌───┐");
  // Solid looks like the Braille canvas's own border, yet once set it must replace the ASCII one
  // too, so a set value has to be told apart from an unset one.
  KEYWORDS.border.set("solid"_sym);
  EXPECT_EQ(to_string(lineplot(xs, xs, ascii)).substr(0, 15), "┌───┐");
  // With the default unset again, the border can only come from the plot's own option.
  KEYWORDS.border.set(std::nullopt);
  EXPECT_EQ(to_string(lineplot(xs, xs, merge(ascii, {{"border", "rounded"_sym}}))).substr(0, 15), "╭───╮");
}

}  // namespace
}  // namespace quillgraph

// A whole number of columns is not set from a floating value.
template <class S, class V>
concept can_set = requires(S& s, V v) { s.set(v); };
// The value is tried as an lvalue of type V, so the implicit conversions of an ordinary assignment
// count.
template <class C, class V>
concept can_assign = requires(C& c, V v) { c = v; };
static_assert(can_set<quillgraph::Setting<std::int64_t>, int>);
// Plain C++ would turn 2.5 into 2 without an error, so a double has to be refused at compile time,
// while the int above must still be accepted.
static_assert(!can_set<quillgraph::Setting<std::int64_t>, double>);
static_assert(!can_set<quillgraph::Cell<std::int64_t>, double>);
static_assert(can_assign<quillgraph::Cell<std::int64_t>, int>);
static_assert(!can_assign<quillgraph::Cell<std::int64_t>, double>);
