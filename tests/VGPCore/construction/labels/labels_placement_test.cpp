// Label placement: the widest free gap, default offsets, path shares, dragging near the anchor, hiding and printing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_drag.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/names_fixture.h"
#include "platform/drawing/render_context.h"

namespace vgp::testing {
namespace {

class LabelsPlacementTest : public NamesTest {
 protected:
  GObj* Shown(GObj* o) {
    ShowObjectLabel(o, true, nullptr, true);
    return o;
  }
  static Rect16 LabelRect(GObj* o) {
    Rect16 r{};
    EXPECT_TRUE(GetLabelRect(o, r));
    return r;
  }
  static SketchPoint Anchor(const GObj* o) {
    return SketchPoint{static_cast<int16_t>(o->bounds.left + o->labelPosition.x - o->label.anchorOffset.x),
                       static_cast<int16_t>(o->bounds.top + o->labelPosition.y - o->label.anchorOffset.y)};
  }
};

TEST(LabelPlace, TheWidestFreeGapWinsAndTiesGoAwayFromTheUpperLeft) {
  double none[1];
  const PointD free = Label_Place(none, 0, 10, 6);
  EXPECT_EQ(free.x, 8);
  EXPECT_EQ(free.y, 5);
  // A horizontal line: the gaps above and below are equal; below is farther
  // from the upper left, so the label sits centred below the anchor.
  double line[3] = {std::numbers::pi, 0};
  const PointD below = Label_Place(line, 2, 10, 6);
  EXPECT_NEAR(below.x, -10, 1e-9);
  EXPECT_NEAR(below.y, 5, 1e-9);
  // One line leaving to the right: the label goes left, centred across it.
  double right[2] = {0};
  const PointD left = Label_Place(right, 1, 10, 6);
  EXPECT_NEAR(left.x, -28, 1e-9);
  EXPECT_NEAR(left.y, -6, 1e-9);
  // A vertical line: left and right gaps tie on width; the right one is
  // farther from the upper left.
  double vertical[3] = {-std::numbers::pi / 2, std::numbers::pi / 2};
  const PointD side = Label_Place(vertical, 2, 10, 6);
  EXPECT_NEAR(side.x, 8, 1e-9);
  EXPECT_NEAR(side.y, -6, 1e-9);
}

TEST_F(LabelsPlacementTest, AFreePointWithoutLinesGetsTheDefaultOffset) {
  GObj* a = Shown(Point(100, 50));
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{8, 5}));
  EXPECT_EQ(LabelRect(a), (Rect16{108, 55, 114, 67}));
  EXPECT_EQ(a->label.parameter, 0.0);
}

TEST_F(LabelsPlacementTest, APointOnAHorizontalLineIsLabelledBelowIt) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  Build(kSegmentRow, {a, b});
  Shown(a);
  // "A" is 6 wide: centred, the offset is minus half of it.
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{-3, 5}));
  EXPECT_EQ(LabelRect(a), (Rect16{97, 105, 103, 117}));
}

TEST_F(LabelsPlacementTest, NewPathsPlaceTheirLabelsAtAFixedShareOfTheirRange) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* segment = Shown(Build(kSegmentRow, {a, b}));
  EXPECT_DOUBLE_EQ(segment->label.parameter, 0.25);
  EXPECT_EQ(Anchor(segment), (SketchPoint{25, 0}));
  GObj* circle = Shown(Build(kCircleRow, {a, b}));
  EXPECT_DOUBLE_EQ(circle->label.parameter, 0.875 * 2 * std::numbers::pi);
  const double t = circle->label.parameter;
  EXPECT_EQ(Anchor(circle), (SketchPoint{static_cast<int16_t>(std::floor(100 * std::cos(t) + 0.5)),
                                         static_cast<int16_t>(std::floor(-100 * std::sin(t) + 0.5))}));
  GObj* axis = Shown(Build(kAxisRow, {a, b}));
  EXPECT_DOUBLE_EQ(axis->label.parameter, 0.05);
  EXPECT_EQ(Anchor(axis), (SketchPoint{5, 0}));
  // Moving the segment's ends moves its label with it, offset kept.
  const SketchPoint offset = segment->label.anchorOffset;
  MovePoint(b, 200, 0);
  RepositionLabel(segment);
  EXPECT_EQ(Anchor(segment), (SketchPoint{50, 0}));
  EXPECT_EQ(segment->label.anchorOffset, offset);
}

TEST_F(LabelsPlacementTest, APathNeverRecomputedIsNotPlacedYet) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* segment = Build(kSegmentRow, {a, b});
  segment->recomputeCount = 0;
  Shown(segment);
  EXPECT_EQ(segment->label.parameter, kLabelNotPlaced);
}

TEST_F(LabelsPlacementTest, AnAnchorBeyondTheSketchRangeIsHeldAtItsEdge) {
  GObj* a = Point(45000, -45000);
  Shown(a);
  EXPECT_EQ(Anchor(a), (SketchPoint{30000, -30000}));
  EXPECT_EQ(RoundSketchCoordinate(30000.4), 30000);
  EXPECT_EQ(RoundSketchCoordinate(-29999.5), -29999);
  EXPECT_EQ(RoundSketchCoordinate(-30000.0), -30000);
  EXPECT_EQ(RoundSketchCoordinate(12.5), 13);
  EXPECT_EQ(RoundSketchCoordinate(std::nan("")), 0);
}

TEST_F(LabelsPlacementTest, DraggingFarAwayKeepsTheLabelTouchingItsAnchorZone) {
  GObj* a = Shown(Point(100, 100));
  const SketchPoint origin = LabelOrigin(a);
  BeginLabelDrag(a, SketchPoint{static_cast<int16_t>(origin.x + 2), static_cast<int16_t>(origin.y + 3)});
  EXPECT_TRUE(a->flagByte & 1);
  DragLabel(SketchPoint{900, 900});
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{8, 5}));
  DragLabel(SketchPoint{-900, -900});
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{-8 - 6, -5 - 12}));
  // Within the zone the grab offset is kept exactly.
  EndLabelDrag(SketchPoint{100, 100});
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{-2, -3}));
  EXPECT_FALSE(a->flagByte & 1);
  // The drag is over: a late move leaves the label where it was let go.
  DragLabel(SketchPoint{500, 500});
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{-2, -3}));
  EXPECT_NE(std::find(kinds_.calls.begin(), kinds_.calls.end(), "MarkDocumentChanged"), kinds_.calls.end());
}

TEST_F(LabelsPlacementTest, ALabelDraggedAlongAPathTakesItsAnchorWithIt) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* segment = Shown(Build(kSegmentRow, {a, b}));
  BeginLabelDrag(segment, LabelOrigin(segment));
  DragLabel(SketchPoint{80, 3});
  EXPECT_DOUBLE_EQ(segment->label.parameter, 0.8);
  EXPECT_EQ(Anchor(segment), (SketchPoint{80, 0}));
  EXPECT_EQ(segment->label.anchorOffset, (SketchPoint{0, 3}));
  // Beyond the end the anchor stops at the end and the offset is clamped.
  EndLabelDrag(SketchPoint{300, 0});
  EXPECT_DOUBLE_EQ(segment->label.parameter, 1.0);
  EXPECT_EQ(Anchor(segment), (SketchPoint{100, 0}));
  EXPECT_EQ(segment->label.anchorOffset.x, 8);
}

TEST_F(LabelsPlacementTest, AnAngleMarkLabelSitsOnItsBisector) {
  GObj* mark = Free(18, 74);
  kinds_.bisectors[mark] = {PointD{0, 0}, PointD{100, 0}};
  Shown(mark);
  // Placed first at 0.9 of the bisector, centred on it.
  EXPECT_DOUBLE_EQ(mark->label.parameter, 0.9);
  const int16_t w = mark->labelWidth;
  const int16_t h = mark->labelHeight;
  EXPECT_EQ(LabelOrigin(mark), (SketchPoint{90, 0}));
  EXPECT_EQ(LabelRect(mark), (Rect16{static_cast<int16_t>(90 - w / 2), static_cast<int16_t>(-h / 2),
                                     static_cast<int16_t>(90 - w / 2 + w), static_cast<int16_t>(h - h / 2)}));
  // Dragged by its centre, it projects onto the bisector and clamps there.
  SetLabelFromPoint(mark, SketchPoint{40, 2});
  EXPECT_DOUBLE_EQ(mark->label.parameter, 0.4);
  EXPECT_EQ(LabelOrigin(mark), (SketchPoint{40, 2}));
  SetLabelFromPoint(mark, SketchPoint{-50, 0});
  EXPECT_DOUBLE_EQ(mark->label.parameter, 0.0);
  // The stored offset runs to the label's top-left corner; its centre stays put.
  EXPECT_EQ(mark->label.anchorOffset.x + w / 2, -8 - w);
}

TEST_F(LabelsPlacementTest, HiddenLabelsHaveNoRectangleAndCannotBeHit) {
  GObj* a = Point(10, 10);
  Rect16 r{};
  EXPECT_FALSE(GetLabelRect(a, r));
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{18, 15}));
  Shown(a);
  // Edges count.
  EXPECT_TRUE(HitTestLabel(a, SketchPoint{18, 15}));
  EXPECT_TRUE(HitTestLabel(a, SketchPoint{24, 27}));
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{25, 27}));
  ShowObjectLabel(a, false, nullptr, true);
  EXPECT_FALSE(HitTestLabel(a, SketchPoint{18, 15}));
}

TEST_F(LabelsPlacementTest, TheLabelToolPutsTheLowerRightCornerNextToTheClick) {
  GObj* a = Point(100, 100);
  const SketchPoint click{110, 100};
  ShowObjectLabel(a, true, &click, true);
  EXPECT_EQ(LabelRect(a), (Rect16{103, 87, 109, 99}));
  // A click too far away still leaves the label near its point.
  GObj* b = Point(100, 100);
  const SketchPoint far{110, 60};
  ShowObjectLabel(b, true, &far, true);
  EXPECT_EQ(LabelRect(b), (Rect16{103, 83, 109, 95}));
  // A point whose label was placed before is placed afresh, not by the click.
  ShowObjectLabel(a, false, nullptr, true);
  ShowObjectLabel(a, true, &far, true);
  EXPECT_EQ(LabelRect(a), (Rect16{108, 105, 114, 117}));
}

TEST_F(LabelsPlacementTest, AShownPointLabelIsPlacedAnewAfterBeingHidden) {
  GObj* a = Point(100, 100);
  Shown(a);
  DragLabel(SketchPoint{0, 0});
  BeginLabelDrag(a, LabelOrigin(a));
  EndLabelDrag(SketchPoint{90, 90});
  EXPECT_NE(a->label.anchorOffset, (SketchPoint{8, 5}));
  ShowObjectLabel(a, false, nullptr, true);
  Shown(a);
  EXPECT_EQ(a->label.anchorOffset, (SketchPoint{8, 5}));
}

TEST_F(LabelsPlacementTest, ChangingTheTextMeasuresTheLabelAgain) {
  GObj* a = Shown(Point(0, 0));
  EXPECT_EQ(a->labelWidth, 6);
  SetUserLabel(a, u"Apex", true);
  EXPECT_EQ(a->labelWidth, 24);
  EXPECT_EQ(LabelRect(a).right - LabelRect(a).left, 24);
}

TEST_F(LabelsPlacementTest, PrintingMapsTheLabelOrigin) {
  GObj* a = Shown(Point(100, 50));
  RenderContext context(nullptr);
  DrawLabelInSketch(a, context);
  context.scaledOutput = ScaledOutputState{-100, -50, 2.0, true};
  DrawLabelInSketch(a, context);
  EXPECT_EQ(kinds_.calls, (std::vector<std::string>{"MarkDocumentChanged", "DrawLabel A at 108,55 without port",
                                                    "DrawLabel A at 16,10 without port"}));
}

}  // namespace
}  // namespace vgp::testing
