#pragma once
// The construction data record (2003): an object's parameter block moved by
// the parameter-stream routine that its construction row names. The object
// side of every routine is a ParameterBlockObject: the construction row, the
// genus of the first parent for a path parameter, and the block's words.

#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/document/streams/parameter_block.h"
#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

inline constexpr uint32_t kConstructionDataRecord = 2003;

using ParameterStreamRoutine = int32_t (*)(RecordTransfer& transfer);

// The routine of a row's stream; null for kNone and for streams whose kind
// has not supplied one (action buttons until their kind exists).
ParameterStreamRoutine ParameterStreamOf(ParamStreamId stream);

// The block an object holds, as the routines take it; false when the object
// has no block.
bool ParameterBlockObject_FromObject(const GObj* object, ParameterBlockObject& out);
// A new list holding the block's words for an object being built; 0 when
// memory is short.
ListHandle ParameterBlockObject_MakeList(const ParameterBlockObject& block);

// The construction row that a stored 2003 record names (its first field, one
// byte in file version 1, else 16 bits); kNoConstraintRow for a code of 128
// or more, a code no row carries, or a record too short to hold the field.
ConstraintRow ConstructionDataRow(const uint8_t* payload, uint32_t length, const FormatDescriptor& format);

// Writes the object's 2003 record when its row keeps a block in files. 0 when
// there is nothing to write, 13 when the block cannot be carried (a row or a
// path genus without a file code, a routine that refuses the format).
int32_t WriteConstructionData(GObj* object, StreamHandle stream, const FormatDescriptor& format,
                              std::vector<uint8_t>& buffer);

// Reads a 2003 payload for an object of the row into block: 12 when the row
// named by the record is not the object's, has no parameter-stream routine,
// or the routine cannot place the block; otherwise the routine's result.
int32_t ReadConstructionData(ConstraintRow row, const uint8_t* payload, uint32_t length, const FormatDescriptor& format,
                             ParameterBlockObject& block);

}  // namespace vgp
