// The sketch ticker: scheduling, 33 ms ticks while motions run, late ticks, trace fading, page flushes and shutdown.

#include "VGPCore/construction/sketch/sketch_tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/recording_sketch_view_services.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using Calls = std::vector<std::string>;

// The sketch services stay the plain ones: the idle pass is the real
// scheduler and a destroyed sketch shuts its ticker down for real.
class SketchTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    savedPreferences_ = GlobalPreferences();
    while (IdleDelay() > 0) RunIdleTasksAdaptive();
    // Both sketches are made only after the idle delay has been worked down to 0, since a delay
    // left by an earlier test would shift the due times.
    front_ = Sketch_Create(nullptr);
    back_ = Sketch_Create(nullptr);
    ASSERT_NE(front_, nullptr);
    ASSERT_NE(back_, nullptr);
    view_.names[front_] = "F";
    view_.names[back_] = "B";
    // Activation acts on the current sketch, so F is made current just for that. Tests begin with
    // F in front, B in the background and nothing current.
    SetCurrentSketch(front_);
    ActivateCurrentSketch();
    SetCurrentSketch(nullptr);
    platform_.now = 1000;
  }
  void TearDown() override {
    Sketch_Destroy(front_);
    Sketch_Destroy(back_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    // Destroying the sketches must have taken their tickers out of the idle list, which would
    // otherwise point into freed memory.
    EXPECT_EQ(IdleTask_ListHead(), nullptr);
    while (IdleDelay() > 0) RunIdleTasksAdaptive();
    GlobalPreferences() = savedPreferences_;
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  // One idle pass at the given time; answers the view calls it made.
  Calls PassAt(int64_t now) {
    platform_.now = now;
    view_.calls.clear();
    RunIdleTasksAdaptive();
    return view_.calls;
  }

  testing::ScopedRecordingPlatform platform_;
  testing::ScopedRecordingHost host_;
  testing::ScopedRecordingSketchViewServices view_;
  Sketch* front_ = nullptr;
  Sketch* back_ = nullptr;
  PreferencesRecord savedPreferences_;
  int64_t live_ = 0;
};

TEST_F(SketchTickTest, StartingTheTickerSchedulesItOnceDueAtOnce) {
  SketchTicker* ticker = StartSketchTicker(front_);
  EXPECT_EQ(ticker, &front_->ticker);
  EXPECT_EQ(IdleTask_ListHead(), &front_->ticker.task);
  EXPECT_EQ(ticker->task.due, 0);
  EXPECT_EQ(ticker->task.period, 33);
  // The deadline is 100 ms after the start at 1000. A real restart at 1050 would move it to 1150,
  // so the unchanged value further down shows that the second call did nothing.
  EXPECT_EQ(ticker->deadline, 1100);
  platform_.now = 1050;
  EXPECT_EQ(StartSketchTicker(front_), ticker);  // scheduled already: nothing changes
  EXPECT_EQ(ticker->deadline, 1100);
  EXPECT_EQ(ticker->task.next, nullptr);
}

TEST_F(SketchTickTest, TheTickerRunsEvery33MsWhileMotionsRunAndStopsWithThem) {
  StartSketchTicker(front_);
  // Each motion step takes one answer: two ticks find motions still running and the third finds
  // them ended.
  view_.motionAnswers = {1, 1, 0};
  EXPECT_EQ(PassAt(1000), Calls{"StepSketchMotions in F"});
  EXPECT_EQ(front_->ticker.task.due, 1033);
  EXPECT_EQ(front_->ticker.deadline, 1100);
  // The next tick is due at 1033, so a pass one millisecond early runs nothing.
  EXPECT_EQ(PassAt(1032), Calls{});
  EXPECT_EQ(PassAt(1033), Calls{"StepSketchMotions in F"});
  EXPECT_EQ(PassAt(1066), Calls{"StepSketchMotions in F"});
  EXPECT_EQ(front_->ticker.tickCount, 3);
  EXPECT_EQ(front_->ticker.task.active, 0);  // the motions ended: nothing keeps it running
  EXPECT_EQ(PassAt(1100), Calls{});
  EXPECT_EQ(CurrentSketch(), nullptr);  // the tick restored the current sketch
}

TEST_F(SketchTickTest, ATickPastItsDeadlineIsLateAndSlowsBackgroundSketches) {
  GlobalPreferences().backgroundTickDelay = 1;
  StartSketchTicker(back_);
  view_.motionAnswers = {1, 1, 1, 1, 1};
  PassAt(1000);
  EXPECT_EQ(IdleDelay(), 0);
  EXPECT_EQ(back_->ticker.task.due, 1033);  // not late yet: no extra delay
  // The tick at 1000 set the deadline to 1100, so 1099 is still in time; this tick moves the
  // deadline to 1199.
  PassAt(1099);                             // within 100 ms of the last tick
  EXPECT_EQ(IdleDelay(), 0);
  // 1200 is past the deadline of 1199, so the tick raises the late flag and the pass adds 30 to
  // the delay.
  PassAt(1200);  // 101 ms after it: late
  EXPECT_EQ(IdleDelay(), 30);
  EXPECT_EQ(back_->ticker.deadline, 1300);
  // The next tick of this background sketch waits the idle delay longer.
  PassAt(1233);
  // The tick reads the delay while it is still 30. The pass then ends without a late tick and
  // lowers it to 15.
  EXPECT_EQ(back_->ticker.task.due, 1233 + 33 + 30);
  EXPECT_EQ(IdleDelay(), 15);
  // The front sketch keeps its pace.
  StartSketchTicker(front_);
  view_.motionAnswers = {1};
  // B is not due until 1296, so the single answer goes to F.
  PassAt(1240);
  // 1240 + 33: the idle delay is still 15 but is not added for the front sketch.
  EXPECT_EQ(front_->ticker.task.due, 1273);
}

TEST_F(SketchTickTest, RunningWorkKeepsTheTickerScheduled) {
  // Only the addresses of these ints are used, as non-null markers that such work exists.
  int editing = 0, buttons = 0, balloons = 0;
  struct Case {
    std::string what;
    Calls calls;
    int32_t expected;
  };
  const Case cases[] = {
      {"nothing", {"StepSketchMotions in F"}, 0},
      {"editing", {"StepSketchMotions in F", "BlinkEditorCaret"}, 1},
      {"buttons", {"StepSketchMotions in F", "TickButtons"}, 1},
      {"balloons fading", {"StepSketchMotions in F", "TickInfoBalloons"}, 1},
      {"balloons still", {"StepSketchMotions in F", "TickInfoBalloons"}, 0},
      {"drop on a target", {"StepSketchMotions in F", "TrackDropTarget"}, 1},
      {"drop elsewhere", {"StepSketchMotions in F", "TrackDropTarget"}, 0},
  };
  for (const Case& c : cases) {
    front_->textEditing = c.what == "editing" ? &editing : nullptr;
    front_->runningButtons = c.what == "buttons" ? &buttons : nullptr;
    front_->popupControls = c.what.rfind("balloons", 0) == 0 ? &balloons : nullptr;
    view_.balloonsAnimate = c.what == "balloons fading";
    view_.dropActive = c.what.rfind("drop", 0) == 0;
    view_.dropHighlighted = c.what == "drop on a target";
    view_.calls.clear();
    // The tick is called directly, without the scheduler; its answer says whether the ticker
    // should stay scheduled. With no motion answers set, the motions count as ended, so only the
    // listed work can make it 1.
    EXPECT_EQ(SketchTick(&front_->ticker), c.expected) << c.what;
    EXPECT_EQ(view_.calls, c.calls) << c.what;
  }
  // The markers point at locals of this test and must be gone before TearDown destroys the sketch.
  front_->textEditing = nullptr;
  front_->runningButtons = nullptr;
  front_->popupControls = nullptr;
}

TEST_F(SketchTickTest, TracesFadeOnceEveryFadePeriodWhileThereAreTraces) {
  front_->preferences.traceFading = 13;  // every (17 - 13) x 2 / 4 = 2 ticks
  std::vector<int32_t> answers;
  int fades = 0;
  for (int tick = 0; tick < 5; ++tick) {
    view_.calls.clear();
    answers.push_back(SketchTick(&front_->ticker));
    fades += static_cast<int>(std::count(view_.calls.begin(), view_.calls.end(), "FadeTraces in F"));
  }
  EXPECT_EQ(fades, 0);  // no trace yet
  EXPECT_EQ(answers, (std::vector<int32_t>{0, 0, 0, 0, 0}));

  front_->traceArea = {0, 0, 10, 10};
  std::vector<int> fadedAt;
  answers.clear();
  for (int tick = 1; tick <= 5; ++tick) {
    view_.calls.clear();
    answers.push_back(SketchTick(&front_->ticker));
    // The first call is the motion step, so a fade shows up in second place.
    if (view_.calls.size() > 1 && view_.calls[1] == "FadeTraces in F") fadedAt.push_back(tick);
  }
  // With a period of 2, a fade falls on every other tick, starting with the first one that finds
  // traces.
  EXPECT_EQ(fadedAt, (std::vector<int>{1, 3, 5}));
  // The ticks between fades answer 1 as well; otherwise the ticker would stop before the next fade
  // came round.
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 1, 1, 1, 1}));

  front_->preferences.traceFading = -13;  // switched off, the value remembered
  view_.calls.clear();
  EXPECT_EQ(SketchTick(&front_->ticker), 0);
  EXPECT_EQ(view_.calls, Calls{"StepSketchMotions in F"});
}

TEST_F(SketchTickTest, FadePeriodTable) {
  // The period is (17 - n) x 2 / 4 in whole numbers, but at least 1: 0 gives 34 / 4 = 8, 13 gives
  // 2, 16 gives 2 / 4 = 0 and so 1, and 30 would be negative and also becomes 1.
  const std::pair<int32_t, int32_t> cases[] = {{0, 8}, {1, 8}, {13, 2}, {15, 1}, {16, 1}, {17, 1}, {30, 1}};
  for (const auto& [fading, period] : cases) EXPECT_EQ(TraceFadePeriod(fading), period) << fading;
}

TEST_F(SketchTickTest, TheShownPageFlushesItsDirtyRectangleAndABackgroundOneResetsIt) {
  view_.shownPages = {front_, back_};
  SketchTick(&front_->ticker);
  SketchTick(&back_->ticker);
  view_.shownPages.clear();
  SketchTick(&front_->ticker);
  // Two entries for three ticks: F keeps its rectangle, B resets it, and the last tick flushes
  // nothing because no page is shown any more.
  EXPECT_EQ(host_.calls, (Calls{"FlushDirtyRegion keep", "FlushDirtyRegion reset"}));
}

TEST_F(SketchTickTest, TickingTheCurrentSketchNow) {
  EXPECT_EQ(TickCurrentSketchNow(true), 0);  // no current sketch
  SetCurrentSketch(back_);
  EXPECT_EQ(TickCurrentSketchNow(true), 1);  // its ticker is not scheduled: no tick
  EXPECT_EQ(back_->ticker.tickCount, 0);
  StartSketchTicker(back_);
  view_.motionAnswers = {1};
  // Passing false only asks: the scheduled ticker answers 1 and the tick count stays at 0.
  EXPECT_EQ(TickCurrentSketchNow(false), 1);
  EXPECT_EQ(back_->ticker.tickCount, 0);
  EXPECT_EQ(TickCurrentSketchNow(true), 1);
  EXPECT_EQ(back_->ticker.tickCount, 1);
  EXPECT_EQ(TickCurrentSketchNow(true), 0);  // the motions have ended
  EXPECT_EQ(CurrentSketch(), back_);
  SetCurrentSketch(nullptr);
}

TEST_F(SketchTickTest, ShuttingDownStopsMotionsAndTheTickerAndFreesBalloons) {
  StartSketchTicker(front_);
  StartSketchTicker(back_);
  SetCurrentSketch(back_);
  view_.calls.clear();
  ShutdownSketchInteraction(front_);  // in front, not current: its sounds stop all the same
  // Drop tracking is not ended here because F is not the current sketch, and the motions stop with
  // a refresh because F is in front. For B below it is the other way round.
  EXPECT_EQ(view_.calls, (Calls{"StopSoundButtons in F", "StopSketchMotions refresh in F", "FreeInfoBalloons in F",
                                "ClearMotionControllerBits 16"}));
  EXPECT_EQ(front_->ticker.task.active, 0);
  EXPECT_EQ(CurrentSketch(), back_);

  view_.calls.clear();
  ShutdownSketchInteraction(back_);  // current, in the background
  EXPECT_EQ(view_.calls, (Calls{"EndDropTracking", "StopSoundButtons in B", "StopSketchMotions in B",
                                "FreeInfoBalloons in B", "ClearMotionControllerBits 16"}));
  EXPECT_EQ(IdleTask_ListHead(), nullptr);

  view_.calls.clear();
  ShutdownSketchInteraction(back_);  // no ticker: no motions to stop
  EXPECT_EQ(view_.calls, (Calls{"EndDropTracking", "StopSoundButtons in B", "FreeInfoBalloons in B",
                                "ClearMotionControllerBits 16"}));
  SetCurrentSketch(nullptr);
}

TEST_F(SketchTickTest, ADestroyedSketchLeavesNoTickerInTheIdleList) {
  // Both tickers are scheduled so that removing one has to leave the other correctly linked and
  // still able to run.
  StartSketchTicker(back_);
  StartSketchTicker(front_);
  Sketch_Destroy(back_);
  // Nulled so that TearDown does not destroy it a second time.
  back_ = nullptr;
  EXPECT_EQ(IdleTask_ListHead(), &front_->ticker.task);
  EXPECT_EQ(front_->ticker.task.next, nullptr);
  view_.motionAnswers = {1};
  EXPECT_EQ(PassAt(1000), Calls{"StepSketchMotions in F"});
}

}  // namespace
}  // namespace vgp
