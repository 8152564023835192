#pragma once
// Blinking objects to show which ones a command touched (hide, show all,
// crop). The blink is a short run of fade levels: a blocking loop on the
// main thread that keeps motions going by running the due idle tasks and
// repaints each step itself, without re-entering any event loop. On a slow
// display it skips levels rather than taking longer.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Modes: 0 fades out quickly, 4 slowly, 1 from half way out, 2 from half
// way back in, 3 all the way back in; other modes as 0. The fast flag halves
// each step's time and leaves the idle tasks alone.
enum FlashMode : int32_t {
  kFlashFadeOut = 0,
  kFlashFadeOutFromHalf = 1,
  kFlashFadeInFromHalf = 2,
  kFlashFadeIn = 3,
  kFlashFadeOutSlow = 4,
};

// Blinks the objects of a chain through their work links.
void FlashObjects(int32_t mode, GObj* chain, bool fast);

// The load value that the blink adapts (0..250): up while idle tasks keep
// running underneath it, down while they do not.
int32_t FlashLoadValue();

}  // namespace vgp
