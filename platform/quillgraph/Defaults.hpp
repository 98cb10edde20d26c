// The process-wide defaults that plots start from. Both are read at every call
// that needs them, never cached, and may be set from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "contract/Symbol.hpp"
#include "contract/Type.hpp"
#include "platform/quillgraph/BrailleCanvas.hpp"
#include "platform/quillgraph/PlotWidth.hpp"
#include "platform/quillgraph/Settings.hpp"

namespace quillgraph {

struct Keywords {
  Setting<bool> unicode_exponent{"KEYWORDS.unicode_exponent", true};
  Setting<Type> canvas{"KEYWORDS.canvas", type_of<BrailleCanvas>()};
  Setting<std::string> xlabel{"KEYWORDS.xlabel", ""};
  Setting<std::string> ylabel{"KEYWORDS.ylabel", ""};
  Setting<Symbol> border{"KEYWORDS.border", Symbol("solid")};
  // Columns of the graphics area, or :auto to fit the terminal; unset: DEFAULT_WIDTH.
  Setting<std::optional<PlotWidth>> width{"KEYWORDS.width", std::nullopt};
  Setting<std::int64_t> height{"KEYWORDS.height", 15};
};

inline Keywords KEYWORDS;

// The default number of columns of a plot, and of sample points of a function.
inline Setting<std::int64_t> DEFAULT_WIDTH{"DEFAULT_WIDTH", 40};

}  // namespace quillgraph
