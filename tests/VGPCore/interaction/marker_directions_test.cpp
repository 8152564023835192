// The directions in which straights and polygon sides leave a point, which
// the marker's angle gesture takes its rays from, and the hover's cursor
// codes over what the gesture can start from.

#include "VGPCore/interaction/tools/marker_directions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/tools/marker_tool.h"
#include "pointer_fixture.h"

namespace vgp::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// Visitor for VisitDirectionsThrough; out must point to a std::vector<double>, since the cast is
// unchecked.
void Collect(const MarkerDirection& d, void* out) { static_cast<std::vector<double>*>(out)->push_back(d.angle); }

class MarkerDirectionsTest : public PointerTest {
 protected:
  // Angles come back as multiples of pi, rounded to the nearest quarter so that they can be
  // compared exactly: -pi/2 becomes -0.5. Sorting frees the expected lists from the order in which
  // the objects are visited.
  static std::vector<double> At(double x, double y) {
    std::vector<double> angles;
    VisitDirectionsThrough(PointD{x, y}, &Collect, &angles);
    for (double& a : angles) a = std::round(a / kPi * 4) / 4;  // in quarter turns of pi
    std::sort(angles.begin(), angles.end());
    return angles;
  }
};

TEST_F(MarkerDirectionsTest, EachStraightGivesTheDirectionsThatLeaveThePoint) {
  struct Case {
    const char* what;
    double x, y;
    std::vector<double> halfTurns;  // angle / pi, sorted
  };
  // A segment along y = 100, a line along x = 400, a ray from (600, 300) up
  // and to the right, and a hidden segment that gives nothing.
  Segment(Point(100, 100), Point(300, 100));
  Line(Point(400, 100), Point(400, 200));
  Ray(Point(600, 300), Point(700, 200));
  GObj* hidden = Segment(Point(100, 500), Point(300, 500));
  hidden->visibility = kObjectHiddenByUser;
  // Because y grows downwards, up is negative: the ray towards (700, 200) has the angle
  // atan2(-100, 100) = -pi/4, listed as -0.25, and the way back is 0.75. At x = 297 the end at 300
  // counts as reached, so only the direction to x = 100 is left, angle pi. Three pixels sideways,
  // at y = 103, the segment is already missed.
  const std::vector<Case> cases{
      {"inside a segment: both ends", 200, 100, {0, 1}},
      {"3 pixels from an end: only the far end", 297, 100, {1}},
      {"on a line: both ways", 400, 600, {-0.5, 0.5}},
      {"a ray's origin: forward only", 600, 300, {-0.25}},
      {"along a ray: both ways", 650, 250, {-0.25, 0.75}},
      {"off every straight", 200, 103, {}},
      {"on a hidden segment", 200, 500, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.halfTurns) << c.what;
}

TEST_F(MarkerDirectionsTest, APolygonVertexLooksAlongBothSidesAndTheSidesPointsAreTheRays) {
  GObj* a = Point(100, 300);
  GObj* b = Point(300, 300);
  GObj* c = Point(100, 100);
  Polygon({a, b, c});
  std::vector<MarkerDirection> found;
  VisitDirectionsThrough(
      PointD{100, 300},
      [](const MarkerDirection& d, void* out) { static_cast<std::vector<MarkerDirection>*>(out)->push_back(d); },
      &found);
  ASSERT_EQ(found.size(), 2u);
  // After sorting, the side up to c (-pi/2) comes before the side right to b (0). The third side,
  // from b to c, does not pass through the vertex and gives nothing.
  std::sort(found.begin(), found.end(), [](const auto& l, const auto& r) { return l.angle < r.angle; });
  EXPECT_NEAR(found[0].angle, -kPi / 2, 1e-12);
  EXPECT_EQ(found[0].point, c);
  EXPECT_NEAR(found[1].angle, 0, 1e-12);
  EXPECT_EQ(found[1].point, b);
}

TEST_F(MarkerDirectionsTest, TheHoverNamesWhatAPressWouldDo) {
  // Cursor codes come from the current tool's hover, so the marker has to be selected before any
  // Move.
  ASSERT_TRUE(SelectTool(kMarkerTool));
  GObj* v = Point(100, 300);
  Segment(v, Point(300, 300));
  Segment(v, Point(100, 100));
  Segment(Point(400, 100), Point(400, 200));  // alone
  Segment(Point(500, 100), Point(500, 300));
  // The two cross at (500, 200), but the case below hovers at (500, 150): it is enough that the
  // segment is crossed somewhere, not under the pointer.
  Segment(Point(450, 200), Point(600, 200));  // crossing the one before
  struct Case {
    const char* what;
    int x, y;
    uint32_t modifiers;
    int32_t cursor;
  };
  const std::vector<Case> cases{
      {"empty space: draw", 250, 450, 0, kMarkerDrawCursor},
      {"a vertex of two straights: an angle", 100, 300, 0, kMarkerAngleCursor},
      {"a point with one straight: draw", 400, 100, 0, kMarkerDrawCursor},
      {"a lone segment: a tick mark", 400, 150, 0, kMarkerPathCursor},
      {"a segment crossing another: tick or angle", 500, 150, 0, kMarkerStraightCursor},
      {"Shift without ink: as without", 250, 450, 0x123, kMarkerDrawCursor},
  };
  for (const Case& c : cases) {
    Move(c.x, c.y, c.modifiers);
    EXPECT_EQ(Pointer().cursorCode, c.cursor) << c.what;
  }
  // Sets the activity directly, without drawing a stroke. With ink shown, Shift gives the eraser
  // even over the lone segment that offered a tick mark at this same spot.
  SetActivity(activity::kMarkerInk);
  Move(400, 150, 0x123);
  EXPECT_EQ(Pointer().cursorCode, kMarkerEraseCursor);
  // Cleared by hand, as no ink activity was really started that could end by itself, and later
  // tests would otherwise see ink.
  ClearActivity(activity::kMarkerInk);
}

}  // namespace
}  // namespace vgp::testing
