#pragma once
// Making the images of the selected objects under one transformation, as one
// batch: all of them or none, one undo step outside previews.

#include <cstddef>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/transform/transform_parents.h"

namespace vgp {

// The images of the objects; a preview's new images are provisional and
// leave the selection alone, the others are selected and show their labels
// when the sketch wants them. True when the batch made its images.
bool ApplyTransformTo(GObj* const* objects, size_t count, const TransformParents& parents, bool preview);
// The same over the selection.
bool ApplyTransform(const TransformParents& parents, bool preview);

}  // namespace vgp
