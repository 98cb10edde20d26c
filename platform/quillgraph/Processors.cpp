#include "platform/quillgraph/Processors.hpp"

#include <sched.h>

namespace quillgraph {

std::size_t usable_processors() noexcept {
  for (int cpus = 1024; cpus <= (1 << 16); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(cpus));
    if (!set) return 1;
    const std::size_t bytes = CPU_ALLOC_SIZE(static_cast<std::size_t>(cpus));
    const bool ok = sched_getaffinity(0, bytes, set) == 0;
    const int count = ok ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (ok) return count > 0 ? static_cast<std::size_t>(count) : 1;
  }
  return 1;
}

}  // namespace quillgraph
