#pragma once
// The stored form of the transformation rows' parameter blocks and of the
// colour-by-value block in the record-transfer protocol. The object side of
// a transfer is a ParameterBlockObject (the construction row and the block's
// words), the record side the stored record; a file of the oldest record
// version keeps the legacy form.

#include <cstdint>

#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

// The parameter stream of a transformation layout. Measures 4 x block words in
// memory and the record size otherwise.
int32_t TransformParams_Stream(RecordTransfer& transfer, int32_t layout);
// The same for a row's stream id (kTransform1 ... kTransform20).
int32_t TransformParameterStream(ParamStreamId stream, RecordTransfer& transfer);
// The 20 bytes of a colour-by-value block, moved as they are.
int32_t ColorByValue_StreamParameter(RecordTransfer& transfer);

}  // namespace vgp
