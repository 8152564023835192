// Measurements of arcs, sectors and circular segments, and of arcs marked on a circle by points.

#include <cmath>

#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kArcThroughPointsRow = 93;
constexpr int32_t kSectorRow = 94;
constexpr int32_t kCircularSegmentRow = 95;
constexpr int32_t kArcAngleRow = 51;
constexpr int32_t kArcLengthRow = 52;

// Three quarters of the circle of radius 2 about the origin: from (2, 0)
// through (-2, 0) to (0, 2).
class ArcMeasurementTest : public ValueSketchTest {
 public:
  GObj* ThreeQuarterArc() { return Make(kArcThroughPointsRow, {Point(2, 0), Point(-2, 0), Point(0, 2)}); }
};

TEST_F(ArcMeasurementTest, ArcsSectorsAndSegments) {
  GObj* arc = ThreeQuarterArc();
  ASSERT_TRUE(arc && arc->defined);
  Units(kDistancePixels, kAngleDegrees);
  EXPECT_NEAR(Value(Make(kArcAngleRow, {arc})), 270, 1e-9);
  Units(kDistancePixels, kAngleRadians);
  EXPECT_NEAR(Value(Make(kArcLengthRow, {arc})), 3 * kExpressionPi, 1e-9);
  EXPECT_NEAR(Value(Make(54, {arc})), 2, 1e-12);
  GObj* sector = Make(kSectorRow, {arc});
  GObj* segment = Make(kCircularSegmentRow, {arc});
  ASSERT_TRUE(sector->defined && segment->defined);
  EXPECT_NEAR(Value(Make(50, {sector})), 3 * kExpressionPi, 1e-9);
  EXPECT_NEAR(Value(Make(50, {segment})), 3 * kExpressionPi + 2, 1e-9);
  // The sector's outline: the arc and both radii.
  EXPECT_NEAR(Value(Make(46, {sector})), 3 * kExpressionPi + 4, 1e-9);
}

TEST_F(ArcMeasurementTest, ArcsOnACircleBetweenPointsAndThroughAThird) {
  GObj* circle = Make(kCircleCentrePointRow, {Point(0, 0), Point(10, 0)});
  GObj* p = Point(10, 0);
  GObj* m = Point(-10, 0);
  GObj* q = Point(0, -10);  // up the screen: a quarter turn counter-clockwise
  EXPECT_NEAR(Value(Make(kArcAngleRow, {circle, p, q})), kExpressionPi / 2, 1e-12);
  EXPECT_NEAR(Value(Make(kArcLengthRow, {circle, p, q})), 5 * kExpressionPi, 1e-9);
  // Through M the other way round: clockwise, three quarters.
  EXPECT_NEAR(Value(Make(kArcAngleRow, {circle, p, m, q})), -3 * kExpressionPi / 2, 1e-12);
  EXPECT_NEAR(Value(Make(kArcLengthRow, {circle, p, m, q})), 15 * kExpressionPi, 1e-9);
  EXPECT_EQ(ValuePartOf(Make(kArcAngleRow, {circle, p, m, q}))->measureCode, 10);
  // A point on the centre has no direction.
  EXPECT_FALSE(Valid(Make(kArcAngleRow, {circle, Point(0, 0), q})));
}

}  // namespace
}  // namespace vgp::testing
