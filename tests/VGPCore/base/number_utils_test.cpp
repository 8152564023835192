// Numeric helpers: fractional parts, the greatest common divisor, and angle and distance unit conversions.

#include "VGPCore/base/number_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

namespace vgp {
namespace {

TEST(FractionalPart, ReducesIntoUnitInterval) {
  struct Case {
    double x, want;
  };
  const Case cases[] = {{0, 0},  {0.25, 0.25}, {1, 0},  {3.75, 0.75},    {-0.25, 0.75},
                        {-1, 0}, {-2.5, 0.5},  {-3, 0}, {1e6 + 0.5, 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FractionalPart(c.x), c.want) << c.x;
  // A tiny negative value rounds up to 1 on the way and comes back as 0.
  EXPECT_EQ(FractionalPart(-1e-20), 0);
}

TEST(Gcd, EuclidWithTruncatingRemainder) {
  struct Case {
    int32_t a, b, want;
  };
  const Case cases[] = {
      {12, 18, 6},       {18, 12, 6},
      {0, 5, 0},         {5, 0, 0},
      {7, 13, 1},        {-12, 18, 6},
      {12, -18, -6},     {-12, -18, -6},
      {100, 100, 100},   {1, 1, 1},
      {INT_MIN, -1, -1}, {INT_MIN, INT_MIN, INT_MIN},
      {INT_MIN, 6, -2},  {INT_MAX, INT_MIN, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Gcd(c.a, c.b), c.want) << c.a << ", " << c.b;
}

TEST(AngleUnits, ToRadians) {
  struct Case {
    int32_t unit;
    double value, want;
  };
  const Case cases[] = {
      {kAngleRadians, 1.5, 1.5},
      {kAngleDegrees, 180, 180 * 0.017453292519943334},
      {kAngleDirectedDegrees, -90, -90 * 0.017453292519943334},
      {3, 45, 0},
      {-1, 45, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AngleToRadians(c.unit, c.value), c.want) << c.unit;
}

TEST(AngleUnits, FromRadians) {
  struct Case {
    int32_t unit;
    bool signedValue;
    double value, want;
  };
  const double k = 57.295779513082195;
  const Case cases[] = {
      {kAngleRadians, false, -1.25, -1.25},
      {kAngleRadians, true, -1.25, -1.25},
      {kAngleDegrees, false, -0.5, 0.5 * k},  // a magnitude
      {kAngleDegrees, false, 0.5, 0.5 * k},
      {kAngleDegrees, true, -0.5, -0.5 * k},  // the signed flag keeps the sign
      {kAngleDirectedDegrees, false, -0.5, -0.5 * k},
      {kAngleDirectedDegrees, true, -0.5, -0.5 * k},
      {7, false, 1, 0},
      {7, true, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RadiansToAngleUnits(c.value, c.signedValue, c.unit), c.want) << c.unit << " " << c.signedValue;
  }
}

TEST(DistanceUnits, DividedByPixelsPerUnit) {
  // Pixels per unit at 96 dots per inch: pixels, centimetres, inches.
  const std::array<double, 3> perUnit{1.0, 96 / 2.54, 96};
  struct Case {
    int32_t unit;
    double value, want;
  };
  const Case cases[] = {
      {kDistancePixels, 123.5, 123.5},
      {kDistanceCentimetres, 96, 2.54},
      {kDistanceInches, 48, 0.5},
      {3, 48, 48},  // not in the table: left in pixels
      {-1, 48, 48},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToDistanceUnits(c.value, c.unit, perUnit), c.want) << c.unit;
}

}  // namespace
}  // namespace vgp
