// The arrow keys' nudge over the drag engine, stepped by the event loop.

#include "VGPCore/interaction/keyboard/arrow_nudge.h"

#include <memory>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/status_prompt.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr int32_t kErrCannotDrag = 138;
// How soon a step that waits for the sketch's tick looks again; the tick and
// the rest of the idle work run in the passes between.
constexpr int32_t kTickLookMs = 1;

class NudgeRun;
NudgeRun* g_nudge = nullptr;

// Each step moves the drag by the held keys' step, waits for the sketch's
// tick to apply it, shows it and, for the first two, pauses until 300 ms
// after the step began; it ends when no arrow key is held.
class NudgeRun final : public StepAnimation {
 public:
  NudgeRun(Sketch* on, int16_t dx, int16_t dy) : dx_(dx), dy_(dy) {
    sketch = on;
    g_nudge = this;
  }
  ~NudgeRun() override {
    if (g_nudge == this) g_nudge = nullptr;
  }

  // Moves the first step at once, as the key goes down.
  void Begin() { Move(); }

  int32_t Step() override {
    CurrentSketchScope scope(sketch);
    if (!ReadKeys()) return -1;
    switch (phase_) {
      case Phase::kWaitForTick:
        if (sketch->ticker.tickCount == tickCount_) return kTickLookMs;
        Host().FlushDirtyRegion(true);
        if (done_ < kNudgePausedSteps) {
          phase_ = Phase::kPause;
          return MillisecondsUntil(pauseEnd_);
        }
        [[fallthrough]];
      case Phase::kPause:
        ++done_;
        Move();
        return kTickLookMs;
    }
    return -1;
  }

  void End(bool) override {
    CurrentSketchScope scope(sketch);
    EndDragMove();
  }

 private:
  enum class Phase { kWaitForTick, kPause };

  bool ReadKeys() {
    int16_t dx = 0;
    int16_t dy = 0;
    if (!Host().ReadArrowKeyNudge(dx, dy)) return false;
    dx_ = dx;
    dy_ = dy;
    return true;
  }
  void Move() {
    pauseEnd_ = DeadlineAfter(kNudgeFirstStepsMs);
    x_ += dx_;
    y_ += dy_;
    tickCount_ = sketch->ticker.tickCount;
    SetDragCurrentPosition(x_, y_, false);
    phase_ = Phase::kWaitForTick;
  }

  int16_t dx_;
  int16_t dy_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t done_ = 0;
  int32_t tickCount_ = 0;
  int64_t pauseEnd_ = 0;
  Phase phase_ = Phase::kWaitForTick;
};

}  // namespace

bool NudgeRunning() { return g_nudge != nullptr; }

bool NudgeSelection(int16_t dx, int16_t dy) {
  // The running nudge reads the keys held itself: a repeat of its key, or
  // another arrow joining it, changes its step.
  if (g_nudge) return true;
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
  auto run = std::make_unique<NudgeRun>(sketch, dx, dy);
  run->Begin();
  StartStepAnimation(std::move(run), kTickLookMs);
  return true;
}

}  // namespace vgp
