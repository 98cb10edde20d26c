// The canvas kinds a `canvas` option may name.
#pragma once

#include <string>
#include <vector>

#include "contract/Type.hpp"
#include "platform/quillgraph/AsciiCanvas.hpp"
#include "platform/quillgraph/BlockCanvas.hpp"
#include "platform/quillgraph/BrailleCanvas.hpp"

namespace quillgraph {

bool is_canvas_kind(const Type& type) noexcept;
std::vector<std::string> canvas_kind_names();
// The names, comma separated, for messages.
std::string canvas_kind_list();

// A new, empty canvas of `type`; an error naming the type when it is no canvas kind.
Owned<Canvas> make_canvas(const Type& type, std::size_t columns, std::size_t rows);

}  // namespace quillgraph
