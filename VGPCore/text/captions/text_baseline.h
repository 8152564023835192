#pragma once
// Where the captions of two texts sit, so that a dragged text can line its
// baseline up with another's.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The baselines of a (its first line) and b (its last line) in sketch
// coordinates: each text's top, its caption's ascent and its kind's caption
// margin. When one caption starts with running text and the other does not
// (a fraction, several lines), the one with running text counts from the
// middle of its letters instead. False when either has no laid-out caption.
bool Text_BaselinePair(const GObj* a, const GObj* b, int32_t& yOfA, int32_t& yOfB);

}  // namespace vgp
