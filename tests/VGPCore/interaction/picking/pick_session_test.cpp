// Pick sessions on a small real sketch: hover and its highlight, a click
// handing the object over or reaching the empty-space callback, a change of
// mode that drops an object no longer accepted, and the one object that a
// dialog control highlights.

#include "VGPCore/interaction/picking/pick_session.h"

#include <vector>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/interaction_fixture.h"

namespace vgp::testing {
namespace {

// Exercises pick sessions and the referenced-object highlight on a sketch of two points joined by
// a segment. The callbacks handed to a session write what they receive into one global record,
// which the fixture empties before each test. The tests then feed pointer positions in and compare
// the record, the hovered object and the highlight flag. Session and referenced highlight both
// outlive a single call, so the fixture ends them before the sketch is taken down.
struct HoverCall {
  GObj* previous;
  GObj* hovered;
  int32_t mode;
};

// What the callbacks saw; the accept test takes only points whose x is below
// the limit of the mode (mode 0: every point).
struct Record {
  std::vector<HoverCall> hovers;
  std::vector<GObj*> picked;
  std::vector<GObj*> emptyClicks;
  // Hover callback's answer; ClearPickHover passes it on, so a test can set a distinctive value
  // and look for it.
  int32_t hoverAnswer = 7;
};
Record g_record;

// The kind is tested first, so the position is read from points only. With mode 200 the point at x
// = 100 is accepted (100 < 200) and the one at x = 300 is not; the segment is refused in every
// mode.
bool AcceptPointsLeftOf(GObj* object, int32_t mode, uintptr_t) {
  if (object->kind != kPointKind) return false;
  return mode == 0 || PointPosition(object).x < mode;
}
int32_t Reload(void*) { return 1; }
// Besides recording the object, stores Reload in the result, so a test can call the handler it
// gets back and recognise it by the answer 1.
void Picked(GObj* object, GObj*, int32_t, uintptr_t, PickHandler* result) {
  g_record.picked.push_back(object);
  *result = &Reload;
}
int32_t Hovered(GObj* previous, GObj* hovered, int32_t mode, uintptr_t) {
  g_record.hovers.push_back({previous, hovered, mode});
  return g_record.hoverAnswer;
}
// Leaves the handler result alone, so a click that ends here gives its caller no handler from this
// callback.
void EmptyClick(GObj* lastRejected, int32_t, int32_t, uintptr_t, PickHandler*) {
  g_record.emptyClicks.push_back(lastRejected);
}

// The casts are needed because braces do not allow an int variable to narrow to int16_t.
SketchPoint At(int x, int y) { return SketchPoint{int16_t(x), int16_t(y)}; }

class PickSessionTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    g_record = Record{};
    // The pick radius is a global preference, so its old value is kept for TearDown. A radius of 2
    // lets the tests point one unit beside an object, as at (101, 100) or (300, 101), and still
    // hit it.
    savedRadius_ = GlobalPreferences().pickRadius;
    GlobalPreferences().pickRadius = 2;
    a_ = Point(100, 100);
    b_ = Point(300, 100);
    segment_ = Segment(a_, b_);
  }
  void TearDown() override {
    // Both calls come before the base TearDown because the session and the referenced highlight
    // hold pointers to objects of the sketch.
    EndPickSession();
    HighlightReferencedObject(nullptr);
    GlobalPreferences().pickRadius = savedRadius_;
    InteractionTest::TearDown();
  }
  static bool Lit(const GObj* o) { return HasDrawFlag(o, kDrawFlagHighlighted); }

  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* segment_ = nullptr;
  int32_t savedRadius_ = 0;
};

TEST_F(PickSessionTest, HoveringAnAcceptedObjectHighlightsItAndMovingOffTakesTheHighlightAway) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  EXPECT_TRUE(TrackPickHover(At(100, 100)));
  EXPECT_EQ(PickSessionHoveredObject(), a_);
  EXPECT_TRUE(Lit(a_));
  // Still over it: the callback is not told again.
  EXPECT_TRUE(TrackPickHover(At(101, 100)));
  // Onto the segment, which the dialog does not take.
  EXPECT_FALSE(TrackPickHover(At(200, 100)));
  EXPECT_FALSE(Lit(a_));
  EXPECT_FALSE(Lit(segment_));
  EXPECT_TRUE(TrackPickHover(At(300, 101)));
  // Four moves make three calls: nothing to a_, a_ to nothing, nothing to b_. The move within a_
  // adds none, and the rejected segment is reported as a null object, not as itself.
  ASSERT_EQ(g_record.hovers.size(), 3u);
  EXPECT_EQ(g_record.hovers[0].previous, nullptr);
  EXPECT_EQ(g_record.hovers[0].hovered, a_);
  EXPECT_EQ(g_record.hovers[1].previous, a_);
  EXPECT_EQ(g_record.hovers[1].hovered, nullptr);
  EXPECT_EQ(g_record.hovers[2].hovered, b_);
  // Clearing answers what the hover callback answered and leaves nothing lit.
  g_record.hoverAnswer = 42;
  EXPECT_EQ(ClearPickHover(), 42);
  EXPECT_FALSE(Lit(b_));
  EXPECT_EQ(ClearPickHover(), 0);  // nothing hovered any more
}

TEST_F(PickSessionTest, AHighlightTheObjectHadBeforeIsLeftOnWhenTheHoverEnds) {
  // Set before the session starts, so the bit does not belong to the hover. The session must
  // remember that and take away only a highlight it put on itself.
  SetObjectDrawFlag(a_, kDrawFlagHighlighted, true);
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  EXPECT_TRUE(TrackPickHover(At(100, 100)));
  ClearPickHover();
  EXPECT_TRUE(Lit(a_));
}

TEST_F(PickSessionTest, AClickHandsTheHoveredObjectOverWithTheCallbacksHandler) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, &EmptyClick, 0);
  PickHandler handler = nullptr;
  // No TrackPickHover comes first: the click has to find the object under its own position.
  EXPECT_TRUE(PickAtPointer(&handler, At(300, 100)));
  ASSERT_EQ(g_record.picked, (std::vector<GObj*>{b_}));
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler(nullptr), 1);
  EXPECT_TRUE(g_record.emptyClicks.empty());
}

TEST_F(PickSessionTest, AClickOnEmptySpaceReachesTheEmptySpaceCallbackWithTheLastRejectedObject) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, &EmptyClick, 0);
  PickHandler handler = nullptr;
  // The click counts as handled although nothing is picked, because the empty-space callback took
  // it. The segment was hit but refused by the accept test, so it arrives as the last rejected
  // object.
  EXPECT_TRUE(PickAtPointer(&handler, At(200, 100)));  // on the segment
  EXPECT_EQ(g_record.emptyClicks, (std::vector<GObj*>{segment_}));
  EXPECT_TRUE(PickAtPointer(&handler, At(600, 500)));  // on nothing
  // The second click reports null, so a rejected object is not carried over from one click to the
  // next.
  EXPECT_EQ(g_record.emptyClicks, (std::vector<GObj*>{segment_, nullptr}));
  EXPECT_TRUE(g_record.picked.empty());
  EXPECT_EQ(handler, nullptr);
}

TEST_F(PickSessionTest, AClickOnEmptySpaceWithoutAnEmptySpaceCallbackIsNotHandled) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  // Starts as a real handler so that the null below proves the call clears it even when it answers
  // false.
  PickHandler handler = &Reload;
  EXPECT_FALSE(PickAtPointer(&handler, At(600, 500)));
  EXPECT_EQ(handler, nullptr);
  EXPECT_TRUE(g_record.picked.empty());
}

TEST_F(PickSessionTest, AModeThatRejectsTheHoveredObjectLeavesNothingHovered) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  ASSERT_TRUE(TrackPickHover(At(300, 100)));
  g_record.hovers.clear();
  // b_ lies at x = 300 and 300 < 200 fails, so the change of mode itself must end the hover,
  // without waiting for a pointer move.
  SetPickMode(200);  // only points left of x = 200
  EXPECT_EQ(PickSessionMode(), 200);
  EXPECT_EQ(PickSessionHoveredObject(), nullptr);
  EXPECT_FALSE(Lit(b_));
  ASSERT_EQ(g_record.hovers.size(), 1u);
  EXPECT_EQ(g_record.hovers[0].previous, b_);
  EXPECT_EQ(g_record.hovers[0].hovered, nullptr);
  EXPECT_EQ(g_record.hovers[0].mode, 0);  // told under the mode it was hovered in
}

TEST_F(PickSessionTest, AModeThatStillAcceptsTheHoveredObjectHoversItAgain) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  ASSERT_TRUE(TrackPickHover(At(100, 100)));
  g_record.hovers.clear();
  SetPickMode(200);
  EXPECT_EQ(PickSessionHoveredObject(), a_);
  EXPECT_TRUE(Lit(a_));
  // The second call has a null previous object although a_ was hovered before, so the hover is
  // dropped first and then set up again under the new mode.
  ASSERT_EQ(g_record.hovers.size(), 2u);
  EXPECT_EQ(g_record.hovers[1].previous, nullptr);
  EXPECT_EQ(g_record.hovers[1].hovered, a_);
  EXPECT_EQ(g_record.hovers[1].mode, 200);
  g_record.hovers.clear();
  SetPickMode(200);  // the same mode: nothing happens
  EXPECT_TRUE(g_record.hovers.empty());
}

TEST_F(PickSessionTest, EndingTheSessionTakesTheHighlightAwayWithoutTellingTheHoverCallback) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  ASSERT_TRUE(TrackPickHover(At(100, 100)));
  g_record.hovers.clear();
  EndPickSession();
  EXPECT_FALSE(Lit(a_));
  EXPECT_FALSE(PickSessionActive());
  EXPECT_TRUE(g_record.hovers.empty());
  PickHandler handler = nullptr;
  EXPECT_FALSE(PickAtPointer(&handler, At(100, 100)));
  EXPECT_FALSE(TrackPickHover(At(100, 100)));
}

TEST_F(PickSessionTest, ANewSessionTellsItsHoverCallbackThatTheOldHoverEnded) {
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 0);
  ASSERT_TRUE(TrackPickHover(At(100, 100)));
  g_record.hovers.clear();
  // Started while a_ is still hovered: the old hover is ended with one call, from a_ to null, and
  // the new session begins with nothing hovered.
  BeginPickSession(&AcceptPointsLeftOf, &Picked, &Hovered, nullptr, 5);
  EXPECT_FALSE(Lit(a_));
  ASSERT_EQ(g_record.hovers.size(), 1u);
  EXPECT_EQ(g_record.hovers[0].previous, a_);
  EXPECT_EQ(g_record.hovers[0].hovered, nullptr);
  EXPECT_EQ(PickSessionHoveredObject(), nullptr);
}

TEST_F(PickSessionTest, TheReferencedHighlightShowsAHiddenObjectAndRestoresItOnNull) {
  SetObjectHidden(a_, kObjectHiddenByUser, false);
  // The answer is the object referenced before this call, hence null the first time. Visibility
  // and highlight are changed only for as long as the object stays referenced.
  EXPECT_EQ(HighlightReferencedObject(a_), nullptr);
  EXPECT_EQ(a_->visibility, kObjectShown);
  EXPECT_TRUE(Lit(a_));
  // The same object again changes nothing.
  EXPECT_EQ(HighlightReferencedObject(a_), a_);
  EXPECT_EQ(a_->visibility, kObjectShown);
  // Moving on restores the first one.
  EXPECT_EQ(HighlightReferencedObject(b_), a_);
  EXPECT_EQ(a_->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(Lit(a_));
  EXPECT_TRUE(Lit(b_));
  EXPECT_EQ(HighlightReferencedObject(nullptr), b_);
  EXPECT_FALSE(Lit(b_));
}

TEST_F(PickSessionTest, TheReferencedHighlightForgetsAnObjectWhoseSketchGoes) {
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  {
    // Makes the point land in the second sketch. The scope closes before that sketch is destroyed,
    // so it is no longer the current one by then.
    CurrentSketchScope scope(other);
    GObj* there = Point(50, 50);
    EXPECT_EQ(HighlightReferencedObject(there), nullptr);
  }
  Sketch_Destroy(other);
  // Nothing of the gone sketch is restored or answered.
  EXPECT_EQ(HighlightReferencedObject(a_), nullptr);
  EXPECT_TRUE(Lit(a_));
  // A sketch going that does not hold the object leaves it highlighted.
  Sketch* empty = Sketch_Create(nullptr);
  Sketch_Destroy(empty);
  EXPECT_EQ(HighlightReferencedObject(nullptr), a_);
}

TEST_F(PickSessionTest, TheReferencedHighlightLeavesABitThatWasAlreadySet) {
  SetObjectDrawFlag(b_, kDrawFlagHighlighted, true);
  HighlightReferencedObject(b_);
  HighlightReferencedObject(nullptr);
  EXPECT_TRUE(Lit(b_));
}

TEST_F(PickSessionTest, TheReferencedHighlightShowsTheLabelOfANamedObjectForItsDuration) {
  // Level 3 is enough for the label to be switched on with the highlight, while level 1 below is
  // not. A label switched on this way goes off again with the highlight.
  a_->label.level = 3;
  a_->label.shown = 0;
  HighlightReferencedObject(a_);
  EXPECT_EQ(a_->label.shown, 1);
  HighlightReferencedObject(nullptr);
  EXPECT_EQ(a_->label.shown, 0);
  // A provisional name is not worth showing.
  b_->label.level = 1;
  HighlightReferencedObject(b_);
  EXPECT_EQ(b_->label.shown, 0);
}

TEST_F(PickSessionTest, InAToolDefinitionTheReferencedObjectIsOnlyRemembered) {
  SetObjectHidden(a_, kObjectHiddenByUser, false);
  // A nonzero count puts the sketch into a tool definition. The object is still answered by the
  // next call, but its visibility and highlight stay untouched; the count goes back to 0 once the
  // reference is cleared.
  sketch_->toolDefinition.givenCount = 1;
  EXPECT_EQ(HighlightReferencedObject(a_), nullptr);
  EXPECT_EQ(a_->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(Lit(a_));
  EXPECT_EQ(HighlightReferencedObject(nullptr), a_);
  sketch_->toolDefinition.givenCount = 0;
}

}  // namespace
}  // namespace vgp::testing
