#pragma once
// The stored parameter of a point on a path in files, on the clipboard and in
// undo images. The block's layout is the path class's, so the path's genus
// decides how it travels: doubles for most classes, a double and an edge
// index for polygons.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/parameter_block.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"

namespace vgp {

// The shared TransferParameter: the block's data as whole doubles.
int32_t PathParameter_TransferDoubles(RecordTransfer& transfer);
// The polygon's: a 16-byte block of which the double and the 16-bit edge
// index are converted and the rest written as zeros.
int32_t PathParameter_TransferPolygon(RecordTransfer& transfer);

// The parameter-stream routine of the point-on-path row. The path's genus
// comes from the object side when the block leaves memory (the genus of the
// point's first parent, put there by PointOnPath_BlockObject), from the
// header of an image, or from the genus code of a stored record. A code of
// 100 or more, a code without a genus, and a genus that is no path fail
// with 13; a record without a whole header with 39.
int32_t PointOnPath_StreamParameter(RecordTransfer& transfer);

// The object side of a point on a path: its construction, the genus of its
// first parent and the words of its block. False when the point has no
// block or no first parent.
bool PointOnPath_BlockObject(const GObj* point, ParameterBlockObject& out);

}  // namespace vgp
