// What motions reach and what reaches them: commands on selected objects
// through what they hang on, drags that make motions wait, the activity bits
// of a sketch that comes to the front, moves of constrained points and
// drags by a touch contact.

#include <cmath>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/motion/motion_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"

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

TEST_F(MotionReachTest, TheAnimateAndSpeedItemsActOnTheSelection) {
  GObj* p = PointOnCircle(0.0);
  GObj* segment = Segment(Point(0, 0), Point(40, 0));
  Select({segment, p});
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
