// The timing of long operations on the test clock: what shows after half a
// second and after one, stepping, cancelling, a progress window that cannot
// open, and the flags the views and the shell read.

#include "platform/bridge/long_operation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "platform/services/platform_services.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {
namespace {

// A host whose window is a line in a log; it can be told to fail opening.
class LoggingDelayHost final : public DelayedProgressHost {
 public:
  bool windowOpens = true;
  std::vector<std::string> log;
  int windowsOpened = 0;

 protected:
  // Both sides are in ticks. At 10,000 ticks a second, half a second is 5,000 ticks and a whole
  // one 10,000.
  bool HasRunFor(const LongOperation& operation, int64_t milliseconds) override {
    return GetClockTicks() - operation.startTick >= MillisecondsToTicks(milliseconds);
  }
  // The attempt is logged before it can fail, so a test can count the tries as well as the windows
  // that opened.
  bool ShowDelayDialog(LongOperation& operation) override {
    log.push_back("show range " + std::to_string(operation.range) + (operation.cancellable ? " cancel" : ""));
    if (!windowOpens) return false;
    // Any address that is not null will do here as the mark of an open window; the counter is
    // simply at hand.
    operation.hostData = &windowsOpened;
    ++windowsOpened;
    return true;
  }
  void StepDelayDialog(LongOperation&, int32_t position) override { log.push_back("step " + std::to_string(position)); }
  void CloseDelayDialog(LongOperation&) override { log.push_back("close"); }
  void ShowWaitCursor(bool on) override { log.push_back(on ? "wait on" : "wait off"); }
};

class LongOperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A counter of 10,000 per second, so that ticks and milliseconds differ.
    platform_.frequency = 10000;
    InstallLongOperationHost(&host_);
  }
  // The installed pointer refers to a member of this fixture, so it is taken out before the
  // fixture is destroyed.
  void TearDown() override { InstallLongOperationHost(nullptr); }

  ScopedRecordingPlatform platform_;
  ScopedRecordingHost bridge_;
  LoggingDelayHost host_;
};

// 499 ms is 4,990 ticks, just under the first threshold. As nothing was shown, the end has nothing
// to undo either: no cursor change, no close and no empty status text.
TEST_F(LongOperationTest, WorkEndingWithinHalfASecondChangesNeitherCursorNorStatusBar) {
  LongOperation operation;
  LongOperation_Begin(1, 10, true, operation);
  EXPECT_EQ(operation.message, u"正在打开…");
  platform_.AdvanceMilliseconds(499);
  EXPECT_TRUE(LongOperation_Progress(operation, 3));
  LongOperation_End(operation);
  EXPECT_TRUE(host_.log.empty());
  EXPECT_TRUE(bridge_.statusTexts.empty());
  EXPECT_FALSE(LongOperationWaitCursor());
}

TEST_F(LongOperationTest, HalfASecondBringsTheWaitCursorAndPromptAndASecondTheWindowThenSteps) {
  LongOperation operation;
  LongOperation_Begin(2, 40, false, operation);
  platform_.AdvanceMilliseconds(500);
  EXPECT_TRUE(LongOperation_Progress(operation, 1));
  EXPECT_TRUE(LongOperationWaitCursor());
  ASSERT_EQ(bridge_.statusTexts.size(), 1u);
  EXPECT_EQ(bridge_.statusTexts[0], u"正在保存…");
  // The prompt is set once, not at every poll.
  EXPECT_TRUE(LongOperation_Progress(operation, 2));
  EXPECT_EQ(bridge_.statusTexts.size(), 1u);
  platform_.AdvanceMilliseconds(500);
  // The poll that opens the window does not move its bar.
  EXPECT_TRUE(LongOperation_Progress(operation, 3));
  // Opening the window takes the wait cursor away, and the next poll brings it back along with the
  // first step. That is why the log has "wait on" twice and no "step 3".
  EXPECT_FALSE(LongOperationWaitCursor());
  // Events pass only while the window is up: the flag turns true with the poll that opens it and
  // false with the end.
  EXPECT_TRUE(LongOperationPassesEvents());
  EXPECT_TRUE(LongOperation_Progress(operation, 4));
  EXPECT_TRUE(LongOperationWaitCursor());
  LongOperation_End(operation);
  EXPECT_FALSE(LongOperationPassesEvents());
  EXPECT_FALSE(LongOperationWaitCursor());
  // The polls at 1 and 2 come before the window and leave no step. The end turns the wait cursor
  // off first and then closes the window.
  const std::vector<std::string> expected = {"wait on", "wait off", "show range 40", "wait on",
                                             "step 4",  "wait off", "close"};
  EXPECT_EQ(host_.log, expected);
  ASSERT_EQ(bridge_.statusTexts.size(), 2u);
  // The end clears the prompt by sending an empty text.
  EXPECT_EQ(bridge_.statusTexts[1], u"");
}

// The first poll comes at 1,200 ms, past both thresholds at once, so it goes straight to the
// window and the log shows no wait cursor before it.
TEST_F(LongOperationTest, TheThresholdsCountFromTheBeginningNotFromTheLastPoll) {
  LongOperation operation;
  LongOperation_Begin(0, 0, true, operation);
  platform_.AdvanceMilliseconds(1200);
  EXPECT_TRUE(LongOperation_Progress(operation, 0));
  EXPECT_EQ(host_.log, std::vector<std::string>{"show range 0 cancel"});
  LongOperation_End(operation);
}

TEST_F(LongOperationTest, CancelMakesTheNextPollFalseUntilTheNextOperationBegins) {
  LongOperation operation;
  LongOperation_Begin(3, 5, true, operation);
  platform_.AdvanceMilliseconds(1000);
  EXPECT_TRUE(LongOperation_Progress(operation, 0));
  // The flag is shared by all operations and not kept in the operation itself, so the next begin
  // has to set it again; the last poll below checks that.
  LongOperationContinueFlag() = 0;  // what the window's Cancel does
  EXPECT_FALSE(LongOperation_Progress(operation, 1));
  EXPECT_FALSE(LongOperation_Progress(operation, 2));
  // The window stays up until the work ends.
  EXPECT_TRUE(LongOperationPassesEvents());
  LongOperation_End(operation);
  LongOperation next;
  LongOperation_Begin(3, 5, true, next);
  EXPECT_TRUE(LongOperation_Progress(next, 0));
  LongOperation_End(next);
}

// At 1,500 ms the first poll tries the window and fails. dialogFailed then keeps the later polls
// from trying again, so the log holds one "show" line for three polls, and no "close", as no
// window was opened.
TEST_F(LongOperationTest, AWindowThatFailsToOpenIsNotRetriedAndTheWaitCursorShowsInstead) {
  host_.windowOpens = false;
  LongOperation operation;
  LongOperation_Begin(1, 8, true, operation);
  platform_.AdvanceMilliseconds(1500);
  EXPECT_TRUE(LongOperation_Progress(operation, 1));
  EXPECT_TRUE(operation.dialogFailed);
  EXPECT_TRUE(LongOperation_Progress(operation, 2));
  EXPECT_TRUE(LongOperation_Progress(operation, 3));
  EXPECT_TRUE(LongOperationWaitCursor());
  EXPECT_FALSE(LongOperationPassesEvents());
  LongOperation_End(operation);
  const std::vector<std::string> expected = {"show range 8 cancel", "wait on", "wait off"};
  EXPECT_EQ(host_.log, expected);
  EXPECT_EQ(bridge_.statusTexts.front(), u"正在打开…");
}

// Five seconds is well past both thresholds, yet with no host installed the polls still return
// true and the cursor flag stays off.
TEST_F(LongOperationTest, WithoutAHostNothingShowsAndOnlyACancelStops) {
  InstallLongOperationHost(nullptr);
  LongOperation operation;
  LongOperation_Begin(1, 8, true, operation);
  platform_.AdvanceMilliseconds(5000);
  EXPECT_TRUE(LongOperation_Progress(operation, 1));
  EXPECT_FALSE(LongOperationWaitCursor());
  LongOperation_End(operation);
  EXPECT_TRUE(host_.log.empty());
}

}  // namespace
}  // namespace vgp::testing
