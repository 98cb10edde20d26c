// Plots as panels, and grids of plot panels.
//
//   auto a = lineplot(xs, ys), b = scatterplot(xs, zs);
//   std::cout << panel(a, {{"title", "speed"}}) << '\n';
//   std::cout << gridplot(a, b) << '\n';                                  // plots one by one
//   std::cout << gridplot(a, b, KeywordSet{{"layout", panels::Layout{1, 2}}}) << '\n';
//   std::cout << gridplot(std::vector{a, b}) << '\n';                     // a vector, spread at run time
//   std::cout << gridplot(std::tie(a, b), {{"gap", 1}}) << '\n';          // a tuple, spread at compile time
//   std::cout << gridplot(a, b, {{"gap", 1}}) << '\n';                    // up to four plots and a braced list
//
// `panel` switches the plot to compact settings (padding 0, margin 0,
// compact, compact_labels: the plot keeps them), renders it with color and
// without, and boxes the two texts with panels::HIDDEN and `fit` = true, under
// the caller's options; the panel prints the plain one where it prints no color. `gridplot` makes each plot a panel that way and lays the panels out
// with panels::grid, which alone gets the caller's options but `width`: the
// columns the whole grid may take, a number or :auto (the terminal's width),
// shared by its columns; each plot is fitted into its share again (a canvas
// resampled, bars and boxes drawn again, a picture scaled down). The frames of the
// plots of one grid column share a left edge: each plot's frame starts where
// the widest labels of its column end.
//
// The plots a grid is made of are changed in place: given one by one, in a
// std::vector or in a tuple of references. A std::vector<Value> holds its own
// copies of the plots, which cannot be changed (a Value is immutable): the
// grid is drawn from copies of those, and a value that is not a plot fails
// with OverloadError before any plot is touched. One value that holds a
// vector or tuple of any kind (an empty one too) is spread again.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "contract/Contract.hpp"
#include "platform/panels/Panels.hpp"
#include "platform/quillgraph/FrameEdge.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/RefitWidth.hpp"

namespace quillgraph {

namespace PanelExt {

// The style of every panel made of a plot: a plot draws its own frame.
inline const panels::BoxStyle& panel_style = panels::HIDDEN;

template <class T>
struct is_plot : std::false_type {};
template <class G>
struct is_plot<Plot<G>> : std::true_type {};

// A plot that may be changed: of any graphics kind, not const.
template <class T>
concept changeable_plot = is_plot<std::remove_cvref_t<T>>::value && !std::is_const_v<std::remove_reference_t<T>>;

// A value with the four settings cells and a text rendering with options.
template <class P>
concept settings_plot = requires(P& p) {
  p.padding.set(0);
  p.margin.set(0);
  p.compact.set(true);
  p.compact_labels.set(true);
  { to_string(std::as_const(p), KeywordSet{}) } -> std::convertible_to<std::string>;
};

// A vector whose elements a gridplot call can take: any element kind, but a
// const vector only of Values (which are copied anyway), and not vector<bool>.
template <class V>
concept spreadable_vector =
    detail::spreadable_vector<V> &&
    (!std::is_const_v<std::remove_reference_t<V>> ||
     std::same_as<std::ranges::range_value_t<std::remove_cvref_t<V>>, Value>);

template <class T>
struct is_collection;

// A tuple whose elements, spread, fit a gridplot overload: all changeable
// plots (none at all included), or one element that is a collection itself.
template <class Tuple, class = std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<Tuple>>>>
struct spreadable_tuple;
template <class Tuple, std::size_t... I>
struct spreadable_tuple<Tuple, std::index_sequence<I...>>
    : std::bool_constant<(changeable_plot<decltype(std::get<I>(std::declval<Tuple>()))> && ...) ||
                         (sizeof...(I) == 1 &&
                          (is_collection<decltype(std::get<I>(std::declval<Tuple>()))>::value && ...))> {};

template <class T>
struct is_collection : std::bool_constant<spreadable_vector<T> || spreadable_tuple<T>::value> {};
template <class T>
  requires(!tuple_like<T>)
struct is_collection<T> : std::bool_constant<spreadable_vector<T>> {};

// The one positional argument of the collection overload.
template <class C>
concept collection = is_collection<C>::value;

// Whether the last argument is the options.
template <class... A>
inline constexpr bool ends_with_options = false;
template <class A0, class... A>
inline constexpr bool ends_with_options<A0, A...> =
    std::same_as<std::remove_cvref_t<std::tuple_element_t<sizeof...(A), std::tuple<A0, A...>>>, KeywordSet>;

// Plots, then at most a keyword set at the very end.
template <class... A>
struct plot_arguments : std::bool_constant<(changeable_plot<A> && ...)> {};
template <class... A>
  requires ends_with_options<A...>
struct plot_arguments<A...> {
  static constexpr bool value = []<std::size_t... I>(std::index_sequence<I...>) {
    return (changeable_plot<std::tuple_element_t<I, std::tuple<A...>>> && ...);
  }(std::make_index_sequence<sizeof...(A) - 1>{});
};

template <class... A>
concept plot_list = plot_arguments<A...>::value;

// The kinds of plot a Value in a spread vector may hold.
using value_plot_kinds = std::variant<Plot<Canvas>, Plot<ImageGraphics>, Plot<HeatmapGraphics>>;

}  // namespace PanelExt

// The hook: `p` as a panel (see the top of this file).
template <class P>
  requires PanelExt::settings_plot<std::remove_reference_t<P>> && (!std::is_const_v<std::remove_reference_t<P>>)
panels::Panel panel(P&& p, const KeywordSet& k = {});

// The plot-list overload: any number of plots, zero included, then options
// as a trailing KeywordSet.
template <class... A>
  requires PanelExt::plot_list<A...>
panels::Grid gridplot(A&&... args);

// The same for one to four plots and a braced option list, which cannot be
// deduced into the form above: gridplot(a, b, {{"gap", 2}}).
template <class P1>
  requires PanelExt::plot_list<P1>
panels::Grid gridplot(P1&& p1, const KeywordSet& k);
template <class P1, class P2>
  requires PanelExt::plot_list<P1, P2>
panels::Grid gridplot(P1&& p1, P2&& p2, const KeywordSet& k);
template <class P1, class P2, class P3>
  requires PanelExt::plot_list<P1, P2, P3>
panels::Grid gridplot(P1&& p1, P2&& p2, P3&& p3, const KeywordSet& k);
template <class P1, class P2, class P3, class P4>
  requires PanelExt::plot_list<P1, P2, P3, P4>
panels::Grid gridplot(P1&& p1, P2&& p2, P3&& p3, P4&& p4, const KeywordSet& k);

// The collection overload: a tuple spread at compile time, or a vector at run time.
template <class C>
  requires PanelExt::collection<C>
panels::Grid gridplot(C&& c, const KeywordSet& k = {});

namespace PanelExt {

inline constexpr auto host_grid = [](auto&&... a) -> decltype(auto) {
  return panels::grid(std::forward<decltype(a)>(a)...);
};

// The panels, then the grid with the caller's options (none when empty).
inline panels::Grid grid_of(const std::vector<panels::Panel>& ps, const KeywordSet& k) {
  return forward_call(host_grid, k, ps);
}

template <class... A>
concept can_gridplot = requires(A&&... a) { quillgraph::gridplot(std::forward<A>(a)...); };

// A plot of a grid, as every kind of plot has it: its frame and its graphics.
struct GridCell {
  PlotFrame* frame;
  const Graphics* graphics;
};
template <class G>
GridCell cell_of(Plot<G>& p) {
  return {&p, &p.graphics()};
}

// How a grid lays its plots out: the left edge of each plot's frame, so that
// the frames of one grid column line up (the widest gutter of its column,
// measured under the settings that `panel` writes, written here first); with
// the caller's `width`, the columns each grid column may take; and the
// options that go on to grid.
struct GridPlan {
  std::vector<std::size_t> gutters;
  std::optional<std::size_t> share;
  KeywordSet grid_options;
};

// The caller's `width`: the columns of the whole grid, a number or :auto (the
// terminal's, else panels::DEFAULT_WIDTH).
inline std::optional<std::size_t> grid_columns(const KeywordSet& k) {
  const Value* v = k.find("width");
  if (!v) return std::nullopt;
  const Symbol* sym = v->get_if<Symbol>();
  const std::string* text = v->get_if<std::string>();
  if ((sym && sym->name() == "auto") || (text && *text == "auto")) {
    const std::optional<OutputColumns> out = output_columns();
    return out ? out->columns : panels::DEFAULT_WIDTH;
  }
  const std::int64_t* n = v->get_if<std::int64_t>();
  if (!n || *n < 1 || *n > 100000) throw_keyword_type_error("width", "a whole number from 1 to 100000, or :auto", *v);
  return static_cast<std::size_t>(*n);
}

inline GridPlan plan_grid(const std::vector<GridCell>& cells, const KeywordSet& k) {
  const std::optional<std::size_t> width = grid_columns(k);
  GridPlan plan{std::vector<std::size_t>(cells.size(), 0), std::nullopt, width ? remove_names(k, {"width"}) : k};
  const std::optional<panels::Layout> layout = panels::grid_layout(cells.size(), plan.grid_options);
  if (!layout) return plan;
  std::vector<std::size_t> own(cells.size()), frame(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    PlotFrame& f = *cells[i].frame;
    f.padding.set(0);
    f.margin.set(0);
    f.compact.set(true);
    f.compact_labels.set(true);
    own[i] = label_gutter(f, *cells[i].graphics);
    frame[i] = fewest_frame_columns(f, *cells[i].graphics);
  }
  // The widest gutter of each grid column, and the columns a plot may take in
  // a grid of `columns` (none without a width).
  const auto gutters = [&](std::size_t columns) {
    std::vector<std::size_t> widest(columns, 0), each(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) widest[i % columns] = std::max(widest[i % columns], own[i]);
    for (std::size_t i = 0; i < cells.size(); ++i) each[i] = widest[i % columns];
    return each;
  };
  const auto share = [&](std::size_t columns) -> std::size_t {
    const Value* gap = plan.grid_options.find("gap");
    const std::int64_t* g = gap ? gap->get_if<std::int64_t>() : nullptr;
    const std::size_t gaps = (g && *g > 0 ? static_cast<std::size_t>(*g) : 0) * (columns - 1);
    // What a panel adds around a plot's text: its (hidden) frame and padding.
    const std::size_t around = panels::frame_columns(KeywordSet{{"style", panel_style}, {"fit", true}});
    const std::size_t cell = *width > gaps ? (*width - gaps) / columns : 0;
    return cell > around ? cell - around : 0;
  };
  std::size_t columns = layout->columns;
  // A grid whose layout the caller left open takes fewer columns where its
  // plots would not fit side by side: one column at the least.
  if (width && !plan.grid_options.contains("layout")) {
    const auto fit = [&](std::size_t c) {
      const std::vector<std::size_t> g = gutters(c);
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (g[i] + frame[i] > share(c)) return false;
      return true;
    };
    const std::size_t asked = columns;
    while (columns > 1 && !fit(columns)) --columns;
    if (columns != asked)
      plan.grid_options = merge(plan.grid_options, KeywordSet{{"layout", panels::Layout{.rows = 0, .columns = columns}}});
  }
  plan.gutters = gutters(columns);
  if (width) plan.share = share(columns);
  return plan;
}

// `plot` as a panel, its frame `gutter` columns from the left and, given a
// share, a canvas plot fitted into it again; the plot's own minimum gutter is
// back afterwards.
template <class P>
panels::Panel panel_at(P& plot, std::size_t gutter, const std::optional<std::size_t>& share) {
  struct Restore {
    PlotFrame& frame;
    std::size_t saved;
    ~Restore() { frame.set_min_gutter(saved); }
  } restore{plot, plot.min_gutter()};
  plot.set_min_gutter(std::max(gutter, restore.saved));
  if (share)
    refit_width(plot, OutputColumns{*share, "a grid column", "gridplot width",
                                    "give the grid more columns or fewer columns of plots"});
  return quillgraph::panel(plot);
}

// The plot-list body: each plot made a panel, in order, then the grid.
template <class... P>
panels::Grid grid_of_plots(const KeywordSet& k, P&... plots) {
  const GridPlan plan = plan_grid({cell_of(plots)...}, k);
  std::vector<panels::Panel> ps;
  ps.reserve(sizeof...(P));
  std::size_t i = 0;
  (ps.push_back(panel_at(plots, plan.gutters[i++], plan.share)), ...);
  return grid_of(ps, plan.grid_options);
}

// The target of a run-time spread: an ordinary gridplot call for no element
// or one, and the plot-list body over a run-time list of plots.
struct SpreadTarget {
  template <class... A>
    requires can_gridplot<A...>
  panels::Grid operator()(A&&... a) const {
    return quillgraph::gridplot(std::forward<A>(a)...);
  }

  template <changeable_plot P>
  panels::Grid operator()(SpreadArgs<P> plots) const {
    return (*this)(plots, KeywordSet{});
  }
  template <changeable_plot P>
  panels::Grid operator()(SpreadArgs<P> plots, const KeywordSet& k) const {
    std::vector<GridCell> cells;
    cells.reserve(plots.size());
    for (P& p : plots) cells.push_back(cell_of(p));
    const GridPlan plan = plan_grid(cells, k);
    std::vector<panels::Panel> ps;
    ps.reserve(plots.size());
    for (std::size_t i = 0; i < plots.size(); ++i) ps.push_back(panel_at(plots[i], plan.gutters[i], plan.share));
    return grid_of(ps, plan.grid_options);
  }

  template <class V>
    requires std::same_as<std::remove_const_t<V>, Value>
  panels::Grid operator()(SpreadArgs<V> values) const {
    return (*this)(values, KeywordSet{});
  }
  template <class V>
    requires std::same_as<std::remove_const_t<V>, Value>
  panels::Grid operator()(SpreadArgs<V> values, const KeywordSet& k) const {
    if (values.size() == 1) {  // a vector or tuple held in the one value is spread again, as copies
      if (std::optional<std::vector<Value>> inner = values[0].elements()) return again(std::move(*inner), k);
    }
    auto copies = as_plots(values);  // every value checked before any plot is changed
    std::vector<GridCell> cells;
    cells.reserve(copies.size());
    for (auto& plot : copies) cells.push_back(std::visit([](auto& p) { return cell_of(p); }, plot));
    const GridPlan plan = plan_grid(cells, k);
    std::vector<panels::Panel> ps;
    ps.reserve(copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i)
      ps.push_back(std::visit([&](auto& p) { return panel_at(p, plan.gutters[i], plan.share); }, copies[i]));
    return grid_of(ps, plan.grid_options);
  }

  template <class Vector>
  static panels::Grid again(Vector copy, const KeywordSet& k) {
    return forward_call([](auto&&... a) { return quillgraph::gridplot(std::forward<decltype(a)>(a)...); }, k, copy);
  }

 private:
  template <class V, class... K>
  static std::vector<std::variant<K...>> as_plots_of(SpreadArgs<V> values, std::variant<K...>*) {
    return values_as<K...>("gridplot", values);
  }
  template <class V>
  static auto as_plots(SpreadArgs<V> values) {
    return as_plots_of(values, static_cast<value_plot_kinds*>(nullptr));
  }
};

}  // namespace PanelExt

template <class P>
  requires PanelExt::settings_plot<std::remove_reference_t<P>> && (!std::is_const_v<std::remove_reference_t<P>>)
panels::Panel panel(P&& p, const KeywordSet& k) {
  p.padding.set(0);
  p.margin.set(0);
  p.compact.set(true);
  p.compact_labels.set(true);
  const std::string text = to_string(std::as_const(p), KeywordSet{{"color", true}});
  // What prints where there is no color: the plot's own plain rendering (its
  // lines dashed apart, an image in its plain fallback), not the colored one
  // with its colors taken out.
  const std::string plain = to_string(std::as_const(p), KeywordSet{{"color", false}});
  return panels::Panel(text, plain, merge(KeywordSet{{"style", PanelExt::panel_style}, {"fit", true}}, k));
}

template <class... A>
  requires PanelExt::plot_list<A...>
panels::Grid gridplot(A&&... args) {
  auto all = std::forward_as_tuple(std::forward<A>(args)...);
  constexpr std::size_t n = sizeof...(A);
  if constexpr (PanelExt::ends_with_options<A...>) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return PanelExt::grid_of_plots(std::get<n - 1>(all), std::get<I>(all)...);
    }(std::make_index_sequence<n - 1>{});
  } else {
    return PanelExt::grid_of_plots(KeywordSet{}, args...);
  }
}

template <class P1>
  requires PanelExt::plot_list<P1>
panels::Grid gridplot(P1&& p1, const KeywordSet& k) {
  return PanelExt::grid_of_plots(k, p1);
}
template <class P1, class P2>
  requires PanelExt::plot_list<P1, P2>
panels::Grid gridplot(P1&& p1, P2&& p2, const KeywordSet& k) {
  return PanelExt::grid_of_plots(k, p1, p2);
}
template <class P1, class P2, class P3>
  requires PanelExt::plot_list<P1, P2, P3>
panels::Grid gridplot(P1&& p1, P2&& p2, P3&& p3, const KeywordSet& k) {
  return PanelExt::grid_of_plots(k, p1, p2, p3);
}
template <class P1, class P2, class P3, class P4>
  requires PanelExt::plot_list<P1, P2, P3, P4>
panels::Grid gridplot(P1&& p1, P2&& p2, P3&& p3, P4&& p4, const KeywordSet& k) {
  return PanelExt::grid_of_plots(k, p1, p2, p3, p4);
}

template <class C>
  requires PanelExt::collection<C>
panels::Grid gridplot(C&& c, const KeywordSet& k) {
  if constexpr (tuple_like<C>)
    return forward_spread(PanelExt::SpreadTarget{}, k, std::forward<C>(c));
  else
    return spread_call("gridplot", PanelExt::SpreadTarget{}, k, std::forward<C>(c));
}

}  // namespace quillgraph
