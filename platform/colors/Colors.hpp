// The color library: color kinds, image arrays, views and scaling (image
// files are read by platform/imagefiles/ImageFile.hpp).
#pragma once

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"
#include "platform/colors/HalfBlocks.hpp"
#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"
#include "platform/colors/Resample.hpp"
