#pragma once
// The image of a point under a custom transformation (row 114): the
// transformation's pre-image point is put where the source point is, the
// chain from it to the image point is recomputed, and the image's place is
// taken before everything is put back.

#include <cstddef>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Parents: image point, source point, pre-image point, then the chain from
// the pre-image point to the image point.
void TransformedPoint_Solve(GObj* point, GObj* const* parents, size_t count);

}  // namespace vgp
