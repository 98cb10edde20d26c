// The plot options of a request as the library's keyword set.
#pragma once

#include <cstdint>
#include <optional>

#include "contract/KeywordSet.hpp"
#include "contract/Type.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

// Title, labels, size, limits, scales, border and the settings: only those given.
quillgraph::KeywordSet plot_keywords(const Request& r);

// --width as a number; nothing when not given or auto. Throws for other text.
std::optional<std::int64_t> plot_width(const Request& r);

// The canvas kind the request names, or the library's default.
quillgraph::Type canvas_kind(const Request& r);

}  // namespace quillplot
