#pragma once
// Blinking objects to show which ones a command touched (hide, show all,
// crop). The blink is a short run of fade levels, each an idle task of the
// event loop (see step_animations.h), so that every level is painted on
// screen and motions go on between them. On a slow display it skips levels
// rather than taking longer. What the command does once the objects have
// blinked follows the blink; input that arrives meanwhile ends it first.

#include <cstdint>
#include <functional>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Modes: 0 fades out quickly, 4 slowly, 1 from half way out, 2 from half
// way back in, 3 all the way back in; other modes as 0. The fast flag halves
// each step's time and leaves the load value as it is.
enum FlashMode : int32_t {
  kFlashFadeOut = 0,
  kFlashFadeOutFromHalf = 1,
  kFlashFadeInFromHalf = 2,
  kFlashFadeIn = 3,
  kFlashFadeOutSlow = 4,
};

// Blinks the objects of a chain through their work links, then runs then
// (at once without objects). A blink still running ends first.
void FlashObjects(int32_t mode, GObj* chain, bool fast, std::function<void()> then = {});
// Whether a blink runs.
bool FlashRunning();

// The load value that the blink adapts (0..250): up while idle tasks keep
// running underneath it, down while they do not.
int32_t FlashLoadValue();

}  // namespace vgp
