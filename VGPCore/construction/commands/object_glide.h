#pragma once
// Gliding a point (or a picture's corner) to a place in 25 visible steps, so
// that the user sees where a merged point goes. The first step shows at once
// and the rest in the idle passes, 20 ms apart, each painted before the next;
// a step that runs late makes the glide's steps 20 ms longer and skips it
// ahead, and input ends it at the place (the shell finishes running animations before it hands input on).

#include <functional>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kGlideSteps = 25;
inline constexpr uint32_t kGlideStepMs = 20;

// Once the glide is over, `then` runs: with true when the object stands at
// the place (all steps shown, or input ended it early), with false when its
// sketch is going away (nothing more is drawn or moved). An object with no
// place of its own does not glide: `then(true)` runs at once.
void GlideObjectTo(GObj* object, double x, double y, std::function<void(bool finished)> then);

}  // namespace vgp
