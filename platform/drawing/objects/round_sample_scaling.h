#pragma once
// Circle and arc samples are drawn from their own geometry, so a printing or
// export pass maps them here: centres and points through the output
// transform, radii by its scale. Undefined samples are left as they are.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

void ScaleCircleSample(uint8_t* bytes, const OutputTransform& output);
void ScaleArcSample(uint8_t* bytes, const OutputTransform& output);
// Any sample of a holder (a locus or an iterated image): circles and arcs
// here, other shapes through their record's step. False for a record without
// one.
bool ScaleHolderSample(int32_t shape, uint8_t* bytes, const GObj* holder, const ShapeWorkArea& work,
                       const OutputTransform& output);

}  // namespace vgp
