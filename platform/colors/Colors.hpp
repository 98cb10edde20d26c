// The color library: color kinds, image arrays, views, scaling, and image files.
#pragma once

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"
#include "platform/colors/HalfBlocks.hpp"
#include "platform/colors/ImageFile.hpp"
#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"
#include "platform/colors/Resample.hpp"
