// How quill-plot's --help lays out its options: each option on a line of its
// own, its description beside it when the names are short and on the next
// lines otherwise, wrapped to 80 columns.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>

namespace quillplot {

std::shared_ptr<CLI::Formatter> help_layout();

}  // namespace quillplot
