// Measurements in a coordinate system: coordinates, polar coordinates, distance and slope in its units.

#include <cmath>

#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

// Origin at (100, 100), 50 pixels to the unit on both axes.
class CoordinateMeasurementTest : public ValueSketchTest {
 public:
  // Builds the system from the bottom up, since each object needs earlier ones as parents: origin,
  // unit point, x axis, a second unit point tied to the first, y axis, then the square grid. The
  // tied point gives y the same 50 pixels as x.
  void SetUp() override {
    ValueSketchTest::SetUp();
    GObj* origin = Point(100, 100);
    uint16_t flags = 0;
    GObj* unit = CreateConstrainedObject(0, ConstraintRow{kUnitPointXRow}, ParentList({origin}), nullptr,
                                         MakeParameterBlockList(MakeSingleParameterBlock(50), 2), true, false, &flags);
    ASSERT_NE(unit, nullptr);
    // This point is made without Make, so it is computed here before the x axis is built on it.
    RecomputeObject(unit, nullptr, false);
    AxisParameters horizontal{1, 0};
    GObj* xAxis = Make(kAxisByUnitPointRow, {origin, unit}, &horizontal);
    GObj* tied = Make(kUnitPointTiedRow, {unit});
    AxisParameters vertical{0, 0};
    GObj* yAxis = Make(kAxisByUnitPointRow, {origin, tied}, &vertical);
    CoordinateSystemParameters square{kGridSquare};
    system_ = Make(kCoordinateSystemRow, {xAxis, yAxis}, &square);
    ASSERT_TRUE(system_ && system_->defined);
  }
  GObj* system_ = nullptr;
};

TEST_F(CoordinateMeasurementTest, CoordinatesAreInTheSystemsUnitsWithYUp) {
  // Screen y grows downwards, so (150, 0) reads x = (150 - 100) / 50 = 1 and y = (100 - 0) / 50 =
  // 2.
  GObj* p = Point(150, 0);
  EXPECT_DOUBLE_EQ(Value(Make(73, {p, system_})), 1);
  EXPECT_DOUBLE_EQ(Value(Make(74, {p, system_})), 2);
  EXPECT_DOUBLE_EQ(Value(Make(75, {p, system_})), std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(Value(Make(76, {p, system_})), std::atan2(2.0, 1.0));
  Units(kDistancePixels, kAngleDegrees);
  GObj* q = Point(50, 150);  // (-1, -1): a signed angle even in plain degrees
  EXPECT_NEAR(Value(Make(76, {q, system_})), -135, 1e-9);
  // From (1, 2) to (-1, -1) the differences are 2 and 3; the result is in system units although
  // pixels are set.
  EXPECT_DOUBLE_EQ(Value(Make(102, {p, q, system_})), std::sqrt(4.0 + 9.0));
  GObj* line = Make(kLineRow, {Point(100, 100), p});
  EXPECT_DOUBLE_EQ(Value(Make(103, {line, system_})), 2);
  // Both points have x = 100, so the run is zero and the slope has no value.
  GObj* vertical = Make(kLineRow, {Point(100, 100), Point(100, 0)});
  EXPECT_FALSE(Valid(Make(103, {vertical, system_})));
}

TEST_F(CoordinateMeasurementTest, TheOriginReadsZeroNotNegativeZero) {
  GObj* origin = Point(100, 100);
  const double y = Value(Make(74, {origin, system_}));
  // This passes for -0 as well, so the sign bit needs its own check.
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(std::signbit(y));
  EXPECT_FALSE(std::signbit(Value(Make(73, {origin, system_}))));
}

TEST_F(CoordinateMeasurementTest, APointOnTheNegativeXAxisLiesAtAHalfTurn) {
  GObj* p = Point(50, 100);  // (-1, 0)
  // The sign of zero decides the result: atan2(0, -1) is pi, but atan2(-0, -1) is -pi.
  EXPECT_DOUBLE_EQ(Value(Make(76, {p, system_})), std::atan2(0.0, -1.0));
  Units(kDistancePixels, kAngleDegrees);
  EXPECT_NEAR(Value(Make(76, {Point(0, 100), system_})), 180, 1e-9);
}

}  // namespace
}  // namespace vgp::testing
