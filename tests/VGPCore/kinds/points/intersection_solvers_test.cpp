// Intersections of straight objects, circles, arcs and polygons: the root each row takes, and following drags.

#include "VGPCore/kinds/points/intersection_solvers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "VGPCore/kinds/shapes/hit_tests.h"

namespace vgp::testing {
namespace {

class IntersectionRows : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    // Circle A about (100, 100) with radius 50; B about (160, 100), also 50:
    // they meet at (130, 60) and (130, 140).
    a_ = Circle(FreePoint(100, 100), FreePoint(150, 100));
    b_ = Circle(FreePoint(160, 100), FreePoint(210, 100));
  }
  GObj* HorizontalLine(double y) { return Line(FreePoint(0, y), FreePoint(200, y)); }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
};

TEST_F(IntersectionRows, TwoStraightObjectsMeetWithinTheirTypes) {
  GObj* o = FreePoint(0, 0);
  GObj* e = FreePoint(100, 0);
  GObj* up = FreePoint(100, 100);
  // Two segments that touch end to end.
  EXPECT_POINT_AT(Build(kLineLineRow, {Segment(o, e), Segment(e, up)}), 100, 0);
  // A short segment does not reach the line through x = 100; the line does.
  GObj* vertical = Line(e, up);
  GObj* shortSegment = Segment(o, FreePoint(50, 0));
  EXPECT_EQ(Build(kLineLineRow, {shortSegment, vertical})->defined, 0);
  GObj* longLine = Line(o, FreePoint(50, 0));
  EXPECT_POINT_AT(Build(kLineLineRow, {longLine, vertical}), 100, 0);
  // A ray points away from the crossing behind its origin.
  GObj* away = Ray(FreePoint(50, 50), FreePoint(0, 50));
  EXPECT_EQ(Build(kLineLineRow, {away, vertical})->defined, 0);
  GObj* towards = Ray(FreePoint(50, 50), FreePoint(60, 50));
  EXPECT_POINT_AT(Build(kLineLineRow, {towards, vertical}), 100, 50);
  // Parallel lines never meet.
  EXPECT_EQ(Build(kLineLineRow, {longLine, HorizontalLine(30)})->defined, 0);
}

TEST_F(IntersectionRows, ALineAndACircleGiveTheRootOfTheRowOrTheOther) {
  struct Case {
    const char* what;
    double y0, x0, x1;  // a line (or segment) from (x0, y0) to (x1, y0)
    bool segment;
    bool firstDefined;
    double firstX, firstY;
    bool secondDefined;
    double secondX, secondY;
  };
  const Case cases[] = {
      {"crossing line", 100, 0, 200, false, true, 50, 100, true, 150, 100},
      {"reversed line", 100, 200, 0, false, true, 150, 100, true, 50, 100},
      // A segment from the centre out crosses once: both rows fall back to it.
      {"segment crossing once", 100, 100, 200, true, true, 150, 100, true, 150, 100},
      {"tangent line", 50, 0, 200, false, true, 100, 50, true, 100, 50},
      {"missing line", 40, 0, 200, false, false, 0, 0, false, 0, 0},
      {"segment inside", 100, 80, 120, true, false, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GObj* p = FreePoint(c.x0, c.y0);
    GObj* q = FreePoint(c.x1, c.y0);
    GObj* straight = c.segment ? Segment(p, q) : Line(p, q);
    GObj* first = Build(kLineCircleFirstRow, {straight, a_});
    GObj* second = Build(kLineCircleSecondRow, {straight, a_});
    EXPECT_EQ(first->defined, c.firstDefined ? 1 : 0);
    EXPECT_EQ(second->defined, c.secondDefined ? 1 : 0);
    if (c.firstDefined) EXPECT_POINT_AT(first, c.firstX, c.firstY);
    if (c.secondDefined) EXPECT_POINT_AT(second, c.secondX, c.secondY);
  }
}

TEST_F(IntersectionRows, TwoCirclesGiveTheLeftAndRightMeetingPoints) {
  // Root +1 lies on the left of the way from the first centre to the second
  // as seen on the screen (y grows downwards): above, for a way to the right.
  EXPECT_POINT_AT(Build(kCircleCircleFirstRow, {a_, b_}), 130, 60);
  EXPECT_POINT_AT(Build(kCircleCircleSecondRow, {a_, b_}), 130, 140);
  EXPECT_POINT_AT(Build(kCircleCircleFirstRow, {b_, a_}), 130, 140);

  GObj* touching = Circle(FreePoint(200, 100), FreePoint(250, 100));
  EXPECT_POINT_AT(Build(kCircleCircleFirstRow, {a_, touching}), 150, 100);
  EXPECT_POINT_AT(Build(kCircleCircleSecondRow, {a_, touching}), 150, 100);

  GObj* concentric = Circle(FreePoint(100, 100), FreePoint(100, 120));
  EXPECT_EQ(Build(kCircleCircleFirstRow, {a_, concentric})->defined, 0);
  GObj* apart = Circle(FreePoint(400, 100), FreePoint(420, 100));
  EXPECT_EQ(Build(kCircleCircleSecondRow, {a_, apart})->defined, 0);
}

TEST_F(IntersectionRows, ArcsMeetOnlyWhereTheyRun) {
  // The upper half of circle A, from its left end over the top to its right.
  GObj* upper = Arc(FreePoint(50, 100), FreePoint(100, 50), FreePoint(150, 100));
  ASSERT_EQ(upper->defined, 1);
  GObj* top = Build(kCircleCircleFirstRow, {upper, b_});
  GObj* bottom = Build(kCircleCircleSecondRow, {upper, b_});
  EXPECT_POINT_AT(top, 130, 60);
  // The lower meeting point lies on the missing half: the other root is taken.
  EXPECT_POINT_AT(bottom, 130, 60);
  // A line that meets the circle only below the arc meets the arc nowhere.
  GObj* low = HorizontalLine(130);
  EXPECT_EQ(Build(kLineCircleFirstRow, {low, upper})->defined, 0);
  EXPECT_EQ(Build(kLineCircleSecondRow, {low, upper})->defined, 0);
  GObj* high = HorizontalLine(70);
  EXPECT_EQ(Build(kLineCircleFirstRow, {high, upper})->defined, 1);
  EXPECT_NEAR(Y(Build(kLineCircleSecondRow, {high, upper})), 70, 1e-9);
}

TEST_F(IntersectionRows, AStraightArcIsMetAsASegment) {
  // Three collinear points make a straight arc from the first to the last.
  GObj* flat = Arc(FreePoint(0, 100), FreePoint(50, 100), FreePoint(300, 100));
  ASSERT_EQ(flat->defined, 1);
  EXPECT_POINT_AT(Build(kLineCircleFirstRow, {Line(FreePoint(250, 0), FreePoint(250, 10)), flat}), 250, 100);
  // Straight arc and circle: the row's root is named for the curves in their
  // order, so it turns round when the straight arc comes first. Along the
  // straight arc the circle is met first at (50, 100).
  EXPECT_POINT_AT(Build(kCircleCircleFirstRow, {flat, a_}), 50, 100);
  EXPECT_POINT_AT(Build(kCircleCircleSecondRow, {flat, a_}), 150, 100);
  EXPECT_POINT_AT(Build(kCircleCircleFirstRow, {a_, flat}), 150, 100);
  EXPECT_POINT_AT(Build(kCircleCircleSecondRow, {a_, flat}), 50, 100);
  GObj* crossing = Arc(FreePoint(250, 0), FreePoint(250, 50), FreePoint(250, 200));
  EXPECT_POINT_AT(Build(kCircleCircleFirstRow, {flat, crossing}), 250, 100);
}

TEST_F(IntersectionRows, ARayAlongAStraightObjectCrossesAPolygonFirstWhereItEnters) {
  GObj* square = Polygon({FreePoint(100, 100), FreePoint(200, 100), FreePoint(200, 200), FreePoint(100, 200)});
  ASSERT_EQ(square->defined, 1);
  EXPECT_POINT_AT(Build(kLinePolygonRow, {Segment(FreePoint(0, 150), FreePoint(50, 150)), square}), 100, 150);
  // Starting on an edge, the start does not count.
  EXPECT_POINT_AT(Build(kLinePolygonRow, {Segment(FreePoint(100, 150), FreePoint(300, 150)), square}), 200, 150);
  // Pointing away, the ray misses.
  EXPECT_EQ(Build(kLinePolygonRow, {Segment(FreePoint(50, 150), FreePoint(0, 150)), square})->defined, 0);
}

TEST_F(IntersectionRows, AnExistingPointIsTheIntersectionOnlyOfItsOwnRoot) {
  GObj* line = HorizontalLine(100);
  GObj* left = Build(kLineCircleFirstRow, {line, a_});
  GObj* right = Build(kLineCircleSecondRow, {line, a_});
  EXPECT_EQ(Intersection_Exists(kLineCircleFirstRow, line, left, a_), 1);
  EXPECT_EQ(Intersection_Exists(kLineCircleFirstRow, line, right, a_), 0);
  EXPECT_EQ(Intersection_Exists(kLineCircleSecondRow, line, right, a_), 1);
  // A point near, but not within 1e-4 of, the root is another point.
  GObj* near = FreePoint(50.0002, 100);
  EXPECT_EQ(Intersection_Exists(kLineCircleFirstRow, line, near, a_), 0);
  GObj* close = FreePoint(50.00005, 100);
  EXPECT_EQ(Intersection_Exists(kLineCircleFirstRow, line, close, a_), 1);

  GObj* top = Build(kCircleCircleFirstRow, {a_, b_});
  EXPECT_EQ(Intersection_Exists(kCircleCircleFirstRow, a_, top, b_), 1);
  EXPECT_EQ(Intersection_Exists(kCircleCircleSecondRow, a_, top, b_), 0);
  EXPECT_EQ(Intersection_Exists(kLineLineRow, line, top, b_), 1);
  EXPECT_EQ(Intersection_Exists(kMidpointRow, line, top, b_), 0);
  top->defined = 0;
  EXPECT_EQ(Intersection_Exists(kLineLineRow, line, top, b_), 0);
}

TEST_F(IntersectionRows, DraggingAFreePointMovesEverythingBuiltOnIt) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* midpoint = Build(kMidpointRow, {Segment(a, b)});
  GObj* crossing = Build(kLineLineRow, {Line(a, FreePoint(100, 100)), Line(b, FreePoint(0, 100))});
  GObj* circleThroughA = Circle(FreePoint(0, 100), a);
  GObj* onCircle = Build(kLineCircleFirstRow, {HorizontalLine(100), circleThroughA});
  GObj* tip = Build(kCircleCircleFirstRow, {circleThroughA, a_});
  EXPECT_POINT_AT(midpoint, 50, 0);
  EXPECT_POINT_AT(crossing, 50, 50);
  EXPECT_POINT_AT(onCircle, -100, 100);
  const PointD before = PointPosition(tip);

  EXPECT_GT(Drag(a, 0, 40), 5u);
  EXPECT_POINT_AT(midpoint, 50, 20);
  // The lines through (0, 40)-(100, 100) and (100, 0)-(0, 100) meet at x = 37.5.
  EXPECT_POINT_AT(crossing, 37.5, 62.5);
  EXPECT_POINT_AT(onCircle, -60, 100);
  EXPECT_EQ(tip->defined, 1);
  EXPECT_NE(PointPosition(tip).x, before.x);
  // Every point still lies on both of its curves.
  const double r1 = std::hypot(X(tip) - 0, Y(tip) - 100), r2 = std::hypot(X(tip) - 100, Y(tip) - 100);
  EXPECT_NEAR(r1, 60, 1e-9);
  EXPECT_NEAR(r2, 50, 1e-9);

  // Dragged onto B, the segment collapses and takes the midpoint with it;
  // dragged away again, all comes back.
  Drag(a, 100, 0);
  EXPECT_EQ(midpoint->defined, 0);
  Drag(a, 0, 40);
  EXPECT_POINT_AT(midpoint, 50, 20);
}

TEST_F(IntersectionRows, ObjectsAreHitWhenShownDefinedAndNear) {
  GObj* point = FreePoint(300, 300);
  point->style[2] = 1;
  const double reach = PointHitReach(1);
  const auto at = [](double x, double y) { return SketchPoint{RoundToSketch(x), RoundToSketch(y)}; };
  EXPECT_TRUE(HitTestObject(at(300 + std::floor(reach), 300), point));
  EXPECT_FALSE(HitTestObject(at(300 + std::floor(reach) + 1, 300), point));
  const double diagonal = std::floor(reach / std::sqrt(2.0));
  EXPECT_TRUE(HitTestObject(at(300 + diagonal, 300 + diagonal), point));
  EXPECT_FALSE(HitTestObject(at(300 + diagonal + 1, 300 + diagonal + 1), point));
  point->visibility = kObjectHiddenByUser;
  EXPECT_FALSE(HitTestObject(at(300, 300), point));
  point->visibility = kObjectShown;
  point->defined = 0;
  EXPECT_FALSE(HitTestObject(at(300, 300), point));
  // Other kinds answer through their own hit tests: the circle on its outline.
  EXPECT_TRUE(HitTestObject(at(100, 50), a_));
  EXPECT_FALSE(HitTestObject(at(100, 70), a_));
}

TEST_F(IntersectionRows, APointOfEveryRowIsHitWhereItIs) {
  GObj* origin = FreePoint(300, 300);
  GObj* unitX = Build(kUnitPointXRow, {origin}, MakeParameterBlockList(MakeSingleParameterBlock(30), 2));
  GObj* line = HorizontalLine(100);
  GObj* square = Polygon({FreePoint(100, 100), FreePoint(200, 100), FreePoint(200, 200), FreePoint(100, 200)});
  GObj* segment = Segment(FreePoint(0, 150), FreePoint(50, 150));
  const struct {
    const char* what;
    GObj* point;
  } points[] = {
      {"free", origin},
      {"midpoint", Build(kMidpointRow, {segment})},
      {"line and line", Build(kLineLineRow, {line, Line(FreePoint(10, 0), FreePoint(20, 200))})},
      {"line and circle", Build(kLineCircleFirstRow, {line, a_})},
      {"line and circle, other root", Build(kLineCircleSecondRow, {line, a_})},
      {"circle and circle", Build(kCircleCircleFirstRow, {a_, b_})},
      {"circle and circle, other root", Build(kCircleCircleSecondRow, {a_, b_})},
      {"line and polygon", Build(kLinePolygonRow, {segment, square})},
      {"on a path", OnPath(square, 0.3)},
      {"copy", Build(kPointCopyRow, {origin})},
      {"unit point", unitX},
      {"unit point above", Build(kUnitPointYRow, {origin}, MakeParameterBlockList(MakeSingleParameterBlock(30), 2))},
      {"tied unit point", Build(kUnitPointTiedRow, {unitX})},
      {"tied unit point at its distance",
       Build(kUnitPointTiedFreeRow, {unitX}, MakeParameterBlockList(MakeSingleParameterBlock(20), 2))},
      {"at a value",
       Build(kPointAtStoredValueRow, {segment}, MakeParameterBlockList(MakeSingleParameterBlock(0.5), 2))},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    ASSERT_EQ(p.point->defined, 1);
    const SketchPoint at{RoundToSketch(X(p.point)), RoundToSketch(Y(p.point))};
    EXPECT_EQ(p.point->bounds, (Rect16{at.x, at.y, at.x, at.y}));
    EXPECT_TRUE(HitTestObject(at, p.point));
    EXPECT_FALSE(HitTestObject({static_cast<int16_t>(at.x + 40), at.y}, p.point));
  }
}

}  // namespace
}  // namespace vgp::testing
