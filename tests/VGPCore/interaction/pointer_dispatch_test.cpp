// The pointer dispatch driven by synthetic events: selection by clicks and the
// marquee, the drag threshold, the memory reserve, panning and the right button.

#include <cmath>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/context_menu.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "heap_failure_for_interaction.h"
#include "pointer_fixture.h"

namespace vgp::testing {
namespace {

class PointerDispatchTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    a_ = Point(100, 100);
    b_ = Point(300, 100);
    ab_ = Segment(a_, b_);
    c_ = Point(100, 300);
    d_ = Point(300, 300);
    cd_ = Segment(c_, d_);
  }
  GObj *a_, *b_, *ab_, *c_, *d_, *cd_;
};

TEST_F(PointerDispatchTest, AClickSelectsAndAClickOnASelectedObjectDeselectsIt) {
  Click(200, 100);
  EXPECT_TRUE(Selected(ab_));
  Click(200, 300);
  // Other selected objects stay selected.
  EXPECT_TRUE(Selected(ab_));
  EXPECT_TRUE(Selected(cd_));
  Click(200, 300);
  EXPECT_FALSE(Selected(cd_));
  EXPECT_TRUE(Selected(ab_));
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_EQ(Pointer().buttonDown, 0);
}

TEST_F(PointerDispatchTest, AClickOnAnObjectOverASelectedOneMovesTheSelectionUnlessShiftIsHeld) {
  // A second segment over the first one: the walk after the selected one reaches it.
  GObj* over = Segment(Point(150, 100), Point(350, 100));
  Select({ab_});
  Click(200, 100);
  EXPECT_TRUE(Selected(over));
  EXPECT_FALSE(Selected(ab_));
  Select({ab_});
  Click(200, 100, pointer_modifier::kShift);
  EXPECT_TRUE(Selected(over));
  EXPECT_TRUE(Selected(ab_));
}

TEST_F(PointerDispatchTest, TheDragStartsAfterSevenPixelsOrHalfASecond) {
  struct Case {
    int dx, dy;
    int64_t waitMs;
    bool starts;
  };
  const Case cases[] = {
      {6, 6, 0, false}, {7, 0, 0, true}, {0, -7, 0, true}, {6, 6, 499, false}, {6, 6, 500, true}, {1, 0, 500, true},
  };
  for (const Case& c : cases) {
    Selection_Clear();
    platform_.now = 1000;
    Move(200, 300);
    Down(200, 300);
    ASSERT_EQ(Pointer().state, kPointerPressedOnObject);
    platform_.AdvanceMilliseconds(c.waitMs);
    const size_t errors = Calls("ShowErrorMessage");
    Move(200 + c.dx, 300 + c.dy);
    EXPECT_EQ(Pointer().state, c.starts ? kPointerDraggingObjects : kPointerPressedOnObject) << c.dx << "," << c.waitMs;
    EXPECT_EQ(Calls("ShowErrorMessage"), errors) << c.dx << "," << c.waitMs;
    Up(200 + c.dx, 300 + c.dy);
    EXPECT_EQ(Pointer().state, kPointerIdle);
    // A release before any tick still applies the last position.
    EXPECT_DOUBLE_EQ(PointPosition(c_).x, 100 + (c.starts ? c.dx : 0)) << c.dx << "," << c.waitMs;
    EXPECT_DOUBLE_EQ(PointPosition(d_).y, 300 + (c.starts ? c.dy : 0)) << c.dx << "," << c.waitMs;
    if (c.starts) {
      ASSERT_EQ(UndoRedoRepeatedly(0), 0);
      EXPECT_DOUBLE_EQ(PointPosition(c_).x, 100);
      EXPECT_DOUBLE_EQ(PointPosition(d_).y, 300);
    }
  }
}

TEST_F(PointerDispatchTest, DraggingAPointCarriesItsSegmentAndOneUndoPutsItBack) {
  auto undoDepth = [&] {
    size_t n = 0;
    for (UndoRecord* r = sketch_->undoHead; r; r = r->older) ++n;
    return n;
  };
  const size_t undoBefore = undoDepth();
  Move(100, 100);
  Down(100, 100);
  Move(140, 130);
  ASSERT_EQ(Pointer().state, kPointerDraggingObjects);
  SketchTick(&sketch_->ticker);
  EXPECT_DOUBLE_EQ(PointPosition(a_).x, 140);
  EXPECT_DOUBLE_EQ(PointPosition(a_).y, 130);
  Move(150, 160);
  Up(150, 160);
  EXPECT_DOUBLE_EQ(PointPosition(a_).x, 150);
  EXPECT_DOUBLE_EQ(PointPosition(a_).y, 160);
  EXPECT_DOUBLE_EQ(PointPosition(b_).x, 300);  // the other end stays
  EXPECT_EQ(undoDepth(), undoBefore + 1);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_DOUBLE_EQ(PointPosition(a_).x, 100);
  EXPECT_DOUBLE_EQ(PointPosition(a_).y, 100);
}

// An object whose selectable flag is clear is neither clicked nor caught by a
// marquee, while the tools that ask for every object still find it.
TEST_F(PointerDispatchTest, AnUnselectableObjectIsSkippedByClicksAndTheMarquee) {
  cd_->handlesFlag = 0;
  Click(200, 300);
  EXPECT_FALSE(Selected(cd_));
  EXPECT_EQ(HitTest_AtPoint(SketchPoint{200, 300}, nullptr, false, nullptr, nullptr), nullptr);
  EXPECT_EQ(HitTest_AtPoint(SketchPoint{200, 300}, nullptr, true, nullptr, nullptr), cd_);
  Move(50, 250);
  Down(50, 250);
  Move(350, 350);
  EXPECT_TRUE(Selected(c_));
  EXPECT_TRUE(Selected(d_));
  EXPECT_FALSE(Selected(cd_));
  Up(350, 350);
  cd_->handlesFlag = 1;
  Selection_Clear();
  Click(200, 300);
  EXPECT_TRUE(Selected(cd_));
}

TEST_F(PointerDispatchTest, TheMarqueeSelectsWhatItMeetsAndKeepsTheEarlierSelectionWithShift) {
  Select({ab_});
  Move(50, 250);
  Down(50, 250);
  ASSERT_EQ(Pointer().state, kPointerMarquee);
  EXPECT_FALSE(Selected(ab_));  // a press on empty space without Shift clears the selection
  Move(53, 255);                // smaller than 8 x 8: selects nothing
  EXPECT_EQ(Selection_Count(), 0u);
  Move(150, 350);
  EXPECT_TRUE(Selected(c_));
  EXPECT_TRUE(Selected(cd_));
  EXPECT_FALSE(Selected(d_));
  Move(350, 350);
  EXPECT_TRUE(Selected(d_));
  Move(150, 350);  // shrinking it gives objects back
  EXPECT_FALSE(Selected(d_));
  Up(150, 350);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_EQ(Pointer().marqueeStartList, 0u);

  Select({ab_});
  Move(50, 250, pointer_modifier::kShift);
  Down(50, 250, pointer_modifier::kShift);
  Move(150, 350, pointer_modifier::kShift);
  Up(150, 350, pointer_modifier::kShift);
  EXPECT_TRUE(Selected(ab_));
  EXPECT_TRUE(Selected(c_));
}

TEST_F(PointerDispatchTest, APressWithoutTheMemoryReserveBeepsAndDoesNothing) {
  Move(200, 100);
  {
    RefuseEveryAllocation refuse;
    Down(200, 100);
    EXPECT_EQ(platform_.beeps.size(), 1u);
    EXPECT_EQ(Pointer().state, kPointerIdle);
    EXPECT_EQ(Pointer().buttonDown, 0);
    EXPECT_FALSE(Selected(ab_));
    Up(200, 100);
  }
  Down(200, 100);
  EXPECT_EQ(Pointer().state, kPointerPressedOnObject);
  EXPECT_TRUE(Selected(ab_));
  Up(200, 100);
}

// A shortage that spent both reserves is not the end of the work: presses are
// refused while the heap has no room, and once it has, the next press makes
// the reserves again and goes on as usual.
TEST_F(PointerDispatchTest, PressesGoAgainOnceAShortageThatSpentBothReservesHasPassed) {
  Move(200, 100);
  SetHeapRefusalHook([](size_t) { return true; });
  ASSERT_EQ(CoreAlloc(64), nullptr);
  ASSERT_FALSE(SmallReservePresent());
  Down(200, 100);
  EXPECT_EQ(platform_.beeps.size(), 1u);
  EXPECT_FALSE(Selected(ab_));
  Up(200, 100);
  SetHeapRefusalHook(nullptr);
  Down(200, 100);
  EXPECT_EQ(platform_.beeps.size(), 1u);
  EXPECT_EQ(Pointer().state, kPointerPressedOnObject);
  EXPECT_TRUE(Selected(ab_));
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_TRUE(LargeReservePresent());
  Up(200, 100);
}

TEST_F(PointerDispatchTest, AnAltPressPansAndTheReleaseGoesBackToTheStateBefore) {
  Move(500, 500, pointer_modifier::kAlt);
  Down(500, 500, pointer_modifier::kAlt);
  EXPECT_EQ(Pointer().state, kPointerPanning);
  EXPECT_EQ(Pointer().cursorCode, 15);
  Move(480, 510, pointer_modifier::kAlt);
  EXPECT_EQ(Calls("ScrollSketchView 20,-10"), 1u);
  Up(480, 510, pointer_modifier::kAlt);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_FALSE(Selected(ab_));
}

TEST_F(PointerDispatchTest, TheRightButtonSelectsTheObjectAloneAndKeepsTheSelectionOnEmptySpace) {
  Select({cd_});
  Move(200, 100, pointer_modifier::kRightButton);
  Down(200, 100, pointer_modifier::kRightButton);
  EXPECT_TRUE(Selected(ab_));
  EXPECT_FALSE(Selected(cd_));
  EXPECT_EQ(Pointer().buttonDown, 0);
  Move(600, 500, pointer_modifier::kRightButton);
  Down(600, 500, pointer_modifier::kRightButton);
  EXPECT_TRUE(Selected(ab_));
  EXPECT_EQ(Selection_Count(), 1u);
}

namespace {
struct ContextMenuCall {
  SketchPoint at;
  bool blankArea;
  bool object;
  size_t selected;
};
std::vector<ContextMenuCall>& ContextMenuCalls() {
  static std::vector<ContextMenuCall> calls;
  return calls;
}
void RecordContextMenu(SketchPoint at, bool blankArea, bool object) {
  ContextMenuCalls().push_back({at, blankArea, object, Selection_Count()});
}
}  // namespace

TEST_F(PointerDispatchTest, TheRightButtonOpensTheObjectMenuOnAnObjectAndTheBlankAreaMenuElsewhere) {
  ContextMenuCalls().clear();
  SetContextMenuRoutine(&RecordContextMenu);
  Select({cd_});
  Move(200, 100, pointer_modifier::kRightButton);
  Down(200, 100, pointer_modifier::kRightButton);
  Move(600, 500, pointer_modifier::kRightButton);
  Down(600, 500, pointer_modifier::kRightButton);
  SetContextMenuRoutine(nullptr);
  ASSERT_EQ(ContextMenuCalls().size(), 2u);
  const ContextMenuCall& onObject = ContextMenuCalls()[0];
  EXPECT_FALSE(onObject.blankArea);
  EXPECT_TRUE(onObject.object);
  // The menu opens with the pressed object already the selection.
  EXPECT_EQ(onObject.selected, 1u);
  EXPECT_EQ(onObject.at.x, 200);
  EXPECT_EQ(onObject.at.y, 100);
  const ContextMenuCall& onEmpty = ContextMenuCalls()[1];
  EXPECT_TRUE(onEmpty.blankArea);
  EXPECT_FALSE(onEmpty.object);
  EXPECT_EQ(Pointer().buttonDown, 0);
}

// A click anywhere on a drawn point takes it, whatever its size: the walk
// must not turn away a thick point whose drawn disk reaches further from its
// one-pixel bounds than the thin pen widths do.
TEST_F(PointerDispatchTest, AClickAnywhereWithinAPointsHitReachSelectsIt) {
  GObj* point = Point(500, 500);
  for (int32_t style = 0; style < 4; ++style) {
    SCOPED_TRACE(style);
    point->style[2] = style;
    const double reach = PointHitReach(style);
    const int along = static_cast<int>(std::floor(reach));
    const int diagonal = static_cast<int>(std::floor(reach / std::sqrt(2.0)));
    const struct {
      int dx, dy;
      bool hit;
    } clicks[] = {{along, 0, true},      {0, -along, true},     {-diagonal, diagonal, true},
                  {along + 1, 0, false}, {0, along + 1, false}, {diagonal + 1, diagonal + 1, false}};
    for (const auto& c : clicks) {
      Selection_Clear();
      Click(500 + c.dx, 500 + c.dy);
      EXPECT_EQ(Selected(point), c.hit) << c.dx << "," << c.dy;
      // A double click there answers as the press did: a point it lands on
      // becomes the centre.
      Marks_Unset(0);
      Click(500 + c.dx, 500 + c.dy);
      HandlePointerDoubleClick(0, At(500 + c.dx, 500 + c.dy));
      Up(500 + c.dx, 500 + c.dy);
      EXPECT_EQ(Marks_Get(false, 0) == point, c.hit) << c.dx << "," << c.dy;
    }
  }
}

TEST_F(PointerDispatchTest, ADoubleClickOnAPointMarksItAsCentre) {
  Click(100, 300);
  HandlePointerDoubleClick(0, At(100, 300));
  Up(100, 300);
  EXPECT_EQ(Marks_Get(false, 0), c_);
  Click(200, 100);
  HandlePointerDoubleClick(0, At(200, 100));
  Up(200, 100);
  EXPECT_EQ(Marks_Get(false, 1), ab_);
}

TEST_F(PointerDispatchTest, AnArrowClickOnACrossingCreatesTheIntersectionPoint) {
  GObj* l1 = Line(Point(0, 500), Point(800, 500));
  GObj* l2 = Line(Point(600, 0), Point(600, 600));
  UndoRecord* before = sketch_->undoHead;
  Click(601, 501);
  GObj* made = sketch_->lastObject;
  ASSERT_EQ(made->kind, kPointKind);
  EXPECT_EQ(made->constraint, kLineLineRow);
  size_t count = 0;
  GObj* const* parents = reinterpret_cast<GObj* const*>(PointerList_Items(made->parents, &count));
  ASSERT_EQ(count, 2u);
  EXPECT_TRUE((parents[0] == l1 && parents[1] == l2) || (parents[0] == l2 && parents[1] == l1));
  EXPECT_NEAR(PointPosition(made).x, 600, 1e-9);
  EXPECT_TRUE(Selected(made));
  EXPECT_NE(sketch_->undoHead, before);  // its creation is an undo step
}

TEST_F(PointerDispatchTest, ADoubleClickAfterAConstructionIsASecondPress) {
  Line(Point(0, 500), Point(800, 500));
  Line(Point(600, 0), Point(600, 600));
  // The first press constructs the intersection point and selects it.
  Click(601, 501);
  GObj* made = sketch_->lastObject;
  ASSERT_TRUE(Selected(made));
  HandlePointerDoubleClick(0, At(601, 501));
  Up(601, 501);
  // A press again: a click on the selected point deselects it; the double
  // click's own action (marking a point as centre) does not happen.
  EXPECT_FALSE(Selected(made));
  EXPECT_EQ(Marks_Get(false, 0), nullptr);
  // The same with the structure unchanged marks the point as centre.
  Click(601, 501);
  HandlePointerDoubleClick(0, At(601, 501));
  Up(601, 501);
  EXPECT_EQ(Marks_Get(false, 0), made);
}

TEST_F(PointerDispatchTest, ASketchDestroyedDuringAToolLeavesNothingBehind) {
  SelectTool(kSegmentTool);
  Click(600, 500);
  Move(700, 500);
  ASSERT_TRUE(IsToolInteractionActive());
  Sketch_Destroy(sketch_);
  sketch_ = Sketch_Create(nullptr);
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  EXPECT_FALSE(IsToolInteractionActive());
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_FALSE(ActivityRunning(activity::kConstruction));
}

TEST_F(PointerDispatchTest, AMoveWithNothingChangedIsDropped) {
  SelectTool(kSegmentTool);
  Move(400, 400);
  ASSERT_EQ(Pointer().state, kPointerConstructing);
  GObj* provisional = ToolProvisionalPoint();
  ASSERT_NE(provisional, nullptr);
  const Rect16 before = provisional->bounds;
  Pointer().currentPoint = At(400, 400);
  // The same point, modifiers, tool and tick count: the tool does not track it.
  Move(400, 400);
  EXPECT_EQ(provisional->bounds, before);
  ResetPointerPoint();
  Move(400, 400);
  EXPECT_EQ(provisional->bounds, before);
}

}  // namespace
}  // namespace vgp::testing
