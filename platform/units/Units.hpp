// The units library: units as small run-time values, quantities, unit text
// in and out, and std::chrono::duration as quantities of time.
#pragma once

#include "platform/units/Chrono.hpp"
#include "platform/units/Concepts.hpp"
#include "platform/units/Dimension.hpp"
#include "platform/units/Literals.hpp"
#include "platform/units/Parse.hpp"
#include "platform/units/Quantity.hpp"
#include "platform/units/RealOrRealQuantity.hpp"
#include "platform/units/Unit.hpp"
#include "platform/units/UnitError.hpp"
#include "platform/units/UnitOutput.hpp"
