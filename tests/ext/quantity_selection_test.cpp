// Which overload a call with quantities selects, checked at compile time. The
// plain overload of number_unit gives nothing as its second element, the two
// that read a unit give a text, so the result type tells them apart.
#include "ext/QuantityExt.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "contract/Contract.hpp"
#include "platform/colors/Array.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"

namespace {

using units::Quantity;
using units::RealOrRealQuantity;
using Quantities = std::vector<Quantity<>>;
using Mixed = std::vector<RealOrRealQuantity>;
using Reals = std::vector<double>;
using Millis = std::vector<std::chrono::milliseconds>;

struct NotANumber {};

}  // namespace

// After every include.
template <class... A>
concept can_number_unit = requires(A&&... a) { quillgraph::QuantityExt::number_unit(std::forward<A>(a)...); };
template <class... A>
concept can_unit_label = requires(A&&... a) { quillgraph::QuantityExt::unit_label(std::forward<A>(a)...); };
template <class... A>
concept can_unit_str = requires(A&&... a) { quillgraph::QuantityExt::unit_str(std::forward<A>(a)...); };
template <class... A>
concept can_unitless = requires(A&&... a) { quillgraph::unitless(std::forward<A>(a)...); };
template <class... A>
concept can_lineplot = requires(A&&... a) { quillgraph::lineplot(std::forward<A>(a)...); };
template <class... A>
concept can_scatterplot = requires(A&&... a) { quillgraph::scatterplot(std::forward<A>(a)...); };

template <class... A>
using number_unit_t = decltype(quillgraph::QuantityExt::number_unit(std::declval<A>()...));
template <class... A>
constexpr bool reads_unit = std::is_same_v<typename number_unit_t<A...>::second_type, std::string>;
template <class... A>
constexpr bool passes_through = std::is_same_v<typename number_unit_t<A...>::second_type, quillgraph::Nothing>;

using quillgraph::Canvas;
using quillgraph::KeywordSet;
using quillgraph::Nothing;
using quillgraph::Plot;
using quillgraph::Value;

// Rule 1: one quantity with at most one further argument, of any kind.
static_assert(reads_unit<Quantity<>&> && reads_unit<const Quantity<>&, bool> && reads_unit<Quantity<int>, int>);
static_assert(reads_unit<std::chrono::seconds&> && reads_unit<Quantity<>, double>);
// The kind of `fancy` plays no part in selection; a text is refused in the body.
static_assert(reads_unit<Quantity<>&, const char*> && reads_unit<Quantities&, std::string>);
static_assert(std::is_same_v<number_unit_t<Quantity<>&>, std::pair<double, std::string>>);
// Rule 2: a vector whose element kind is a quantity.
static_assert(reads_unit<Quantities&> && reads_unit<const Quantities&, bool> && reads_unit<Quantities, int>);
static_assert(reads_unit<std::array<Quantity<float>, 2>&> && reads_unit<std::span<const Quantity<>>>);
static_assert(std::is_same_v<number_unit_t<const Quantities&>, std::pair<quillgraph::QuantityExt::Numbers<double>, std::string>>);
static_assert(std::is_same_v<number_unit_t<Millis&>, std::pair<quillgraph::QuantityExt::Numbers<long>, std::string>>);
// Rule 3: every other number or vector passes through, by declared element kind.
static_assert(passes_through<double&> && passes_through<int, bool> && passes_through<RealOrRealQuantity&>);
static_assert(passes_through<Mixed&> && passes_through<Mixed&, bool> && passes_through<Reals&, bool>);
static_assert(passes_through<std::vector<Value>&> && passes_through<std::vector<std::string>&>);
static_assert(std::is_same_v<number_unit_t<const Reals&, bool>, std::pair<const Reals&, Nothing>>);
static_assert(std::is_same_v<number_unit_t<Reals, bool>, std::pair<Reals, Nothing>>);
// Rule 4: two or more further arguments always pass through.
static_assert(passes_through<Quantity<>&, bool, bool> && passes_through<Quantities&, int, const char*>);
static_assert(passes_through<Millis&, bool, bool, bool>);
// Rule 5: neither a number nor a one-dimensional vector.
static_assert(!can_number_unit<std::string> && !can_number_unit<const char*> && !can_number_unit<NotANumber>);
static_assert(!can_number_unit<double (&)[2][3]> && !can_number_unit<bool> && !can_number_unit<char>);
static_assert(!can_number_unit<units::Unit> && !can_number_unit<>);
// A matrix is no vector, whatever it holds: it would be read flat.
using QuantityMatrix = colors::Array<Quantity<>, 2>;
static_assert(!can_number_unit<QuantityMatrix&> && !can_number_unit<const QuantityMatrix&, bool>);
static_assert(!can_number_unit<colors::Array<double, 2>&> && !can_number_unit<colors::Array<Quantity<>, 3>>);
static_assert(reads_unit<colors::Array<Quantity<>, 1>&> && passes_through<colors::Array<double, 1>&>);

// unit_str takes a flag with a truth value, never a text.
static_assert(can_unit_str<Quantity<>, bool> && can_unit_str<Quantity<>, int> && can_unit_str<std::chrono::hours, bool>);
static_assert(!can_unit_str<Quantity<>, const char*> && !can_unit_str<double, bool> && !can_unit_str<Quantity<>>);

// unit_label: a text label, and a text or nothing for the unit.
static_assert(can_unit_label<const char*, std::string> && can_unit_label<std::string, Nothing>);
static_assert(can_unit_label<std::string_view, const char*> && can_unit_label<Value, std::string>);
static_assert(!can_unit_label<int, std::string> && !can_unit_label<std::string, int>);
static_assert(!can_unit_label<Nothing, std::string> && !can_unit_label<std::string, double>);

static_assert(can_unitless<Quantity<>> && can_unitless<std::chrono::minutes> && can_unitless<RealOrRealQuantity>);
static_assert(can_unitless<double> && !can_unitless<std::string> && !can_unitless<Quantities>);

// New plots: any mix of quantities, plain reals and RealOrRealQuantity.
static_assert(can_lineplot<Quantities&, Quantities&> && can_lineplot<const Quantities&, Reals, KeywordSet>);
static_assert(can_lineplot<Reals&, Quantities&> && can_lineplot<Mixed&, Mixed&> && can_lineplot<Millis&, Mixed>);
static_assert(can_scatterplot<Quantities&, Quantities&> && can_scatterplot<Mixed, Reals&, KeywordSet>);
// Two ranges of plain reals fit both the host's overload and ours; the host's
// is more constrained, so the call is not ambiguous (the call-log test shows
// that it is the host's).
static_assert(can_lineplot<Reals&, Reals&> && can_lineplot<const Reals&, std::array<int, 3>&, KeywordSet>);
static_assert(can_scatterplot<Reals&, Reals&> && can_scatterplot<Reals&, Reals&, KeywordSet>);
// Not a vector of numbers or quantities.
static_assert(!can_lineplot<Quantities&, std::vector<std::string>&> && !can_lineplot<Quantity<>, Quantity<>>);
// Nor a matrix of them, as x or y, new plot or added series.
static_assert(!can_lineplot<QuantityMatrix&, Quantities&> && !can_scatterplot<Reals&, const QuantityMatrix&>);
static_assert(!can_lineplot<Quantities&, Quantity<> (&)[2][2]> && !can_lineplot<Mixed&, QuantityMatrix&, KeywordSet>);
static_assert(!can_lineplot<Plot<Canvas>&, Reals&, QuantityMatrix&> &&
              !can_scatterplot<Plot<Canvas>&, QuantityMatrix&, Quantities&, KeywordSet>);
static_assert(!can_lineplot<colors::Array<double, 2>&, colors::Array<double, 2>&>);

// Adding to a plot: y must hold quantities; x any of the three kinds.
static_assert(can_lineplot<Plot<Canvas>&, Quantities&, Quantities&> && can_lineplot<Plot<Canvas>&, Reals&, Millis&>);
static_assert(can_lineplot<Plot<Canvas>&, Mixed&, Quantities&, KeywordSet>);
static_assert(can_lineplot<Plot<quillgraph::BrailleCanvas>&, Quantities&, Quantities&>);
static_assert(can_scatterplot<Plot<Canvas>&, Quantities&, Quantities&, KeywordSet>);
static_assert(!can_lineplot<Plot<Canvas>&, Quantities&, Mixed&> && !can_scatterplot<Plot<Canvas>&, Reals&, Mixed&>);
static_assert(!can_lineplot<Plot<Canvas>&, Quantities&, Reals&> && !can_scatterplot<Plot<Canvas>&, Quantities&, Reals&>);
// Not into a temporary or a const plot.
static_assert(!can_lineplot<Plot<Canvas>, Quantities&, Quantities&>);
static_assert(!can_scatterplot<const Plot<Canvas>&, Quantities&, Quantities&>);

namespace quillgraph {
namespace {

using namespace units::literals;

TEST(QuantitySelection, TwoVectorsOfPlainRealsGoToTheHostsOwnLineplot) {
  CallLog log;
  ScopedCallLog scope(log);
  const Reals x{1, 2, 3}, y{3, 1, 2};
  lineplot(x, y);
  scatterplot(x, y, {{"title", "plain"}});
  const auto ops = log.operations();
  ASSERT_GE(ops.size(), 1u);
  EXPECT_EQ(ops[0], "lineplot");  // no option intake of ours ran first
  EXPECT_EQ(log.calls("split_plot_kw").size(), 0u);
  EXPECT_EQ(log.calls("scatterplot").size(), 1u);
  EXPECT_EQ(log.calls("lineplot!").size() + log.calls("scatterplot!").size(), 0u);
}

}  // namespace
}  // namespace quillgraph
