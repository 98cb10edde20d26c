// Line and scatter plots of data with units. The units are stripped from the
// numbers, and a new plot writes each axis's unit into that axis's label:
//
//   using namespace units::literals;
//   std::vector<units::Quantity<>> t{0.0_s, 0.5_s, 1.0_s}, h{10.0_m, 8.8_m, 5.1_m};
//   auto plot = lineplot(t, h, {{"xlabel", "time"}, {"ylabel", "height"}});   // "time (s)", "height (m)"
//   lineplot(plot, t, std::vector<units::Quantity<>>{9.0_m, 7.0_m, 4.0_m});  // adds a series; labels stay
//
// Elements may be quantities (units::Quantity, std::chrono::duration), plain
// reals, or units::RealOrRealQuantity, which holds either. Only a vector whose
// declared element kind is a quantity has its unit read, from its first
// element; the numbers are taken in each element's own unit, never converted.
// Two vectors of plain reals stay with the host's own lineplot and
// scatterplot. The options `unicode_exponent` (exponents in unit texts as
// superscripts, "m s⁻¹", or as "m s^-1"), `canvas`, `xlabel` and `ylabel` of
// a new plot default to KEYWORDS; every other option goes to the host.
#pragma once

#include <concepts>
#include <cstddef>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "contract/Contract.hpp"
#include "contract/HugePageAllocator.hpp"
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

// A one-dimensional sequence: a vector1d that is not a C array of arrays.
template <class X>
concept one_dimensional = vector1d<X> && std::rank_v<std::remove_cvref_t<X>> <= 1;

template <class X>
concept number_or_vector = units::number<X> || one_dimensional<X>;

// The vectors of plain numbers this module builds: std::vector, in huge pages
// when large.
template <class T>
using Numbers = std::vector<T, HugePageAllocator<T>>;

namespace detail {
[[noreturn]] void empty_quantities();

template <class X>
using numbers_of = Numbers<std::remove_cvref_t<units::number_t<element_t<X>>>>;

// A new vector of f(e) for each element e, in order, filled as cheaply as a
// plain copy: one allocation, each number written once. (A vector built from
// a transform view's iterators grows step by step: those iterators count only
// as input iterators.)
template <class V, class F>
auto collect(const V& values, F f) {
  using R = std::remove_cvref_t<decltype(f(*std::ranges::begin(values)))>;
  const auto n = static_cast<std::size_t>(std::ranges::size(values));
  Numbers<R> out;
  out.resize(n);  // left unwritten: filled below
  R* to = out.data();
  auto from = std::ranges::begin(values);
  for (std::size_t i = 0; i < n; ++i, ++from) to[i] = f(*from);
  return out;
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
// number in its own unit, and the unit text of the first element. An empty
// vector has no unit to read: a std::out_of_range.
template <class X, class F>
  requires units::quantity_vector<X>
std::pair<detail::numbers_of<X>, std::string> number_unit(X&& x, F&& fancy) {
  detail::check_fancy<F>();
  if (std::ranges::empty(x)) detail::empty_quantities();
  return {detail::collect(x, [](const auto& q) { return units::ustrip(q); }), unit_str(*std::ranges::begin(x), fancy)};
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
// Frees a vector of numbers that number_unit built; the caller's own data
// passed through by reference is left alone.
template <class V>
void release(V& numbers) noexcept {
  if constexpr (!std::is_reference_v<V> && !std::is_const_v<V>) V().swap(numbers);
}

template <class V>
auto plain_values(const V& values) {
  return collect(values, [](const auto& e) { return quillgraph::unitless(e); });
}

template <class Draw, class X, class Y>
Plot<Canvas> new_plot(const Draw& draw, const X& x, const Y& y, const KeywordSet& kw) {
  NewPlotOptions o = take_new_plot_options(kw);
  auto [plot_options, other_options] = split_plot_kw(o.rest);
  auto [x_numbers, x_unit] = number_unit(x, o.unicode_exponent);
  auto [y_numbers, y_unit] = number_unit(y, o.unicode_exponent);
  const auto xs = plain_values(x_numbers);
  release(x_numbers);  // its memory can hold the plain y values
  const auto ys = plain_values(y_numbers);
  release(y_numbers);
  std::string x_label = unit_label(o.xlabel, x_unit);
  std::string y_label = unit_label(o.ylabel, y_unit);
  const KeywordSet options = merge(
      {{"xlabel", std::move(x_label)}, {"ylabel", std::move(y_label)}, {"unicode_exponent", o.unicode_exponent}},
      plot_options);
  Plot<Canvas> plot(xs, ys, nothing, o.canvas, options);
  forward_call(draw, other_options, plot, xs, ys);
  return plot;
}

template <class Draw, class C, class X, class Y>
Plot<C>& add_to_plot(const Draw& draw, Plot<C>& plot, const X& x, const Y& y, const KeywordSet& kw) {
  const auto xs = plain_values(x);
  const auto ys = plain_values(y);
  return forward_call(draw, kw, plot, xs, ys);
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

// Data with units added to a canvas plot: y must hold quantities. The numbers
// go in their own units; no label changes.
template <std::derived_from<Canvas> C, units::real_or_real_quantity_vector X, units::quantity_vector Y>
Plot<C>& lineplot(Plot<C>& plot, const X& x, const Y& y, const KeywordSet& kw = {}) {
  return QuantityExt::detail::add_to_plot(QuantityExt::detail::host_lineplot, plot, x, y, kw);
}
template <std::derived_from<Canvas> C, units::real_or_real_quantity_vector X, units::quantity_vector Y>
Plot<C>& scatterplot(Plot<C>& plot, const X& x, const Y& y, const KeywordSet& kw = {}) {
  return QuantityExt::detail::add_to_plot(QuantityExt::detail::host_scatterplot, plot, x, y, kw);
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
  const auto plain = plain_values(numbers);
  release(numbers);
  KeywordSet options = merge(o.rest, {{"canvas", o.canvas}, {"unicode_exponent", o.unicode_exponent}});
  if (unit_on_x)
    options = merge(options, {{"xlabel", unit_label(o.xlabel, unit)}, {"ylabel", o.ylabel}});
  else
    options = merge(options, {{"xlabel", o.xlabel}, {"ylabel", unit_label(o.ylabel, unit)}});
  if constexpr (std::is_same_v<L, void>)
    return draw(plain, options);
  else
    return draw(*labels, plain, options);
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

}  // namespace quillgraph
