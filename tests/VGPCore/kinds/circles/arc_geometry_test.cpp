// Arc geometry: orientation from three points, straight arcs, arcs about a centre, screen bounds and hit tests.

#include "VGPCore/kinds/circles/arc_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vgp {
namespace {

// Builds arc records from points or directly from angles and checks the values derived from them,
// then uses such arcs for hit and rectangle tests. Angles grow clockwise as seen, because y grows
// downwards, so pi / 2 points down. Orientation is 1 or -1 for circular arcs and 0 for straight
// ones, but the stored start and end are arranged so that the arc runs from start to end with
// growing angle either way. Screen values and the defined flag come from Arc_UpdateScreen, which
// has to run after the fields are set.
constexpr double kPi = std::numbers::pi;

// Fills the record by hand, bypassing the construction from points, so a test can choose any
// angles and radius. The update comes last because it derives the end points, sweep and bounds
// from the fields above it.
ArcGeometry Circular(PointD centre, double r, double a0, double a1, int32_t orientation, ArcOutlineKind kind) {
  ArcGeometry arc;
  arc.centre = centre;
  arc.radius = r;
  arc.startAngle = a0;
  arc.endAngle = a1;
  arc.orientation = orientation;
  Arc_UpdateScreen(arc, true, kind);
  return arc;
}

TEST(ArcThreePoints, ClockwiseOnTheScreenIsOrientationPlusOne) {
  // Right, down, left on the screen (y grows downwards): clockwise as seen.
  const ArcGeometry arc = Arc_FromThreePoints({100, 0}, {0, 100}, {-100, 0}, ArcOutlineKind::kArc);
  ASSERT_TRUE(arc.defined);
  EXPECT_EQ(arc.orientation, 1);
  EXPECT_NEAR(arc.centre.x, 0, 1e-12);
  EXPECT_NEAR(arc.centre.y, 0, 1e-12);
  EXPECT_DOUBLE_EQ(arc.radius, 100);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0);
  EXPECT_DOUBLE_EQ(arc.endAngle, kPi);
  EXPECT_EQ(arc.startPoint.x, 100);
  EXPECT_EQ(arc.endPoint.x, -100);
  EXPECT_DOUBLE_EQ(arc.startPseudoAngle, 0);
  // Pseudo angles use another scale than radians: the direction pi has the value 4.
  EXPECT_DOUBLE_EQ(arc.endPseudoAngle, 4);
  EXPECT_DOUBLE_EQ(arc.sweep, kPi);
  EXPECT_DOUBLE_EQ(arc.arcLength, 100 * kPi);
  // Through the lowest point of the circle: the bottom reaches cy + r + 1.
  EXPECT_EQ(arc.bounds, (Rect16{-100, 0, 100, 101}));
}

// The same half circle as above, travelled from A to C with falling angle. The record keeps the
// growing direction, so C becomes the start and only the orientation tells the two arcs apart.
TEST(ArcThreePoints, CounterClockwiseExchangesTheEnds) {
  const ArcGeometry arc = Arc_FromThreePoints({-100, 0}, {0, 100}, {100, 0}, ArcOutlineKind::kArc);
  ASSERT_TRUE(arc.defined);
  EXPECT_EQ(arc.orientation, -1);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0);  // the direction of C
  EXPECT_DOUBLE_EQ(arc.endAngle, kPi);  // the direction of A
  EXPECT_EQ(arc.startPoint.x, 100);     // C
  EXPECT_EQ(arc.endPoint.x, -100);      // A
}

// Collinear points give an arc only if B lies strictly between A and C. With B outside, B on A, or
// A on C, the result is undefined.
TEST(ArcThreePoints, CollinearPointsGiveAStraightArcOrNone) {
  struct Case {
    const char* name;
    PointD a, b, c;
    bool defined;
  };
  const Case cases[] = {
      {"B between", {0, 0}, {5, 5}, {10, 10}, true},     {"B between on a vertical", {0, 0}, {0, 5}, {0, 10}, true},
      {"B beyond C", {0, 0}, {15, 15}, {10, 10}, false}, {"B before A", {0, 0}, {-1, -1}, {10, 10}, false},
      {"B on A", {0, 0}, {0, 0}, {10, 10}, false},       {"A on C", {3, 3}, {5, 5}, {3, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArcGeometry arc = Arc_FromThreePoints(c.a, c.b, c.c, ArcOutlineKind::kArc);
    EXPECT_EQ(arc.defined, c.defined);
    if (!c.defined) continue;
    EXPECT_EQ(arc.orientation, 0);
    // A straight arc has no centre or angles of its own and keeps its second point in other fields
    // of the record, so its ends are read through these accessors.
    EXPECT_TRUE(PointsEqual(StraightArc_First(arc), c.a));
    EXPECT_TRUE(PointsEqual(StraightArc_Second(arc), c.c));
    EXPECT_EQ(arc.screenStart, (SketchPoint{static_cast<int16_t>(c.a.x), static_cast<int16_t>(c.a.y)}));
    EXPECT_EQ(arc.screenEnd, (SketchPoint{static_cast<int16_t>(c.c.x), static_cast<int16_t>(c.c.y)}));
  }
}

TEST(ArcThreePoints, ACircleTooLargeForTheSketchIsStraight) {
  // Not collinear, but the circle's radius is about 125000.
  const ArcGeometry arc = Arc_FromThreePoints({0, 0}, {50, 0.01}, {100, 0}, ArcOutlineKind::kArc);
  ASSERT_TRUE(arc.defined);
  // With a chord of 100 and a height of 0.01 the radius is 50 * 50 / (2 * 0.01) = 125000. That is
  // beyond the sketch's range, and the result is a straight arc from A to C, not an undefined one.
  EXPECT_EQ(arc.orientation, 0);
  EXPECT_EQ(StraightArc_Second(arc).x, 100);
}

// The arguments are the centre, B and D. B sets the radius, and D gives only a direction: it lies
// 20 from the centre, yet the arc starts at (10, 0).
TEST(ArcCentreTwoPoints, FromThePointInDsDirectionToB) {
  const ArcGeometry arc = Arc_FromCentreTwoPoints({0, 0}, {0, -10}, {20, 0}, ArcOutlineKind::kArc);
  ASSERT_TRUE(arc.defined);
  EXPECT_EQ(arc.orientation, -1);
  EXPECT_EQ(arc.radius, 10);
  EXPECT_EQ(arc.startPoint.x, 10);
  EXPECT_EQ(arc.startPoint.y, 0);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0);
  EXPECT_DOUBLE_EQ(arc.endAngle, -kPi / 2);
  // The end angle is below the start angle, so a full turn is added: -pi / 2 - 0 + 2 pi = 3 pi /
  // 2.
  EXPECT_DOUBLE_EQ(arc.sweep, 3 * kPi / 2);  // from right on round past down and left to up
  struct Case {
    const char* name;
    PointD c, b, d;
  };
  // D is first moved onto the circle, so (0, -30) lands on B at (0, -10) and leaves no arc. In the
  // last row the ends are only 5e-8 apart, which counts as the same point.
  const Case undefined[] = {
      {"D on the centre", {0, 0}, {0, -10}, {0, 0}},
      {"B on the centre", {0, 0}, {0, 0}, {20, 0}},
      {"both ends meet", {0, 0}, {0, -10}, {0, -30}},
      {"ends within 1e-7", {0, 0}, {10, 5e-8}, {20, 0}},
  };
  for (const Case& c : undefined) {
    EXPECT_FALSE(Arc_FromCentreTwoPoints(c.c, c.b, c.d, ArcOutlineKind::kArc).defined) << c.name;
  }
}

TEST(ArcScreen, BoundsReachTheCircleWhereTheArcPassesItsExtremes) {
  // From straight up (3 pi / 2 on the screen) to straight down (pi / 2): the
  // right half, sweep pi, through the rightmost point.
  const ArcGeometry right = Circular({0, 0}, 10, 3 * kPi / 2, kPi / 2, 1, ArcOutlineKind::kArc);
  ASSERT_TRUE(right.defined);
  // From 3 pi / 2 to pi / 2 the difference is -pi, and a full turn makes it pi.
  EXPECT_DOUBLE_EQ(right.sweep, kPi);
  // Passing the rightmost point gives 0 + 10 + 1 = 11. Top and bottom come from the end points and
  // get no extra unit.
  EXPECT_EQ(right.bounds.right, 11);
  EXPECT_EQ(right.bounds.left, 0);
  EXPECT_EQ(right.bounds.top, -10);
  EXPECT_EQ(right.bounds.bottom, 10);
  // The left half reaches the leftmost point.
  const ArcGeometry left = Circular({0, 0}, 10, kPi / 2, 3 * kPi / 2, 1, ArcOutlineKind::kArc);
  // The extreme on the left is exactly -10; the extra unit appears only on the right and bottom
  // sides.
  EXPECT_EQ(left.bounds, (Rect16{-10, -10, 0, 10}));
  // A sector also takes in its centre.
  const ArcGeometry small = Circular({0, 0}, 10, 0.1, 0.2, 1, ArcOutlineKind::kArc);
  const ArcGeometry sector = Circular({0, 0}, 10, 0.1, 0.2, 1, ArcOutlineKind::kSector);
  // Both ends lie near x = 9.95 and 9.80, which round to 10. The sector's box is pulled to 0 by
  // the centre.
  EXPECT_EQ(small.bounds.left, 10);
  EXPECT_EQ(sector.bounds.left, 0);
  EXPECT_EQ(sector.bounds.top, 0);
}

// Both the radius and the end points must stay within 30000. The first arc has a small radius, but
// its start point is at 29995 + 10 = 30005; a radius of exactly 30000 is still accepted.
TEST(ArcScreen, CoordinatesBeyondTheSketchMakeTheArcUndefined) {
  EXPECT_FALSE(Circular({29995, 0}, 10, 0, 1, 1, ArcOutlineKind::kArc).defined);  // the start point
  EXPECT_FALSE(Circular({0, 0}, 30001, 0, 1, 1, ArcOutlineKind::kArc).defined);
  EXPECT_TRUE(Circular({0, 0}, 30000, 1, 2, 1, ArcOutlineKind::kArc).defined);
  EXPECT_FALSE(Circular({0, 0}, 0, 0, 1, 1, ArcOutlineKind::kArc).defined);  // an end on the centre
  ArcGeometry undefined = Circular({0, 0}, 10, 0, 1, 1, ArcOutlineKind::kArc);
  undefined.defined = false;
  undefined.radius = 20;
  // An arc already undefined is not updated, so the screen radius keeps the value from before the
  // radius was changed to 20.
  Arc_UpdateScreen(undefined, true, ArcOutlineKind::kArc);
  EXPECT_FALSE(undefined.defined);
  EXPECT_EQ(undefined.screenRadius, 10);  // left alone
}

TEST(ArcInterior, SectorOfAStraightArcIsUndefined) {
  const ArcGeometry straight = Arc_FromThreePoints({0, 0}, {5, 5}, {10, 10}, ArcOutlineKind::kArc);
  EXPECT_FALSE(ArcInterior_FromArc(straight, ArcOutlineKind::kSector).defined);
  const ArcGeometry arc = Arc_FromThreePoints({100, 0}, {0, 100}, {-100, 0}, ArcOutlineKind::kArc);
  const ArcGeometry sector = ArcInterior_FromArc(arc, ArcOutlineKind::kSector);
  ASSERT_TRUE(sector.defined);
  EXPECT_EQ(sector.radius, arc.radius);
  EXPECT_EQ(sector.orientation, arc.orientation);
}

// The upper half of a circle of radius 50 about the origin, counter-clockwise.
ArcGeometry UpperHalf(ArcOutlineKind kind) { return Arc_FromThreePoints({50, 0}, {0, -50}, {-50, 0}, kind); }

TEST(ArcHitTests, OutlineOnlyWhereTheArcIs) {
  const ArcGeometry arc = UpperHalf(ArcOutlineKind::kArc);
  EXPECT_TRUE(Arc_HitTestGeometry({0, -50}, arc, 1, 2));
  // This point is about 50.2 from the centre, close enough to a radius of 50 to hit.
  EXPECT_TRUE(Arc_HitTestGeometry({35, -36}, arc, 1, 2));
  EXPECT_FALSE(Arc_HitTestGeometry({0, 50}, arc, 1, 2));  // on the circle, off the arc
  EXPECT_FALSE(Arc_HitTestGeometry({0, -40}, arc, 1, 2));
  const ArcGeometry straight = Arc_FromThreePoints({0, 0}, {5, 5}, {10, 10}, ArcOutlineKind::kArc);
  EXPECT_TRUE(Arc_HitTestGeometry({6, 5}, straight, 1, 2));
  // About 3.5 from the line, a miss, while the point before it is only about 0.7 away.
  EXPECT_FALSE(Arc_HitTestGeometry({10, 5}, straight, 1, 2));
}

TEST(ArcHitTests, InteriorsBySectorAndChord) {
  const ArcGeometry sector = UpperHalf(ArcOutlineKind::kSector);
  EXPECT_TRUE(ArcInterior_HitTestGeometry({0, 0}, sector, ArcOutlineKind::kSector));  // the centre
  EXPECT_TRUE(ArcInterior_HitTestGeometry({10, -20}, sector, ArcOutlineKind::kSector));
  // Well inside the radius, but in the lower half, which the sector does not cover.
  EXPECT_FALSE(ArcInterior_HitTestGeometry({10, 20}, sector, ArcOutlineKind::kSector));
  EXPECT_FALSE(ArcInterior_HitTestGeometry({0, -51}, sector, ArcOutlineKind::kSector));
  const ArcGeometry wedge = Circular({0, 0}, 50, 0, kPi / 2, 1, ArcOutlineKind::kCircularSegment);
  // The chord runs from (0, 50) to (50, 0); the segment lies beyond it.
  EXPECT_TRUE(ArcInterior_HitTestGeometry({30, 30}, wedge, ArcOutlineKind::kCircularSegment));
  // On the chord x + y = 50. This point sums to 40 and lies on the centre's side; (30, 30) sums to
  // 60 and, at about 42.4 from the centre, is still inside the circle.
  EXPECT_FALSE(ArcInterior_HitTestGeometry({20, 20}, wedge, ArcOutlineKind::kCircularSegment));
  EXPECT_FALSE(ArcInterior_HitTestGeometry({25, 25}, wedge, ArcOutlineKind::kCircularSegment));  // on the chord
  EXPECT_TRUE(ArcInterior_HitTestBoundaryGeometry({25, 25}, wedge, ArcOutlineKind::kCircularSegment, 2));
  EXPECT_TRUE(ArcInterior_HitTestBoundaryGeometry({20, -1}, sector, ArcOutlineKind::kSector, 2));  // a radius
  // Inside the sector but 20 from the straight edge and about 27.6 from the arc, so the boundary
  // is not hit.
  EXPECT_FALSE(ArcInterior_HitTestBoundaryGeometry({10, -20}, sector, ArcOutlineKind::kSector, 2));
}

TEST(ArcMeetsRect, ByKind) {
  struct Case {
    const char* name;
    Rect16 rect;
    bool arc, sector, segment;
  };
  // The chord of a half circle passes through its centre, so sector and segment cover the same
  // area and their columns agree. The arc column differs near the centre, where a rectangle meets
  // the area but not the outline.
  const Case cases[] = {
      {"around the top of the arc", {-5, -55, 5, -45}, true, true, true},
      {"around the bottom of the circle", {-5, 45, 5, 55}, false, false, false},
      {"near the centre", {-5, -5, 5, 5}, false, true, true},
      {"below the centre", {-5, 5, 5, 15}, false, false, false},
      {"over an end point", {45, -5, 55, 5}, true, true, true},
      {"far away", {100, 100, 110, 110}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ArcMeetsRect(c.rect, UpperHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc), c.arc);
    EXPECT_EQ(ArcMeetsRect(c.rect, UpperHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector), c.sector);
    EXPECT_EQ(ArcMeetsRect(c.rect, UpperHalf(ArcOutlineKind::kCircularSegment), ArcOutlineKind::kCircularSegment),
              c.segment);
  }
  const ArcGeometry straight = Arc_FromThreePoints({0, 0}, {5, 5}, {10, 10}, ArcOutlineKind::kArc);
  EXPECT_TRUE(Arc_IntersectsRectGeometry({4, 4, 6, 6}, straight, ArcOutlineKind::kArc));
  // This rectangle lies within the straight arc's bounding box of 0 to 10 yet misses the line y =
  // x, so overlapping boxes alone are not enough.
  EXPECT_FALSE(Arc_IntersectsRectGeometry({6, 0, 9, 3}, straight, ArcOutlineKind::kArc));
}

}  // namespace
}  // namespace vgp
