// The engine: starting, stepping, deferred stops, pause, speed and the
// activity bits.

#include <algorithm>
#include <vector>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/motion/motion_fixture.h"
#include "VGPCore/kinds/pictures/picture_object.h"

namespace vgp::testing {
namespace {

TEST_F(MotionTest, APointOnACircleTravelsItsSpeedAlongThePathEachTick) {
  GObj* p = PointOnCircle(0.0);
  const PointD before = PointPosition(p);
  // The speed is the distance covered in one tick, measured along the path.
  Start(kMotionAlongPath, p, circle_, kWrap, 3 * MotionSpeedUnit());
  EXPECT_TRUE(ActivityRunning(activity::kMotionsRunning));
  Tick();
  const PointD after = PointPosition(p);
  // This measures the straight chord, which is a little shorter than the arc travelled. With a
  // step of 3 on a radius of 100 the gap is about 0.0001, well inside the tolerance.
  EXPECT_NEAR(std::hypot(after.x - before.x, after.y - before.y), 3 * MotionSpeedUnit(), 0.01);
  // The tight tolerance shows that the point is set on the circle itself and does not drift off
  // along a tangent.
  EXPECT_NEAR(Radius(p, {300, 300}), 100.0, 1e-9);
  EXPECT_EQ(MotionFrameCounter(), 1);
}

TEST_F(MotionTest, OnceAroundStopsExactlyAtTheStartAfterOneTurn) {
  GObj* p = PointOnCircle(0.5);
  const PointD start = PointPosition(p);
  Start(kMotionAlongPath, p, circle_, kOnceAround, 60.0);
  int ticks = 0;
  // The limit of 1000 ticks turns a motion that never ends into a failed check instead of a hang.
  while (MotionList() && ticks < 1000) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(MotionList(), nullptr);
  // 2 pi 100 / 60 steps, the last one cut at the start.
  EXPECT_EQ(ticks, static_cast<int>(std::ceil(2 * M_PI * 100 / 60)));
  // The circumference is about 628.3, so ten steps of 60 cover 600 and the eleventh is cut to
  // about 28.3. An uncut step would overshoot the start by about 31.7.
  EXPECT_NEAR(PointPosition(p).x, start.x, 1e-9);
  EXPECT_NEAR(PointPosition(p).y, start.y, 1e-9);
  EXPECT_FALSE(ActivityRunning(activity::kMotionsRunning));
}

TEST_F(MotionTest, AnotherMotionOnTheSameObjectReplacesTheFirst) {
  GObj* p = PointOnCircle(0.0);
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
  // Created and started by hand, because the test needs the flag that StartMotion writes through
  // its last argument.
  Motion* second = Motion_Create(kMotionAlongPath, p, circle_, kWrap, 5.0);
  // Starts as true, so the false expected below must have been written by the call.
  bool fresh = true;
  ASSERT_EQ(StartMotion(second, nullptr, &fresh), 0);
  EXPECT_FALSE(fresh);
  // The new motion stands alone in the list: the old one was taken out and not left running behind
  // it.
  EXPECT_EQ(MotionList(), second);
  EXPECT_EQ(second->next, nullptr);
  EXPECT_EQ(ProgramRunningMotionCount(), 1);
}

TEST_F(MotionTest, PausingHoldsEveryMotionAndKeepsTheTickAlive) {
  GObj* p = PointOnCircle(0.0);
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
  Command_PauseMotions();
  EXPECT_TRUE(ActivityRunning(activity::kMotionsPaused));
  const PointD before = PointPosition(p);
  // While paused the step still returns 1, though nothing moves. Compare the last line of this
  // test, where an empty list makes it return 0.
  EXPECT_EQ(StepMotions(), 1);
  EXPECT_EQ(PointPosition(p).x, before.x);
  EXPECT_EQ(PointPosition(p).y, before.y);
  // Stopping the last motion ends the pause too.
  Command_StopMotions(0);
  // The pause must not outlive the last motion, or the next one started would stand still from its
  // first tick.
  EXPECT_FALSE(MotionsPaused());
  EXPECT_FALSE(ActivityRunning(activity::kMotionsPaused));
  EXPECT_FALSE(ActivityRunning(activity::kMotionsRunning));
  EXPECT_EQ(StepMotions(), 0);
}

TEST_F(MotionTest, StopWithBitZeroSelectsWhatMoved) {
  GObj* p = PointOnCircle(0.0);
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
  // Emptied first, so that the point can only be in the selection because the stop put it there.
  Selection_Clear();
  Command_StopMotions(1);
  // Selected objects are linked through nextSelected; any value other than kNoLink means the
  // object is in that list.
  EXPECT_NE(p->nextSelected, kNoLink);
}

TEST_F(MotionTest, SelectedOnlyCommandsReachTheMotionsOfSelectedObjects) {
  GObj* p = PointOnCircle(0.0);
  GObj* q = Point(10, 10);
  Start(kMotionAlongPath, p, circle_, kWrap, 3 * MotionSpeedUnit());
  // Both motions start at the same speed, so any difference found later comes from the command
  // that was limited to the selection.
  Start(kMotionRandomWalk, q, nullptr, 0, 3 * MotionSpeedUnit());
  Select({q});
  SetMotionSpeed(true, 2.0, false);
  double smallest = 0, largest = 0;
  bool reversible = false;
  ASSERT_TRUE(GetMotionSpeedRange(false, &smallest, &largest, &reversible));
  // The range is not given in raw units: a speed of 3 units reads as 1.0. The point on the circle
  // still has that speed, while the selected walker now reads 2.0.
  EXPECT_DOUBLE_EQ(smallest, 1.0);
  EXPECT_DOUBLE_EQ(largest, 2.0);
  // Over both motions the answer is true, over the selected walk alone it is false, so the motion
  // along the path is the one that can be reversed.
  EXPECT_TRUE(reversible);
  ASSERT_TRUE(GetMotionSpeedRange(true, &smallest, &largest, &reversible));
  EXPECT_FALSE(reversible);
  // Bit 1 limits the stop to selected objects, so the motion of the unselected point stays in the
  // list.
  Command_StopMotions(2);
  EXPECT_EQ(RunningMotionCount(), 1);
  EXPECT_EQ(MotionList()->object, p);
}

TEST_F(MotionTest, SpeedsAreHeldWithinTheirLimits) {
  GObj* q = Point(10, 10);
  Motion* m = Start(kMotionRandomWalk, q, nullptr, 0, 3.0);
  SetMotionSpeed(false, 1e9, false);
  // Out-of-range requests end at the limit and are not refused. Measured against the usual 3
  // units, the upper limit is 10000 times as fast and the lower one 100000 times slower.
  EXPECT_DOUBLE_EQ(m->speed, 30000 * MotionSpeedUnit());
  SetMotionSpeed(false, 1e-12, true);
  EXPECT_DOUBLE_EQ(m->speed, 0.00003 * MotionSpeedUnit());
}

TEST_F(MotionTest, StoppingAButtonsMotionsEndsItsRunAndLeavesOthers) {
  GObj* p = PointOnCircle(0.0);
  ButtonInit init;
  init.type = kAnimateButton;
  uint16_t flags = 0;
  GObj* button = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, 0, &init, 0, true, false, &flags);
  // The last argument ties the motion to the button, which then counts one run; the walk started
  // below has no button.
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0, button);
  GObj* other = Point(5, 5);
  Motion* kept = Start(kMotionRandomWalk, other, nullptr, 0, 3.0);
  EXPECT_EQ(ButtonOf(button)->runCount, 1);
  StopMotionsOfButton(button);
  EXPECT_EQ(MotionList(), kept);
  // The button's motion is unlinked while its neighbour stays, so the list must end cleanly after
  // the one that is kept.
  EXPECT_EQ(kept->next, nullptr);
  // The count returns to zero with the button's last motion, so the button no longer reads as
  // running.
  EXPECT_EQ(ButtonOf(button)->runCount, 0);
}

TEST_F(MotionTest, DeletingAMovingObjectOrItsPathStopsTheMotion) {
  for (const bool deletePath : {false, true}) {
    GObj* p = PointOnCircle(0.0);
    Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
    // Only the notice of a deletion is sent; the objects themselves stay, so the second pass can
    // use the same circle again.
    NotifyMotionsObjectChanged(deletePath ? circle_ : p, true, false);
    EXPECT_EQ(MotionList(), nullptr);
  }
}

TEST_F(MotionTest, AnUndefinedPathRefusesTheStart) {
  GObj* p = PointOnCircle(0.0);
  // The path loses its definition only after the point was placed on it, so creating the motion
  // still works and the refusal comes from starting it.
  circle_->defined = 0;
  Motion* m = Motion_Create(kMotionAlongPath, p, circle_, kWrap, 3.0);
  // 0 means started, as in the replacement test above; 102 is a refusal, and nothing is entered in
  // the list.
  EXPECT_EQ(StartMotion(m, nullptr, nullptr), 102);
  EXPECT_EQ(MotionList(), nullptr);
}

TEST_F(MotionTest, TheSketchTickStepsTheMotions) {
  GObj* p = PointOnCircle(0.0);
  const PointD before = PointPosition(p);
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
  // The step comes from the sketch's own ticker here, which shows that motions advance as part of
  // the regular tick.
  SketchTick(&sketch_->ticker);
  EXPECT_NE(PointPosition(p).y, before.y);
}

TEST_F(MotionTest, TheMenuCommandsReachTheEngine) {
  GObj* p = PointOnCircle(0.0);
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
  // One handler both pauses and resumes, so calling it twice returns to a running state. Handler
  // 33 then stops everything.
  CommandExecuteHandlerAt(34)(0);
  EXPECT_TRUE(MotionsPaused());
  CommandExecuteHandlerAt(34)(0);
  EXPECT_FALSE(MotionsPaused());
  CommandExecuteHandlerAt(33)(0);
  EXPECT_EQ(MotionList(), nullptr);
  // Started again because the stop emptied the list, and the item of row 72 is checked with a
  // motion running.
  Start(kMotionAlongPath, p, circle_, kWrap, 3.0);
  int32_t enabled = 0;
  StateOf(72, &enabled);
  EXPECT_EQ(enabled, 1);
}

// What the menus read of the motions: which selected objects can be animated
// (Animate and the animation button are offered for them) and, while
// something moves, the motion roles of what it moves.
TEST_F(MotionTest, TheMenusOfferAnimationForWhatCanBeAnimatedAndSeeWhatMoves) {
  constexpr int32_t kAnimateRow = 28;
  constexpr int32_t kAnimationButtonRow = 52;
  GObj* onCircle = PointOnCircle(0.25);
  GObj* free = Point(50, 50);
  GObj* segment = Segment(free, Point(80, 20));
  struct Case {
    std::vector<GObj*> selection;
    // Counts selected objects and not the points they rest on: a segment with two end points
    // counts as 1, and a segment with a point on the circle as 2.
    int32_t animatable;
  };
  // Every object in the plane animates by the points it rests on.
  for (const Case& c :
       {Case{{onCircle}, 1}, Case{{free}, 1}, Case{{segment}, 1}, Case{{segment, onCircle}, 2}, Case{{circle_}, 1}}) {
    Selection_Clear();
    for (GObj* o : c.selection) Selection_Add(o);
    int32_t animate = -1, button = -1;
    StateOf(kAnimateRow, &animate);
    StateOf(kAnimationButtonRow, &button);
    // Read after StateOf, so that the conditions belong to the selection of this round and not to
    // the one before.
    EXPECT_EQ(Conditions().animatedCount, c.animatable) << c.selection.size() << " selected";
    EXPECT_EQ(animate != 0, c.animatable > 0);
    EXPECT_EQ(button != 0, c.animatable > 0);
  }

  Select({onCircle});
  StateOf(kAnimateRow);
  EXPECT_EQ(Conditions().flags[kCondSomeMotionRole2], 0) << "nothing moves yet";
  Start(kMotionAlongPath, onCircle, circle_, kWrap, 3.0);
  Tick();
  // The conditions are evaluated anew, since the earlier answer dates from before the motion
  // started.
  StateOf(kAnimateRow);
  EXPECT_EQ(Conditions().flags[kCondSomeMotionRole2], 1) << "the animated point moves";
  EXPECT_EQ(Conditions().flags[kCondAllMotionRole3], 1);
}

// One rule tells what can be animated, for the menus and for the motions
// alike: objects in the plane and parameters; a picture only while it hangs
// on points, and a transformed picture as the picture it shows.
TEST_F(MotionTest, OneRuleTellsWhatAnimatesAndAnimateMovesTheirPoints) {
  // Builds an object straight from its kind, genus and constraint row, for pictures that the
  // fixture's helpers do not make. The prototype is zeroed first, so only fields whose default is
  // not zero are set by hand.
  auto make = [&](int32_t kind, int32_t genus, int32_t row, ListHandle parents) {
    GObj prototype{};
    prototype.kind = static_cast<int16_t>(kind);
    prototype.genus = genus;
    prototype.constraint = row;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* o = CreateObject(prototype, nullptr, parents, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(o, nullptr);
    return o;
  };
  GObj* a = Point(50, 50);
  GObj* b = Point(150, 70);
  GObj* segment = Segment(a, b);
  GObj* picture = make(kPictureKind, kPictureGenus, kFreeRow, 0);
  ASSERT_NE(PictureOf(picture), nullptr);
  // The picture is the parent of the image, and the image's answer depends on it: the same image
  // is animatable or not as the picture changes.
  GObj* image = make(kPictureKind, kTransformedPictureGenus, kFreeRow, List({picture}));
  struct Case {
    const char* what;
    GObj* object;
    bool hangs;  // the picture hangs on points
    bool animates;
  };
  const Case cases[] = {
      {"point", a, false, true},
      {"segment", segment, false, true},
      {"free picture", picture, false, false},
      {"hung picture", picture, true, true},
      {"image of a free picture", image, false, false},
      {"image of a hung picture", image, true, true},
  };
  for (const Case& c : cases) {
    // The flag is always set on the original picture, even when the case asks about its image.
    // Each round writes it anew, so no case inherits it from the last.
    PictureOf(picture)->anchored = c.hangs ? 1 : 0;
    // The rule is asked directly here and through the menu conditions below; both must agree for
    // every case.
    EXPECT_EQ(IsAnimatableObject(c.object), c.animates) << c.what;
    Select({c.object});
    StateOf(28);
    EXPECT_EQ(Conditions().animatedCount, c.animates ? 1 : 0) << c.what;
  }
  PictureOf(picture)->anchored = 0;

  // Animating a segment walks the free points it rests on.
  const std::vector<Motion*> motions = BuildAnimateMotions({segment});
  std::vector<GObj*> moved;
  // These motions were built but never started, so no list owns them and they are freed here,
  // after the object has been noted.
  for (Motion* m : motions) {
    EXPECT_EQ(m->kind, kMotionRandomWalk);
    moved.push_back(m->object);
    Motion_Free(m);
  }
  // Sorted by address on both sides, because the order in which the motions are built is not part
  // of the rule. Comparing whole vectors also catches a point that is walked twice.
  std::sort(moved.begin(), moved.end());
  std::vector<GObj*> ends{a, b};
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(moved, ends);
}

}  // namespace
}  // namespace vgp::testing
