/*
 * Instantiates the two host kinds of Plot, matching the extern declarations in the header.
 */
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

template class Plot<Canvas>;
template class Plot<ImageGraphics>;

}  // namespace quillgraph
