#pragma once
// The number constants of expression code and the conversions between the units a
// sketch shows (degrees, centimetres, ...) and the units it computes in (radians,
// pixels).
//
// Expression code deliberately uses fourteen-digit values of pi and e, not the full
// double constants: stored documents were computed with them and must recompute to
// the same numbers.

#include <array>

#include "VGPCore/base/number_utils.h"

namespace vgp {

inline constexpr double kExpressionPi = 3.1415926535898;
inline constexpr double kExpressionE = 2.7182818284591;
inline constexpr double kDegreesToRadians = 0.017453292519943334;
inline constexpr double kRadiansToDegrees = 57.295779513082195;

inline constexpr double kDefaultResolution = 96.0;  // pixels per inch

// What evaluation needs to know of the sketch and the preferences: the units values
// are shown in, and how many pixels one distance unit is long.
struct SketchUnits {
  int angleUnit = kAngleRadians;
  int distanceUnit = kDistancePixels;
  std::array<double, 3> pixelsPerUnit = {1.0, kDefaultResolution / 2.54, kDefaultResolution};

  // The pixels-per-unit table for a display resolution in pixels per inch.
  static std::array<double, 3> PixelsPerUnitAt(double resolution) { return {1.0, resolution / 2.54, resolution}; }
};

// An angle in the given unit, in radians. Both kinds of degrees convert alike; an
// unknown unit gives 0.
double AngleToRadians(int angleUnit, double value);

// Pixels per distance unit n; pixels and unknown units answer 1 so that a stray unit
// never scales a value by garbage.
double PixelsPerDistanceUnit(const SketchUnits& units, int distanceUnit);

}  // namespace vgp
