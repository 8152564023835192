#pragma once
// The units values are shown in, as the current sketch's preferences set them.

#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

// The units of the current sketch (the global preferences' without one).
SketchUnits CurrentSketchUnits();

}  // namespace vgp
