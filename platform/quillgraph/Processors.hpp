// How many processors this process may run on.
#pragma once

#include <cstddef>

namespace quillgraph {

// The processors in the process's CPU affinity mask (taskset, cgroups), at
// least 1; not the machine's count.
std::size_t usable_processors() noexcept;

}  // namespace quillgraph
