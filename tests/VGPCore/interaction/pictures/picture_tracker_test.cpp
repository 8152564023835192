// Dragging a picture's corner handles: free and uniform scaling, turning with
// the 15-degree snap, the three-step aspect blend, the 12-unit refusals, and
// one exact undo step per drag; also through the pointer dispatch.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/pictures/picture_tracker.h"
#include "VGPCore/interaction/pointer/drop_tracking.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/kinds/pictures/picture_fixture.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"

namespace vgp::testing {
namespace {

// Drives the tracker behind a picture's corner handles with press, drag and release, then compares
// corners, transform, display size or parameters and the number of undo steps. Most tests call the
// tracker directly; later ones send the same gestures through the pointer dispatch, and the last
// covers drop tracking. A picture has to be selected before a handle can be grabbed. Pointer,
// dispatch and tool state are shared between tests, so the fixture resets them on both sides of
// each one.
constexpr uint32_t kOpaque = 0xFF204060;
constexpr uint32_t kShift = 0x123;
constexpr double kPi = 3.14159265358979323846;

class PictureTrackerTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    ResetPointerInteraction();
    ResetPointerDispatch();
    ResetCurrentTool();
  }
  void TearDown() override {
    // Resets come before the base TearDown, so no interaction is still under way on a picture when
    // its sketch is taken down.
    ResetPointerDispatch();
    ResetPointerInteraction();
    ResetCurrentTool();
    PictureTest::TearDown();
  }

  // Grabs the handle at the point and presses there; false when none is there.
  bool Grab(GObj* picture, SketchPoint at) {
    int32_t cursor = 0;
    ToolTrackCallback callback = nullptr;
    if (!Picture_CreateTracker(picture, at, &cursor, &callback)) return false;
    EXPECT_EQ(cursor, kPictureHandleCursor);
    uint32_t packed = PackPoint(at);
    int64_t data = 0;
    int32_t pressCursor = 0;
    // The press goes through the callback that was just handed out, which checks that it is the
    // working one. DragTo and Release call PictureTracker_Track directly and rely on this press
    // having happened.
    EXPECT_EQ(callback(picture, &packed, 0, kTrackPress, &data, &pressCursor), 1);
    EXPECT_EQ(pressCursor, kPictureResizeCursor);
    return true;
  }
  // Ignores the tracker's answer, because a drag may rightly be refused; the tests judge it by
  // what happened to the picture.
  static void DragTo(GObj* picture, int x, int y, uint32_t modifiers = 0) {
    uint32_t packed = PackPoint(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    int64_t data = 0;
    PictureTracker_Track(picture, &packed, modifiers, kTrackDrag, &data, nullptr);
  }
  // Passes position 0 on purpose of no consequence: the tests expect the picture to stay where the
  // last drag put it, so a release must not move it.
  static void Release(GObj* picture) {
    uint32_t packed = 0;
    int64_t data = 0;
    EXPECT_EQ(PictureTracker_Track(picture, &packed, 0, kTrackRelease, &data, nullptr), 0);
  }
  int UndoSteps() const {
    int n = 0;
    // Counts by following the chain from the newest record to the oldest.
    for (UndoRecord* r = sketch_->undoHead; r; r = r->older) ++n;
    return n;
  }
  static std::vector<double> TransformOf(const GObj* object) {
    const PictureObject* picture = PictureOf(object);
    // Two pointers in the braces select the vector's range constructor, so this copies the six
    // doubles. The copy keeps its values while the picture itself is dragged on.
    return {picture->transform, picture->transform + 6};
  }
};

TEST_F(PictureTrackerTest, AFreePictureScalesAboutTheOppositeCornerAndUndoesExactly) {
  // A 100 by 50 picture shifted by (100, 100) has its corners at (100, 100), (200, 100), (200,
  // 150) and (100, 150). The grab at (200, 150) takes corner 2, so corner 0 is the one that stays.
  GObj* object = FreePicture(Entry(100, 50, kOpaque), {1, 0, 100, 0, 1, 100});
  Selection_Add(object);
  const std::vector<double> before = TransformOf(object);
  ASSERT_TRUE(Grab(object, {200, 150}));
  DragTo(object, 250, 200);
  DragTo(object, 300, 250);
  Release(object);
  EXPECT_TRUE(SamePoints(CornersOf(object), {{100, 100}, {300, 100}, {300, 250}, {100, 250}}));
  EXPECT_EQ(UndoSteps(), 1) << "one step for the whole drag";
  const std::vector<double> after = TransformOf(object);
  ASSERT_EQ(UndoOrRedo(true), 0);
  // Compared with exact equality: undo has to put the stored numbers back, since scaling back by
  // the inverse factor could leave rounding errors. Passing true undoes and false redoes.
  EXPECT_EQ(TransformOf(object), before);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(TransformOf(object), after);
  EXPECT_EQ(PictureOf(object)->activeHandle, kNoActiveHandle);
}

TEST_F(PictureTrackerTest, TheDilateArrowScalesBothWaysByTheMeanFactor) {
  SelectTool(kDilateArrowTool);
  GObj* object = FreePicture(Entry(100, 50, kOpaque), {1, 0, 100, 0, 1, 100});
  Selection_Add(object);
  ASSERT_TRUE(Grab(object, {200, 150}));
  // x factor 2, y factor 3: both become 2.5.
  DragTo(object, 300, 250);
  Release(object);
  // From the fixed corner, 100 * 2.5 = 250 gives x = 350 and 50 * 2.5 = 125 gives y = 225, so the
  // corner does not end under the pointer at (300, 250).
  EXPECT_TRUE(SamePoints(CornersOf(object), {{100, 100}, {350, 100}, {350, 225}, {100, 225}}));
}

TEST_F(PictureTrackerTest, ACornerBroughtWithinTwelveUnitsOfAnotherIsRefused) {
  GObj* object = FreePicture(Entry(100, 50, kOpaque), {1, 0, 100, 0, 1, 100});
  Selection_Add(object);
  const std::vector<double> before = TransformOf(object);
  ASSERT_TRUE(Grab(object, {200, 150}));
  DragTo(object, 111, 200);  // 11 units right of corner 3
  EXPECT_EQ(TransformOf(object), before);
  // A refused drag must not record an undo step either. The first accepted drag does, which is why
  // the count at the end is 1.
  EXPECT_FALSE(PictureTrackerState().undoRecorded);
  DragTo(object, 112, 200);  // 12 units: taken
  EXPECT_NE(TransformOf(object), before);
  Release(object);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PictureTrackerTest, TurningWithShiftLeavesTheTopEdgeOnAFifteenDegreeStep) {
  SelectTool(kRotateArrowTool);
  GObj* object = FreePicture(Entry(100, 100, kOpaque), {1, 0, 100, 0, 1, 100});
  Selection_Add(object);
  ASSERT_TRUE(Grab(object, {200, 200}));
  // Seen from corner 0 the pointer goes from 45 degrees to about 58.4, a turn of roughly 13.4.
  // That is no multiple of 15, so the check below would fail without the snap.
  DragTo(object, 180, 230, kShift);
  Release(object);
  const std::vector<PointD> c = CornersOf(object);
  const double theta = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x);
  const double steps = theta / (kPi / 12);
  EXPECT_NEAR(steps, std::round(steps), 1e-9);
  // Zero is a whole number of steps too, so this rules out a picture that never turned.
  EXPECT_NE(std::round(steps), 0);
  // The anchor (corner 0, opposite the grabbed one) stays.
  EXPECT_NEAR(c[0].x, 100, 1e-9);
  EXPECT_NEAR(c[0].y, 100, 1e-9);
}

TEST_F(PictureTrackerTest, ShiftBlendsARowNinetySixPictureToItsAspectInThreeSteps) {
  GObj* p = Point(100, 100);
  GObj* object = HungPicture(kPictureOnPointRow, {p}, Entry(200, 100, kOpaque));
  Selection_Add(object);
  PictureObject* picture = PictureOf(object);
  ASSERT_TRUE(Grab(object, {300, 200}));
  // The pointer asks for 300 by 100, while the 2:1 aspect wants a height of 150. Each step closes
  // a third of the gap of 50: 116.7, 133.3 and 150, rounded to 117, 133 and 150. The width follows
  // the pointer at once.
  const int16_t heights[] = {117, 133, 150};
  for (int step = 0; step < 3; ++step) {
    DragTo(object, 400, 200, kShift);
    EXPECT_EQ(picture->displayWidth, 300);
    EXPECT_EQ(picture->displayHeight, heights[step]) << "step " << step;
    // Until the blend settles another step is asked for at the same place.
    EXPECT_EQ(PictureTrackerState().retickArmed, step < 2) << "step " << step;
  }
  // A fourth drag after the blend has settled must not go past 150.
  DragTo(object, 400, 200, kShift);
  EXPECT_EQ(picture->displayHeight, 150);
  Release(object);
  EXPECT_EQ(UndoSteps(), 1);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(picture->displayWidth, 200);
  EXPECT_EQ(picture->displayHeight, 100);
}

TEST_F(PictureTrackerTest, ARowNinetySixPictureKeepsTwelvePixelsEachWay) {
  GObj* p = Point(100, 100);
  GObj* object = HungPicture(kPictureOnPointRow, {p}, Entry(200, 100, kOpaque));
  Selection_Add(object);
  ASSERT_TRUE(Grab(object, {300, 200}));
  // The pointer lies left of the anchor, for a width of 50 - 100 = -50, and only 5 below it. Both
  // sizes are held at 12 instead of the drag being refused, as it is for a free picture.
  DragTo(object, 50, 105);
  Release(object);
  EXPECT_EQ(PictureOf(object)->displayWidth, 12);
  EXPECT_EQ(PictureOf(object)->displayHeight, 12);
}

TEST_F(PictureTrackerTest, UndoingAResizeOfARowNinetySevenPictureRestoresItsParametersExactly) {
  GObj* p = Point(200, 200);
  PictureSource source{FakePictureLayer::Make(100, 60, kOpaque), kPictureOriginCode};
  Selection_Add(p);
  ASSERT_EQ(Picture_Insert(false, nullptr, &source, kPlaceOnSelection), 1);
  GObj* object = sketch_->lastObject;
  ASSERT_EQ(object->constraint, kPictureScaledRow);
  // Reads the parameter block anew on each call and returns copies, so the earlier snapshots do
  // not change with the picture.
  auto params = [&] {
    const double* d = static_cast<const double*>(PointerList_Data(object->parameterBlock));
    return std::vector<double>{d[0], d[1], d[2]};
  };
  const std::vector<double> before = params();
  // Corner 2 of a picture centred on (200, 200).
  ASSERT_TRUE(Grab(object, {250, 230}));
  DragTo(object, 275, 260);
  Release(object);
  EXPECT_NE(params(), before);
  // The 100 by 60 picture keeps its centre at (200, 200). The half width goes from 50 to 75, a
  // factor of 1.5, and the half height from 30 to 60, a factor of 2.
  EXPECT_NEAR(params()[0], 1.5, 1e-12);
  EXPECT_NEAR(params()[1], 2.0, 1e-12);
  const std::vector<double> after = params();
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(params(), before);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(params(), after);
}

TEST_F(PictureTrackerTest, AnUnselectedPictureOffersNoHandles) {
  GObj* object = FreePicture(Entry(100, 50, kOpaque), {1, 0, 100, 0, 1, 100});
  // Null may be passed for the cursor and the callback when only the answer matters, here and in
  // the accepted case below.
  EXPECT_EQ(Picture_CreateTracker(object, {200, 150}, nullptr, nullptr), 0);
  Selection_Add(object);
  EXPECT_EQ(Picture_CreateTracker(object, {200, 150}, nullptr, nullptr), 1);
  // Being selected is not enough: a cleared handles flag withdraws the handles as well.
  object->handlesFlag = 0;
  EXPECT_EQ(Picture_CreateTracker(object, {200, 150}, nullptr, nullptr), 0);
}

TEST_F(PictureTrackerTest, ThePointerDispatchArmsDragsAndReleasesTheTracker) {
  GObj* object = FreePicture(Entry(100, 50, kOpaque), {1, 0, 100, 0, 1, 100});
  Selection_Add(object);
  const uint32_t handle = PackPoint({200, 150});
  // Moving over the handle only arms the tracker; the press makes it active, and only then does a
  // move resize the picture.
  HandlePointerMove(0, handle);
  EXPECT_EQ(Pointer().state, kPointerTrackerArmed);
  EXPECT_EQ(Pointer().cursorCode, kPictureHandleCursor);
  HandlePointerDown(0, handle);
  EXPECT_EQ(Pointer().state, kPointerTrackerActive);
  HandlePointerMove(0, PackPoint({300, 250}));
  HandlePointerUp(0, PackPoint({300, 250}));
  EXPECT_EQ(Pointer().state == kPointerTrackerActive, false);
  EXPECT_TRUE(SamePoints(CornersOf(object), {{100, 100}, {300, 100}, {300, 250}, {100, 250}}));
  EXPECT_EQ(UndoSteps(), 1);
  // Hovering away from the handle lets the armed tracker go.
  HandlePointerMove(0, PackPoint({300, 250}));
  // This point is inside the enlarged picture but far from its corners, so lying over the picture
  // does not keep the tracker armed.
  HandlePointerMove(0, PackPoint({150, 120}));
  EXPECT_NE(Pointer().state, kPointerTrackerArmed);
}

TEST_F(PictureTrackerTest, WhileTheBlendSettlesTheIdleTaskBringsAnotherStepAtTheSamePlace) {
  GObj* p = Point(100, 100);
  GObj* object = HungPicture(kPictureOnPointRow, {p}, Entry(200, 100, kOpaque));
  Selection_Add(object);
  const uint32_t handle = PackPoint({300, 200});
  const uint32_t there = PackPoint({400, 200});
  HandlePointerMove(0, handle);
  HandlePointerDown(0, handle);
  ASSERT_EQ(Pointer().state, kPointerTrackerActive);
  HandlePointerMove(kShift, there);
  // First of the three blend steps from 100 towards 150, this time reached through the dispatch.
  EXPECT_EQ(PictureOf(object)->displayHeight, 117);
  // The same place again is no move of its own ...
  HandlePointerMove(kShift, there);
  EXPECT_EQ(PictureOf(object)->displayHeight, 117);
  // ... until the tracker's task has run.
  for (const int16_t height : {133, 150}) {
    // The clock has to advance for the tracker's task to be due. After it has run, the dispatch
    // lets a move to the unchanged place through, and that move takes the next blend step.
    platform_.AdvanceMilliseconds(41);
    IdleTask_RunDue();
    HandlePointerMove(kShift, there);
    EXPECT_EQ(PictureOf(object)->displayHeight, height);
  }
  HandlePointerUp(kShift, there);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PictureTrackerTest, DropTrackingHighlightsThePictureADropWouldReplaceAndEndsClean) {
  // Decides what counts as inside: (400, 300) is in the view, while x = 900 lies beyond its right
  // edge at 800.
  sketch_->visibleRect = Rect16{0, 0, 800, 600};
  GObj* picture = FreePicture(Entry(100, 50, kOpaque), {1, 0, 100, 0, 1, 100});
  // Another interaction under way refuses.
  Pointer().state = kPointerMarquee;
  EXPECT_FALSE(BeginDropTracking(sketch_));
  Pointer().state = kPointerIdle;
  ASSERT_TRUE(BeginDropTracking(sketch_));
  EXPECT_EQ(GetDropSketch(), sketch_);
  GObj* target = nullptr;
  EXPECT_TRUE(TrackDropTarget({150, 120}, true, &target));
  EXPECT_EQ(target, picture);
  EXPECT_TRUE(HasDrawFlag(picture, kDrawFlagHighlighted));
  // Answers whether there is a target at present, so it is true over the picture and false over
  // empty space.
  EXPECT_TRUE(RefreshDropTarget());
  // Empty space inside the view is taken, with no target.
  EXPECT_TRUE(TrackDropTarget({400, 300}, true, &target));
  EXPECT_EQ(target, nullptr);
  EXPECT_FALSE(HasDrawFlag(picture, kDrawFlagHighlighted));
  EXPECT_FALSE(RefreshDropTarget());
  // Targets the picture again, so that the move outside the view has a target to give up.
  EXPECT_TRUE(TrackDropTarget({150, 120}, true, &target));
  // Outside the view nothing is taken.
  EXPECT_FALSE(TrackDropTarget({900, 300}, true, &target));
  EXPECT_EQ(target, nullptr);
  EndDropTracking();
  EXPECT_FALSE(HasDrawFlag(picture, kDrawFlagHighlighted));
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_EQ(GetDropSketch(), nullptr);
}

}  // namespace
}  // namespace vgp::testing
