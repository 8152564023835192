/*
 * Converts angles to and from radians and looks up a distance unit's length in pixels; an unknown
 * angle unit gives 0, an out-of-range distance unit 1.
 */
#include "VGPCore/values/unit_conversion.h"

#include <cmath>

namespace vgp {

double AngleToRadians(int angleUnit, double value) {
  switch (angleUnit) {
    case kAngleRadians:
      return value;
    case kAngleDegrees:
    case kAngleDirectedDegrees:
      return value * kDegreesToRadians;
    default:
      return 0.0;
  }
}

double RadiansToAngleUnits(int angleUnit, double value, bool isSigned) {
  // A signed request keeps the direction: -π/2 gives -90, while plain degrees give 90.
  if (angleUnit == kAngleDegrees && isSigned) angleUnit = kAngleDirectedDegrees;
  switch (angleUnit) {
    case kAngleRadians:
      return value;
    case kAngleDegrees:
      return std::fabs(value) * kRadiansToDegrees;
    case kAngleDirectedDegrees:
      return value * kRadiansToDegrees;
    default:
      return 0.0;
  }
}

double PixelsPerDistanceUnit(const SketchUnits& units, int distanceUnit) {
  // Also guards the array index below.
  if (distanceUnit <= kDistancePixels || distanceUnit > kDistanceInches) return 1.0;
  return units.pixelsPerUnit[static_cast<size_t>(distanceUnit)];
}

}  // namespace vgp
