// The blinking of objects: fade levels stepped on the clock by the event
// loop's idle passes, skipping levels when late.

#include "VGPCore/interaction/commands/object_flash.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/sketch_overlays.h"
#include "platform/drawing/render_context.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

struct FlashPace {
  int32_t start;
  int32_t direction;
  int32_t stepMs;
};

constexpr std::array<FlashPace, 5> kPaces = {{
    {1, +1, 25},   // 0
    {10, +1, 25},  // 1
    {10, -1, 25},  // 2
    {20, -1, 25},  // 3
    {1, +1, 50},   // 4
}};

constexpr int32_t kLoadUp = 30;
constexpr int32_t kLoadDown = 15;
constexpr int32_t kLoadCeiling = 250;

int32_t g_load = 0;

// Whether idle work other than the animations is scheduled: the motions and
// ticks that go on underneath a blink.
bool OtherIdleWorkScheduled() {
  for (const IdleTask* task = IdleTask_ListHead(); task; task = task->next) {
    if (task->active && !IsStepAnimationTask(task)) return true;
  }
  return false;
}

class FlashRun;
// The fade level is one for the program: one blink runs at a time.
FlashRun* g_flash = nullptr;

void DrawLiftedObjects(const SketchOverlay& overlay, GraphicsPort& port);

class FlashRun final : public StepAnimation {
 public:
  FlashRun(int32_t mode, GObj* chain, bool fast, std::function<void()> then) : then_(std::move(then)), fast_(fast) {
    sketch = CurrentSketch();
    const FlashPace pace = kPaces[mode >= 0 && mode < static_cast<int32_t>(kPaces.size()) ? mode : 0];
    stepMs_ = fast ? pace.stepMs / 2 : pace.stepMs;
    direction_ = pace.direction;
    step_ = pace.direction;
    phase_ = pace.start;
    // The chain's work links are free for others once the command returns.
    // An object that can be drawn alone is lifted over the screen while it
    // blinks: each step draws it and nothing under it (a locus over a grid
    // costs the locus); the others are drawn again with all under them.
    for (GObj* o = chain; o; o = o->workLink) (DrawsObjectApart(o) ? lifted_ : objects_).push_back(o);
    SetFadeLevel(phase_);
    SetChainDrawFlag(chain, kDrawFlagFading, true);
    for (GObj* o : lifted_) SetObjectDrawFlag(o, kDrawFlagLifted, true);
    if (!lifted_.empty()) {
      overlay_.draw = &DrawLiftedObjects;
      overlay_.sketch = sketch;
      overlay_.data = this;
      LinkSketchOverlay(overlay_);
    }
    deadline_ = GetClockTicks();
    g_flash = this;
  }

  // The lifted objects at the current level, each as its category draws it.
  void DrawLifted(GraphicsPort& port) const {
    RenderContext context(&port);
    const auto edge = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    const Rect16 region{edge(port.viewRect.left), edge(port.viewRect.top), edge(port.viewRect.right),
                        edge(port.viewRect.bottom)};
    LiftedObjectsDrawScope scope;
    for (GObj* o : lifted_) DrawObjectApart(context, o, GetObjectCategory(o), region);
  }
  ~FlashRun() override {
    if (g_flash == this) g_flash = nullptr;
  }

  int32_t Step() override {
    if (phase_ < 1 || phase_ > kMaxFadeLevel) return -1;
    CurrentSketchScope scope(sketch);
    SetFadeLevel(phase_);
    if (!fast_) {
      g_load = OtherIdleWorkScheduled() ? std::min(kLoadCeiling, g_load + kLoadUp) : std::max(0, g_load - kLoadDown);
    }
    Invalidate();
    Host().FlushDirtyRegion(true);
    RepaintOverlayArea(sketch, LiftedArea());
    MillisecondsToTicks(deadline_, stepMs_);
    if (DeadlinePassed(deadline_)) {
      // Late: the next step skips levels rather than the whole taking longer.
      step_ += direction_;
    } else if (step_ * direction_ > 1) {
      step_ -= direction_;
    }
    phase_ += step_;
    return static_cast<int32_t>(MillisecondsUntil(deadline_));
  }

  void End(bool finished) override {
    CurrentSketchScope scope(sketch);
    UnlinkSketchOverlay(overlay_);
    // Set down again, drawn by the passes in their places.
    for (GObj* o : lifted_) SetObjectDrawFlag(o, kDrawFlagLifted | kDrawFlagFading, false);
    for (GObj* o : objects_) SetObjectDrawFlag(o, kDrawFlagFading, false);
    SetFadeLevel(0);
    if (finished) Invalidate();
    // What the command does after the blink is done even when the sketch
    // goes away, so that no step is left half made.
    if (then_) then_();
    if (finished) Host().FlushDirtyRegion(true);
  }

 private:
  void Invalidate() {
    for (GObj* o : objects_) SketchServicesInUse().InvalidateObject(o);
  }
  Rect16 LiftedArea() const {
    Rect16 area = kEmptyRect16;
    for (const GObj* o : lifted_) {
      const Rect16 drawn = ObjectDrawnArea(o);
      if (!RectIsEmpty(drawn)) RectUnion(area, drawn);
    }
    return area;
  }

  std::vector<GObj*> objects_;
  std::vector<GObj*> lifted_;
  SketchOverlay overlay_;
  std::function<void()> then_;
  bool fast_ = false;
  int32_t stepMs_ = 25;
  int32_t direction_ = 1;
  int32_t step_ = 1;
  int32_t phase_ = 1;
  int64_t deadline_ = 0;
};

void DrawLiftedObjects(const SketchOverlay& overlay, GraphicsPort& port) {
  static_cast<const FlashRun*>(overlay.data)->DrawLifted(port);
}

}  // namespace

int32_t FlashLoadValue() { return g_load; }

bool FlashRunning() { return g_flash != nullptr; }

void FlashObjects(int32_t mode, GObj* chain, bool fast, std::function<void()> then) {
  if (!chain) {
    if (then) then();
    return;
  }
  // The blink before this one shows its end first.
  if (g_flash) FinishStepAnimation(g_flash);
  StartStepAnimation(std::make_unique<FlashRun>(mode, chain, fast, std::move(then)), 0);
}

}  // namespace vgp
