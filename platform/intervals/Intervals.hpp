// Everything the interval library offers: closed intervals and their sample points.
#pragma once

#include "platform/intervals/ClosedInterval.hpp"
#include "platform/intervals/IntervalError.hpp"
#include "platform/intervals/Range.hpp"
#include "platform/intervals/SamplePoints.hpp"
