// A plot: a frame around a graphics area of kind G. Plot<Canvas> draws series
// on a canvas whose concrete kind the `canvas` option chose.
//
//   Plot plot(xs, ys, nothing, type_of<BrailleCanvas>(), {{"title", "data"}});
//   lineplot(plot, xs, ys);   // draws the series
//
// Plot<ImageGraphics> shows an image: Plot image(ImageGraphics(img), {{"title", "photo"}}).
#pragma once

#include <concepts>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "contract/Nothing.hpp"
#include "contract/Type.hpp"
#include "contract/ValuePrinter.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/CanvasKinds.hpp"
#include "platform/quillgraph/FitWidth.hpp"
#include "platform/quillgraph/Graphics.hpp"
#include "platform/quillgraph/ImageGraphics.hpp"
#include "platform/quillgraph/ImagePlot.hpp"
#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace quillgraph {

QUILLGRAPH_KIND_NAME(Canvas, "Canvas");

namespace detail {
struct from_config_t {};
inline constexpr from_config_t from_config{};
}  // namespace detail

template <std::derived_from<Graphics> G>
class Plot : public PlotFrame {
 public:
  // A canvas plot set up for the data xs, ys: limits, labels and size. It
  // draws no series; lineplot and scatterplot do.
  template <real_vector X, real_vector Y>
    requires std::same_as<G, Canvas>
  Plot(const X& xs, const Y& ys, Nothing, const Type& canvas) : Plot(setup(xs, ys, canvas, nullptr)) {}
  template <real_vector X, real_vector Y>
    requires std::same_as<G, Canvas>
  Plot(const X& xs, const Y& ys, Nothing, const Type& canvas, const KeywordSet& kw)
      : Plot(setup(xs, ys, canvas, &kw)) {}

  // The host's own way in: a config already read, and the data's extents.
  Plot(detail::from_config_t, const detail::PlotConfig& config, const Extent& x, const Extent& y)
    requires std::same_as<G, Canvas>
      : PlotFrame(config, x, y),
        graphics_(make_canvas(config.canvas, detail::graphics_width(*this, config), config.height)) {}

  // A plot of graphics of its own kind, which `make` builds for the graphics
  // width and height the frame settles on (width `auto` fitted first).
  template <class Make>
    requires(!std::same_as<G, Canvas> && std::is_invocable_r_v<Owned<G>, Make&, std::size_t, std::size_t>)
  Plot(detail::from_config_t, const detail::PlotConfig& config, const Extent& x, const Extent& y, Make&& make)
      : PlotFrame(config, x, y), graphics_(make(detail::graphics_width(*this, config), config.height)) {}

  // An image plot: the image scaled to the plot's width as it is read.
  explicit Plot(const ImageGraphics& graphics)
    requires std::same_as<G, ImageGraphics>
      : Plot(image_setup(graphics, nullptr)) {}
  Plot(const ImageGraphics& graphics, const KeywordSet& kw)
    requires std::same_as<G, ImageGraphics>
      : Plot(image_setup(graphics, &kw)) {}

  // Defined below the class, so that the host's own kinds are built once, in Plot.cpp.
  Plot(const Plot& other);
  Plot(Plot&& other) noexcept;
  Plot& operator=(const Plot& other);
  Plot& operator=(Plot&& other) noexcept;
  ~Plot();

  G& graphics() { return checked(); }
  const G& graphics() const { return checked(); }
  // False only for a plot that was moved from.
  bool has_graphics() const noexcept { return graphics_ != nullptr; }

 private:
  struct Setup {
    detail::PlotConfig config;
    Extent x, y;
  };

  // `kw` is null when the caller gave no options.
  template <class X, class Y>
  static Setup setup(const X& xs, const Y& ys, const Type& canvas, const KeywordSet* kw) {
    if (kw)
      log_call_with("Plot", *kw, xs, ys, nothing, canvas);
    else
      log_call("Plot", xs, ys, nothing, canvas);
    if (std::ranges::size(xs) != std::ranges::size(ys))
      throw std::invalid_argument("Plot: x and y need the same length, got " + std::to_string(std::ranges::size(xs)) +
                                  " and " + std::to_string(std::ranges::size(ys)));
    detail::PlotConfig config = detail::plot_config(canvas, kw ? *kw : KeywordSet{});
    return {config, extent_of(xs, config.xscale), extent_of(ys, config.yscale)};
  }

  explicit Plot(const Setup& s)
    requires std::same_as<G, Canvas>
      : Plot(detail::from_config, s.config, s.x, s.y) {}

  static detail::ImagePlotSetup image_setup(const ImageGraphics& graphics, const KeywordSet* kw) {
    if (kw)
      log_call_with("Plot", *kw, graphics);
    else
      log_call("Plot", graphics);
    return detail::image_plot_setup(graphics, kw ? *kw : KeywordSet{});
  }
  explicit Plot(detail::ImagePlotSetup&& s)
    requires std::same_as<G, ImageGraphics>
      : PlotFrame(s.config, Extent{}, Extent{}), graphics_(new ImageGraphics(std::move(s.graphics))) {}

  static Owned<G> copy(const Owned<G>& g) {
    if (!g) return nullptr;
    return Owned<G>(static_cast<G*>(g->clone_graphics().release()));
  }

  G& checked() const {
    if (!graphics_) throw std::logic_error("this plot was moved from; it has no graphics left");
    return *graphics_;
  }

  Owned<G> graphics_;
};

template <std::derived_from<Graphics> G>
Plot<G>::Plot(const Plot& other) : PlotFrame(other), graphics_(copy(other.graphics_)) {}
template <std::derived_from<Graphics> G>
Plot<G>::Plot(Plot&& other) noexcept = default;
template <std::derived_from<Graphics> G>
Plot<G>& Plot<G>::operator=(const Plot& other) {
  if (this != &other) {
    auto g = copy(other.graphics_);
    PlotFrame::operator=(other);
    graphics_ = std::move(g);
  }
  return *this;
}
template <std::derived_from<Graphics> G>
Plot<G>& Plot<G>::operator=(Plot&& other) noexcept = default;
template <std::derived_from<Graphics> G>
Plot<G>::~Plot() = default;

extern template class Plot<Canvas>;
extern template class Plot<ImageGraphics>;

template <real_vector X, real_vector Y>
Plot(const X&, const Y&, Nothing, const Type&) -> Plot<Canvas>;
template <real_vector X, real_vector Y>
Plot(const X&, const Y&, Nothing, const Type&, const KeywordSet&) -> Plot<Canvas>;

Plot(const ImageGraphics&) -> Plot<ImageGraphics>;
Plot(const ImageGraphics&, const KeywordSet&) -> Plot<ImageGraphics>;

template <class G>
struct kind_name<Plot<G>> {
  static std::string name() { return "Plot{" + kind_name<G>::name() + "}"; }
};

// In messages and the call log a plot is its kind and size, never its rendering.
template <class G>
struct value_printer<Plot<G>> {
  static void print(std::ostream& os, const Plot<G>& plot) {
    os << '<' << kind_name<Plot<G>>::name();
    if (plot.has_graphics()) os << ' ' << plot.graphics().columns() << 'x' << plot.graphics().rows();
    os << '>';
  }
};

}  // namespace quillgraph
