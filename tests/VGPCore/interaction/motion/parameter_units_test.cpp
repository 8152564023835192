// An animated parameter's range, step and stop follow the sketch's unit when
// it changes while the parameter runs.

#include <gtest/gtest.h>

#include <cmath>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"

namespace vgp::testing {
namespace {

// Builds a state partway through a run. The stop is the middle of the range, so -2 to 10 gives 4,
// a value distinct from both ends that shows whether the stop is converted too.
ParameterMotionState Running(int32_t genus, int32_t unit, double low, double high, double step) {
  ParameterMotionState s;
  s.genus = genus;
  s.unit = unit;
  s.low = low;
  s.high = high;
  s.increment = s.baseIncrement = step;
  s.stopValue = (low + high) / 2;
  return s;
}

// Each case sets both sketch units, but the parameter's genus decides which one it follows. Every
// stored amount must be scaled by the same factor, or the running parameter would change its range
// or pace.
TEST(ParameterUnitsTest, RangeStepAndStopKeepTheirAmountsInTheNewUnit) {
  SketchUnits units;
  units.pixelsPerUnit = SketchUnits::PixelsPerUnitAt(96);
  struct Case {
    const char* name;
    int32_t genus;
    int32_t from;
    int32_t angleUnit;
    int32_t distanceUnit;
    double factor;  // new number per old number
  };
  // Pixels to inches at 96 pixels per inch turns the upper end 10 into about 0.104; centimetres to
  // pixels turns it into about 377.95. Degrees to directed degrees is written as a trip through
  // radians, a factor of 1 but for rounding.
  const Case cases[] = {
      {"radians to degrees", kAngleParameterGenus, kAngleRadians, kAngleDegrees, kDistancePixels, 57.295779513082195},
      {"degrees to radians", kAngleParameterGenus, kAngleDegrees, kAngleRadians, kDistancePixels, 0.017453292519943334},
      {"degrees to directed degrees", kAngleParameterGenus, kAngleDegrees, kAngleDirectedDegrees, kDistancePixels,
       0.017453292519943334 * 57.295779513082195},
      {"pixels to inches", kDistanceParameterGenus, kDistancePixels, kAngleRadians, kDistanceInches, 1.0 / 96},
      {"centimetres to pixels", kDistanceParameterGenus, kDistanceCentimetres, kAngleRadians, kDistancePixels,
       96 / 2.54},
  };
  for (const Case& c : cases) {
    ParameterMotionState s = Running(c.genus, c.from, -2, 10, 0.5);
    units.angleUnit = c.angleUnit;
    units.distanceUnit = c.distanceUnit;
    ParameterMotion_FollowUnits(s, units);
    EXPECT_NEAR(s.low, -2 * c.factor, 1e-9) << c.name;
    EXPECT_NEAR(s.high, 10 * c.factor, 1e-9) << c.name;
    EXPECT_NEAR(s.increment, 0.5 * c.factor, 1e-9) << c.name;
    EXPECT_NEAR(s.baseIncrement, 0.5 * c.factor, 1e-9) << c.name;
    EXPECT_NEAR(s.stopValue, 4 * c.factor, 1e-9) << c.name;
    EXPECT_EQ(s.unit, c.genus == kAngleParameterGenus ? c.angleUnit : c.distanceUnit) << c.name;
    // A second look at the same units changes nothing.
    const double high = s.high;
    // The first call stored the new unit in the state, so this one finds nothing to convert. The
    // comparison is exact because even a repeated factor near 1 would count as a change.
    ParameterMotion_FollowUnits(s, units);
    EXPECT_EQ(s.high, high) << c.name;
  }
}

// The genus is neither angle nor distance, so the values must stay exactly as they were, whatever
// units the sketch has.
TEST(ParameterUnitsTest, APlainNumberHasNoUnitToFollow) {
  SketchUnits units;
  units.angleUnit = kAngleDegrees;
  units.distanceUnit = kDistanceInches;
  ParameterMotionState s = Running(kParameterGenus, 0, 0, 100, 1);
  ParameterMotion_FollowUnits(s, units);
  EXPECT_EQ(s.high, 100);
  EXPECT_EQ(s.increment, 1);
}

}  // namespace
}  // namespace vgp::testing
