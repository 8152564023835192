// The built-in kinds together, with no stand-ins: points built on real
// segments, circles, polygons and arcs, and a drag that runs through the
// core's recompute.

#include <gtest/gtest.h>

#include <cmath>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "point_kinds_fixture.h"

namespace vgp::testing {
namespace {

class BuiltInKindsTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    // Take the stand-ins out again: only the real kinds answer from here on.
    ResetKindTable();
    ResetPathGeometryReaders();
    RegisterBuiltInKinds();
  }
};

TEST_F(BuiltInKindsTest, EveryPathKindReadsAsAPath) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(0, 100);
  GObj* circle = Circle(a, b);
  GObj* arc = Arc(b, FreePoint(70.710678118654755, 70.710678118654755), c);
  constexpr int32_t kSectorRow = 94;
  const struct {
    const char* name;
    GObj* object;
    int32_t kind;
  } cases[] = {
      {"segment", Segment(a, b), 2},
      {"circle", circle, 3},
      {"polygon", Polygon({a, b, c}), 4},
      {"circle interior", Build(kCircleInteriorRow, {circle}), 5},
      {"arc", arc, 12},
      {"sector", Build(kSectorRow, {arc}), 13},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(k.object, nullptr);
    ASSERT_EQ(k.object->kind, k.kind);
    PathObjectGeometry g;
    ASSERT_TRUE(ReadPathObjectGeometry(k.object, g));
    switch (k.kind) {
      case 2:
        EXPECT_DOUBLE_EQ(g.line.p0.x, 0);
        EXPECT_DOUBLE_EQ(g.line.p1.x, 100);
        break;
      case 3:
      case 5:
        EXPECT_DOUBLE_EQ(g.radius, 100);
        break;
      case 4:
        EXPECT_EQ(g.vertices.size(), 3u);
        break;
      default:
        ASSERT_NE(g.arc, nullptr);
        EXPECT_NEAR(g.arc->radius, 100, 1e-9);
    }
  }
  // A point is no path: it has nothing to read.
  PathObjectGeometry none;
  EXPECT_FALSE(ReadPathObjectGeometry(a, none));
}

// The path views the path classes read: a circle (through its interior too)
// runs counter-clockwise on the screen, a ray stops at its origin.
TEST_F(BuiltInKindsTest, CirclesRunCounterClockwiseAndRaysStopAtTheirOrigin) {
  GObj* circle = Circle(FreePoint(100, 100), FreePoint(150, 100));
  CirclePathGeometry round;
  ASSERT_TRUE(ReadCirclePath(Build(kCircleInteriorRow, {circle}), round));
  EXPECT_EQ(round.radius, 50);
  const PointD top = CirclePath_PointAt(round, kCircleRangeHigh / 4);
  EXPECT_NEAR(top.x, 100, 1e-12);
  EXPECT_NEAR(top.y, 50, 1e-12);

  GObj* a = FreePoint(100, 200);
  GObj* b = FreePoint(300, 100);
  StraightPathGeometry path;
  ASSERT_TRUE(ReadStraightPath(Ray(a, b), path));
  EXPECT_EQ(path.type, kLineTypeRay);
  const PointD half = StraightPath_PointAt(path, 0.5);
  EXPECT_EQ(half.x, 200);
  EXPECT_EQ(half.y, 150);
  PointD foot;
  // Behind its origin a ray's nearest point is the origin.
  EXPECT_EQ(StraightPath_NearestParameter(path, {0, 300}, foot), 0);
  ASSERT_TRUE(ReadStraightPath(Line(a, b), path));
  EXPECT_EQ(StraightPath_NearestParameter(path, {0, 250}, foot), -0.5);
}

TEST_F(BuiltInKindsTest, DraggingAFreePointMovesItsMidpointIntersectionsAndCircle) {
  GObj* a = FreePoint(100, 100);
  GObj* b = FreePoint(200, 100);
  GObj* ab = Segment(a, b);
  GObj* middle = Build(kMidpointRow, {ab});
  GObj* circle = Circle(a, b);  // centre a, through b
  GObj* c = FreePoint(100, 0);
  GObj* d = FreePoint(100, 300);
  GObj* cd = Line(c, d);
  // The line x = 100 meets the circle at y = 100 -/+ r.
  GObj* top = Build(kLineCircleFirstRow, {cd, circle});
  GObj* bottom = Build(kLineCircleSecondRow, {cd, circle});
  GObj* onCircle = OnPath(circle, 0.0);
  ASSERT_TRUE(top && bottom && onCircle);
  EXPECT_POINT_AT(middle, 150, 100);
  ASSERT_EQ(top->defined, 1);
  ASSERT_EQ(bottom->defined, 1);
  EXPECT_NEAR(std::min(Y(top), Y(bottom)), 0, 1e-9);
  EXPECT_NEAR(std::max(Y(top), Y(bottom)), 200, 1e-9);

  // Drag b further out: the radius becomes 150.
  Drag(b, 250, 100);
  EXPECT_POINT_AT(middle, 175, 100);
  EXPECT_NEAR(CircleOf(circle)->radius, 150, 1e-9);
  EXPECT_NEAR(std::min(Y(top), Y(bottom)), -50, 1e-9);
  EXPECT_NEAR(std::max(Y(top), Y(bottom)), 250, 1e-9);
  // The point on the circle stays on it.
  EXPECT_NEAR(std::hypot(X(onCircle) - 100, Y(onCircle) - 100), 150, 1e-9);

  // Drag the centre away from the line: the intersections become undefined.
  Drag(a, 400, 100);
  EXPECT_EQ(top->defined, 0);
  EXPECT_EQ(bottom->defined, 0);
  EXPECT_POINT_AT(middle, 325, 100);
  EXPECT_NEAR(std::hypot(X(onCircle) - 400, Y(onCircle) - 100), 150, 1e-9);
}

TEST_F(BuiltInKindsTest, PointsOnPolygonsAndArcsFollowTheirPaths) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(100, 100);
  GObj* triangle = Polygon({a, b, c});
  GObj* onTriangle = OnPath(triangle, 0.0);
  ASSERT_NE(onTriangle, nullptr);
  EXPECT_POINT_AT(onTriangle, 0, 0);

  GObj* p = FreePoint(0, 50);
  GObj* q = FreePoint(50, 0);
  GObj* r = FreePoint(100, 50);
  GObj* arc = Arc(p, q, r);  // through three points: centre (50, 50), radius 50
  GObj* onArc = OnPath(arc, 0.5);
  ASSERT_NE(onArc, nullptr);
  ASSERT_EQ(onArc->defined, 1);
  EXPECT_NEAR(std::hypot(X(onArc) - 50, Y(onArc) - 50), 50, 1e-9);
  EXPECT_POINT_AT(onArc, 50, 0);  // halfway along the arc is its middle point
  // Now the circle through p, q and r has its centre at (50, 12.5) and a radius
  // of 62.5; a quarter of the way along, the point is off the symmetry axis.
  Drag(q, 50, -50);
  GObj* quarter = OnPath(arc, 0.25);
  ASSERT_EQ(onArc->defined, 1);
  ASSERT_EQ(quarter->defined, 1);
  EXPECT_NEAR(std::hypot(X(onArc) - 50, Y(onArc) - 12.5), 62.5, 1e-9);
  EXPECT_NEAR(std::hypot(X(quarter) - 50, Y(quarter) - 12.5), 62.5, 1e-9);
  EXPECT_GT(std::abs(X(quarter) - 50), 1);
}

}  // namespace
}  // namespace vgp::testing
