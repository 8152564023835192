// Numeric helpers: fractional part, greatest common divisor and angle and distance unit conversions.

#include "VGPCore/base/number_utils.h"

#include <cmath>
#include <cstdlib>

namespace vgp {

double FractionalPart(double x) {
  if (x < 0) x = x + 1 - std::ceil(x);
  if (x >= 1) x -= std::floor(x);
  return x;
}

int32_t Gcd(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 0;
  // In 64 bits: INT32_MIN % -1 traps in 32-bit arithmetic. Every remainder,
  // and so the result, still fits 32 bits.
  int64_t x = a, y = b;
  while (y != 0) {
    const int64_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<int32_t>(x);
}

double AngleToRadians(int32_t angleUnit, double value) {
  switch (angleUnit) {
    case kAngleRadians:
      return value;
    case kAngleDegrees:
    case kAngleDirectedDegrees:
      return value * kRadiansPerDegree;
    default:
      return 0;
  }
}

double RadiansToAngleUnits(double value, bool signedValue, int32_t angleUnit) {
  if (signedValue && angleUnit == kAngleDegrees) angleUnit = kAngleDirectedDegrees;
  switch (angleUnit) {
    case kAngleRadians:
      return value;
    case kAngleDegrees:
      return std::fabs(value * kDegreesPerRadian);
    case kAngleDirectedDegrees:
      return value * kDegreesPerRadian;
    default:
      return 0;
  }
}

double ToDistanceUnits(double value, int32_t distanceUnit, std::span<const double> pixelsPerUnit) {
  if (distanceUnit == kDistancePixels || distanceUnit < 0 || static_cast<size_t>(distanceUnit) >= pixelsPerUnit.size())
    return value;
  return value / pixelsPerUnit[static_cast<size_t>(distanceUnit)];
}

}  // namespace vgp
