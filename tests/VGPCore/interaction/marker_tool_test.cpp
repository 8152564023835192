// The marker tool through the pointer dispatch: a click on a segment adds a
// tick mark, a click on the mark gives it another stroke, a drag slides it
// (also after holding still), a press on an angle mark cycles its arcs, and
// a drag from a lone path draws ink; ink strokes, erasing and their commit;
// the angle gesture from a vertex and across straights.

#include <numbers>
#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/ink/ink_layer_control.h"
#include "VGPCore/interaction/ink/ink_samples.h"
#include "VGPCore/interaction/tools/marker_gesture.h"
#include "VGPCore/interaction/tools/marker_tool.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/kinds/points/point_object.h"
#include "pointer_fixture.h"

namespace vgp::testing {
namespace {

class MarkerToolTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    ResetMarkDefaults();
    ASSERT_TRUE(SelectTool(kMarkerTool));
    platform_.now = 1000;
    segment_ = Segment(Point(100, 100), Point(300, 100));
  }
  void TearDown() override {
    ResetMarkDefaults();
    PointerTest::TearDown();
  }
  static const TickMarkParameters& Block(const GObj* mark) { return TickMarkOf(mark)->parameters; }

  GObj* segment_ = nullptr;
};

TEST_F(MarkerToolTest, AClickOnASegmentAddsATickMarkAndAClickOnTheMarkAddsAStroke) {
  Move(150, 101);
  EXPECT_EQ(Pointer().cursorCode, kMarkerPathCursor);
  Down(150, 101);
  Up(150, 101);
  const std::vector<GObj*> marks = OfKind(kTickMarkKind);
  ASSERT_EQ(marks.size(), 1u);
  GObj* mark = marks[0];
  EXPECT_NEAR(Block(mark).t, 0.25, 1e-12);
  EXPECT_EQ(Block(mark).strokeCount, 1);
  EXPECT_TRUE(Selected(mark));

  Move(150, 100);
  EXPECT_EQ(Pointer().cursorCode, kMarkerTickMarkCursor);
  Down(150, 100);
  Up(150, 100);
  EXPECT_EQ(OfKind(kTickMarkKind).size(), 1u);
  EXPECT_EQ(Block(mark).strokeCount, 2);
  EXPECT_EQ(MarkerTool_State(), kMarkerEnded);
}

TEST_F(MarkerToolTest, DraggingAMarkSlidesItAndHoldingStillStartsTheSlideToo) {
  struct SlideCase {
    const char* what;
    int dx;
    int64_t waitMs;
    double t;  // after the move
  };
  const std::vector<SlideCase> cases{
      {"a small move stays a click", 5, 0, 0.25},
      {"beyond six pixels it slides", 20, 0, 0.35},
      {"held for half a second it slides at once", 2, 500, 0.26},
  };
  int y = 200;
  for (const SlideCase& c : cases) {
    // Each case on a path of its own, with one stroke for new marks.
    y += 100;
    ResetMarkDefaults();
    Segment(Point(100, y), Point(300, y));
    Click(150, y + 1);
    GObj* mark = OfKind(kTickMarkKind).back();
    ASSERT_NEAR(Block(mark).t, 0.25, 1e-12) << c.what;
    Move(150, y);
    Down(150, y);
    platform_.AdvanceMilliseconds(c.waitMs);
    Move(150 + c.dx, y);
    EXPECT_NEAR(Block(mark).t, c.t, 1e-12) << c.what;
    Up(150 + c.dx, y);
    // A click that stayed a click cycles the strokes instead.
    EXPECT_EQ(Block(mark).strokeCount, c.t == 0.25 ? 2 : 1) << c.what;
  }
}

TEST_F(MarkerToolTest, APressOnAnAngleMarkCyclesItsArcs) {
  GObj* a = Point(200, 300);
  GObj* b = Point(100, 300);
  GObj* c = Point(100, 200);
  uint16_t outcome = 0;
  ListHandle parents = List({a, b, c});
  GObj* mark =
      CreateConstrainedObject(0, ConstraintRow{kAngleMarkSmallerRow}, parents, nullptr, 0, true, false, &outcome);
  ASSERT_NE(mark, nullptr);
  RecomputeObject(mark, nullptr, false);
  Move(105, 295);
  EXPECT_EQ(Pointer().cursorCode, kMarkerAngleMarkCursor);
  Down(105, 295);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 2);
  Move(130, 270);
  Up(130, 270);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 2);
  EXPECT_EQ(AngleMarkDefaults().strokeCount, 2);
  EXPECT_TRUE(OfKind(kTickMarkKind).empty());
}

TEST_F(MarkerToolTest, ADragFromALoneSegmentDrawsInkAndAddsNoMark) {
  Move(150, 100);
  EXPECT_EQ(Pointer().cursorCode, kMarkerPathCursor);
  Down(150, 100);
  Move(150, 140);
  Up(150, 140);
  EXPECT_TRUE(OfKind(kTickMarkKind).empty());
  EXPECT_TRUE(ActivityRunning(activity::kMarkerInk));
  EXPECT_EQ(MarkerTool_State(), kMarkerEnded);
}

// The ink of the tool with the platform's layer recorded.
std::vector<int32_t> g_layer;
void RecordLayer(int32_t operation) { g_layer.push_back(operation); }

class MarkerInkTest : public MarkerToolTest {
 protected:
  void SetUp() override {
    MarkerToolTest::SetUp();
    g_layer.clear();
    SetInkLayerCommand(&RecordLayer);
    ClearInkSamples();
  }
  void TearDown() override {
    AbortPointerState();
    if (ActivityRunning(activity::kMarkerInk)) StopActivity(activity::kMarkerInk);
    SetInkLayerCommand(nullptr);
    ClearInkSamples();
    TheInkState() = InkState{};
    TheInkDirtyBounds() = InkDirtyBounds{};
    MarkerToolTest::TearDown();
  }
  static void Stroke(int x, int y, int dx, uint32_t modifiers = 0) {
    Move(x, y, modifiers);
    Down(x, y, modifiers);
    for (int i = 1; i <= 4; ++i) Move(x + i * dx, y + i, modifiers);
    Up(x + 4 * dx, y + 4, modifiers);
  }
};

TEST_F(MarkerInkTest, StrokesFromEmptySpaceFollowOneAnotherUntilSomethingElseCommitsThem) {
  Move(150, 250);
  EXPECT_EQ(Pointer().cursorCode, kMarkerDrawCursor);
  EXPECT_EQ(Pointer().state, kPointerTrackerArmed);
  Stroke(150, 250, 10);
  EXPECT_TRUE(ActivityRunning(activity::kMarkerInk));
  // The press and four moves.
  EXPECT_EQ(TheInkSamples().count, 5);
  EXPECT_EQ(TheInkSamples().samples[0].x, 150.0f);
  EXPECT_EQ(TheInkSamples().samples[4].x, 190.0f);
  EXPECT_EQ(TheInkSamples().samples[4].pressure, kPointerInkPressure);
  Stroke(150, 300, -10);
  EXPECT_EQ(g_layer, (std::vector<int32_t>{kInkReset, kInkBeginDrawing, kInkEnd, kInkBeginDrawing, kInkEnd}));
  // A click on the segment ends the ink before its tick mark is added.
  Click(150, 101);
  EXPECT_FALSE(ActivityRunning(activity::kMarkerInk));
  EXPECT_EQ(g_layer.back(), kInkCommit);
  EXPECT_EQ(OfKind(kTickMarkKind).size(), 1u);
}

TEST_F(MarkerInkTest, ATapLeavesADotAndAChangeOfToolCommitsTheInk) {
  Click(400, 400);
  EXPECT_EQ(TheInkSamples().count, 1);
  EXPECT_TRUE(ActivityRunning(activity::kMarkerInk));
  ASSERT_TRUE(SelectTool(kMoveArrowTool));
  EXPECT_FALSE(ActivityRunning(activity::kMarkerInk));
  EXPECT_EQ(g_layer.back(), kInkCommit);
  EXPECT_FALSE(TheInkState().active);
}

// After drawing, the first click of the next tool is that tool's: the arrow
// selects what it is pressed on at once, with or without ink to commit.
TEST_F(MarkerInkTest, TheFirstClickAfterDrawingSelectsWithTheArrow) {
  for (const bool ink : {true, false}) {
    ASSERT_TRUE(SelectTool(kMarkerTool));
    Move(150, 250);
    if (ink) Stroke(150, 250, 10);
    Move(160, 300);
    ASSERT_EQ(Pointer().state, kPointerTrackerArmed);
    ASSERT_TRUE(SelectTool(kMoveArrowTool));
    Selection_Clear();
    Click(200, 101);
    EXPECT_EQ(Selection_Count(), 1u) << (ink ? "after ink" : "without ink");
    EXPECT_TRUE(Selected(segment_)) << (ink ? "after ink" : "without ink");
  }
}

TEST_F(MarkerInkTest, ShiftOverShownInkErasesInkAndNeverTouchesObjects) {
  constexpr uint32_t kShift = 0x123;
  // Without ink shown, Shift is only Shift: a click adds a tick mark.
  Click(150, 101, kShift);
  EXPECT_EQ(OfKind(kTickMarkKind).size(), 1u);
  Stroke(150, 250, 10);
  Move(250, 101, kShift);
  EXPECT_EQ(Pointer().cursorCode, kMarkerEraseCursor);
  Down(250, 101, kShift);
  EXPECT_EQ(TheInkState().mode, kInkErase);
  Move(260, 120, kShift);
  Up(260, 120, kShift);
  EXPECT_EQ(OfKind(kTickMarkKind).size(), 1u);
  EXPECT_TRUE(ActivityRunning(activity::kMarkerInk));
  EXPECT_EQ(g_layer.back(), kInkEnd);
  EXPECT_NE(TheInkState().mode, kInkErase);
}

// The angle gesture between two straights.
class MarkerAngleTest : public MarkerToolTest {
 protected:
  static const AngleMarkObject* Mark(const std::vector<GObj*>& marks) {
    return marks.size() == 1 ? AngleMarkOf(marks[0]) : nullptr;
  }
  static GObj* Parent(const GObj* o, size_t i) {
    size_t n = 0;
    GObj* const* parents = ParentsOf(o, &n);
    return i < n ? parents[i] : nullptr;
  }
};

TEST_F(MarkerAngleTest, ADragFromAVertexMarksTheAngleThePointerLiesInAsOneUndoStep) {
  GObj* v = Point(100, 300);
  GObj* b = Point(300, 300);
  GObj* c = Point(100, 150);
  Segment(v, b);
  Segment(v, c);
  Move(100, 300);
  EXPECT_EQ(Pointer().cursorCode, kMarkerAngleCursor);
  Down(100, 300);
  EXPECT_EQ(MarkerTool_State(), kMarkerDrawingAngle);
  Move(103, 298);  // nearer than the point's size + 5: nothing yet
  ASSERT_NE(MarkerTool_Stroke(), nullptr);
  EXPECT_FALSE(MarkerTool_Stroke()->preview.valid);
  Move(140, 260);
  ASSERT_TRUE(MarkerTool_Stroke()->preview.valid);
  EXPECT_NEAR(MarkerTool_Stroke()->preview.start, -std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(MarkerTool_Stroke()->preview.end, 0, 1e-9);
  const size_t before = Objects().size();
  Up(140, 260);
  const std::vector<GObj*> marks = OfKind(kAngleMarkKind);
  const AngleMarkObject* mark = Mark(marks);
  ASSERT_NE(mark, nullptr);
  // The ends of the segments serve as the arms' points: nothing else is made.
  EXPECT_EQ(Objects().size(), before + 1);
  EXPECT_EQ(Parent(marks[0], 0), c);
  EXPECT_EQ(Parent(marks[0], 1), v);
  EXPECT_EQ(Parent(marks[0], 2), b);
  EXPECT_NEAR(mark->sweep.sweep, std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(MarkerTool_Stroke(), nullptr);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(OfKind(kAngleMarkKind).empty());
}

TEST_F(MarkerAngleTest, APointWithOneStraightDrawsInkAndAFarPointerOpensTheWideArc) {
  GObj* v = Point(100, 300);
  GObj* b = Point(300, 300);
  Segment(v, b);
  Move(100, 300);
  EXPECT_EQ(Pointer().cursorCode, kMarkerDrawCursor);
  Down(100, 300);
  EXPECT_EQ(MarkerTool_State(), kMarkerDrawingInk);
  Up(100, 300);
  StopActivity(activity::kMarkerInk);
  // A second straight through it: far out, the wide arc turns the angle round.
  Segment(v, Point(100, 150));
  Move(100, 300);
  Down(100, 300);
  Move(-6, 406);  // 150 pixels out, down and to the left
  const MarkerStroke* stroke = MarkerTool_Stroke();
  ASSERT_NE(stroke, nullptr);
  ASSERT_TRUE(stroke->preview.valid);
  EXPECT_GT(stroke->preview.wideRadius, 0);
  EXPECT_NEAR(stroke->preview.end - stroke->preview.start, 1.5 * std::numbers::pi, 1e-9);
  Up(-6, 406);
  ASSERT_EQ(OfKind(kAngleMarkKind).size(), 1u);
  EXPECT_NEAR(AngleMarkOf(OfKind(kAngleMarkKind)[0])->sweep.sweep, 1.5 * std::numbers::pi, 1e-9);
}

TEST_F(MarkerAngleTest, ADragFromOneSegmentAcrossAnotherMakesTheirCrossingAndTheMark) {
  GObj* s0 = Point(100, 200);
  Segment(s0, Point(300, 200));
  GObj* t1 = Point(200, 350);
  Segment(Point(200, 150), t1);
  Move(150, 200);
  EXPECT_EQ(Pointer().cursorCode, kMarkerStraightCursor);
  Down(150, 200);
  EXPECT_EQ(MarkerTool_State(), kMarkerOnStraight);
  Move(150, 208);  // within the pen and 10 pixels: nothing
  EXPECT_EQ(MarkerTool_State(), kMarkerDrawingAngle);
  EXPECT_FALSE(MarkerTool_Stroke()->preview.valid);
  Move(150, 240);
  Move(200, 260);  // onto the other segment, below the crossing
  const MarkerStroke* stroke = MarkerTool_Stroke();
  ASSERT_TRUE(stroke->preview.valid);
  EXPECT_NEAR(stroke->vertex.x, 200, 1e-9);
  EXPECT_NEAR(stroke->vertex.y, 200, 1e-9);
  EXPECT_NEAR(stroke->preview.start, std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(stroke->preview.end, std::numbers::pi, 1e-9);
  const size_t before = Objects().size();
  Up(200, 260);
  const std::vector<GObj*> marks = OfKind(kAngleMarkKind);
  ASSERT_EQ(marks.size(), 1u);
  // The crossing is made as the vertex; the segments' ends are the arms.
  EXPECT_EQ(Objects().size(), before + 2);
  EXPECT_EQ(Parent(marks[0], 0), t1);
  EXPECT_EQ(Parent(marks[0], 1)->constraint, kLineLineRow);
  EXPECT_EQ(Parent(marks[0], 2), s0);
  EXPECT_NEAR(AngleMarkOf(marks[0])->sweep.sweep, std::numbers::pi / 2, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Objects().size(), before);
}

TEST_F(MarkerAngleTest, AClickOnACrossingSegmentStillAddsATickMark) {
  Segment(Point(200, 50), Point(200, 250));
  Move(150, 100);
  EXPECT_EQ(Pointer().cursorCode, kMarkerStraightCursor);
  Down(150, 100);
  Up(150, 100);
  EXPECT_EQ(OfKind(kTickMarkKind).size(), 1u);
  EXPECT_TRUE(OfKind(kAngleMarkKind).empty());
  EXPECT_EQ(MarkerTool_Stroke(), nullptr);
}

TEST_F(MarkerAngleTest, APointMadeForAnArmIsTakenBackWhenTheMarkCannotBeMade) {
  struct Case {
    const char* what;
    bool secondArmIsTheVertex;
    size_t added;  // objects the sketch gains
  };
  const Case cases[] = {{"both arms: a hidden point for the first, and the mark", false, 2},
                        {"the second arm back at the vertex: nothing stays", true, 0}};
  int y = 300;
  for (const Case& c : cases) {
    y += 100;
    // A line whose points lie behind the vertex: none lies out along the
    // first arm, so one is made for it.
    GObj* s = Line(Point(50, y), Point(60, y));
    GObj* v = Point(100, y);
    GObj* t = Segment(v, Point(100, y - 150));
    MarkerStroke* stroke = nullptr;
    ASSERT_TRUE(CreateMarkerStroke(false, v, &stroke, SketchPoint{100, static_cast<int16_t>(y)})) << c.what;
    stroke->preview.valid = true;
    stroke->vertex = PointPosition(v);
    stroke->start = MarkerRay{0, s, nullptr};
    stroke->end = c.secondArmIsTheVertex ? MarkerRay{1, nullptr, v}
                                         : MarkerRay{-std::numbers::pi / 2 + 2 * std::numbers::pi, t, nullptr};
    ListHandle list = 0;
    const size_t before = Objects().size();
    GObj* mark = CreateAngleMark(&list, stroke);
    EXPECT_EQ(mark != nullptr, !c.secondArmIsTheVertex) << c.what;
    EXPECT_EQ(Objects().size(), before + c.added) << c.what;
    EXPECT_EQ(PointerList_Count(list), 2 * c.added) << c.what;
    if (mark) {
      EXPECT_EQ(Parent(mark, 0)->visibility, kObjectHiddenByUser) << c.what;
      EXPECT_EQ(Parent(mark, 0)->constraint, kPointOnPathRow) << c.what;
      EXPECT_TRUE(EditList_Commit(&list)) << c.what;
    }
    PointerList_Free(&list);
    FreeMarkerStroke(stroke);
  }
}

TEST_F(MarkerAngleTest, WithArrowsTheMarkPointsAtTheRayThePointerLiesNearer) {
  AngleMarkDefaults().flags = kAngleMarkArrowFlag;
  GObj* v = Point(100, 300);
  GObj* b = Point(300, 300);
  GObj* c = Point(100, 150);
  Segment(v, b);
  Segment(v, c);
  Move(100, 300);
  Down(100, 300);
  // Nearer the start ray (up): the head sits at the start.
  Move(130, 250);
  ASSERT_TRUE(MarkerTool_Stroke()->preview.valid);
  EXPECT_EQ(MarkerTool_Stroke()->preview.arrow, -1);
  Up(130, 250);
  const std::vector<GObj*> marks = OfKind(kAngleMarkKind);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(AngleMarkOf(marks[0])->flags, kAngleMarkArrowFlag);
  // The points run the other way, so the mark sweeps down over the same arc
  // and its head lands on the start ray.
  EXPECT_EQ(Parent(marks[0], 0), b);
  EXPECT_EQ(Parent(marks[0], 2), c);
  EXPECT_NEAR(AngleMarkOf(marks[0])->sweep.sweep, -std::numbers::pi / 2, 1e-9);
}

}  // namespace
}  // namespace vgp::testing
