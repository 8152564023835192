// The motion kinds: range arithmetic, random walks in view, moves to
// destinations and the animate and move buttons.

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/motion/motion_fixture.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp::testing {
namespace {

// Both directions run on the same cases. In the range [1, 3], x becomes 4 - x when mirrored about
// the middle, so 3.5 wrapping forward to 1.5 pairs with 0.5 wrapping backward to 2.5. The results
// are exact multiples of the width 2 away: 21.5 loses ten widths and 1001.25 loses five hundred.
TEST(MotionRanges, WrappingLandsInsideTheRangeFromAnyDistance) {
  struct Case {
    double x;
    double expected;
  };
  // Range [1, 3]: whole widths first, the remainder beyond five of them.
  for (const Case& c : {Case{3.5, 1.5}, Case{7.5, 1.5}, Case{21.5, 1.5}, Case{1001.25, 1.25}}) {
    EXPECT_DOUBLE_EQ(WrapForward(c.x, 1, 3), c.expected) << c.x;
    EXPECT_DOUBLE_EQ(WrapBackward(4 - c.x, 1, 3), 4 - c.expected) << c.x;
  }
  // A value already inside the range comes back unchanged.
  EXPECT_DOUBLE_EQ(WrapForward(2.5, 1, 3), 2.5);
}

// The overshoot is folded back from the end it crossed: 3.25 is 0.25 past 3 and gives 2.75, and
// 0.5 is 0.5 short of 1 and gives 1.5. Direction and step are passed by reference and must turn
// together, so the second call depends on what the first one left in them.
TEST(MotionRanges, BouncingReflectsAndTurnsTheStep) {
  bool forward = true;
  double step = 0.5;
  EXPECT_DOUBLE_EQ(Bounce(3.25, 1, 3, forward, step), 2.75);
  EXPECT_FALSE(forward);
  EXPECT_DOUBLE_EQ(step, -0.5);
  EXPECT_DOUBLE_EQ(Bounce(0.5, 1, 3, forward, step), 1.5);
  EXPECT_TRUE(forward);
  // A step of many ranges still ends inside.
  step = 40;
  const double x = Bounce(43, 1, 3, forward, step);
  EXPECT_GE(x, 1);
  EXPECT_LE(x, 3);
}

// The arguments after x are the previous position, the stop, the range ends and the direction.
// When the stop is crossed, x itself is set to the stop, so no overshoot remains.
TEST(MotionRanges, OnceAroundEndsAtItsStop) {
  double x = 1.2;
  EXPECT_FALSE(OnceAround(x, 1.0, 1.5, 1, 3, true));
  x = 1.6;
  EXPECT_TRUE(OnceAround(x, 1.0, 1.5, 1, 3, true));
  EXPECT_DOUBLE_EQ(x, 1.5);
  x = 3.6;  // past the end and round to beyond the stop
  EXPECT_TRUE(OnceAround(x, 2.8, 1.5, 1, 3, true));
  EXPECT_DOUBLE_EQ(x, 1.5);
  // Backward, 0.9 leaves the range below 1 and comes round to 2.9, which is already past the stop
  // at 2.95.
  x = 0.9;
  EXPECT_TRUE(OnceAround(x, 1.1, 2.95, 1, 3, false));
  EXPECT_DOUBLE_EQ(x, 2.95);
}

// The seed is global and this test has no fixture to restore it, so it is saved first and put back
// at the end. Seed 1 gives 16838 as its first draw.
TEST(MotionRandom, DrawsRepeatFromTheSameSeed) {
  const uint32_t saved = MotionRandomSeed();
  SetMotionRandomSeed(1);
  // seed x 1103515245 + 12345, the upper fifteen bits.
  EXPECT_EQ(MotionRandom(), static_cast<int32_t>(((1u * 1103515245u + 12345u) >> 16) & 0x7FFF));
  std::vector<int32_t> first;
  SetMotionRandomSeed(99);
  for (int i = 0; i < 5; ++i) first.push_back(MotionRandom());
  SetMotionRandomSeed(99);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MotionRandom(), first[static_cast<size_t>(i)]);
  SetMotionRandomSeed(saved);
}

// The fixture's fixed seed makes the walk the same on each run. ASSERT ends the test at the first
// step outside the bounds.
TEST_F(MotionTest, ARandomWalkStaysInTheVisibleRectangle) {
  GObj* q = Point(790, 590);
  Start(kMotionRandomWalk, q, nullptr, 0, 20.0);
  for (int i = 0; i < 2000; ++i) {
    Tick();
    const PointD at = PointPosition(q);
    ASSERT_GT(at.x, -100);
    ASSERT_LT(at.x, 900);
    ASSERT_GT(at.y, -100);
    ASSERT_LT(at.y, 700);
  }
}

// Jumps are timed by the clock, which is therefore advanced before each tick. Ninety ticks of 33
// ms make 2970 ms; with the first jump at 33 ms, a fourth would fall after the end. A jump shows
// up here as a change of position.
TEST_F(MotionTest, RandomJumpsComeOncePerSecondAtTheDefaultSpeed) {
  GObj* p = PointOnCircle(0.5);
  Start(kMotionRandomJumps, p, circle_, kWrap, 3 * MotionSpeedUnit());
  int jumps = 0;
  PointD last = PointPosition(p);
  for (int tick = 0; tick < 90; ++tick) {
    platform_.AdvanceMilliseconds(33);
    Tick();
    const PointD at = PointPosition(p);
    if (at.x != last.x || at.y != last.y) ++jumps;
    last = at;
    EXPECT_NEAR(Radius(p, {300, 300}), 100.0, 1e-9);
  }
  // The first jump comes at once, then one per second over 2.97 seconds.
  EXPECT_EQ(jumps, 3);
}

class MoveButtonTest : public MotionTest {
 protected:
  // The list alternates a point to move with its destination. The speed is a small code stored in
  // the button's options, not a distance.
  GObj* MoveButton(std::initializer_list<GObj*> pairs, uint16_t speed) {
    ButtonInit init;
    init.type = kMoveButton;
    init.options = speed;
    uint16_t flags = 0;
    return CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List(pairs), &init, 0, true, false, &flags);
  }
};

// One point has 300 pixels to go and the other 30, so arriving together means the shorter way is
// covered at a tenth of the pace. The run count holds one per moving pair and returns to zero at
// the end. The limit of 500 ticks keeps a motion that never finishes from hanging the test.
TEST_F(MoveButtonTest, EveryPointArrivesAtTheSameTick) {
  GObj* a = Point(0, 0);
  GObj* b = Point(0, 100);
  GObj* to1 = Point(300, 0);
  GObj* to2 = Point(30, 100);
  GObj* button = MoveButton({a, to1, b, to2}, 2);
  ASSERT_EQ(Button_PerformQuiet(button), 0);
  EXPECT_EQ(ButtonOf(button)->runCount, 2);
  int ticks = 0;
  while (MotionList() && ticks < 500) {
    Tick();
    ++ticks;
    const bool aThere = PointPosition(a).x == 300;
    const bool bThere = PointPosition(b).x == 30;
    ASSERT_EQ(aThere, bThere) << "tick " << ticks;
  }
  EXPECT_EQ(PointPosition(a).x, 300);
  // With a speed unit of 1.188, for example, a tick covers 5.94 pixels: 51 ticks to arrive and 52
  // in all.
  EXPECT_EQ(PointPosition(b).x, 30);
  // 300 pixels at five units a tick, and one more step after arriving.
  EXPECT_EQ(ticks, static_cast<int>(std::ceil(300 / (5 * MotionSpeedUnit()))) + 1);
  EXPECT_EQ(ButtonOf(button)->runCount, 0);
}

// The first step leaves the point where it was; the second puts it exactly on the destination and
// also removes the motion from the list.
TEST_F(MoveButtonTest, AtOnceMovesOnTheSecondStep) {
  GObj* a = Point(0, 0);
  GObj* to = Point(300, 40);
  GObj* button = MoveButton({a, to}, 3);
  ASSERT_EQ(Button_PerformQuiet(button), 0);
  Tick();
  EXPECT_EQ(PointPosition(a).x, 0);
  Tick();
  EXPECT_EQ(PointPosition(a).x, 300);
  EXPECT_EQ(PointPosition(a).y, 40);
  EXPECT_EQ(MotionList(), nullptr);
}

// Result 110 means that the point is already at its destination. Result 108 comes from the
// undefined point, whose destination is deliberately a different place.
TEST_F(MoveButtonTest, NothingToMoveIsReportedAndStartsNothing) {
  GObj* a = Point(10, 10);
  GObj* same = Point(10, 10);
  EXPECT_EQ(Button_PerformQuiet(MoveButton({a, same}, 1)), 110);
  EXPECT_EQ(MotionList(), nullptr);
  a->defined = 0;
  EXPECT_EQ(Button_PerformQuiet(MoveButton({a, Point(50, 50)}, 1)), 108);
}

// Performing the button is a toggle: the first press adds an undo record and starts the motion,
// the second stops it and brings the run count back to zero.
TEST_F(MotionTest, AnAnimateButtonRunsItsTargetsAndStopsWhenPerformedAgain) {
  GObj* p = PointOnCircle(0.5);
  ButtonInit init;
  init.type = kAnimateButton;
  uint16_t flags = 0;
  GObj* button = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List({p}), &init, 0, true, false, &flags);
  UndoRecord* before = sketch_->undoHead;
  const PointD start = PointPosition(p);
  ASSERT_EQ(Button_PerformQuiet(button), 0);
  EXPECT_NE(sketch_->undoHead, before);
  Tick(3);
  EXPECT_NE(PointPosition(p).y, start.y);
  EXPECT_EQ(ButtonOf(button)->runCount, 1);
  ASSERT_EQ(Button_PerformQuiet(button), 0);
  EXPECT_EQ(MotionList(), nullptr);
  EXPECT_EQ(ButtonOf(button)->runCount, 0);
  // A button over a circle walks the points the circle rests on.
  GObj* walks = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List({circle_}), &init, 0, true, false, &flags);
  ASSERT_EQ(Button_PerformQuiet(walks), 0);
  // The two are the circle's centre and the point that sets its radius; p lies on the circle but
  // does not carry it.
  EXPECT_EQ(RunningMotionCount(), 2);
  ASSERT_EQ(Button_PerformQuiet(walks), 0);
  EXPECT_EQ(MotionList(), nullptr);
}

}  // namespace
}  // namespace vgp::testing
