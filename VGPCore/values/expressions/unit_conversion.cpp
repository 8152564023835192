// Conversions between the units a sketch shows and the radians and pixels it computes in.

#include "VGPCore/values/expressions/unit_conversion.h"

#include <cmath>

namespace vgp {

// AngleToRadians is the number utilities' (the same conversion): one program
// can hold only one definition of it.

double PixelsPerDistanceUnit(const SketchUnits& units, int distanceUnit) {
  if (distanceUnit <= kDistancePixels || distanceUnit > kDistanceInches) return 1.0;
  return units.pixelsPerUnit[static_cast<size_t>(distanceUnit)];
}

}  // namespace vgp
