#pragma once
// Numeric helpers of the kinds and values: the fractional part, the greatest
// common divisor, and conversions between internal units (radians, pixels)
// and the units a sketch shows (its angle and distance units).

#include <cstdint>
#include <span>

namespace vgp {

// Angle units of a sketch.
enum AngleUnit : int32_t { kAngleRadians = 0, kAngleDegrees = 1, kAngleDirectedDegrees = 2 };
// Distance units of a sketch.
enum DistanceUnit : int32_t { kDistancePixels = 0, kDistanceCentimetres = 1, kDistanceInches = 2 };

// The factors that expression code uses, so that conversions agree with it.
inline constexpr double kRadiansPerDegree = 0.017453292519943334;
inline constexpr double kDegreesPerRadian = 57.295779513082195;

// x reduced into [0, 1): -0.25 gives 0.75, -1 gives 0.
double FractionalPart(double x);
// 0 when either argument is 0; otherwise Euclid's algorithm with the truncating
// remainder, so the result may carry a sign.
int32_t Gcd(int32_t a, int32_t b);

// A value in an angle unit to radians; an unknown unit gives 0.
double AngleToRadians(int32_t angleUnit, double value);
// Radians to the sketch's angle unit. Degrees are shown as a magnitude unless
// the value is signed (directed degrees always keep the sign); an unknown unit
// gives 0.
double RadiansToAngleUnits(double value, bool signedValue, int32_t angleUnit);
// Pixels to the sketch's distance unit: divided by the pixels per unit of that
// unit (the preferences' unit-length table, indexed by unit). Pixels, and units
// the table does not hold, leave the value as it is.
double ToDistanceUnits(double value, int32_t distanceUnit, std::span<const double> pixelsPerUnit);

}  // namespace vgp
