#pragma once
// The drawn width of an outline by its width code, as the hit tests widen
// their reach by it. The widths are those of the screen (output scale 1):
// hit tests always run against the screen, never against a printout.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Width codes 0..3: 0.5, 1, 3 and 5 pixels; a code outside is read as the
// nearest one.
double LineWidthForCode(int32_t code);
// The width of the object's thickness code (its first style word).
double ObjectLineWidth(const GObj* object);
// The half size of the square that marks a lone sample of a connected locus
// drawn with the width code: 2, 2, 2.5 and 3.5 pixels.
double LineEndSquareHalfSizeForCode(int32_t code);

}  // namespace vgp
