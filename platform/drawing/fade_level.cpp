// The fade level of fading objects.

#include "platform/drawing/fade_level.h"

#include <algorithm>

namespace vgp {

namespace {
int32_t gFadeLevel = 0;
}

void SetFadeLevel(int32_t level) { gFadeLevel = std::clamp<int32_t>(level, 0, kMaxFadeLevel); }

int32_t GetFadeLevel() { return gFadeLevel; }

}  // namespace vgp
