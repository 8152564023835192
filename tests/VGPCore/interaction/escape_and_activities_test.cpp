// Stopping activities, the Escape cascade and the deferred status prompt.

#include <algorithm>
#include <vector>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/interaction/escape_key.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/toolbox.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

// Holds the bits in the order the stop routine was called with them. The tests compare the whole
// vector, so a changed stopping order or a second stop of the same activity fails them.
std::vector<uint16_t> g_stopped;
// Clears the bit as well as noting it, so ActivityMask and ActivityRunning show the activity as
// ended afterwards.
void RecordStop(uint16_t bit) {
  g_stopped.push_back(bit);
  ClearActivity(bit);
}

std::vector<bool> g_textEditEnds;
void RecordTextEditEnd(Sketch*, bool commit) {
  g_textEditEnds.push_back(commit);
  ClearActivity(activity::kTextEdit);
}

// Counts the end phase alone and answers 1 in every phase, so a count of 1 means the tracker was
// ended exactly once.
int32_t g_trackerEnds = 0;
int32_t CountingTracker(void*, uint32_t*, uint32_t, int32_t phase, int64_t*, int32_t*) {
  if (phase == kTrackEnd) ++g_trackerEnds;
  return 1;
}

class ActivityTest : public InteractionTest {
 protected:
  // The three records are globals that outlive a test, so they are emptied here. Text editing is
  // not in the list of bits: it has its own routine, which also receives the commit flag.
  void SetUp() override {
    InteractionTest::SetUp();
    g_stopped.clear();
    g_textEditEnds.clear();
    g_trackerEnds = 0;
    for (uint16_t bit : {activity::kConstruction, activity::kMotionsRunning, activity::kMotionsPaused,
                         activity::kPopups, activity::kMarkerInk, activity::kTouch}) {
      SetActivityStopRoutine(bit, &RecordStop);
    }
    SetTextEditEndRoutine(&RecordTextEditEnd);
  }
};

TEST_F(ActivityTest, StoppingForARowKeepsMotionsAndEndsConstruction) {
  SetActivity(activity::kConstruction | activity::kMotionsRunning | activity::kMarkerInk);
  StopActivitiesExcept(kKeepWhileRunningCommandRow);
  EXPECT_EQ(g_stopped, (std::vector<uint16_t>{activity::kConstruction, activity::kMarkerInk}));
  EXPECT_EQ(ActivityMask(), activity::kMotionsRunning);
  // With nothing to keep, the motions spared by the first call are stopped too.
  StopActivitiesExcept(0);
  EXPECT_EQ(ActivityMask(), 0);
  // A value that is not one activity stops nothing.
  SetActivity(activity::kMotionsRunning);
  // 3 has two bits set, so it names no single activity.
  StopActivity(3);
  EXPECT_EQ(ActivityMask(), activity::kMotionsRunning);
}

// Each press must do one step only. The checks between the presses show that what the later steps
// act on is still there: motions after the first press, the trace area after the second.
TEST_F(ActivityTest, EscapeClearsTheSelectionThenStopsMotionsThenErasesTraces) {
  GObj* a = Point(10, 10);
  Select({a});
  SetActivity(activity::kMotionsRunning);
  sketch_->traceArea = Rect16{0, 0, 50, 50};
  HandleEscape();
  EXPECT_EQ(sketch_->selectionHead, nullptr);
  EXPECT_TRUE(ActivityRunning(activity::kMotionsRunning));
  HandleEscape();
  EXPECT_FALSE(ActivityRunning(activity::kMotionsRunning));
  EXPECT_FALSE(RectIsEmpty(sketch_->traceArea));
  HandleEscape();
  EXPECT_TRUE(RectIsEmpty(sketch_->traceArea));
}

TEST_F(ActivityTest, EscapeWithAConstructionToolChoosesTheDefaultAndKeepsTheSelection) {
  GObj* a = Point(10, 10);
  Select({a});
  SelectToolboxEntry(4, 1, false);  // segment
  SetActivity(activity::kConstruction);
  Pointer().state = kPointerConstructing;
  HandleEscape();
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  EXPECT_EQ(g_stopped, (std::vector<uint16_t>{activity::kConstruction}));
  EXPECT_EQ(sketch_->selectionHead, a);
  // The test wrote this state directly and does not check that Escape resets it, so it puts it
  // back itself.
  Pointer().state = kPointerIdle;
}

TEST_F(ActivityTest, EscapeCancelsATextEditAndDoesNothingElse) {
  GObj* a = Point(10, 10);
  Select({a});
  int marker = 0;
  sketch_->textEditing = &marker;
  SetActivity(activity::kTextEdit);
  HandleEscape();
  // The single false is the commit argument: Escape ends the edit without committing it.
  EXPECT_EQ(g_textEditEnds, std::vector<bool>{false});
  EXPECT_EQ(sketch_->selectionHead, a);
  // RecordTextEditEnd leaves this pointer alone, so it is cleared before marker goes out of scope
  // and the sketch is left pointing at a dead local.
  sketch_->textEditing = nullptr;
}

TEST_F(ActivityTest, EscapeEndsPopupsAndMarkerInkFirst) {
  GObj* a = Point(10, 10);
  Select({a});
  SetActivity(activity::kPopups | activity::kMarkerInk);
  HandleEscape();
  EXPECT_EQ(g_stopped, std::vector<uint16_t>{activity::kPopups});
  HandleEscape();
  EXPECT_EQ(g_stopped, (std::vector<uint16_t>{activity::kPopups, activity::kMarkerInk}));
  EXPECT_EQ(sketch_->selectionHead, a);
}

TEST_F(ActivityTest, EscapeStopsAtABusyPointerOrATouch) {
  GObj* a = Point(10, 10);
  Select({a});
  for (int32_t state : {kPointerPressedOnObject, kPointerDraggingObjects, kPointerMarquee, kPointerTrackerActive}) {
    Pointer().state = state;
    HandleEscape();
    EXPECT_EQ(sketch_->selectionHead, a) << state;
  }
  Pointer().state = kPointerIdle;
  // The pointer is idle again by now, so the contact alone must hold Escape back.
  SetTouchContactsDown(1);
  HandleEscape();
  EXPECT_EQ(sketch_->selectionHead, a);
  SetTouchContactsDown(0);
  // An armed tracker is let go and Escape goes on.
  ArmToolTracker(&CountingTracker, nullptr, 0, 0);
  // Unlike kPointerTrackerActive above, a tracker that is merely armed does not use up the key
  // press: the same press ends it and clears the selection.
  HandleEscape();
  EXPECT_EQ(g_trackerEnds, 1);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_EQ(sketch_->selectionHead, nullptr);
}

TEST_F(ActivityTest, IdenticalPromptRequestsUpdateTheStatusBarOnce) {
  host_.statusTexts.clear();
  const uint32_t before = GetStatusChangeCount();
  RequestStatusText(3);
  RequestStatusText(3);
  // Both requests are counted, though only one text reaches the status bar below.
  EXPECT_EQ(GetStatusChangeCount(), before + 2);
  EXPECT_TRUE(host_.statusTexts.empty());  // deferred to an idle pass
  while (IdleTask_RunDue()) {
  }
  ASSERT_EQ(host_.statusTexts.size(), 1u);
  EXPECT_FALSE(host_.statusTexts[0].empty());
  // The same prompt is already showing, so another request followed by idle passes adds no text.
  RequestStatusText(3);
  while (IdleTask_RunDue()) {
  }
  EXPECT_EQ(host_.statusTexts.size(), 1u);
  // The empty text arrives at once, with no idle pass in between.
  ClearStatusProvider(true);
  ASSERT_EQ(host_.statusTexts.size(), 2u);
  EXPECT_TRUE(host_.statusTexts[1].empty());  // the shell's idle text
}

TEST_F(ActivityTest, BringingASketchToTheFrontShowsAPendingPromptAtOnce) {
  host_.statusTexts.clear();
  RequestStatusText(14);
  ActivateCurrentSketch();
  ASSERT_EQ(host_.statusTexts.size(), 1u);
  // The prompt was shown by the activation, so draining the idle tasks must not show it again.
  while (IdleTask_RunDue()) {
  }
  EXPECT_EQ(host_.statusTexts.size(), 1u);
}

TEST_F(ActivityTest, AnotherSketchInFrontEndsTheTrackerAndTheConstruction) {
  ArmToolTracker(&CountingTracker, nullptr, 0, 0);
  SetActivity(activity::kConstruction | activity::kMotionsRunning);
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  SetCurrentSketch(other);
  ActivateCurrentSketch();
  EXPECT_EQ(g_trackerEnds, 1);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  // Motions go on in the sketch that went to the back (they are not
  // stopped); the construction ends. The motion bit follows the sketch in
  // front, which has none.
  EXPECT_EQ(g_stopped, std::vector<uint16_t>{activity::kConstruction});
  EXPECT_FALSE(ActivityRunning(activity::kMotionsRunning));
  // The fixture's sketch comes back to the front first, so the other one is not current when it is
  // destroyed.
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  Sketch_Destroy(other);
  SetCurrentSketch(sketch_);
  ClearActivity(activity::kMotionsRunning);
}

}  // namespace
}  // namespace vgp::testing
