#pragma once
// The two little languages that turn a record of either byte order into the
// native layout: a layout string of (count, size) pairs that reverses values
// in place, and a field table of {source, destination, count} rows that
// redistributes a big-endian record into the native one.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/document/legacy/legacy_byte_cursor.h"

namespace vgp {

// One (count, size) pair; a pair whose count is 0 ends the string.
struct SwapStep {
  uint8_t count;
  uint8_t size;
};

// A row {source offset, destination offset, count}; a row whose count is 0
// ends the table. A negative destination -(1 + k) writes to byte k of the
// scratch area; a negative count -n copies a length-prefixed string of at
// most n - 1 characters followed by a zero byte.
struct FieldRow {
  int16_t source;
  int16_t destination;
  int16_t count;
};

inline constexpr size_t kLegacyScratchBytes = 16;

// Size 1 skips count bytes; otherwise count values of size bytes are each
// reversed. Steps that would pass the end of the data stop the walk: false.
bool SwapRecordBytes(std::span<uint8_t> data, std::span<const SwapStep> layout);

// Reads size bytes of a source record, clears the destination and applies the
// table. 25 when the source record is cut short; 39 when a row reaches past
// the source, the destination or the scratch area.
int32_t ReadFieldTable(size_t size, LegacyByteCursor& cursor, std::span<const FieldRow> table,
                       std::span<uint8_t> destination, std::span<uint8_t, kLegacyScratchBytes> scratch);

}  // namespace vgp
