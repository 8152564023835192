#pragma once
// The stored form of a transformation's parameter block. A record holds a
// 32-bit head with the construction's external code, then the block's parts at
// their in-memory places, each converted: an angle as {sin, cos, angle, unit}
// (28 bytes), a ratio (8), a distance as {pixels, value, unit} (20). The
// legacy document form keeps only {sin, cos} of an angle (16 bytes) and a
// distance as one number in 1/96 inch (8 bytes), with the code in the head's
// first byte.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/tables/construction_ids.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"

namespace vgp {

enum TransformStreamForm : int32_t {
  kTransformStreamCurrent = 0,
  kTransformStreamLegacy = 1,
};

// The sketch settings that the conversions need: its angle and distance units,
// the pixels per distance unit, and the screen's pixels per inch that the
// legacy 1/96-inch distances are measured against.
struct TransformStreamContext {
  int32_t angleUnit = 0;
  int32_t distanceUnit = 0;
  double pixelsPerUnit[3] = {1, 1, 1};
  double pixelsPerInch = 96;
};

// Results of reading a record.
inline constexpr int32_t kTransformStreamOk = kResultOk;
inline constexpr int32_t kTransformStreamLonger = kResultRecordLonger;        // 4: extra bytes ignored
inline constexpr int32_t kTransformStreamUnknownRow = kResultObjectsDropped;  // 12: the code names no construction
inline constexpr int32_t kTransformStreamMalformed = kResultDamaged;          // 39: too short

// 4 x block words in memory; 4 + 4 x block words in a record, or 4 + 4 x
// legacy words for the legacy form. 0 for a layout outside the table.
size_t TransformParams_MemorySize(int32_t layout);
size_t TransformParams_RecordSize(int32_t layout, int32_t form);

// Writes the record of a block; answers the bytes written, 0 when out is too
// short, the layout unknown or the row without an external code.
size_t TransformParams_WriteRecord(int32_t layout, int32_t form, ConstraintRow row, const TransformBlock& block,
                                   const TransformStreamContext& context, std::span<uint8_t> out);

// Reads a record into a block and the construction row it names. A legacy
// angle gets its angle back from sin and cos in the sketch's angle unit; a
// distance gets its pixels back from value and unit (current) or from the
// 1/96-inch number (legacy). The second distance of layouts 1 and 3 is stored
// negated in the legacy form.
int32_t TransformParams_ReadRecord(int32_t layout, int32_t form, std::span<const uint8_t> body,
                                   const TransformStreamContext& context, TransformBlock& block, ConstraintRow& row);

}  // namespace vgp
