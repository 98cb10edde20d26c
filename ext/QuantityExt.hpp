// Line and scatter plots of data with units. The units are stripped from the
// numbers, and a new plot writes each axis's unit into that axis's label:
//
//   using namespace units::literals;
//   std::vector<units::Quantity<>> t{0.0_s, 0.5_s, 1.0_s}, h{10.0_m, 8.8_m, 5.1_m};
//   auto plot = lineplot(t, h, {{"xlabel", "time"}, {"ylabel", "height"}});   // "time (s)", "height (m)"
//   lineplot(plot, t, std::vector<units::Quantity<>>{900.0_cm, 7.0_m, 4.0_m});  // adds a series, in m
//
// Elements may be quantities (units::Quantity, std::chrono::duration), plain
// reals, or units::RealOrRealQuantity, which holds either. Only a vector whose
// declared element kind is a quantity has its unit read, from its first
// element; the numbers of the others are converted to it. The plot keeps each
// axis's unit, and later series are converted to it.
// Two vectors of plain reals stay with the host's own lineplot and
// scatterplot. The options `unicode_exponent` (exponents in unit texts as
// superscripts, "m s⁻¹", or as "m s^-1"), `canvas`, `xlabel` and `ylabel` of
// a new plot default to KEYWORDS; every other option goes to the host.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "contract/Contract.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"

namespace quillgraph {

// unitless of a quantity: its number in its own unit. Of a RealOrRealQuantity:
// the real, or the quantity's number.
template <units::quantity Q>
units::number_t<Q> unitless(const Q& q) noexcept {
  return units::ustrip(q);
}
template <std::same_as<units::RealOrRealQuantity> R>
double unitless(const R& v) noexcept {
  return units::ustrip(v);
}

namespace QuantityExt {

// The separators around the unit text in an axis label: "height (m)".
inline constexpr std::string_view unit_open = " (";
inline constexpr std::string_view unit_close = ")";

// A flag whose truth value can be handed to a stream property.
template <class F>
concept truth_value = std::same_as<std::remove_cvref_t<F>, bool> ||
                      (std::is_arithmetic_v<std::remove_cvref_t<F>> && !character<std::remove_cvref_t<F>>);

// The unit of `x` as the units library writes it, with the stream property
// `fancy_exponent` set to the truth value of `fancy` (a bool as it is, a
// number as "not zero": the stream slot holds a number).
template <class X, truth_value F>
  requires requires(const X& x) { units::unit(x); }
std::string unit_str(const X& x, const F& fancy) {
  std::ostringstream out;
  out << units::fancy_exponent(static_cast<bool>(fancy));
  out << units::unit(x);
  return out.str();
}

// A one-dimensional sequence: not a C array of arrays, not a colors::Array of
// two or more dimensions.
template <class X>
concept one_dimensional = flat_vector<X>;

template <class X>
concept number_or_vector = units::number<X> || one_dimensional<X>;

// The vectors of plain numbers this module builds.
template <class T>
using Numbers = std::vector<T>;

namespace detail {
[[noreturn]] void empty_quantities();

template <class X>
using numbers_of = Numbers<std::remove_cvref_t<units::number_t<element_t<X>>>>;

// A new vector of f(e) for each element e, in order, with one allocation. (A
// vector built from a transform view's iterators grows step by step: those
// iterators count only as input iterators.)
template <class V, class F>
auto collect(const V& values, F f) {
  using R = std::remove_cvref_t<decltype(f(*std::ranges::begin(values)))>;
  Numbers<R> out;
  out.reserve(static_cast<std::size_t>(std::ranges::size(values)));
  for (const auto& e : values) out.push_back(f(e));
  return out;
}

// The unit of a quantity, read without the library's logged `unit` call.
template <units::quantity Q>
const units::Unit& unit_of(const Q& q) {
  if constexpr (requires { typename Q::period; })
    return units::period_unit<typename Q::period>();
  else
    return q.unit();
}

// Element `index` of `elements`, in `got`, cannot be expressed in `want`, the unit of `whose`.
[[noreturn]] void other_dimension(std::string_view operation, std::string_view elements, std::size_t index,
                                  const units::Unit& got, const units::Unit& want, std::string_view whose);

// Durations carry their unit in their type: all of a vector's share it.
template <class Q>
concept duration = requires { typename Q::period; };

// A unit as the two words its equality compares.
using UnitWords = std::array<std::uint64_t, 2>;
inline UnitWords unit_words(const units::Unit& u) noexcept { return std::bit_cast<UnitWords>(u); }

// Zero when `u` is the unit of `words`, other bits when not: ORed over a
// vector, a check with no branch per element.
inline std::uint64_t unit_difference(const units::Unit& u, const UnitWords& words) noexcept {
  const UnitWords w = unit_words(u);
  return (w[0] ^ words[0]) | (w[1] ^ words[1]);
}

// Whether every quantity of `values` is in the unit of the first.
template <class V>
bool in_unit_of_first(const V& values) {
  const UnitWords to = unit_words(std::ranges::begin(values)->unit());
  std::uint64_t differ = 0;
  for (const auto& q : values) differ |= unit_difference(q.unit(), to);
  return differ == 0;
}

// Converts to `to`, in order, each number in `out` whose quantity in `values`
// has another unit; the first of another dimension is refused by its index.
// Out of line, so that the copy loop before it keeps its registers.
template <class V, class T>
[[gnu::noinline]] void convert_to(const V& values, const units::Unit& to, Numbers<T>& out) {
  std::size_t at = 0;
  for (const auto& q : values) {
    if (q.unit() != to) {
      if (!units::convertible(q.unit(), to))
        other_dimension("number_unit", "the vector's", at, q.unit(), to, "its first element");
      out[at] = units::number_in<T>(q, to, "number_unit");
    }
    ++at;
  }
}

// The numbers of a vector of quantities, each in the first element's unit
// (which the caller has checked exists). One pass copies the numbers and
// notes whether any unit differs; only then does a second convert those
// elements, in order, refusing one of another dimension.
template <class V>
auto numbers_in_unit_of_first(const V& values) {
  using Q = element_t<V>;
  if constexpr (duration<Q>) {
    return collect(values, [](const Q& q) { return q.count(); });
  } else {
    const UnitWords to = unit_words(std::ranges::begin(values)->unit());
    Numbers<units::number_t<Q>> out;
    out.reserve(static_cast<std::size_t>(std::ranges::size(values)));
    std::uint64_t differ = 0;
    for (const Q& q : values) {
      out.push_back(q.number());
      differ |= unit_difference(q.unit(), to);
    }
    if (differ != 0) convert_to(values, std::ranges::begin(values)->unit(), out);
    return out;
  }
}

template <class F>
void check_fancy() {
  static_assert(truth_value<F>, "number_unit: `fancy` must be a bool or a number; its truth value sets fancy_exponent");
}
}  // namespace detail

// number_unit: the numbers of `x` and the text of its unit.
//
// Plain: any number or one-dimensional vector, with any further arguments,
// gives (x itself, nothing): a reference to the caller's argument, or the
// argument moved in when it is a temporary.
template <number_or_vector X, class... Rest>
std::pair<X, Nothing> number_unit(X&& x, Rest&&...) {
  return {std::forward<X>(x), nothing};
}

// A vector whose element kind is a quantity: a new vector of each element's
// number in the unit of the first element, and that unit's text. Elements in
// other units of the same dimension are converted ({1 km, 1500 m} gives
// {1, 1.5} km); one of another dimension is a units::DimensionError naming its
// index and both units. An empty vector has no unit to read: a
// std::out_of_range.
template <class X, class F>
  requires units::quantity_vector<X>
std::pair<detail::numbers_of<X>, std::string> number_unit(X&& x, F&& fancy) {
  detail::check_fancy<F>();
  if (std::ranges::empty(x)) detail::empty_quantities();
  const auto& first = *std::ranges::begin(x);
  return {detail::numbers_in_unit_of_first(x), unit_str(first, fancy)};
}
template <class X>
  requires units::quantity_vector<X>
std::pair<detail::numbers_of<X>, std::string> number_unit(X&& x) {
  return number_unit(std::forward<X>(x), true);
}

// One quantity: its number and its unit text.
template <class X, class F>
  requires units::quantity<X>
std::pair<std::remove_cvref_t<units::number_t<X>>, std::string> number_unit(X&& x, F&& fancy) {
  detail::check_fancy<F>();
  return {units::ustrip(x), unit_str(x, fancy)};
}
template <class X>
  requires units::quantity<X>
std::pair<std::remove_cvref_t<units::number_t<X>>, std::string> number_unit(X&& x) {
  return number_unit(std::forward<X>(x), true);
}

// unit_label: the axis label `label` with trailing whitespace removed, then
// the unit text between unit_open and unit_close. Whitespace is tab, line
// feed, vertical tab, form feed, carriage return, space, next line (U+0085)
// and the Unicode space separators (Zs); leading whitespace stays. With
// nothing for the unit, the stripped label; with an empty stripped label, the
// unit text alone.
std::string strip_trailing_whitespace(std::string_view text);

template <text L, text U>
std::string unit_label(const L& label, const U& unit) {
  std::string stripped = strip_trailing_whitespace(label);
  const std::string_view u = unit;
  if (stripped.empty()) return std::string(u);
  stripped.append(unit_open).append(u).append(unit_close);
  return stripped;
}
template <text L>
std::string unit_label(const L& label, Nothing) {
  return strip_trailing_whitespace(label);
}
// A label held in a Value: a text goes to the overloads above; any other kind
// fits none, an OverloadError.
template <std::same_as<Value> V, class U>
  requires text<U> || std::same_as<U, Nothing>
std::string unit_label(const V& label, const U& unit) {
  if (const std::string* s = label.template get_if<std::string>()) return unit_label(*s, unit);
  throw OverloadError("unit_label", {label.kind(), kind_name<std::conditional_t<text<U>, std::string, U>>::name()});
}

namespace detail {

// The declared options of a new plot, in declaration order, and the rest.
struct NewPlotOptions {
  bool unicode_exponent;
  Type canvas;
  Value xlabel, ylabel;
  KeywordSet rest;
};
NewPlotOptions take_new_plot_options(const KeywordSet& kw);

// A new vector holding unitless of each element, in order.
template <class V>
auto plain_values(const V& values) {
  return collect(values, [](const auto& e) { return quillgraph::unitless(e); });
}

// The plain values of what number_unit gave, unitless of each element in
// order: a vector of doubles that number_unit built becomes them in place;
// anything else (the caller's own data, passed through by reference, or
// numbers of another kind) is copied, and a vector number_unit built is
// freed once copied.
template <class V>
auto take_plain_values(V& numbers) {
  if constexpr (std::is_same_v<V, Numbers<double>>) {
    // unitless of a double is the double itself: the pass only records the
    // calls, so it is made only while a call log is installed.
    if (call_log_active())
      for (const double v : numbers) static_cast<void>(quillgraph::unitless(v));
    return Numbers<double>(std::move(numbers));
  } else {
    auto plain = plain_values(numbers);
    if constexpr (!std::is_const_v<V>) V().swap(numbers);
    return plain;
  }
}

// The unit of a vector's numbers when its element kind is a quantity, to be
// kept by the plot; nothing otherwise.
template <class V>
Value axis_unit(const V& values) {
  if constexpr (units::quantity_vector<V>)
    return Value(unit_of(*std::ranges::begin(values)));
  else
    return Value();
}

// The unit held by the plot's axis, if QuantityExt gave it one.
inline const units::Unit* unit_held(const Value& v) { return v.get_if<units::Unit>(); }

// Each element as a plain number in the axis unit `to`: plain reals as they
// are, quantities converted; one of another dimension is refused, naming the
// `elements` and `whose` unit `to` is.
template <class V>
Numbers<double> values_in(const V& values, const units::Unit& to, std::string_view operation,
                          std::string_view elements, std::string_view whose) {
  std::size_t index = 0;
  const auto in_unit = [&](double number, const units::Unit& unit, std::size_t at) {
    if (unit == to) return number;
    if (!units::convertible(unit, to)) other_dimension(operation, elements, at, unit, to, whose);
    return units::conversion(unit, to).apply(number);
  };
  return collect(values, [&](const auto& e) -> double {
    using E = std::remove_cvref_t<decltype(e)>;
    const std::size_t at = index++;
    if constexpr (std::same_as<E, units::RealOrRealQuantity>)
      return e.is_quantity() ? in_unit(e.number(), e.unit(), at) : e.number();
    else if constexpr (units::quantity<E>)
      return in_unit(static_cast<double>(units::ustrip(e)), unit_of(e), at);
    else
      return static_cast<double>(e);
  });
}

// The plain number of an element, as unitless gives it (without its call
// log entry): a quantity's number in its own unit, the real of a
// RealOrRealQuantity or its quantity's number, a real itself.
struct PlainNumber {
  template <class E>
  auto operator()(const E& e) const noexcept {
    if constexpr (real<E>)
      return e;
    else
      return units::ustrip(e);
  }
};

// The plain numbers of a vector read in place, one element at a time as the
// host reads them: no new vector. Over the elements of any contiguous
// sequence the view has one type per element kind.
template <class V>
auto plain_numbers(const V& values) {
  if constexpr (std::ranges::contiguous_range<const V&>)
    return std::views::transform(std::span<const element_t<V>>(std::ranges::data(values), std::ranges::size(values)),
                                 PlainNumber{});
  else
    return std::views::transform(values, PlainNumber{});
}

// A vector of quantities with each element in the first one's unit, as
// number_unit converts them.
template <class V>
std::vector<element_t<V>> in_unit_of_first_element(const V& values) {
  const units::Unit to = std::ranges::begin(values)->unit();
  std::vector<element_t<V>> out;
  out.reserve(static_cast<std::size_t>(std::ranges::size(values)));
  for (const auto n : numbers_in_unit_of_first(values)) out.emplace_back(n, to);
  return out;
}

// Calls use(numbers, unit) with the numbers of `values` in the unit their
// axis takes and that unit's text, as number_unit gives them; nothing for
// the unit when the element kind is no quantity. The host reads the numbers
// where they are: plain reals as they are, others through plain_numbers.
// Only quantities in more than one unit are copied first, into one unit,
// and read through the same view, so that the host's templates are made
// once per element kind.
template <class V, class Use>
Plot<Canvas> with_axis_numbers(const V& values, bool fancy, Use&& use) {
  if constexpr (units::quantity_vector<V>) {
    if (std::ranges::empty(values)) empty_quantities();
    const auto& first = *std::ranges::begin(values);
    if constexpr (!duration<element_t<V>>) {
      if (!in_unit_of_first(values)) {
        const auto converted = in_unit_of_first_element(values);
        return use(plain_numbers(converted), unit_str(first, fancy));
      }
    }
    return use(plain_numbers(values), unit_str(first, fancy));
  } else if constexpr (real_vector<V>) {
    return use(values, nothing);
  } else {
    return use(plain_numbers(values), nothing);
  }
}

// unitless of each plain value the host is given, for a call log: of each
// number of a vector of quantities, of each element of any other.
template <class V, class N>
void log_unitless(const V& values, const N& numbers) {
  if (!call_log_active()) return;
  if constexpr (units::quantity_vector<V>)
    for (const auto& v : numbers) static_cast<void>(quillgraph::unitless(v));
  else
    for (const auto& e : values) static_cast<void>(quillgraph::unitless(e));
}

template <class Draw, class X, class Y>
Plot<Canvas> new_plot(const Draw& draw, const X& x, const Y& y, const KeywordSet& kw) {
  const NewPlotOptions o = take_new_plot_options(kw);
  const auto split = split_plot_kw(o.rest);
  return with_axis_numbers(x, o.unicode_exponent, [&](const auto& xs, const auto& x_unit) {
    return with_axis_numbers(y, o.unicode_exponent, [&](const auto& ys, const auto& y_unit) {
      log_unitless(x, xs);
      log_unitless(y, ys);
      std::string x_label = unit_label(o.xlabel, x_unit);
      std::string y_label = unit_label(o.ylabel, y_unit);
      const KeywordSet options = merge(
          {{"xlabel", std::move(x_label)}, {"ylabel", std::move(y_label)}, {"unicode_exponent", o.unicode_exponent}},
          split.first);
      Plot<Canvas> plot(xs, ys, nothing, o.canvas, options);
      plot.set_axis_units(axis_unit(x), axis_unit(y));
      forward_call(draw, split.second, plot, xs, ys);
      return plot;
    });
  });
}

// A series added to a plot: in the axis's unit where the plot keeps one (all
// of it checked before anything is drawn), else the numbers as they come.
template <class Draw, class C, class X, class Y>
Plot<C>& add_to_plot(const Draw& draw, std::string_view operation, Plot<C>& plot, const X& x, const Y& y,
                     const KeywordSet& kw) {
  const units::Unit* x_unit = unit_held(plot.x_unit());
  const units::Unit* y_unit = unit_held(plot.y_unit());
  if (!x_unit && !y_unit) return forward_call(draw, kw, plot, plain_values(x), plain_values(y));
  const auto draw_with = [&](const auto& xs) -> Plot<C>& {
    if (y_unit)
      return forward_call(draw, kw, plot, xs, values_in(y, *y_unit, operation, "the series' y", "the plot's y axis"));
    return forward_call(draw, kw, plot, xs, plain_values(y));
  };
  if (x_unit) return draw_with(values_in(x, *x_unit, operation, "the series' x", "the plot's x axis"));
  return draw_with(plain_values(x));
}

// The host's own entry points: plain numbers select its overloads.
inline constexpr auto host_lineplot = [](auto&&... a) -> decltype(auto) {
  return quillgraph::lineplot(std::forward<decltype(a)>(a)...);
};
inline constexpr auto host_scatterplot = [](auto&&... a) -> decltype(auto) {
  return quillgraph::scatterplot(std::forward<decltype(a)>(a)...);
};

}  // namespace detail
}  // namespace QuantityExt

// The plain numbers read in place show in a call log as the vector they stand for.
template <class R>
struct kind_name<std::ranges::transform_view<R, QuantityExt::detail::PlainNumber>> {
  static std::string name() {
    return "Vector{" + kind_name<element_t<std::ranges::transform_view<R, QuantityExt::detail::PlainNumber>>>::name() +
           "}";
  }
};

// New plots. Two vectors of plain reals fit the host's overloads, which are
// more constrained and win; each form below is written out twice because a
// default argument would make those calls ambiguous.
template <units::real_or_real_quantity_vector X, units::real_or_real_quantity_vector Y>
Plot<Canvas> lineplot(const X& x, const Y& y) {
  return QuantityExt::detail::new_plot(QuantityExt::detail::host_lineplot, x, y, KeywordSet{});
}
template <units::real_or_real_quantity_vector X, units::real_or_real_quantity_vector Y>
Plot<Canvas> lineplot(const X& x, const Y& y, const KeywordSet& kw) {
  return QuantityExt::detail::new_plot(QuantityExt::detail::host_lineplot, x, y, kw);
}
template <units::real_or_real_quantity_vector X, units::real_or_real_quantity_vector Y>
Plot<Canvas> scatterplot(const X& x, const Y& y) {
  return QuantityExt::detail::new_plot(QuantityExt::detail::host_scatterplot, x, y, KeywordSet{});
}
template <units::real_or_real_quantity_vector X, units::real_or_real_quantity_vector Y>
Plot<Canvas> scatterplot(const X& x, const Y& y, const KeywordSet& kw) {
  return QuantityExt::detail::new_plot(QuantityExt::detail::host_scatterplot, x, y, kw);
}

// Data with units added to a canvas plot: y must hold quantities. On an axis
// whose unit the plot keeps (a plot made by the overloads above), quantities
// are converted to that unit and plain numbers go as they are; a quantity of
// another dimension is a units::DimensionError, and nothing is drawn. On
// other axes the numbers go in their own units. No label changes.
template <std::derived_from<Canvas> C, units::real_or_real_quantity_vector X, units::quantity_vector Y>
Plot<C>& lineplot(Plot<C>& plot, const X& x, const Y& y, const KeywordSet& kw = {}) {
  return QuantityExt::detail::add_to_plot(QuantityExt::detail::host_lineplot, "lineplot!", plot, x, y, kw);
}
template <std::derived_from<Canvas> C, units::real_or_real_quantity_vector X, units::quantity_vector Y>
Plot<C>& scatterplot(Plot<C>& plot, const X& x, const Y& y, const KeywordSet& kw = {}) {
  return QuantityExt::detail::add_to_plot(QuantityExt::detail::host_scatterplot, "scatterplot!", plot, x, y, kw);
}

// Histograms and bar plots of quantities: the unit goes into the label of
// the axis the values lie along (the bins' axis of a histogram: y, or x when
// vertical; the bars' x axis).
namespace QuantityExt::detail {
template <class Draw, class L, class V>
Plot<Canvas> new_kind_plot(const Draw& draw, const L* labels, const V& values, const KeywordSet& kw,
                           bool unit_on_x) {
  NewPlotOptions o = take_new_plot_options(kw);
  auto [numbers, unit] = number_unit(values, o.unicode_exponent);
  const auto plain = take_plain_values(numbers);
  KeywordSet options = merge(o.rest, {{"canvas", o.canvas}, {"unicode_exponent", o.unicode_exponent}});
  if (unit_on_x)
    options = merge(options, {{"xlabel", unit_label(o.xlabel, unit)}, {"ylabel", o.ylabel}});
  else
    options = merge(options, {{"xlabel", o.xlabel}, {"ylabel", unit_label(o.ylabel, unit)}});
  if constexpr (std::is_same_v<L, void>) {
    return draw(plain, options);
  } else {
    // Bars lie along x: the plot keeps that unit for the bars added later.
    Plot<Canvas> plot = draw(*labels, plain, options);
    plot.set_axis_units(axis_unit(values), Value());
    return plot;
  }
}
inline bool vertical_option(const KeywordSet& kw) {
  const Value* v = kw.find("vertical");
  return v && v->is<bool>() && v->get<bool>();
}
inline constexpr auto host_histogram = [](auto&&... a) -> decltype(auto) {
  return quillgraph::histogram(std::forward<decltype(a)>(a)...);
};
inline constexpr auto host_barplot = [](auto&&... a) -> decltype(auto) {
  return quillgraph::barplot(std::forward<decltype(a)>(a)...);
};
}  // namespace QuantityExt::detail

template <units::real_or_real_quantity_vector X>
Plot<Canvas> histogram(const X& x) {
  return QuantityExt::detail::new_kind_plot<decltype(QuantityExt::detail::host_histogram), void>(
      QuantityExt::detail::host_histogram, nullptr, x, KeywordSet{}, false);
}
template <units::real_or_real_quantity_vector X>
Plot<Canvas> histogram(const X& x, const KeywordSet& kw) {
  return QuantityExt::detail::new_kind_plot<decltype(QuantityExt::detail::host_histogram), void>(
      QuantityExt::detail::host_histogram, nullptr, x, kw, QuantityExt::detail::vertical_option(kw));
}
template <text_vector L, units::real_or_real_quantity_vector V>
Plot<Canvas> barplot(const L& labels, const V& values) {
  return QuantityExt::detail::new_kind_plot(QuantityExt::detail::host_barplot, &labels, values, KeywordSet{}, true);
}
template <text_vector L, units::real_or_real_quantity_vector V>
Plot<Canvas> barplot(const L& labels, const V& values, const KeywordSet& kw) {
  return QuantityExt::detail::new_kind_plot(QuantityExt::detail::host_barplot, &labels, values, kw, true);
}

// Bars of quantities added to a bar plot: converted to the unit the plot
// keeps for its x axis (a bar plot of quantities made above), plain numbers
// as they are; a quantity of another dimension is a units::DimensionError,
// and nothing is added. On a plot without a unit the numbers go in their own
// units. No label changes.
template <text_vector L, units::quantity_vector V>
Plot<Canvas>& barplot(Plot<Canvas>& plot, const L& labels, const V& values, const KeywordSet& kw = {}) {
  namespace d = QuantityExt::detail;
  if (const units::Unit* unit = d::unit_held(plot.x_unit()))
    return forward_call(d::host_barplot, kw, plot, labels,
                        d::values_in(values, *unit, "barplot!", "the bars'", "the plot's x axis"));
  return forward_call(d::host_barplot, kw, plot, labels, d::plain_values(values));
}

}  // namespace quillgraph
