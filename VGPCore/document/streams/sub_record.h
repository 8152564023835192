#pragma once
// Sub-records inside a kind's record: a 12-byte head {u32 tag, u32 total length,
// u32 data length} followed by the data and, within the total, extra bytes.

#include <cstddef>
#include <cstdint>

namespace vgp {

inline constexpr uint32_t kSubRecordHeadSize = 12;
inline constexpr uint32_t kSubRecordTag = 2300;

struct SubRecord {
  uint32_t tag = 0;
  uint32_t totalLength = 0;
  uint32_t dataLength = 0;
  const uint8_t* dataStart = nullptr;
  const uint8_t* dataEnd = nullptr;
  uint64_t leftAfter = 0;  // bytes of the available ones after the data
};

// 39 when the available bytes cannot hold the head and the data it announces.
int32_t SubRecord_Parse(const uint8_t* at, size_t available, SubRecord& out);
// Writes {tag, dataLength + extra + 12, dataLength} and advances the cursor;
// false (nothing written) when the head does not fit or the total overflows.
bool SubRecord_WriteHead(size_t& remaining, uint8_t*& cursor, uint32_t tag, uint32_t dataLength, uint32_t extra);
// 0 for the one tag that sub-records carry, else 39.
int32_t SubRecord_CheckTag(uint32_t tag);

}  // namespace vgp
