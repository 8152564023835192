#pragma once
// Texts that quote objects an older document format cannot quote are written
// there as plain captions: for the length of the write they stand as free
// captions without parents, and are themselves again afterwards.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Phase 0 (before the records): 5 when the text is written as a plain
// caption, else 0. Phases 1 and 2 (after, or when the write stopped) put the
// text back.
int32_t Text_WriteHook(GObj* object, int32_t phase);

}  // namespace vgp
