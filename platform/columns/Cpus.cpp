/*
 * Passes on the processor count that quillgraph reports, unchanged, without throwing.
 */
#include "platform/columns/Cpus.hpp"

#include "platform/quillgraph/Processors.hpp"

namespace columns {

std::size_t usable_cpus() noexcept { return quillgraph::usable_processors(); }

}  // namespace columns
