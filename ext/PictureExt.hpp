// PictureExt: images in Quillgraph. Including this header fills the host's
// cell-size slot (see picture/CellSizeProbe.hpp).
#pragma once

#include "ext/picture/ImageOutput.hpp"
#include "ext/picture/CellSizeProbe.hpp"
