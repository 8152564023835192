// What motions reach and what reaches them: commands on selected objects
// through what they hang on, drags that make motions wait, the activity bits
// of a sketch that comes to the front, moves of constrained points and
// drags by a touch contact.

#include <cmath>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/interaction/drag/axis_handle.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/motion/motion_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/coordinates/axis_object.h"

namespace vgp::testing {
namespace {

class MotionReachTest : public MotionTest {
 protected:
  void TearDown() override {
    if (IsDragMoveActive()) EndDragMove();
    StopAllMotions();
    MotionTest::TearDown();
  }
  static double ParameterOf(const Motion* m) { return m->path.t; }
  bool BeginDrag(GObj* pressed) {
    Select({pressed});
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, SelectionToChain(nullptr));
    if (!records) return false;
    const PointD at = PointPosition(pressed);
    return BeginDragMove(pressed, nullptr, std::move(records),
                         SketchPoint{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)}, UndoDescription{}) == 1;
  }
};

TEST_F(MotionReachTest, ASelectedObjectReachesTheMotionsOfWhatItHangsOn) {
  GObj* p = PointOnCircle(0.0);
  GObj* q = Point(10, 10);
  GObj* idle = Point(500, 500);
  GObj* segment = Segment(p, idle);
  GObj* midpoint = Build(kMidpointRow, {segment});
  GObj* other = Segment(idle, Point(600, 600));
  Motion* along = Start(kMotionAlongPath, p, circle_, kWrap, 3 * MotionSpeedUnit());
  Motion* walk = Start(kMotionRandomWalk, q, nullptr, 0, 3 * MotionSpeedUnit());
  Tick();
  struct Case {
    std::vector<GObj*> selection;
    std::vector<Motion*> reached;
  };
  const Case cases[] = {
      {{p}, {along}},
      {{segment}, {along}},
      {{midpoint}, {along}},
      {{midpoint, q}, {along, walk}},
      {{other}, {}},
      // The circle only carries the moving point; nothing moves it.
      {{circle_}, {}},
  };
  for (const Case& c : cases) {
    Selection_Clear();
    for (GObj* o : c.selection) Selection_Add(o);
    std::vector<Motion*> reached;
    for (Motion* m = CollectMotions(true); m; m = m->collectedLink) reached.push_back(m);
    std::sort(reached.begin(), reached.end());
    std::vector<Motion*> expected = c.reached;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected) << "selection of " << c.selection.size();
  }
  // The speed command on the midpoint doubles the point's motion only.
  Select({midpoint});
  SetMotionSpeed(true, 2.0, false);
  EXPECT_DOUBLE_EQ(along->speed, 6 * MotionSpeedUnit());
  EXPECT_DOUBLE_EQ(walk->speed, 3 * MotionSpeedUnit());
}

TEST_F(MotionReachTest, AMotionOfADraggedObjectWaitsForTheDrop) {
  GObj* p = PointOnCircle(0.0);
  Motion* m = Start(kMotionAlongPath, p, circle_, kWrap, 3 * MotionSpeedUnit());
  Tick();
  const double before = ParameterOf(m);
  ASSERT_TRUE(BeginDrag(p));
  EXPECT_EQ(m->held, 1);
  Tick(3);
  EXPECT_EQ(ParameterOf(m), before);
  EndDragMove();
  EXPECT_EQ(m->held, 0);
  Tick();
  EXPECT_NE(ParameterOf(m), before);
}

TEST_F(MotionReachTest, AMotionStartedDuringADragOfItsObjectStartsHeld) {
  GObj* p = PointOnCircle(0.0);
  GObj* q = Point(20, 20);
  ASSERT_TRUE(BeginDrag(p));
  Motion* dragged = Start(kMotionAlongPath, p, circle_, kWrap, 3 * MotionSpeedUnit());
  Motion* free = Start(kMotionRandomWalk, q, nullptr, 0, 3 * MotionSpeedUnit());
  EXPECT_EQ(dragged->held, 1);
  EXPECT_EQ(free->held, 0);
  EndDragMove();
  EXPECT_EQ(dragged->held, 0);
}

TEST_F(MotionReachTest, ASketchComingToTheFrontShowsItsOwnMotionsInTheActivityBits) {
  GObj* p = PointOnCircle(0.0);
  Start(kMotionAlongPath, p, circle_, kWrap, 3 * MotionSpeedUnit());
  Command_PauseMotions();
  // Another sketch in front leaves the bits of its own (none).
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  SetCurrentSketch(other);
  ActivateCurrentSketch();
  EXPECT_FALSE(ActivityRunning(activity::kMotionsRunning));
  EXPECT_FALSE(ActivityRunning(activity::kMotionsPaused));
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  EXPECT_TRUE(ActivityRunning(activity::kMotionsRunning));
  EXPECT_TRUE(ActivityRunning(activity::kMotionsPaused));
  Sketch_Destroy(other);
}

TEST_F(MotionReachTest, AMovedConstrainedPointGetsThereByMovingWhatItIsBuiltOn) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* midpoint = Build(kMidpointRow, {Segment(a, b)});
  GObj* destination = Point(150, 80);
  Motion* m = Motion_Create(kMotionToDestination, midpoint, destination, 0, 3 * MotionSpeedUnit());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(StartMotion(m, nullptr, nullptr), 0);
  // Both ends move: they are what the midpoint stands on.
  std::vector<GObj*> driven;
  GObj* object = nullptr;
  bool value = true;
  for (int32_t i = 0; MotionKindOf(kMotionToDestination).enumerate(*m, i, &object, &value); ++i) {
    driven.push_back(object);
    EXPECT_FALSE(value);
  }
  std::sort(driven.begin(), driven.end());
  std::vector<GObj*> ends{a, b};
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(driven, ends);
  for (int i = 0; i < 500 && MotionList(); ++i) Tick();
  EXPECT_EQ(MotionList(), nullptr);
  EXPECT_NEAR(PointPosition(midpoint).x, 150, 1e-6);
  EXPECT_NEAR(PointPosition(midpoint).y, 80, 1e-6);
  // The segment kept its shape: both ends moved alike.
  EXPECT_NEAR(PointPosition(b).x - PointPosition(a).x, 100, 1e-6);
  EXPECT_NEAR(PointPosition(b).y - PointPosition(a).y, 0, 1e-6);
}

TEST_F(MotionReachTest, ATouchDragMovesByTheContactsWholeWayWithoutDrift) {
  GObj* p = PointOnCircle(0.0);
  const PointD centre{300, 300};
  const PointD start = PointPosition(p);
  Motion* m = StartTouchMotion(start, {p});
  ASSERT_NE(m, nullptr);
  // A touch drag is not a running motion.
  EXPECT_EQ(RunningMotionCount(), 0);
  EXPECT_FALSE(ActivityRunning(activity::kMotionsRunning));
  // Small steps outward: each projection alone would lose the outward part.
  PointD at = start;
  for (int i = 0; i < 20; ++i) {
    at = PointD{at.x + 3, at.y + 7};
    TouchMotionMoveTo(m, at);
    Tick();
  }
  // The point sits where the whole way projects onto the circle.
  const double angle = std::atan2(at.y - centre.y, at.x - centre.x);
  EXPECT_NEAR(PointPosition(p).x, centre.x + 100 * std::cos(angle), 1e-6);
  EXPECT_NEAR(PointPosition(p).y, centre.y + 100 * std::sin(angle), 1e-6);
  EXPECT_NEAR(Radius(p, centre), 100, 1e-6);

  // Pausing does not stop a finger.
  Command_PauseMotions();
  TouchMotionMoveTo(m, PointD{centre.x - 300, centre.y});
  Tick();
  EXPECT_NEAR(PointPosition(p).x, centre.x - 100, 1e-6);
  Command_PauseMotions();
}

TEST_F(MotionReachTest, ATouchDragOfAFreePointFollowsTheContactAndEndsWithIt) {
  GObj* q = Point(50, 50);
  GObj* r = Point(90, 50);
  GObj* segment = Segment(q, r);
  Motion* m = StartTouchMotion(PointD{50, 50}, {segment});
  ASSERT_NE(m, nullptr);
  TouchMotionMoveTo(m, PointD{60, 45});
  Tick();
  EXPECT_DOUBLE_EQ(PointPosition(q).x, 60);
  EXPECT_DOUBLE_EQ(PointPosition(r).x, 100);
  EXPECT_DOUBLE_EQ(PointPosition(r).y, 45);
  EXPECT_TRUE(TouchMotionRunning(m));
  StopOneMotion(m);
  EXPECT_FALSE(TouchMotionRunning(m));
  // A stopped motion is not touched again.
  TouchMotionMoveTo(m, PointD{0, 0});
  EXPECT_EQ(MotionList(), nullptr);
}

// A finger on one of an axis's numbers scales the axis as the mouse does:
// the number stays under the finger. An axis of a fixed unit length does not
// move, and a finger elsewhere on an axis drags the axis itself.
TEST_F(MotionReachTest, ATouchOnAnAxisNumberDragsItsUnitPoint) {
  SetDefaultViewMetrics();  // the tick spacing that places the numbers
  GObj* origin = Point(100, 200);
  GObj* unit = Build(kUnitPointXRow, {origin}, MakeParameterBlockList(MakeSingleParameterBlock(30), 2));
  AxisParameters horizontal{1, 0};
  uint16_t flags = 0;
  GObj* axis = CreateConstrainedObject(0, ConstraintRow{kAxisByUnitPointRow}, List({origin, unit}), &horizontal, 0,
                                       true, false, &flags);
  ASSERT_NE(axis, nullptr);
  RecomputeObject(axis, nullptr, false);
  double value = 0, offset = 0;
  ASSERT_TRUE(AxisHandleHit(axis, {220, 205}, value, offset));

  int32_t error = -1;
  Motion* m = StartTouchMotion(PointD{220.3, 204.8}, {axis}, &error);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(m->touch.objects, std::vector<GObj*>{unit});
  TouchMotionMoveTo(m, PointD{280.3, 190});
  Tick();
  // As with the mouse, the unit point moves by the finger's way along the
  // axis divided by the grabbed number's value.
  EXPECT_NEAR(PointPosition(unit).x, 130 + 60.3 / value, 1e-9);
  EXPECT_DOUBLE_EQ(PointPosition(unit).y, 200);
  EXPECT_DOUBLE_EQ(PointPosition(origin).x, 100);
  StopOneMotion(m);

  // The origin's number scales nothing: there the contact drags the axis.
  Motion* whole = StartTouchMotion(PointD{101, 205}, {axis}, &error);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->touch.objects, std::vector<GObj*>{axis});
  StopOneMotion(whole);

  // An axis whose unit is a plain point has no unit point to scale it by:
  // nothing starts, and 141 says why.
  GObj* fixedOrigin = Point(100, 400);
  GObj* fixed = CreateConstrainedObject(0, ConstraintRow{kAxisByUnitPointRow}, List({fixedOrigin, Point(130, 400)}),
                                        &horizontal, 0, true, false, &flags);
  ASSERT_NE(fixed, nullptr);
  RecomputeObject(fixed, nullptr, false);
  ASSERT_TRUE(AxisHandleHit(fixed, {220, 405}, value, offset));
  EXPECT_EQ(StartTouchMotion(PointD{220, 405}, {fixed}, &error), nullptr);
  EXPECT_EQ(error, 141);
}

// The motion speed of the preferences sets how far an animated point goes in
// a tick: three of it at the default speed. A record without a usable speed
// moves at 1.188.
TEST_F(MotionReachTest, AnimatedPointsTravelThreeTimesThePreferredMotionSpeedPerTick) {
  const double saved = GlobalPreferences().motionSpeed;
  struct Case {
    double preferred;
    double unit;
  };
  const Case cases[] = {{1.188, 1.188}, {0.5, 0.5}, {2.5, 2.5}, {0.0, 1.188}, {-3.0, 1.188}};
  for (const Case& c : cases) {
    GlobalPreferences().motionSpeed = c.preferred;
    GObj* p = PointOnCircle(0.0);
    Select({p});
    const PointD before = PointPosition(p);
    CommandExecuteHandlerAt(18)(0x4000);
    ASSERT_EQ(RunningMotionCount(), 1) << c.preferred;
    Tick();
    const PointD after = PointPosition(p);
    // A chord of the circle of radius 100 for an arc of 3 units.
    const double arc = 3 * c.unit;
    EXPECT_NEAR(std::hypot(after.x - before.x, after.y - before.y), 200 * std::sin(arc / 200), 1e-6) << c.preferred;
    Command_StopMotions(0);
  }
  GlobalPreferences().motionSpeed = saved;
}

TEST_F(MotionReachTest, TheAnimateAndSpeedItemsActOnTheSelection) {
  GObj* p = PointOnCircle(0.0);
  GObj* segment = Segment(Point(0, 0), Point(40, 0));
  Select({p});
  UndoRecord* before = sketch_->undoHead;
  CommandExecuteHandlerAt(18)(0x4000);
  ASSERT_EQ(RunningMotionCount(), 1);
  EXPECT_EQ(MotionList()->object, p);
  EXPECT_NE(sketch_->undoHead, before);
  const double speed = MotionList()->speed;
  struct Step {
    int32_t argument;
    double factor;
  };
  double expected = speed;
  for (const Step s :
       {Step{0x4003, 1.2599210498948732}, Step{0x8002, 1.2599210498948732}, Step{0x4001, 1 / 1.2599210498948732}}) {
    CommandExecuteHandlerAt(20)(s.argument);
    expected *= s.factor;
    EXPECT_NEAR(MotionList()->speed, expected, 1e-12) << s.argument;
  }
  // Slower for the selection leaves a motion the selection does not reach.
  Select({segment});
  CommandExecuteHandlerAt(20)(0x4001);
  EXPECT_NEAR(MotionList()->speed, expected, 1e-12);
}

}  // namespace
}  // namespace vgp::testing
