// The command line of quill-plot, read with CLI11.
#pragma once

#include <optional>
#include <string>

#include "tools/quill-plot/Request.hpp"

namespace quillplot {

inline constexpr const char* version = "quill-plot " QUILLGRAPH_VERSION;

// The request, or the exit status when the run ends here: 0 after --help or
// --version (written to stdout), 2 after a usage error (written to stderr,
// escaped).
struct Parsed {
  std::optional<Request> request;
  int status = 0;
};
Parsed parse_command_line(int argc, const char* const* argv);

}  // namespace quillplot
