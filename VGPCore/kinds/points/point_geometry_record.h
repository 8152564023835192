#pragma once
// The point's geometry record (2201) in the stream layer's record transfer,
// the form in which documents, the clipboard and undo images carry it. An
// object side addresses the point itself.

#include <cstdint>

#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

// Measures, writes, reads or exchanges the 16-byte record of x and y. A
// stored body shorter than 16 bytes fails with 39 and leaves the point as it
// was; a longer one is read with 4. The point's bounds follow the position
// it takes in.
int32_t Point_GeometryRecordTransfer(RecordTransfer& transfer);

}  // namespace vgp
