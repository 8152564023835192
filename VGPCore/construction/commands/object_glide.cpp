// Gliding a point or a picture's corner to its target in timed visible steps.

#include "VGPCore/construction/commands/object_glide.h"

#include <memory>
#include <utility>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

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

class Glide final : public StepAnimation {
 public:
  Glide(GObj* object, PointD start, PointD target, std::function<void(bool)> then)
      : object_(object), start_(start), target_(target), then_(std::move(then)) {
    sketch = CurrentSketch();
  }

  // Shows the step the glide has come to; answers the milliseconds to the
  // next, or -1 once the object stands at its target.
  int32_t Step() override {
    CurrentSketchScope scope(sketch);
    const int64_t began = GetClockTicks();
    ++step_;
    const bool last = step_ >= kGlideSteps;
    // Where it stood is drawn again without it; its dependents' old places
    // are taken care of by their recompute.
    SketchServicesInUse().InvalidateObject(object_);
    if (last) {
      MoveTo(object_, target_);
    } else {
      const double f = static_cast<double>(step_) / kGlideSteps;
      MoveTo(object_, PointD{start_.x + f * (target_.x - start_.x), start_.y + f * (target_.y - start_.y)});
    }
    Show();
    if (last) return -1;
    int64_t deadline = began;
    MillisecondsToTicks(deadline, stepMs_);
    // A step that ended after its deadline: late glides take longer steps and
    // skip ahead, more the later they keep running.
    if (DeadlinePassed(deadline)) {
      ++late_;
      stepMs_ += kGlideStepMs;
      step_ += late_;
    }
    return MillisecondsUntil(deadline);
  }

  void End(bool finished) override {
    if (finished) {
      CurrentSketchScope scope(sketch);
      if (step_ < kGlideSteps) {
        SketchServicesInUse().InvalidateObject(object_);
        MoveTo(object_, target_);
        Show();
      }
    }
    if (then_) then_(finished);
  }

 private:
  // The idle work a step leaves (a locus resampled, say) runs in the passes
  // between steps.
  void Show() {
    RecomputeDependents(object_);
    if (sketch && !RectIsEmpty(sketch->dirtyRect)) Host().FlushDirtyRegion(true);
  }

  GObj* object_;
  PointD start_;
  PointD target_;
  std::function<void(bool)> then_;
  int64_t stepMs_ = kGlideStepMs;
  int32_t step_ = 0;
  int32_t late_ = 0;
};

}  // namespace

void GlideObjectTo(GObj* object, double x, double y, std::function<void(bool finished)> then) {
  PointD start;
  if (!PositionOf(object, start)) {
    if (then) then(true);
    return;
  }
  auto glide = std::make_unique<Glide>(object, start, PointD{x, y}, std::move(then));
  const int32_t next = glide->Step();
  if (next < 0) {
    glide->End(true);
    return;
  }
  StartStepAnimation(std::move(glide), next);
}

}  // namespace vgp
