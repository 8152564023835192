// Reversing values by a layout string and distributing records by a field table.

#include "VGPCore/document/legacy/legacy_byte_swap.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

// Brings records of the older documents into the native layout, either by reversing values in
// place or by copying fields from a cursor into a cleared destination or the scratch area. The
// layout {2, 1}, {1, 4} skips two bytes and reverses the next four. ReadFieldTable only moves
// bytes and does not reverse them. Both check each step against the room left before touching it,
// but steps already done stay done, so the data is not usable after a failure.
bool SwapRecordBytes(std::span<uint8_t> data, std::span<const SwapStep> layout) {
  size_t at = 0;
  for (const SwapStep& step : layout) {
    if (step.count == 0) break;
    if (step.size <= 1) {
      if (step.count > data.size() - at) return false;
      at += step.count;
      continue;
    }
    for (int i = 0; i < step.count; ++i) {
      if (step.size > data.size() - at) return false;
      std::reverse(data.begin() + static_cast<ptrdiff_t>(at), data.begin() + static_cast<ptrdiff_t>(at + step.size));
      at += step.size;
    }
  }
  return true;
}

int32_t ReadFieldTable(size_t size, LegacyByteCursor& cursor, std::span<const FieldRow> table,
                       std::span<uint8_t> destination, std::span<uint8_t, kLegacyScratchBytes> scratch) {
  const uint8_t* source = nullptr;
  // The cursor passes the whole record here, even if a row fails later.
  if (!cursor.Take(size, source)) return kResultEndOfData;
  std::fill(destination.begin(), destination.end(), uint8_t{0});
  for (const FieldRow& row : table) {
    if (row.count == 0) break;
    // A source inside the record leaves at least one byte available, which the length byte of a
    // string row relies on.
    if (row.source < 0 || static_cast<size_t>(row.source) >= size) return kResultDamaged;
    const uint8_t* from = source + row.source;
    size_t available = size - static_cast<size_t>(row.source);
    std::span<uint8_t> target = destination;
    size_t offset = static_cast<size_t>(row.destination);
    if (row.destination < 0) {
      target = scratch;
      // Destination -1 becomes scratch byte 0 and -5 becomes byte 4.
      offset = static_cast<size_t>(-(row.destination + 1));
    }
    if (offset > target.size()) return kResultDamaged;
    const size_t room = target.size() - offset;
    if (row.count > 0) {
      const size_t n = static_cast<size_t>(row.count);
      if (n > available || n > room) return kResultDamaged;
      std::memcpy(target.data() + offset, from, n);
      continue;
    }
    // A length byte, then the characters; at most -count - 1 of them are kept.
    const size_t most = static_cast<size_t>(-row.count) - 1;
    // The row needs room for its longest text and the zero byte, however short the actual text is.
    // With count -32, 10 bytes available and a length byte of 200, 9 characters are copied.
    if (most + 1 > room) return kResultDamaged;
    const size_t length = std::min<size_t>({from[0], most, available - 1});
    std::memcpy(target.data() + offset, from + 1, length);
    target[offset + length] = 0;
  }
  return kResultOk;
}

}  // namespace vgp
