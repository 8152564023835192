#pragma once
// Circle and arc samples are drawn from their own geometry, so a printing or
// export pass maps them here: centres and points through the output
// transform, radii by its scale. Undefined samples are left as they are.

#include <cstdint>

#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

void ScaleCircleSample(uint8_t* bytes, const OutputTransform& output);
void ScaleArcSample(uint8_t* bytes, const OutputTransform& output);

}  // namespace vgp
