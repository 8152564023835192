// The marker tool's tick-mark operations and the mark-style command, each
// with its undo step: adding or taking back a mark, sliding it, cycling its
// strokes, and setting the style or direction of the selected marks.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"
#include "VGPCore/kinds/point_kinds_fixture.h"

namespace vgp::testing {
namespace {

// Drives the tick-mark operations as the marker tool would and steps back and forth through the
// undo record after them. Each test starts with a horizontal segment from (100, 100) to (300,
// 100), so a mark at x has t = (x - 100) / 200. Creating a mark reads the shared defaults, while
// cycling and the style command also write them unless a modifier forbids it, so the fixture
// resets them around each test. Undo must restore a mark's parameters and also the shape and box
// computed from them.
constexpr uint32_t kShift = 0x123;

class TickMarkOperationsTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    ResetMarkDefaults();
    segment_ = Segment(FreePoint(100, 100), FreePoint(300, 100));
  }
  void TearDown() override {
    ResetMarkDefaults();
    PointKindsTest::TearDown();
  }
  // Compares pointers along the sketch's drawing list without reading the object looked for. A
  // mark that was undone is off this list but is still held by its undo step.
  bool InSketch(const GObj* object) const {
    for (const GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o == object) return true;
    }
    return false;
  }
  static const TickMarkParameters& Block(const GObj* mark) { return TickMarkOf(mark)->parameters; }
  // kNoLink marks an object outside the selection; the last selected object has to hold some other
  // value, or it would count as unselected.
  static bool Selected(const GObj* object) { return object->nextSelected != kNoLink; }
  static int32_t Undo() { return UndoOrRedo(true); }
  static int32_t Redo() { return UndoOrRedo(false); }

  GObj* segment_ = nullptr;
};

TEST_F(TickMarkOperationsTest, AClickAddsAMarkWhereThePathPassesNearestAndUndoTakesItOut) {
  // Every value but the position is meant to come from here, so each differs from a plain mark or
  // is checked below; t comes from the click.
  TickMarkDefaults() = {0, 2, kTickMarkArrow, 0, 7};
  Selection_Add(segment_);
  // The nearest point of the segment to (150, 130) is (150, 100), so t is 50 / 200 = 0.25.
  GObj* mark = TickMark_Create(segment_, {150, 130}, 0);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->kind, kTickMarkKind);
  EXPECT_EQ(mark->defined, 1);
  EXPECT_NEAR(Block(mark).t, 0.25, 1e-12);
  EXPECT_EQ(Block(mark).strokeCount, 2);
  EXPECT_EQ(Block(mark).style, kTickMarkArrow);
  EXPECT_EQ(Block(mark).direction, 0);
  EXPECT_EQ(Block(mark).reserved, 7);
  // Alone in the selection without Shift.
  EXPECT_TRUE(Selected(mark));
  EXPECT_FALSE(Selected(segment_));

  ASSERT_EQ(Undo(), 0);
  EXPECT_FALSE(InSketch(mark));
  ASSERT_EQ(Redo(), 0);
  // Redo puts the same object back, not a new one, so the old pointer stays usable.
  EXPECT_TRUE(InSketch(mark));
  EXPECT_EQ(mark->defined, 1);
  // Undone and then replaced by another step: the mark is freed with the
  // dropped step (the fixture checks that no block is left).
  ASSERT_EQ(Undo(), 0);
  GObj* other = TickMark_Create(segment_, {250, 90}, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NEAR(Block(other).t, 0.75, 1e-12);
}

TEST_F(TickMarkOperationsTest, ShiftKeepsTheSelection) {
  Selection_Add(segment_);
  GObj* mark = TickMark_Create(segment_, {200, 100}, kShift);
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(Selected(mark));
  EXPECT_TRUE(Selected(segment_));
}

TEST_F(TickMarkOperationsTest, AnEqualMarkIsTakenBackAndAHiddenOneShownAgain) {
  GObj* mark = TickMark_Create(segment_, {200, 100}, 0);
  ASSERT_NE(mark, nullptr);
  // The same click again: the existing mark, and undo keeps it.
  EXPECT_EQ(TickMark_Create(segment_, {200, 100}, 0), mark);
  // The second click is a step of its own. Without one, this undo would take back the creation and
  // the mark would leave the sketch.
  ASSERT_EQ(Undo(), 0);
  EXPECT_TRUE(InSketch(mark));
  EXPECT_EQ(mark->visibility, kObjectShown);

  SetObjectHidden(mark, kObjectHiddenByUser, false);
  EXPECT_EQ(TickMark_Create(segment_, {200, 100}, 0), mark);
  EXPECT_EQ(mark->visibility, kObjectShown);
  // This step goes back to hidden by the user, the state before the click, and leaves the mark in
  // the sketch.
  ASSERT_EQ(Undo(), 0);
  EXPECT_EQ(mark->visibility, kObjectHiddenByUser);
  ASSERT_EQ(Redo(), 0);
  EXPECT_EQ(mark->visibility, kObjectShown);
  EXPECT_TRUE(Selected(mark));
}

TEST_F(TickMarkOperationsTest, DraggingSlidesTheMarkAndStopsAtTheEndOfASegment) {
  GObj* mark = TickMark_Create(segment_, {150, 100}, 0);
  ASSERT_NE(mark, nullptr);
  // The press opens the slide and the drags follow it; together they make up one undo step.
  TickMark_TrackPointer(kTickTrackPress, mark, {150, 100});
  TickMark_TrackPointer(kTickTrackDrag, mark, {250, 140});
  // Only the nearest point of the path counts, so the 40 pixels below the segment do not matter: t
  // is 150 / 200.
  EXPECT_NEAR(Block(mark).t, 0.75, 1e-12);
  EXPECT_NEAR(TickMarkOf(mark)->shape.position.x, 250, 1e-9);
  // x = 400 would give t = 1.5, which is held at the end of the segment.
  TickMark_TrackPointer(kTickTrackDrag, mark, {400, 100});
  EXPECT_NEAR(Block(mark).t, 1.0, 1e-12);
  EXPECT_NEAR(TickMarkOf(mark)->shape.position.x, 300, 1e-9);
  // One step takes the whole slide back, and the mark follows.
  ASSERT_EQ(Undo(), 0);
  // Back to the value at the press, 0.25, and not to the 0.75 of the first drag.
  EXPECT_NEAR(Block(mark).t, 0.25, 1e-12);
  EXPECT_NEAR(TickMarkOf(mark)->shape.position.x, 150, 1e-9);
  ASSERT_EQ(Redo(), 0);
  EXPECT_NEAR(Block(mark).t, 1.0, 1e-12);
  EXPECT_NEAR(TickMarkOf(mark)->shape.position.x, 300, 1e-9);
  EXPECT_TRUE(InSketch(mark));
}

TEST_F(TickMarkOperationsTest, CyclingStrokesIsOneStepEachAndShiftKeepsTheDefault) {
  GObj* mark = TickMark_Create(segment_, {200, 100}, 0);
  ASSERT_NE(mark, nullptr);
  // The count starts at 1 and wraps from 4 to 1, so the last round leaves both the mark and the
  // default at 1.
  const std::vector<int32_t> counts{2, 3, 4, 1};
  for (int32_t expected : counts) {
    TickMark_CycleStrokes(mark, 0);
    EXPECT_EQ(Block(mark).strokeCount, expected);
    EXPECT_EQ(TickMarkDefaults().strokeCount, expected);
  }
  TickMark_CycleStrokes(mark, kShift);
  EXPECT_EQ(Block(mark).strokeCount, 2);
  EXPECT_EQ(TickMarkDefaults().strokeCount, 1);
  // A copy of the box, so it can be compared after undo and redo have recomputed the mark.
  const Rect16 twoStrokes = mark->bounds;
  ASSERT_EQ(Undo(), 0);
  EXPECT_EQ(Block(mark).strokeCount, 1);
  // Recomputed with the count it went back to.
  EXPECT_NE(mark->bounds, twoStrokes);
  ASSERT_EQ(Redo(), 0);
  EXPECT_EQ(Block(mark).strokeCount, 2);
  EXPECT_EQ(mark->bounds, twoStrokes);
}

// One command argument carries either a style or a direction, with an optional flag that keeps the
// default. A step is recorded for each mark that really changes, so steps counts the selected
// marks that differ from the request.
struct StyleCase {
  const char* what;
  int32_t argument;
  // What the arrow mark and the stroke mark end with, and the default.
  int32_t arrowStyle, arrowDirection, strokeStyle, strokeDirection;
  int32_t defaultStyle, defaultDirection;
  int32_t steps;  // undo steps recorded
};

TEST_F(TickMarkOperationsTest, MarkStyleChangesTheSelectedMarksThatDiffer) {
  // In the backwards case just the arrow mark turns, giving one step, yet the default direction
  // becomes 0 although the default style is strokes. In the strokes case the second mark already
  // has the style and adds no step.
  const std::vector<StyleCase> cases{
      {"filled", kTickMarkFilledArrow, kTickMarkFilledArrow, 1, kTickMarkFilledArrow, 1, kTickMarkFilledArrow, 1, 2},
      {"strokes", kTickMarkStrokes, kTickMarkStrokes, 1, kTickMarkStrokes, 1, kTickMarkStrokes, 1, 1},
      {"backwards: only arrows turn", 5, kTickMarkArrow, 0, kTickMarkStrokes, 1, kTickMarkStrokes, 0, 1},
      {"forwards: nothing differs", 4, kTickMarkArrow, 1, kTickMarkStrokes, 1, kTickMarkStrokes, 1, 0},
      {"with Shift the default stays", kTickMarkHollowArrow | kMarkStyleKeepDefault, kTickMarkHollowArrow, 1,
       kTickMarkHollowArrow, 1, kTickMarkStrokes, 1, 2},
  };
  for (const StyleCase& c : cases) {
    ResetMarkDefaults();
    TickMarkDefaults().style = kTickMarkArrow;
    // Without Shift this click leaves the arrow mark alone in the selection, dropping what an
    // earlier case had selected.
    GObj* arrow = TickMark_Create(segment_, {150, 100}, 0);
    TickMarkDefaults().style = kTickMarkStrokes;
    GObj* strokes = TickMark_Create(segment_, {250, 100}, kShift);
    // A new path in each round, so the third mark is really created and its creation is the step
    // checked at the end.
    GObj* otherPath = Segment(FreePoint(100, 300), FreePoint(300, 300));
    GObj* unselected = TickMark_Create(otherPath, {200, 300}, kShift);
    // The Shift click selected this mark too; it is taken out so that the command has a mark it
    // must not touch. This leaves no undo step, as the count below shows.
    Selection_RemoveObject(unselected);
    ASSERT_TRUE(arrow && strokes && unselected) << c.what;
    Command_MarkStyle(c.argument);
    EXPECT_EQ(Block(arrow).style, c.arrowStyle) << c.what;
    EXPECT_EQ(Block(arrow).direction, c.arrowDirection) << c.what;
    EXPECT_EQ(Block(strokes).style, c.strokeStyle) << c.what;
    EXPECT_EQ(Block(strokes).direction, c.strokeDirection) << c.what;
    EXPECT_EQ(Block(unselected).style, kTickMarkStrokes) << c.what;
    EXPECT_EQ(TickMarkDefaults().style, c.defaultStyle) << c.what;
    EXPECT_EQ(TickMarkDefaults().direction, c.defaultDirection) << c.what;
    // Too many recorded steps would show up after this loop, because the next undo would then not
    // reach the third mark's creation. The first two marks stay on the segment for the next case,
    // so they must be back in their starting state.
    for (int32_t i = 0; i < c.steps; ++i) ASSERT_EQ(Undo(), 0) << c.what;
    EXPECT_EQ(Block(arrow).style, kTickMarkArrow) << c.what;
    EXPECT_EQ(Block(arrow).direction, 1) << c.what;
    EXPECT_EQ(Block(strokes).style, kTickMarkStrokes) << c.what;
    // The step before is the third mark's creation.
    ASSERT_EQ(Undo(), 0) << c.what;
    EXPECT_FALSE(InSketch(unselected)) << c.what;
  }
}

}  // namespace
}  // namespace vgp::testing
