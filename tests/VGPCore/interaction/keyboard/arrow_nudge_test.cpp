// Holding the arrow keys: one pixel per step, two long pauses first, one undo
// step, run by the idle passes as the event loop runs them.

#include "VGPCore/interaction/keyboard/arrow_nudge.h"

#include <gtest/gtest.h>

#include <functional>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/pointer_fixture.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

// The recording host with the arrow keys a test holds.
class ArrowKeysHost : public RecordingHost {
 public:
  std::function<bool(int16_t& dx, int16_t& dy)> arrowKeys;
  bool ReadArrowKeyNudge(int16_t& dx, int16_t& dy) override {
    dx = dy = 0;
    return arrowKeys && arrowKeys(dx, dy);
  }
};

class ArrowNudgeTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    InstallHostBridge(&keys_);
  }
  void TearDown() override {
    InstallHostBridge(&host_);
    PointerTest::TearDown();
  }
  // The key (dx, dy) is held until the clock reaches `ms`.
  void HoldUntil(int64_t ms, int16_t dx, int16_t dy) {
    keys_.arrowKeys = [this, ms, dx, dy](int16_t& x, int16_t& y) {
      if (platform_.now >= ms) return false;
      x = dx;
      y = dy;
      return true;
    };
  }
  size_t UndoDepth() const {
    size_t n = 0;
    for (UndoRecord* r = sketch_->undoHead; r; r = r->older) ++n;
    return n;
  }
  ArrowKeysHost keys_;
};

TEST_F(ArrowNudgeTest, APressShorterThanTheFirstPauseMovesOnePixelAndTheNextPauseGivesTheSecond) {
  struct Case {
    int64_t heldMs;
    double moved;
  };
  // Each of the first two steps waits 300 ms from its start.
  const Case cases[] = {{0, 1}, {250, 1}, {550, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldMs);
    GObj* p = Point(100, 100);
    Select({p});
    platform_.now = 0;
    HoldUntil(c.heldMs, 1, 0);
    ASSERT_TRUE(HandleSketchKey(false, kSketchKeyRight));
    RunStepAnimationsOut(platform_);
    EXPECT_FALSE(IsDragMoveActive());
    EXPECT_DOUBLE_EQ(PointPosition(p).x, 100 + c.moved);
    EXPECT_DOUBLE_EQ(PointPosition(p).y, 100);
  }
}

TEST_F(ArrowNudgeTest, AHeldKeyMovesOnePixelPerTickAfterThePausesAndIsOneUndoStep) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* ab = Segment(a, b);
  Select({a});
  const size_t depth = UndoDepth();
  HoldUntil(1000, 0, -1);
  ASSERT_TRUE(HandleSketchKey(false, kSketchKeyUp));
  // The key returns at once; the nudge goes on while it is held.
  EXPECT_TRUE(IsDragMoveActive());
  // 600 ms of pauses, then a pixel a tick (every 33 ms) for the remaining
  // 400 ms; the step the release finds waiting for its tick is applied too.
  int32_t ticksAfterPauses = 0;
  int32_t lastTick = sketch_->ticker.tickCount;
  RunStepAnimationsOut(platform_, [&] {
    if (sketch_->ticker.tickCount != lastTick && platform_.now >= 600 && platform_.now < 1000) ++ticksAfterPauses;
    lastTick = sketch_->ticker.tickCount;
  });
  EXPECT_GE(ticksAfterPauses, 400 / 33);
  EXPECT_LE(ticksAfterPauses, 400 / 33 + 1);
  const double moved = 100 - PointPosition(a).y;
  EXPECT_GE(moved, 2 + ticksAfterPauses);
  EXPECT_LE(moved, 2 + ticksAfterPauses + 1);
  EXPECT_DOUBLE_EQ(PointPosition(a).x, 100);
  EXPECT_DOUBLE_EQ(PointPosition(b).y, 100);
  EXPECT_EQ(ab->bounds.top, static_cast<int16_t>(PointPosition(a).y));
  ASSERT_EQ(UndoDepth(), depth + 1);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_DOUBLE_EQ(PointPosition(a).y, 100);
}

TEST_F(ArrowNudgeTest, TheStepFollowsTheKeysHeldWhileWaiting) {
  GObj* p = Point(100, 100);
  Select({p});
  // Right for the first step, then Down until 700 ms.
  keys_.arrowKeys = [this](int16_t& x, int16_t& y) {
    if (platform_.now >= 700) return false;
    x = platform_.now < 100 ? 1 : 0;
    y = platform_.now < 100 ? 0 : 1;
    return true;
  };
  ASSERT_TRUE(HandleSketchKey(false, kSketchKeyRight));
  RunStepAnimationsOut(platform_);
  EXPECT_DOUBLE_EQ(PointPosition(p).x, 101);
  EXPECT_GE(PointPosition(p).y, 102);
}

// The key's repeats, and another arrow pressed while one is held, reach the
// running nudge as keys held: no second drag and no second undo step.
TEST_F(ArrowNudgeTest, ArrowKeysWhileANudgeRunsSteerItAndMakeNoSecondStep) {
  GObj* p = Point(100, 100);
  Select({p});
  const size_t depth = UndoDepth();
  HoldUntil(800, 1, 0);
  ASSERT_TRUE(HandleSketchKey(false, kSketchKeyRight));
  ASSERT_TRUE(NudgeRunning());
  platform_.AdvanceMilliseconds(100);
  ASSERT_TRUE(HandleSketchKey(false, kSketchKeyRight));
  ASSERT_TRUE(HandleSketchKey(false, kSketchKeyDown));
  RunStepAnimationsOut(platform_);
  EXPECT_FALSE(NudgeRunning());
  EXPECT_FALSE(IsDragMoveActive());
  EXPECT_GT(PointPosition(p).x, 102);
  EXPECT_DOUBLE_EQ(PointPosition(p).y, 100);
  EXPECT_EQ(UndoDepth(), depth + 1);
}

// Input other than the arrows ends the nudge as it stands (the shell finishes
// the running animations first): the move is kept as one undo step.
TEST_F(ArrowNudgeTest, OtherInputEndsTheNudgeWhereItStands) {
  GObj* p = Point(100, 100);
  Select({p});
  const size_t depth = UndoDepth();
  HoldUntil(100000, -1, 0);
  ASSERT_TRUE(HandleSketchKey(false, kSketchKeyLeft));
  platform_.AdvanceMilliseconds(700);
  for (int i = 0; i < 50; ++i) {
    platform_.AdvanceMilliseconds(5);
    IdleTask_RunDue();
  }
  const double x = PointPosition(p).x;
  EXPECT_LT(x, 99);
  FinishStepAnimations();
  EXPECT_FALSE(NudgeRunning());
  EXPECT_FALSE(IsDragMoveActive());
  EXPECT_DOUBLE_EQ(PointPosition(p).x, x);
  EXPECT_EQ(UndoDepth(), depth + 1);
}

TEST_F(ArrowNudgeTest, WithoutASelectionOrWhileThePointerIsBusyTheKeyIsNotTaken) {
  GObj* p = Point(100, 100);
  HoldUntil(1000, 1, 0);
  EXPECT_FALSE(HandleSketchKey(false, kSketchKeyLeft));
  EXPECT_EQ(platform_.now, 0);
  Select({p});
  Pointer().state = kPointerDraggingLabel;
  EXPECT_FALSE(HandleSketchKey(false, kSketchKeyLeft));
  Pointer().state = kPointerIdle;
  EXPECT_DOUBLE_EQ(PointPosition(p).x, 100);
}

}  // namespace
}  // namespace vgp::testing
