// Intersection arithmetic: lines by type, lines and circles, two circles, arcs, polylines and pseudo-angles.

#include "VGPCore/kinds/points/intersection_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/kinds/circles/arc_geometry.h"

namespace vgp {
namespace {

// Checks the plane arithmetic behind intersection points with literal coordinates, so no sketch,
// host or fixture is needed. Straight inputs pass through the Line helper into a LineRecord, arcs
// are turned into a CircleLike first, and a root number picks between two meeting points. Each
// function returns whether a meeting point exists and writes it through its output pointers. Most
// tests walk a table of named cases and compare outputs only where a meeting is expected.
// Coordinates have y growing downwards, so a negative y lies above the centre on the screen.
constexpr double kTwoPi = 6.283185307179586;

// The order of the two points matters: parameter 0 is the first point and 1 the second, so
// swapping them reverses the parameters, the side a ray covers and the root numbers of a line with
// a circle.
LineRecord Line(double x0, double y0, double x1, double y1) { return MakeLineRecord({x0, y0}, {x1, y1}); }

TEST(MakeLineRecord, DirectionAndSlope) {
  const LineRecord l = Line(1, 2, 5, 10);
  EXPECT_EQ(l.dx, 4);
  EXPECT_EQ(l.dy, 8);
  EXPECT_EQ(l.slope, 2);
  // With dx = 0 the slope has to come out infinite, not as an error or a large finite number.
  EXPECT_TRUE(std::isinf(Line(3, 0, 3, 5).slope));
}

// The type decides which parameters count: 0 to 1 for a segment, 0 upwards for a ray, no limit for
// a line or an axis. Both objects must accept their own parameter.
TEST(IntersectLines, TableOfTypesAndLimits) {
  struct Case {
    const char* name;
    LineRecord l1;
    LineType t1;
    LineRecord l2;
    LineType t2;
    bool meet;
    PointD point;
    // First is the parameter on l1, second the one on l2.
    ParameterPair pair;
  };
  // For example, the line from (0, 0) to (4, 0) meets x = 5 at 5 / 4 = 1.25, which a line accepts
  // and a segment refuses. The backward ray would need parameter 5 / -1 = -5. The vertical from
  // (5, 5) to (5, 10) reaches y = 0 at (0 - 5) / 5 = -1, allowed for a line but not for a ray.
  const Case cases[] = {
      {"segments crossing",
       Line(0, 0, 10, 0),
       kLineTypeSegment,
       Line(5, -5, 5, 5),
       kLineTypeSegment,
       true,
       {5, 0},
       {0.5, 0.5}},
      {"second segment short", Line(0, 0, 10, 0), kLineTypeSegment, Line(5, 1, 5, 5), kLineTypeSegment, false, {}, {}},
      {"first segment short", Line(0, 0, 4, 0), kLineTypeSegment, Line(5, -5, 5, 5), kLineTypeSegment, false, {}, {}},
      {"line reaches beyond",
       Line(0, 0, 4, 0),
       kLineTypeLine,
       Line(5, -5, 5, 5),
       kLineTypeSegment,
       true,
       {5, 0},
       {1.25, 0.5}},
      {"ray forward", Line(0, 0, 1, 0), kLineTypeRay, Line(5, -5, 5, 5), kLineTypeSegment, true, {5, 0}, {5, 0.5}},
      {"ray backward", Line(0, 0, -1, 0), kLineTypeRay, Line(5, -5, 5, 5), kLineTypeSegment, false, {}, {}},
      {"axis like a line",
       Line(0, 0, 1, 0),
       kLineTypeAxis,
       Line(-5, -5, -5, 5),
       kLineTypeLine,
       true,
       {-5, 0},
       {-5, 0.5}},
      {"second line unlimited",
       Line(0, 0, 10, 0),
       kLineTypeSegment,
       Line(5, 5, 5, 10),
       kLineTypeLine,
       true,
       {5, 0},
       {0.5, -1}},
      {"second ray behind", Line(0, 0, 10, 0), kLineTypeSegment, Line(5, 5, 5, 10), kLineTypeRay, false, {}, {}},
      {"parallel", Line(0, 0, 10, 0), kLineTypeLine, Line(0, 1, 10, 1), kLineTypeLine, false, {}, {}},
      {"degenerate", Line(0, 0, 0, 0), kLineTypeLine, Line(5, -5, 5, 5), kLineTypeLine, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value matches no expected result, so an output that was never written shows up as
    // a failure.
    PointD point{-99, -99};
    ParameterPair pair{-99, -99};
    // A failed ASSERT leaves the whole test, not just this case, so later rows go unchecked; the
    // trace names the row that stopped it.
    ASSERT_EQ(IntersectLines(c.l1, c.t1, c.l2, c.t2, &point, &pair), c.meet);
    if (!c.meet) continue;
    EXPECT_DOUBLE_EQ(point.x, c.point.x);
    EXPECT_DOUBLE_EQ(point.y, c.point.y);
    EXPECT_DOUBLE_EQ(pair.first, c.pair.first);
    EXPECT_DOUBLE_EQ(pair.second, c.pair.second);
  }
}

// The two lines of the first pair both start at (0, 0), yet they count as not meeting, because the
// determinant alone decides. The pair below has a determinant of about 1e-7 and passes, so the
// tolerance lies between the two values. Both calls also show that the outputs may be null.
TEST(IntersectLines, NearParallelBelowTheDeterminantToleranceDoNotMeet) {
  // det = dx2 dy1 - dx1 dy2 = 1e-9 * 1 - 0.
  EXPECT_FALSE(IntersectLines(Line(0, 0, 0, 1), kLineTypeLine, Line(0, 0, 1e-9, 5), kLineTypeLine, nullptr, nullptr));
  EXPECT_TRUE(
      IntersectLines(Line(0, 0, 0, 1), kLineTypeLine, Line(1, 0, 1 + 1e-7, 5), kLineTypeLine, nullptr, nullptr));
}

TEST(IntersectLines, SegmentsEndToEndMeetInSpiteOfRounding) {
  // AB and BC meet at B; the formula puts B at 1.0000000000000002 on AB.
  const PointD a{37.9, -40.3}, b{-36.4, -28.3}, c{46.5, -6.4};
  PointD point;
  ParameterPair pair;
  ASSERT_TRUE(
      IntersectLines(MakeLineRecord(a, b), kLineTypeSegment, MakeLineRecord(b, c), kLineTypeSegment, &point, &pair));
  // Exact comparison is needed here: EXPECT_DOUBLE_EQ allows 4 units in the last place and would
  // accept 1.0000000000000002 as 1. The parameter and the point must both be pulled onto the
  // shared end.
  EXPECT_EQ(pair.first, 1.0);
  EXPECT_EQ(pair.second, 0.0);
  EXPECT_EQ(point.x, b.x);
  EXPECT_EQ(point.y, b.y);
}

TEST(IntersectLines, RoundingBeyondTheToleranceMisses) {
  // Here the end lands at 1.0000000000000013, past the allowance of 4e-16.
  const PointD a{-47.8, -43.9}, b{17.6, 46.3}, c{-24.9, -4.4};
  EXPECT_FALSE(
      IntersectLines(MakeLineRecord(a, b), kLineTypeSegment, MakeLineRecord(b, c), kLineTypeSegment, nullptr, nullptr));
  // The same points meet once AB is a line, which shows that the end limit of AB caused the miss
  // and not the determinant or the limits of BC.
  EXPECT_TRUE(
      IntersectLines(MakeLineRecord(a, b), kLineTypeLine, MakeLineRecord(b, c), kLineTypeSegment, nullptr, nullptr));
}

struct LineCircleCase {
  const char* name;
  LineRecord line;
  LineType type;
  CircleLike circle;
  // Either +1 or -1. On a full circle +1 takes the smaller line parameter and -1 the larger.
  int root;
  bool exists;
  PointD point;
  // Expected parameter on the line, compared with the first of the pair; the second, the angle on
  // the circle, has its own test below.
  double t;
};

TEST(IntersectLineCircle, RootsOfACircle) {
  const CircleLike circle{{0, 0}, 5};
  // The line from (-10, 3) to (10, 3) meets the circle at x = -4 and x = 4, so its parameters are
  // 6 / 20 = 0.3 and 14 / 20 = 0.7. A near miss of 0.0001 counts as a tangent for both roots, and
  // the point stays on the line, at y = 5.0001, not on the circle. A miss of 0.0003 gives nothing.
  // A root outside the segment or ray is refused and not replaced by the other one.
  const LineCircleCase cases[] = {
      {"root +1 is the smaller parameter", Line(-10, 3, 10, 3), kLineTypeLine, circle, 1, true, {-4, 3}, 0.3},
      {"root -1 is the larger parameter", Line(-10, 3, 10, 3), kLineTypeLine, circle, -1, true, {4, 3}, 0.7},
      {"reversed line swaps the roots", Line(10, 3, -10, 3), kLineTypeLine, circle, 1, true, {4, 3}, 0.3},
      {"vertical line", Line(3, -10, 3, 10), kLineTypeLine, circle, 1, true, {3, -4}, 0.3},
      {"vertical line, other root", Line(3, -10, 3, 10), kLineTypeLine, circle, -1, true, {3, 4}, 0.7},
      {"tangent gives one point", Line(-10, 5, 10, 5), kLineTypeLine, circle, 1, true, {0, 5}, 0.5},
      {"tangent, other root too", Line(-10, 5, 10, 5), kLineTypeLine, circle, -1, true, {0, 5}, 0.5},
      {"within the tangent tolerance",
       Line(-10, 5.0001, 10, 5.0001),
       kLineTypeLine,
       circle,
       -1,
       true,
       {0, 5.0001},
       0.5},
      {"vertical tangent within tolerance",
       Line(-5.0001, -10, -5.0001, 10),
       kLineTypeLine,
       circle,
       1,
       true,
       {-5.0001, 0},
       0.5},
      {"beyond the tolerance", Line(-10, 5.0003, 10, 5.0003), kLineTypeLine, circle, 1, false, {}, 0},
      {"vertical beyond the tolerance", Line(5.0003, -10, 5.0003, 10), kLineTypeLine, circle, 1, false, {}, 0},
      {"segment keeps its root", Line(-10, 3, -2, 3), kLineTypeSegment, circle, 1, true, {-4, 3}, 0.75},
      {"segment rejects the far root", Line(-10, 3, -2, 3), kLineTypeSegment, circle, -1, false, {}, 0},
      {"ray rejects a root behind it", Line(0, 3, 1, 3), kLineTypeRay, circle, 1, false, {}, 0},
      {"ray keeps the root ahead", Line(0, 3, 1, 3), kLineTypeRay, circle, -1, true, {4, 3}, 4},
  };
  for (const LineCircleCase& c : cases) {
    SCOPED_TRACE(c.name);
    PointD point{-99, -99};
    ParameterPair pair{-99, -99};
    ASSERT_EQ(IntersectLineCircle(c.line, c.circle, c.type, c.root, &point, &pair), c.exists);
    if (!c.exists) continue;
    EXPECT_DOUBLE_EQ(point.x, c.point.x);
    EXPECT_DOUBLE_EQ(point.y, c.point.y);
    EXPECT_DOUBLE_EQ(pair.first, c.t);
  }
}

TEST(IntersectLineCircle, SteepLineUsesYAsTheFreeCoordinate) {
  // x = y / 2 meets x^2 + y^2 = 25 where y^2 = 20.
  PointD point;
  ParameterPair pair;
  ASSERT_TRUE(IntersectLineCircle(Line(-1, -2, 1, 2), {{0, 0}, 5}, kLineTypeLine, 1, &point, &pair));
  // Root +1 is the smaller parameter, hence the negative y of about -4.472. The parameter is (y +
  // 2) / 4, about -0.618, and lies before the first point, which a line allows.
  EXPECT_DOUBLE_EQ(point.y, -std::sqrt(20.0));
  EXPECT_DOUBLE_EQ(point.x, -std::sqrt(20.0) / 2);
  EXPECT_DOUBLE_EQ(pair.first, (-std::sqrt(20.0) + 2) / 4);
}

TEST(IntersectLineCircle, AngleIsMeasuredUpwardsIntoZeroToTwoPi) {
  struct Case {
    LineRecord line;
    int root;
    double angle;
  };
  const CircleLike circle{{0, 0}, 5};
  // The angle takes y with its sign turned: (-4, 3) gives atan2(-3, -4), about -2.498, and adding
  // 2 pi brings it to about 3.785.
  const Case cases[] = {
      {Line(-10, 3, 10, 3), 1, kTwoPi + std::atan2(-3.0, -4.0)},  // below left: third quadrant upwards
      {Line(-10, 3, 10, 3), -1, kTwoPi + std::atan2(-3.0, 4.0)},
      {Line(-10, -3, 10, -3), -1, std::atan2(3.0, 4.0)},  // above right: first quadrant
      {Line(-10, 0, 10, 0), -1, 0},                       // the rightmost point is 0, never 2 pi
      {Line(-10, 0, 10, 0), 1, std::numbers::pi},
  };
  for (const Case& c : cases) {
    ParameterPair pair;
    ASSERT_TRUE(IntersectLineCircle(c.line, circle, kLineTypeLine, c.root, nullptr, &pair));
    EXPECT_DOUBLE_EQ(pair.second, c.angle);
    EXPECT_GE(pair.second, 0);
    // The upper end is excluded so that each direction has a single value.
    EXPECT_LT(pair.second, kTwoPi);
  }
}

TEST(IntersectLineCircle, ArcsKeepOnlyRootsOnTheArcAndTurnWithTheirOrientation) {
  // Right, up, left on the screen: counter-clockwise as seen, orientation -1;
  // the arc is the upper half of its circle.
  const ArcGeometry arc = Arc_FromThreePoints({5, 0}, {0, -5}, {-5, 0}, ArcOutlineKind::kArc);
  ASSERT_TRUE(arc.defined);
  // The root expectations below hold only for this orientation, so the test stops here if it
  // differs.
  ASSERT_EQ(arc.orientation, -1);
  const CircleLike curve = Arc_AsCircleLike(arc, false);
  PointD point;
  // Only the missing half of the circle is crossed: nothing.
  EXPECT_FALSE(IntersectLineCircle(Line(-10, 3, 10, 3), curve, kLineTypeLine, 1, &point, nullptr));
  // The line crosses the full circle at (-4, 3) and (4, 3), both below the centre, so neither root
  // survives the arc test.
  EXPECT_FALSE(IntersectLineCircle(Line(-10, 3, 10, 3), curve, kLineTypeLine, -1, &point, nullptr));
  // On the arc, orientation -1 gives root +1 the larger parameter.
  ASSERT_TRUE(IntersectLineCircle(Line(-10, -3, 10, -3), curve, kLineTypeLine, 1, &point, nullptr));
  EXPECT_DOUBLE_EQ(point.x, 4);
  ASSERT_TRUE(IntersectLineCircle(Line(-10, -3, 10, -3), curve, kLineTypeLine, -1, &point, nullptr));
  EXPECT_DOUBLE_EQ(point.x, -4);
  // An arc interior keeps the arc test but not the orientation's swap.
  const CircleLike sector = Arc_AsCircleLike(arc, true);
  ASSERT_TRUE(IntersectLineCircle(Line(-10, -3, 10, -3), sector, kLineTypeLine, 1, &point, nullptr));
  EXPECT_DOUBLE_EQ(point.x, -4);
  EXPECT_FALSE(IntersectLineCircle(Line(-10, 3, 10, 3), sector, kLineTypeLine, 1, &point, nullptr));
}

TEST(IntersectCircles, TableOfMeetingPoints) {
  struct Case {
    const char* name;
    CircleLike a, b;
    int root;
    bool exists;
    PointD point;
  };
  // Centres 8 apart with radii of 5 meet halfway, at x = 4, and sqrt(25 - 16) = 3 above or below.
  // Touching circles give the same point for both roots: outside at distance 5 + 5 = 10, inside at
  // 5 - 3 = 2. Equal concentric circles share every point, so no single one is returned.
  const Case cases[] = {
      {"root 1 left of A to B, up on the screen", {{0, 0}, 5}, {{8, 0}, 5}, 1, true, {4, -3}},
      {"other root on the right", {{0, 0}, 5}, {{8, 0}, 5}, -1, true, {4, 3}},
      {"any other root value is the right one", {{0, 0}, 5}, {{8, 0}, 5}, 0, true, {4, 3}},
      {"swapping the circles swaps the sides", {{8, 0}, 5}, {{0, 0}, 5}, 1, true, {4, 3}},
      {"touching outside, root 1", {{0, 0}, 5}, {{10, 0}, 5}, 1, true, {5, 0}},
      {"touching outside, root -1", {{0, 0}, 5}, {{10, 0}, 5}, -1, true, {5, 0}},
      {"touching inside", {{0, 0}, 5}, {{2, 0}, 3}, 1, true, {5, 0}},
      {"apart", {{0, 0}, 5}, {{11, 0}, 5}, 1, false, {}},
      {"one inside the other", {{0, 0}, 5}, {{1, 0}, 2}, 1, false, {}},
      {"concentric equal", {{3, 3}, 5}, {{3, 3}, 5}, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointD point{-99, -99};
    ASSERT_EQ(IntersectCircles(c.a, c.b, c.root, &point), c.exists);
    if (!c.exists) continue;
    EXPECT_DOUBLE_EQ(point.x, c.point.x);
    EXPECT_DOUBLE_EQ(point.y, c.point.y);
  }
}

TEST(IntersectCircles, OverflowingArithmeticGivesNoPoint) {
  // These circles do cross on paper, but squaring 1e200 overflows a double to infinity; the result
  // must be a refusal, not an infinite or NaN point.
  EXPECT_FALSE(IntersectCircles({{0, 0}, 1e200}, {{1e200, 0}, 1e200}, 1, nullptr));
}

TEST(IntersectCircles, ArcsKeepOnlyPointsOnThemselves) {
  const ArcGeometry upper = Arc_FromThreePoints({5, 0}, {0, -5}, {-5, 0}, ArcOutlineKind::kArc);
  const CircleLike arc = Arc_AsCircleLike(upper, false);
  const CircleLike other{{8, 0}, 5};
  PointD point;
  ASSERT_TRUE(IntersectCircles(arc, other, 1, &point));  // (4, -3) lies on the upper half
  EXPECT_DOUBLE_EQ(point.y, -3);
  // Root -1 is (4, 3), on the missing half. This function does not fall back to the other root;
  // the row tests expect that of the objects built on it. Unlike with a line, the arc's
  // orientation of -1 does not swap the roots.
  EXPECT_FALSE(IntersectCircles(arc, other, -1, &point));
  EXPECT_FALSE(IntersectCircles(other, arc, 1, &point));  // (4, 3) for B = arc
  EXPECT_TRUE(IntersectCircles(other, arc, -1, &point));
}

TEST(IntersectLineWithPolyline, NearestCrossingAfterTheStart) {
  // The closing edge from the last vertex to the first is implied: the case from outside hits (0,
  // 5), which lies on it.
  const std::vector<PointD> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Rect16 bounds{0, 0, 10, 10};
  struct Case {
    const char* name;
    LineRecord line;
    bool meets;
    PointD point;
  };
  // The line acts as a ray from its first point through its second and beyond. From (0, 5) the
  // edge x = 0 is met at parameter 0 and skipped, so the far edge at x = 10 is the answer.
  const Case cases[] = {
      {"from inside", Line(5, 5, 6, 5), true, {10, 5}},
      {"from inside, diagonal", Line(5, 5, 4, 6), true, {0, 10}},
      {"start on an edge is skipped", Line(0, 5, 1, 5), true, {10, 5}},
      {"from outside, the near edge", Line(-5, 5, -4, 5), true, {0, 5}},
      {"heading away", Line(-5, 5, -6, 5), false, {}},
      {"line that misses the bounds", Line(20, 0, 20, 1), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointD point{-99, -99};
    ASSERT_EQ(IntersectLineWithPolyline(c.line, square, bounds, &point), c.meets);
    if (!c.meets) continue;
    EXPECT_DOUBLE_EQ(point.x, c.point.x);
    EXPECT_DOUBLE_EQ(point.y, c.point.y);
  }
}

TEST(FindSharedEndpoint, FirstPointsAlwaysSecondPointsOfSegmentsOnly) {
  // Any genus other than kSegmentGenus serves here; its second point is not an end that can be
  // shared.
  constexpr int32_t kLine = 12;
  struct Case {
    const char* name;
    LineRecord l1;
    int32_t g1;
    LineRecord l2;
    int32_t g2;
    bool shared;
    PointD other2, point, other1;
  };
  const Case cases[] = {
      {"first points", Line(0, 0, 1, 0), kLine, Line(0, 0, 0, 1), kLine, true, {0, 1}, {0, 0}, {1, 0}},
      {"second of a segment", Line(1, 0, 0, 0), kSegmentGenus, Line(0, 0, 0, 1), kLine, true, {0, 1}, {0, 0}, {1, 0}},
      {"second of a line does not count", Line(1, 0, 0, 0), kLine, Line(0, 0, 0, 1), kLine, false, {}, {}, {}},
      {"second of the other segment",
       Line(0, 0, 1, 0),
       kLine,
       Line(0, 1, 0, 0),
       kSegmentGenus,
       true,
       {0, 1},
       {0, 0},
       {1, 0}},
      {"both seconds", Line(1, 0, 0, 0), kSegmentGenus, Line(0, 1, 0, 0), kSegmentGenus, true, {0, 1}, {0, 0}, {1, 0}},
      {"exact equality only", Line(0, 0, 1, 0), kLine, Line(1e-12, 0, 0, 1), kLine, false, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointD other2, point, other1;
    // The outputs run from the far point of the second object through the shared point to the far
    // point of the first. All three have the same type, so a swapped order would still compile.
    ASSERT_EQ(FindSharedEndpoint(c.l1, c.g1, c.l2, c.g2, &other2, &point, &other1), c.shared);
    if (!c.shared) continue;
    EXPECT_TRUE(PointsEqual(other2, c.other2));
    EXPECT_TRUE(PointsEqual(point, c.point));
    EXPECT_TRUE(PointsEqual(other1, c.other1));
  }
}

TEST(PseudoAngle, TableAroundTheCircle) {
  struct Case {
    PointD p;
    double want;
  };
  // Each eighth of a turn spans one unit, with the ratio of the smaller to the larger coordinate
  // inside it: (2, 1) gives 1 / 2 and (1, 2) gives 2 - 1 / 2 = 1.5. Values grow towards positive
  // y, the opposite sense to the angle from IntersectLineCircle. The centre itself gives 0.
  const Case cases[] = {
      {{1, 0}, 0},  {{2, 1}, 0.5},  {{1, 1}, 1},  {{1, 2}, 1.5},   {{0, 1}, 2},
      {{-1, 1}, 3}, {{-2, 1}, 3.5}, {{-1, 0}, 4}, {{-2, -1}, 4.5}, {{-1, -1}, 5},
      {{0, -1}, 6}, {{1, -2}, 6.5}, {{1, -1}, 7}, {{2, -1}, 7.5},  {{0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PseudoAngle(c.p, {0, 0}), c.want) << c.p.x << "," << c.p.y;
  EXPECT_DOUBLE_EQ(PseudoAngle({11, 21}, {10, 20}), 1);  // about another centre
}

TEST(PseudoAngle, GrowsWithTheScreenAngle) {
  // Starts below 0 so that the first value, 0, passes the strict comparison. Only the order is
  // promised, not proportion: 30 degrees gives about 0.577, not 0.667.
  double previous = -1;
  for (int i = 0; i < 360; ++i) {
    const double a = i * kTwoPi / 360;
    const double p = PseudoAngle({std::cos(a) * 100, std::sin(a) * 100}, {0, 0});
    EXPECT_GT(p, previous) << i;
    EXPECT_LT(p, 8);
    previous = p;
  }
}

// The end may exceed 8 when the arc runs through direction 0: 6 to 10 covers 6 to 8 and then 0 to
// 2. An angle below the start is raised by 8 before it is compared with the end.
TEST(ArcContainsPseudoAngle, WrapsPastEight) {
  EXPECT_TRUE(Arc_ContainsPseudoAngle(6, 10, 1));    // 1 + 8 = 9 within 6..10
  EXPECT_FALSE(Arc_ContainsPseudoAngle(6, 10, 3));   // 11 beyond 10
  EXPECT_TRUE(Arc_ContainsPseudoAngle(2, 4, 4));     // the end included
  EXPECT_TRUE(Arc_ContainsPseudoAngle(2, 4, 2));     // the start included
  EXPECT_FALSE(Arc_ContainsPseudoAngle(2, 4, 1.9));  // just before the start wraps to 9.9
}

}  // namespace
}  // namespace vgp
