#pragma once
// Which object reference of a text's caption lies under a sketch point: the
// reference nodes of the caption are tested in document order against their
// laid-out rectangles, so that a pick session can hand over the object a
// caption names instead of the caption itself.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Only texts of the referencing construction have references. The first
// reference under the point whose object is not a button is found: the
// object, and 4 x the reference's index + 2 as its code. False when none is.
bool HitTestTextReference(const GObj* text, SketchPoint point, GObj** referenced, int32_t* code);

// The reference index a code stands for.
inline int32_t TextReferenceIndexOfCode(int32_t code) { return (code - 2) / 4; }

}  // namespace vgp
