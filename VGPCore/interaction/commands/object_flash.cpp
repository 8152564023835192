// The blinking of objects: fade levels stepped on the clock, skipping levels when late.

#include "VGPCore/interaction/commands/object_flash.h"

#include <algorithm>
#include <array>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/fade_level.h"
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

void InvalidateChain(GObj* chain) {
  for (GObj* o = chain; o; o = o->workLink) SketchServicesInUse().InvalidateObject(o);
}

int64_t TicksToMilliseconds(int64_t ticks) {
  const int64_t frequency = Platform().ClockCounterFrequency();
  return frequency == 0 ? ticks : (ticks * 1000 + frequency - 1) / frequency;
}

}  // namespace

int32_t FlashLoadValue() { return g_load; }

void FlashObjects(int32_t mode, GObj* chain, bool fast) {
  if (!chain) return;
  const FlashPace pace = kPaces[mode >= 0 && mode < static_cast<int32_t>(kPaces.size()) ? mode : 0];
  const int32_t stepMs = fast ? pace.stepMs / 2 : pace.stepMs;
  SetChainDrawFlag(chain, kDrawFlagFading, true);
  int32_t phase = pace.start;
  int32_t step = pace.direction;
  int64_t deadline = GetClockTicks();
  while (phase >= 1 && phase <= kMaxFadeLevel) {
    SetFadeLevel(phase);
    if (!fast) {
      const bool ran = SketchServicesInUse().RunDueIdleTasks() != 0;
      g_load = ran ? std::min(kLoadCeiling, g_load + kLoadUp) : std::max(0, g_load - kLoadDown);
    }
    InvalidateChain(chain);
    Host().FlushDirtyRegion(true);
    MillisecondsToTicks(deadline, stepMs);
    if (DeadlinePassed(deadline)) {
      step += pace.direction;
    } else {
      SleepMilliseconds(TicksToMilliseconds(deadline - GetClockTicks()));
      if (step * pace.direction > 1) step -= pace.direction;
    }
    phase += step;
  }
  SetChainDrawFlag(chain, kDrawFlagFading, false);
  SetFadeLevel(0);
  InvalidateChain(chain);
  Host().FlushDirtyRegion(true);
}

}  // namespace vgp
