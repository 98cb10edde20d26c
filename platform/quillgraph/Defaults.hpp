// The process-wide defaults that plots start from. Both are read at every call
// that needs them, never cached, and may be set from any thread. Setting one
// to a value no plot can use is an error at `set` (bounds: Bounds.hpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/Symbol.hpp"
#include "contract/Type.hpp"
#include "platform/quillgraph/BrailleCanvas.hpp"
#include "platform/quillgraph/Colormap.hpp"
#include "platform/quillgraph/PlotWidth.hpp"
#include "platform/quillgraph/Settings.hpp"
#include "platform/quillgraph/TickOption.hpp"

namespace quillgraph {

namespace detail {
void check_width_default(std::string_view name, const std::int64_t& value);
void check_optional_width_default(std::string_view name, const std::optional<PlotWidth>& value);
void check_height_default(std::string_view name, const std::int64_t& value);
void check_border_default(std::string_view name, const std::optional<Symbol>& value);
void check_canvas_default(std::string_view name, const Type& value);
void check_closed_default(std::string_view name, const Symbol& value);
void check_normalize_default(std::string_view name, const Symbol& value);
void check_style_default(std::string_view name, const Symbol& value);
}  // namespace detail

struct Keywords {
  // Out of line, so that a file including this header builds none of the settings.
  Keywords();
  ~Keywords();
  Keywords(const Keywords&) = delete;
  Keywords& operator=(const Keywords&) = delete;

  Setting<bool> unicode_exponent{"KEYWORDS.unicode_exponent", true};
  Setting<Type> canvas{"KEYWORDS.canvas", type_of<BrailleCanvas>(), detail::check_canvas_default};
  Setting<std::string> xlabel{"KEYWORDS.xlabel", ""};
  Setting<std::string> ylabel{"KEYWORDS.ylabel", ""};
  // Unset: the canvas's own border (ascii on the ASCII canvas, solid elsewhere).
  Setting<std::optional<Symbol>> border{"KEYWORDS.border", std::nullopt, detail::check_border_default};
  // Columns of the graphics area, or :auto to fit the terminal; unset: DEFAULT_WIDTH.
  Setting<std::optional<PlotWidth>> width{"KEYWORDS.width", std::nullopt, detail::check_optional_width_default};
  Setting<std::int64_t> height{"KEYWORDS.height", 15, detail::check_height_default};
  // Where the axes have ticks (TickOption.hpp): at their limits unless set.
  Setting<TickOption> xticks{"KEYWORDS.xticks", TickOption::limits()};
  Setting<TickOption> yticks{"KEYWORDS.yticks", TickOption::limits()};
  // The colormap of heatmaps (Colormap.hpp).
  Setting<Symbol> colormap{"KEYWORDS.colormap", Symbol("viridis"), check_colormap_default};
  // Histograms: which side of a bin is closed (left, right), and what a bar
  // shows (counts, probability, density).
  Setting<Symbol> closed{"KEYWORDS.closed", Symbol("left"), detail::check_closed_default};
  Setting<Symbol> normalize{"KEYWORDS.normalize", Symbol("counts"), detail::check_normalize_default};
  // Stairs: where a step rises, at the point (pre: before it) or after it (post).
  Setting<Symbol> style{"KEYWORDS.style", Symbol("post"), detail::check_style_default};
};

inline Keywords KEYWORDS;

// The default number of columns of a plot, and of sample points of a function.
inline Setting<std::int64_t> DEFAULT_WIDTH{"DEFAULT_WIDTH", 40, detail::check_width_default};

}  // namespace quillgraph
