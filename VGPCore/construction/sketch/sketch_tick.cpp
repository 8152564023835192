// A sketch's ticker: starting it, each tick's work and ending a sketch's interaction.

#include "VGPCore/construction/sketch/sketch_tick.h"

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// The motion controller's bit that says the front sketch runs motions.
constexpr int32_t kMotionControllerRunningBit = 0x10;

// One routine for all sketches, not one per sketch: SketchTick calls it with the ticking sketch
// current. Null means there is no drag step.
SketchDragStep g_dragStep = nullptr;

// The ticker's task is its first member.
int32_t TickCallback(IdleTask* task, int32_t) { return SketchTick(reinterpret_cast<SketchTicker*>(task)); }

}  // namespace

// Calling this for a running ticker changes nothing. A fresh start also renews the deadline, so
// the first tick is not judged late against an old one.
SketchTicker* StartSketchTicker(Sketch* sketch) {
  SketchTicker& ticker = sketch->ticker;
  if (!ticker.task.active) {
    IdleTask_AddTimed(&ticker.task, TickCallback, 0, kSketchTickPeriodMs);
    ticker.deadline = DeadlineAfter(kSketchTickDeadlineMs);
  }
  return &ticker;
}

int32_t SketchTick(SketchTicker* ticker) {
  if (!ticker) {
    Sketch* current = CurrentSketch();
    if (!current) return 0;
    ticker = &current->ticker;
  }
  Sketch* sketch = ticker->owner;
  // The tick may belong to a background sketch, so that sketch is current for the whole tick, and
  // the previous one returns on every way out.
  CurrentSketchScope scope(sketch);
  SketchViewServices& services = SketchViewServicesInUse();
  ++ticker->tickCount;

  // Judged against the deadline the previous tick set, so it must come before the deadline is
  // renewed below.
  if (DeadlinePassed(ticker->deadline)) SetLateTickFlag();
  const int64_t now = GetClockTicks();
  int64_t delay = kSketchTickPeriodMs;
  // With an idle delay of 60, a background sketch is due again after 93 ms and the front one after
  // 33. Only the due time is stretched; the period stays the same.
  if (GlobalPreferences().backgroundTickDelay != 0 && !CurrentIsFront()) delay += IdleDelay();
  ticker->task.period = kSketchTickPeriodMs;
  ticker->task.due = now + MillisecondsToTicks(delay);
  ticker->deadline = now + MillisecondsToTicks(kSketchTickDeadlineMs);

  // From here on the parts only ever raise running, so a result of 0 means that none of them had
  // work.
  int32_t running = services.StepSketchMotions() != 0 ? 1 : 0;
  if (g_dragStep && g_dragStep() != 0) running = 1;

  const SketchDefaults* prefs = GetCurrentPreferences();
  if (prefs && prefs->traceFading > 0 && !RectIsEmpty(sketch->traceArea)) {
    running = 1;
    // The countdown is in ticks, not milliseconds. Starting from 0 it fades at once, then waits a
    // full period.
    if (--ticker->traceFadeCountdown <= 0) {
      services.FadeTraces();
      ticker->traceFadeCountdown = TraceFadePeriod(prefs->traceFading);
    }
  }
  if (sketch->textEditing) {
    services.BlinkEditorCaret();
    running = 1;
  }
  if (sketch->runningButtons) {
    services.TickButtons();
    running = 1;
  }
  if (sketch->popupControls && services.TickInfoBalloons()) running = 1;
  if (services.DropTrackingActive() && services.TrackDropTarget()) running = 1;

  // Comes last, so that one flush covers what all the steps above have changed.
  if (services.IsShownPage(sketch)) Host().FlushDirtyRegion(!CurrentIsFront());
  return running;
}

void SetSketchDragStep(SketchDragStep step) { g_dragStep = step; }

// Without the flag or an active ticker no tick runs, and the answer only tells whether there is a
// current sketch.
int32_t TickCurrentSketchNow(bool flag) {
  Sketch* sketch = CurrentSketch();
  if (flag && sketch && sketch->ticker.task.active) return SketchTick(&sketch->ticker);
  return sketch ? 1 : 0;
}

void ShutdownSketchInteraction(Sketch* sketch) {
  SketchViewServices& services = SketchViewServicesInUse();
  // Tested before the scope below, which makes the sketch current and would make this test true
  // for every sketch.
  if (sketch == CurrentSketch()) services.EndDropTracking();
  CurrentSketchScope scope(sketch);
  // A sketch closed from behind another still owns its playing sounds.
  services.StopSoundButtons();
  if (sketch->ticker.task.active) {
    services.StopSketchMotions(CurrentIsFront());
    IdleTask_Remove(&sketch->ticker.task);
  }
  services.ReleaseSketchMotions();
  services.FreeInfoBalloons();
  services.ClearMotionControllerBits(kMotionControllerRunningBit);
}

// A sketch that goes away must take its ticker out of the idle list first:
// the ticker lives in the sketch record.
void SketchServices::ShutdownSketchInteraction(Sketch* sketch) { vgp::ShutdownSketchInteraction(sketch); }

// Multiplies before the integer division: a difference of 7 gives 14 / 4 = 3 ticks. A difference
// of 1 gives 0, raised to 1. Higher fading means a shorter period.
int32_t TraceFadePeriod(int32_t fading) {
  const int32_t period = (kTraceFadeBase - fading) * 2 / 4;
  return period < 1 ? 1 : period;
}

}  // namespace vgp
