#pragma once
// Cropping a picture to a polygon: a new picture cut to the polygon takes the
// place of the source, which blinks and is hidden, all as one undo step.

#include <cstdint>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

inline constexpr int32_t kCropNoOverlapError = 452;
inline constexpr uint16_t kCropUndoName = kUndoCreated;

// Execute 75 (argument 0): the selected picture and polygon, in either order.
void Command_CropPicture(int32_t argument);

}  // namespace vgp
