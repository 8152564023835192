// Straight objects crossing function plots: the crossing comes from the
// pair's cached intersections, is ordered along the straight object, and
// follows a drag of either the straight object or the function's parameter.

#include <cmath>
#include <numbers>

#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/points/path_intersection_point.h"
#include "VGPCore/kinds/points/point_object.h"
#include "function_plot_fixture.h"

namespace vgp::testing {
namespace {

// A point that is defined and lies at (x, y).
::testing::AssertionResult IsAt(const GObj* point, double x, double y) {
  const PointD p = PointPosition(point);
  if (!point->defined) return ::testing::AssertionFailure() << "undefined";
  if (std::fabs(p.x - x) > 1e-6 || std::fabs(p.y - y) > 1e-6) {
    return ::testing::AssertionFailure() << "at (" << p.x << ", " << p.y << ")";
  }
  return ::testing::AssertionSuccess();
}

class FunctionPlotCrossingTest : public FunctionPlotTest {
 protected:
  // A vertical segment at x from y = 0 to y = 400.
  void MakeSegment(double x) {
    top_ = Point(x, 0);
    bottom_ = Point(x, 400);
    segment_ = Make(kSegmentRow, {top_, bottom_});
  }
  void MoveSegmentTo(double x) {
    Drag(top_, x, 0);
    Drag(bottom_, x, 400);
  }
  GObj* Crossing(GObj* plot, PointD click) {
    const GObj* first = segment_;
    const GObj* second = plot;
    EXPECT_TRUE(Intersection_OrderPair(first, second));
    EXPECT_EQ(first, segment_);
    GObj* a = const_cast<GObj*>(first);
    GObj* b = const_cast<GObj*>(second);
    uint16_t flags = 0;
    GObj* point = CreateConstrainedObject(0, ConstraintRow{kPathIntersectionRow}, ParentList({a, b}), nullptr,
                                          PathIntersection_CreateParams(a, b, click), true, false, &flags);
    EXPECT_NE(point, nullptr);
    if (point && flags == kCreatedNew) RecomputeObject(point, nullptr, false);
    return point;
  }

  GObj* top_ = nullptr;
  GObj* bottom_ = nullptr;
  GObj* segment_ = nullptr;
};

TEST_F(FunctionPlotCrossingTest, ASegmentCrossesALinePlotAndFollowsDrags) {
  GObj* a = FreeValue({2});
  GObj* plot = Make(kFunctionPlotRow, {Function({a}, {P(0), token::kMultiply, token::kVariable}), System()});
  ASSERT_TRUE(plot && plot->defined);
  MakeSegment(290);
  ASSERT_EQ(IntersectionCount(segment_, plot), 1);
  GObj* crossing = Crossing(plot, {290, 221});
  ASSERT_NE(crossing, nullptr);
  // x = -1 on the plot: y = 200 + 10 * 2.
  EXPECT_TRUE(IsAt(crossing, 290, 220));

  MoveSegmentTo(320);
  EXPECT_TRUE(IsAt(crossing, 320, 160));

  ASSERT_TRUE(SetParameterValue(a, -0.5));
  RecomputeObject(a, nullptr, false);
  RecomputeDependents(a);
  EXPECT_TRUE(IsAt(crossing, 320, 210));

  // Beyond the domain's end (x = 10) there is nothing to cross.
  MoveSegmentTo(450);
  EXPECT_EQ(crossing->defined, 0);
  EXPECT_EQ(IntersectionCount(segment_, plot), 0);
  MoveSegmentTo(280);
  EXPECT_TRUE(IsAt(crossing, 280, 190));
}

TEST_F(FunctionPlotCrossingTest, CrossingsOfAWaveAreOrderedAlongTheSegmentAndKeepTheirIndex) {
  // y = 3 sin(x) between x = -10 and 10 crosses the horizontal segment y = 0
  // at x = k pi for k = -3 .. 3; the segment from x = -7 to 7 meets five.
  GObj* wave =
      Make(kFunctionPlotRow,
           {Function({}, {3, token::kMultiply, token::kSin, token::kVariable, token::kCloseBracket}), System()});
  ASSERT_TRUE(wave && wave->defined);
  GObj* left = Point(300 - 70, 200);
  GObj* right = Point(300 + 70, 200);
  top_ = left;
  bottom_ = right;
  segment_ = Make(kSegmentRow, {left, right});
  const IntersectionList* list = GetPathIntersections(segment_, wave);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(list->entries[i].x, 300 + 10 * (i - 2) * std::numbers::pi, 0.05) << i;
    if (i > 0) {
      EXPECT_LT(list->entries[i - 1].t1, list->entries[i].t1);
    }
  }
  // The third crossing, at the origin, stays the third as the segment rises
  // to y = 1 (3 sin x = 1 near x = k pi).
  GObj* third = Crossing(wave, {301, 199});
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(IsAt(third, 300, 200));
  Drag(left, 300 - 70, 190);
  Drag(right, 300 + 70, 190);
  ASSERT_EQ(third->defined, 1);
  EXPECT_NEAR(PointPosition(third).y, 190, 1e-9);
  EXPECT_NEAR(PointPosition(third).x, 300 + 10 * std::asin(1.0 / 3), 1e-6);
}

// Every straight object crosses a plot: a segment, a ray and a line through
// (290, 0) and (290, 400) meet y = 2x at x = -1; a circle of radius 30
// about the origin meets y = 2x twice.
TEST_F(FunctionPlotCrossingTest, EveryKindOfSimplePathCrossesAPlot) {
  constexpr int32_t kRayRow = 72;
  constexpr int32_t kLineRow = 71;
  constexpr int32_t kCircleRow = 3;
  GObj* plot = Make(kFunctionPlotRow, {Function({}, {2, token::kMultiply, token::kVariable}), System()});
  ASSERT_TRUE(plot && plot->defined);
  struct Case {
    int32_t row;
    PointD a;
    PointD b;
    int32_t crossings;
    PointD first;
  };
  const double r = 30 / std::sqrt(5.0);
  const Case cases[] = {
      {kSegmentRow, {290, 0}, {290, 400}, 1, {290, 220}},
      {kRayRow, {290, 0}, {290, 400}, 1, {290, 220}},
      {kLineRow, {290, 0}, {290, 400}, 1, {290, 220}},
      {kCircleRow, {300, 200}, {330, 200}, 2, {300 - r, 200 + 2 * r}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    segment_ = Make(c.row, {Point(c.a.x, c.a.y), Point(c.b.x, c.b.y)});
    ASSERT_NE(segment_, nullptr);
    ASSERT_EQ(IntersectionCount(segment_, plot), c.crossings);
    GObj* crossing = Crossing(plot, c.first);
    ASSERT_NE(crossing, nullptr);
    EXPECT_TRUE(IsAt(crossing, c.first.x, c.first.y));
  }
}

}  // namespace
}  // namespace vgp::testing
