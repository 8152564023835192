#pragma once
// The solver of coordinate and equation texts: a point's coordinates or polar
// coordinates, the equation of a straight object or of a circle, in the
// coordinate system that is the text's second parent.

#include <cstddef>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Rows 57 (coordinates), 88 (polar coordinates), 58 (a line's equation) and
// 59 (a circle's equation); parents: the measured object, the system.
void EquationText_Solve(GObj* object, GObj* const* parents, size_t count);

}  // namespace vgp
