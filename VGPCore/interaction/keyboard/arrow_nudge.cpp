// The arrow keys' nudge loop over the drag engine.

#include "VGPCore/interaction/keyboard/arrow_nudge.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/status_prompt.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr int32_t kErrCannotDrag = 138;
constexpr int32_t kIdleLoadCeiling = 250;
constexpr int32_t kIdleLoadRise = 30;
constexpr int32_t kIdleLoadFall = 15;

int32_t g_idleLoad = 0;

struct NudgeStep {
  int16_t dx = 0;
  int16_t dy = 0;
  bool held = true;
};

// One pass of waiting: due idle work, a millisecond's rest (on the
// platform's clock, so that a test's clock moves too), then the keys held now.
void IdlePass(NudgeStep& step) {
  const int32_t ran = SketchServicesInUse().RunDueIdleTasks();
  if (ran != 0) {
    if (g_idleLoad < kIdleLoadCeiling) g_idleLoad += kIdleLoadRise;
  } else if (g_idleLoad != 0) {
    g_idleLoad -= kIdleLoadFall;
  }
  Platform().Sleep(1);
  int16_t dx = 0;
  int16_t dy = 0;
  step.held = Host().ReadArrowKeyNudge(dx, dy);
  if (step.held) {
    step.dx = dx;
    step.dy = dy;
  }
}

// Waits until the sketch ticks (the drag applies the position on the tick),
// or until the key is let go.
void WaitForTick(Sketch* sketch, NudgeStep& step) {
  const int32_t count = sketch->ticker.tickCount;
  while (step.held && sketch->ticker.tickCount == count) IdlePass(step);
}

void WaitUntil(int64_t deadline, NudgeStep& step) {
  while (step.held && !DeadlinePassed(deadline)) IdlePass(step);
}

}  // namespace

int32_t NudgeIdleLoad() { return g_idleLoad; }

bool NudgeSelection(int16_t dx, int16_t dy) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->selectionHead || sketch->selectionHead == kNoLink) return false;
  // The nudge ends without a message when the reserve cannot be had.
  if (RefillMemoryReserve()) return false;
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, SelectionToChain(nullptr));
  if (!records) {
    CoreLifecycleServicesInUse().ShowError(kErrCannotDrag, false);
    return true;
  }
  const UndoDescription undo{kMoveUndoName, kDisplayCodeFromSelection, false, nullptr};
  if (BeginDragMove(nullptr, nullptr, std::move(records), SketchPoint{0, 0}, undo) == 0) return true;
  ClearStatusProvider(false);
  NudgeStep step{dx, dy, true};
  int32_t x = 0;
  int32_t y = 0;
  for (int32_t done = 0; step.held; ++done) {
    const int64_t pauseEnd = DeadlineAfter(kNudgeFirstStepsMs);
    x += step.dx;
    y += step.dy;
    SetDragCurrentPosition(x, y, false);
    WaitForTick(sketch, step);
    Host().FlushDirtyRegion(true);
    if (done < kNudgePausedSteps) WaitUntil(pauseEnd, step);
  }
  EndDragMove();
  return true;
}

}  // namespace vgp
