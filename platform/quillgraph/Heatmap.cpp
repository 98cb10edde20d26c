/*
 * Turns a matrix's extents, a set of options and a reducing function into a finished heatmap plot.
 * heatmap_plot reads and checks the options, fixes the axes from the matrix's indices, and hands
 * the plot's constructor a function that makes the graphics for a given width. That function
 * chooses how many cells to show, has the caller's reduce fill them, and takes the color limits
 * from those cells unless zlim gives them. The matrix is reached only through reduce, so nothing
 * here depends on its element type.
 */
#include "platform/quillgraph/Heatmap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "contract/Errors.hpp"
#include "contract/Printable.hpp"
#include "platform/quillgraph/Defaults.hpp"
#include "platform/quillgraph/FitWidth.hpp"

namespace quillgraph::detail {

namespace {

// read_options withholds these names from the plot's own options. A name added here must also be
// read there, or it is accepted and has no effect.
const std::vector<std::string_view>& own_option_names() {
  static const std::vector<std::string_view> names = {"colormap", "colorbar", "zlim", "xfact", "yfact"};
  return names;
}

struct Request {
  PlotConfig config;
  HeatmapGraphics::Style style;
  std::optional<std::pair<double, double>> zlim;
  double xfact = 1, yfact = 1;
};

// Reads xfact or yfact. A Bool is a type error whatever numbers() makes of it, and !(f > 0)
// refuses NaN along with zero and negative factors.
double factor_option(const Value& v, std::string_view name) {
  const auto n = v.numbers(1);
  if (!n || n->size() != 1 || v.is<bool>()) throw_keyword_type_error(name, "Real", v);
  const double f = n->front();
  if (!(f > 0) || !std::isfinite(f))
    throw std::invalid_argument("option '" + std::string(name) + "' must be a finite number above 0, got " +
                                printable(v.repr()));
  return f;
}

// Equal limits are refused as well as reversed ones, since HeatmapGraphics::fraction divides by
// their difference.
std::pair<double, double> zlim_option(const Value& v) {
  const auto n = v.numbers(2);
  if (!n || n->size() != 2) throw_keyword_type_error("zlim", "a pair of reals (low, high)", v);
  const double low = (*n)[0], high = (*n)[1];
  if (!std::isfinite(low) || !std::isfinite(high) || !(low < high))
    throw std::invalid_argument("option 'zlim' needs finite limits with low < high, got " + printable(v.repr()));
  return {low, high};
}

Request read_options(const KeywordSet& kw) {
  std::vector<std::string> own_given;
  for (const Keyword& e : kw)
    if (std::ranges::find(own_option_names(), e.name) != own_option_names().end()) own_given.push_back(e.name);
  // The heatmap's own names are taken out first, so that the check against the plot's names
  // complains only of options that neither side knows.
  const KeywordSet plot_kw = remove_names(kw, own_given);
  check_option_names(plot_kw, plot_option_names(), "heatmap");

  Request r;
  const Value* map = kw.find("colormap");
  if (map && !map->is<Symbol>() && !map->is<std::string>()) throw_keyword_type_error("colormap", "Symbol", *map);
  const Symbol map_name = !map                       ? KEYWORDS.colormap.get()
                          : map->is<Symbol>()        ? map->get<Symbol>()
                                                     : Symbol(map->get<std::string>());
  r.style.map = &Colormap::named(map_name);
  if (const Value* v = kw.find("colorbar")) {
    if (!v->is<bool>()) throw_keyword_type_error("colorbar", "Bool", *v);
    r.style.colorbar = v->get<bool>();
  }
  if (const Value* v = kw.find("zlim")) r.zlim = zlim_option(*v);
  if (const Value* v = kw.find("xfact")) r.xfact = factor_option(*v, "xfact");
  if (const Value* v = kw.find("yfact")) r.yfact = factor_option(*v, "yfact");

  // The scales and the x format are tested on the finished configuration, not on the keywords, so
  // an unsuitable one is refused wherever it was set.
  r.config = plot_config(type_of<BlockCanvas>(), plot_kw);
  if (r.config.xscale != Scale::linear || r.config.yscale != Scale::linear)
    throw std::invalid_argument("heatmap: the axes of a heatmap are linear; xscale and yscale cannot be log10");
  if (r.config.xformat != AxisFormat::number)
    throw std::invalid_argument("heatmap: the x axis of a heatmap is its column index; xformat cannot be a time");
  r.style.unicode_exponent = r.config.unicode_exponent;
  return r;
}

// The index range of n cells, in axis units: the given limits, or 0 to
// (n - 1) times the factor.
void index_axis(std::optional<std::pair<double, double>>& lim, Extent& extent, std::size_t n, double factor,
                std::string_view option) {
  if (lim) return;
  // Five columns with xfact 0.5 give an axis from 0 to 2. The test of n keeps n - 1 from wrapping
  // round for an empty matrix.
  const double high = static_cast<double>(n > 0 ? n - 1 : 0) * factor;
  if (!std::isfinite(high))
    throw std::invalid_argument("heatmap: option '" + std::string(option) + "' makes the axis leave the doubles");
  // A single row or column has no span to use as limits, so only the point 0 goes into the extent
  // and the limits stay unset.
  if (high > 0)
    lim = std::pair(0.0, high);
  else
    extent.add(0, Scale::linear);
}

// Cells that keep the matrix's aspect (a half block is about square) within
// `columns` x `pixel_rows`: a matrix that fits is repeated a whole number of
// times, a larger one reduced.
std::pair<std::size_t, std::size_t> cell_size(std::size_t rows, std::size_t cols, std::size_t columns,
                                              std::size_t pixel_rows) {
  // Needs rows and cols above 0, as both are divisors here; heatmap_plot deals with empty matrices
  // before calling.
  if (cols <= columns && rows <= pixel_rows) {
    // A 10 x 10 matrix in 40 columns and 30 pixel rows could be repeated 3 times; 3 is made even,
    // so the cells are 20 x 20. A factor of 1 stays as it is.
    std::size_t k = std::max<std::size_t>(1, std::min(columns / cols, pixel_rows / rows));
    if (k > 1) k -= k % 2;  // each row of the matrix on whole characters
    return {rows * k, cols * k};
  }
  // The tighter direction sets one scale for both. For 100 rows and 200 columns in 40 columns and
  // 30 pixel rows, s is max(5, 3.33) = 5, which gives 20 x 40 cells. The clamp keeps a very thin
  // matrix at one cell at least, and rounding up from passing the room.
  const double s = std::max(static_cast<double>(cols) / static_cast<double>(columns),
                            static_cast<double>(rows) / static_cast<double>(pixel_rows));
  const auto fit = [&](std::size_t n, std::size_t most) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(static_cast<double>(n) / s)), 1, most);
  };
  return {fit(rows, pixel_rows), fit(cols, columns)};
}

// The finite range of the cells; a span around a single value.
std::optional<std::pair<double, double>> value_range(const HeatmapCells& cells) {
  Extent e;
  for (double v : cells.values) e.add(v, Scale::linear);
  // No range at all tells heatmap_plot to show a note in place of the color bar.
  if (e.empty()) return std::nullopt;
  if (e.min == e.max) {
    const Axis a = axis_for(e, Scale::linear);
    return std::pair(a.min, a.max);
  }
  return std::pair(e.min, e.max);
}

// A guess of the key's width for fitting, before the values are known.
constexpr std::size_t key_guess = 18;

}  // namespace

// The division comes before the product, which could wrap: with a 64-bit size_t, 2^32 x 2^32 would
// come out as 0 and match an empty sequence.
void check_matrix_extents(std::size_t size, std::size_t rows, std::size_t cols) {
  if (cols != 0 && rows > std::numeric_limits<std::size_t>::max() / cols)
    throw std::invalid_argument("heatmap: a matrix of " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " is more values than memory holds");
  if (rows * cols != size)
    throw std::invalid_argument("heatmap: a matrix of " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " needs that many values, but the sequence holds " + std::to_string(size));
}

Plot<HeatmapGraphics> heatmap_plot(std::size_t rows, std::size_t cols, const KeywordSet& kw,
                                   const HeatmapReduce& reduce) {
  Request r = read_options(kw);
  Extent x, y;
  index_axis(r.config.xlim, x, cols, r.xfact, "xfact");
  index_axis(r.config.ylim, y, rows, r.yfact, "yfact");
  // Width auto: the key stands beside the frame, so the frame gets what is left.
  const bool fitted = r.config.fit.has_value();
  std::size_t reserved = 0;
  // Room for the key is set aside only when more than 22 columns are available; the reduced fit
  // must be in the configuration before the plot is built from it.
  if (fitted && r.config.fit->columns > key_guess + 4) {
    reserved = r.style.colorbar ? key_guess : 0;
    r.config.fit->columns -= reserved;
  }

  const std::size_t height = r.config.height;
  auto make = [&](std::size_t width, std::size_t) {
    HeatmapGraphics::Style style = r.style;
    // An empty matrix never reaches cell_size or reduce, which need extents of at least 1. NaN
    // cells fill the whole area as blanks, and the note takes the key's place.
    if (rows == 0 || cols == 0) {
      style.note = "no values (a " + std::to_string(rows) + " x " + std::to_string(cols) + " matrix)";
      HeatmapCells blank{width, 2 * height, std::vector<double>(width * 2 * height, std::nan(""))};
      return std::make_unique<HeatmapGraphics>(std::move(blank), std::move(style));
    }
    auto [out_rows, out_cols] = cell_size(rows, cols, width, 2 * height);
    HeatmapCells cells = reduce(out_rows, out_cols);
    // The range comes from the reduced cells, so the means that are shown set the ends of the
    // colors, not the matrix's single extremes.
    auto range = r.zlim ? r.zlim : value_range(cells);
    if (!range) {
      style.note = "no finite values";
    } else {
      style.low = range->first;
      style.high = range->second;
      // A key wider than the room kept for it: fewer columns, the same colors.
      const std::size_t key = HeatmapGraphics::key_columns(style, (out_rows + 1) / 2);
      // Only cells that fill the whole width are narrowed, and the last test keeps the difference
      // above 0. With 18 columns reserved, a key of 21 and a width of 60, the cells are made again
      // for 57 columns.
      if (fitted && reserved > 0 && key > reserved && out_cols == width && width > key - reserved) {
        std::tie(out_rows, out_cols) = cell_size(rows, cols, width - (key - reserved), 2 * height);
        cells = reduce(out_rows, out_cols);
      }
    }
    return std::make_unique<HeatmapGraphics>(std::move(cells), std::move(style));
  };
  return Plot<HeatmapGraphics>(from_config, r.config, x, y, make);
}

}  // namespace quillgraph::detail
