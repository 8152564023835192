// The idle driver: no idle work before a document's menu is in, the flush of
// the dirty rectangle once it is, no scheduled work while the screen saver
// runs, the quit request carried out once by the main loop, and a nested call
// that does nothing.

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class IdleDriverTest : public ShellTest {
 protected:
  void TearDown() override {
    MenusReady() = true;
    ClearQuitRequest();
    ShellTest::TearDown();
  }
  void Dirty(Rect16 rect) {
    SketchScope scope(Page());
    InvalidateSketchRect(&rect);
  }
};

TEST_F(IdleDriverTest, TheDirtyRectangleWaitsForTheMenusAndIsThenFlushedToTheView) {
  MenusReady() = false;
  Dirty({10, 10, 40, 40});
  ServiceCoreIdle(false);
  EXPECT_FALSE(RectIsEmpty(Page()->dirtyRect));
  MenusReady() = true;
  ServiceCoreIdle(false);
  EXPECT_TRUE(RectIsEmpty(Page()->dirtyRect));
  // Flushed means painted into the back buffer, not merely forgotten.
  EXPECT_TRUE(RectIsEmpty(view_->PendingArea()));
}

TEST_F(IdleDriverTest, AnIdlePassInsideACommandLeavesTheCommandsSketchCurrent) {
  // A command runs a dialog with its sketch current; the dialog's event loop
  // runs idle passes, after which the dialog's callback needs that sketch.
  SketchScope command(Page());
  IdleDriver driver({});
  driver.OnIdle();
  EXPECT_EQ(CurrentSketch(), Page());
}

TEST_F(IdleDriverTest, AScheduledTaskRunsOnTheNextIdlePass) {
  static int runs = 0;
  runs = 0;
  IdleTask task;
  IdleTask_Add(
      &task,
      [](IdleTask*, int32_t) -> int32_t {
        ++runs;
        return 0;
      },
      30);  // above the command states, which would otherwise go first
  IdleDriver driver({});
  driver.OnIdle();
  EXPECT_EQ(runs, 1);
  driver.OnIdle();
  EXPECT_EQ(runs, 1);  // it answered done and left the schedule
}

TEST_F(IdleDriverTest, ScheduledWorkWaitsWhileTheScreenSaverRuns) {
  static int runs = 0;
  runs = 0;
  IdleTask task;
  IdleTask_Add(
      &task,
      [](IdleTask*, int32_t) -> int32_t {
        ++runs;
        return 0;
      },
      30);
  IdleDriver driver({});
  ScreenSaverRunning() = true;
  driver.OnIdle();
  EXPECT_EQ(runs, 0);
  ScreenSaverRunning() = false;
  driver.OnIdle();
  EXPECT_EQ(runs, 1);
}

TEST_F(IdleDriverTest, TheQuitRequestIsCarriedOutOnceFromTheLoop) {
  int quits = 0;
  IdleDriver driver([&quits] { ++quits; });
  RaiseQuitRequest(1, 1);
  EXPECT_FALSE(driver.OnIdle());
  EXPECT_EQ(quits, 0);  // not from inside the wait
  QApplication::processEvents();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(GetQuitRequest(), 0);
  EXPECT_EQ(CurrentQuitRequest().writePreferences, 1);  // shutdown still knows to write the preferences
  driver.OnIdle();
  QApplication::processEvents();
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace vgp::testing
