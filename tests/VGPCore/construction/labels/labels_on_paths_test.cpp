// Labels of real segments, circles and points on lines: where they are placed and how they move along their paths.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_drag.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/real_kinds_fixture.h"

namespace vgp::testing {
namespace {

using LabelsOnPathsTest = RealKindsTest;

GObj* Shown(GObj* o) {
  ShowObjectLabel(o, true, nullptr, true);
  return o;
}

TEST_F(LabelsOnPathsTest, ASegmentsLabelSitsAQuarterOfTheWayAlong) {
  GObj* segment = Shown(Segment(FreePoint(0, 0), FreePoint(100, 40)));
  EXPECT_DOUBLE_EQ(segment->label.parameter, 0.25);
  EXPECT_EQ(Anchor(segment), (SketchPoint{25, 10}));
  // Dragging an end carries the label along at the same share.
  Drag(static_cast<GObj*>(PointerList_At(segment->parents, 1)), 200, 40);
  EXPECT_EQ(Anchor(segment), (SketchPoint{50, 10}));
}

TEST_F(LabelsOnPathsTest, ACirclesLabelSitsSevenEighthsRound) {
  GObj* circle = Shown(Circle(FreePoint(100, 100), FreePoint(150, 100)));
  const PathMethods* methods = PathMethodsOf(circle);
  ASSERT_NE(methods, nullptr);
  const PathInterval range = methods->parameterRange(circle, nullptr);
  EXPECT_DOUBLE_EQ(circle->label.parameter, range.low + 0.875 * (range.high - range.low));
  PointD at;
  ASSERT_TRUE(methods->pointAt(circle, circle->label.parameter, at));
  EXPECT_EQ(Anchor(circle),
            (SketchPoint{static_cast<int16_t>(std::floor(at.x + 0.5)), static_cast<int16_t>(std::floor(at.y + 0.5))}));
  EXPECT_NEAR(std::hypot(at.x - 100, at.y - 100), 50, 1e-9);
}

TEST_F(LabelsOnPathsTest, APointOnAHorizontalLineIsLabelledCentredBelow) {
  GObj* a = FreePoint(100, 100);
  Line(a, FreePoint(300, 100));
  Shown(a);
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{-3, 5}));
}

TEST_F(LabelsOnPathsTest, APointWhereTwoLinesCrossIsLabelledToTheLowerRight) {
  GObj* a = FreePoint(100, 100);
  Line(a, FreePoint(300, 100));
  Line(a, FreePoint(100, 300));
  Shown(a);
  // The four gaps are equal; the lower right one is farthest from the upper
  // left. The label's centre lies on the ellipse through the gap's middle.
  const double c = std::cos(std::numbers::pi / 4);
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{static_cast<int16_t>(std::floor(c * 11 - 3 + 0.5)),
                                                static_cast<int16_t>(std::floor(c * 11 - 6 + 0.5))}));
}

TEST_F(LabelsOnPathsTest, APolygonEdgeThroughAVertexPushesItsLabelAway) {
  GObj* a = FreePoint(100, 100);
  Polygon({a, FreePoint(200, 100), FreePoint(200, 200)});
  Shown(a);
  // Edges leave to the right (0) and down-right (pi/4): the widest gap runs
  // from pi/4 round to 2 pi, centred upper left, where the label goes.
  EXPECT_LT(a->label.anchorOffset.x, -6);
  EXPECT_LT(a->label.anchorOffset.y, -6);
}

TEST_F(LabelsOnPathsTest, DraggingASegmentsLabelMovesItsAnchorAlongTheSegment) {
  GObj* segment = Shown(Segment(FreePoint(0, 0), FreePoint(100, 0)));
  BeginLabelDrag(segment, LabelOrigin(segment));
  DragLabel(SketchPoint{70, 2});
  EXPECT_NEAR(segment->label.parameter, 0.7, 1e-12);
  EXPECT_EQ(Anchor(segment), (SketchPoint{70, 0}));
  EndLabelDrag(SketchPoint{70, 2});
  EXPECT_EQ(segment->label.anchorOffset, (SketchPoint{0, 2}));
}

}  // namespace
}  // namespace vgp::testing
