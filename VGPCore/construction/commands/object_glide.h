#pragma once
// Gliding a point (or a picture's corner) to a place in 25 visible steps, so
// that the user sees where a merged point goes. Each step is redrawn at once
// and given 20 ms; steps that run late make the glide skip ahead, and a key
// or click ends it at the target.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kGlideSteps = 25;
inline constexpr uint32_t kGlideStepMs = 20;

// Answers the number of steps shown.
int32_t GlideObjectTo(GObj* object, double x, double y);

}  // namespace vgp
