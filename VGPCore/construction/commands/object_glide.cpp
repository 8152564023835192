// Gliding a point or a picture's corner to its target in timed visible steps.

#include "VGPCore/construction/commands/object_glide.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr int kGlideInterrupts = kInterruptKey | kInterruptClick | kInterruptEscape;

bool PositionOf(const GObj* object, PointD& at) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  return kinds.PointPosition(object, at) || kinds.PictureOrigin(object, at);
}

void MoveTo(GObj* object, PointD at) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  PointD unused;
  if (kinds.PointPosition(object, unused)) {
    kinds.SetPointPosition(object, at);
  } else {
    kinds.SetPictureOrigin(object, at);
  }
}

}  // namespace

int32_t GlideObjectTo(GObj* object, double x, double y) {
  PointD start;
  if (!PositionOf(object, start)) return 0;
  const PointD target{x, y};
  Sketch* sketch = CurrentSketch();
  int32_t late = 0;
  int32_t shown = 0;
  bool stop = false;
  for (int32_t step = 1;; ++step) {
    const uint32_t began = Platform().GetTickCount();
    const bool last = stop || step >= kGlideSteps;
    if (last) {
      MoveTo(object, target);
    } else {
      const double f = static_cast<double>(step) / kGlideSteps;
      MoveTo(object, PointD{start.x + f * (target.x - start.x), start.y + f * (target.y - start.y)});
    }
    ++shown;
    RecomputeDependents(object);
    RunIdleTasksAdaptive();
    if (sketch && !RectIsEmpty(sketch->dirtyRect)) Host().FlushDirtyRegion(true);
    if (last) break;
    const uint32_t deadline = began + kGlideStepMs;
    uint32_t now = Platform().GetTickCount();
    while (static_cast<int32_t>(now - deadline) < 0) {
      if (Host().PollUserInterrupt(kGlideInterrupts)) {
        stop = true;
        break;
      }
      now = Platform().GetTickCount();
    }
    // A step that ended after its deadline: late glides skip ahead.
    if (!stop && static_cast<int32_t>(now - deadline) > 0) {
      ++late;
      step += late;
    }
  }
  return shown;
}

}  // namespace vgp
