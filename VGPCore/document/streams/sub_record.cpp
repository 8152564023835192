// Parsing, writing and checking the heads of sub-records inside a kind's record.

#include "VGPCore/document/streams/sub_record.h"

#include "VGPCore/document/streams/byte_cursor.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

// The record is reset first, so a failed parse leaves zero lengths and null pointers.
int32_t SubRecord_Parse(const uint8_t* at, size_t available, SubRecord& out) {
  out = SubRecord{};
  if (at == nullptr || available < kSubRecordHeadSize) return kResultDamaged;
  const uint32_t dataLength = LoadLe32(at + 8);
  if (!RecordHolds(available, dataLength, 1, kSubRecordHeadSize)) return kResultDamaged;
  out.tag = LoadLe32(at);
  out.totalLength = LoadLe32(at + 4);
  out.dataLength = dataLength;
  out.dataStart = at + kSubRecordHeadSize;
  out.dataEnd = out.dataStart + dataLength;
  // Counted from the end of the data, not of the total: 40 available bytes with 20 of data leave
  // 8.
  out.leftAfter = available - kSubRecordHeadSize - uint64_t{dataLength};
  return kResultOk;
}

bool SubRecord_WriteHead(size_t& remaining, uint8_t*& cursor, uint32_t tag, uint32_t dataLength, uint32_t extra) {
  // The sum is made in 64 bits so that an overflow shows instead of wrapping: 0xFFFFFFF0 of data
  // and 10 extra exceed the limit.
  const uint64_t total = uint64_t{dataLength} + extra + kSubRecordHeadSize;
  // Room is tested for the head alone; the caller answers for the room of the data.
  if (total > UINT32_MAX || remaining < kSubRecordHeadSize) return false;
  StoreLe32(cursor, tag);
  StoreLe32(cursor + 4, static_cast<uint32_t>(total));
  StoreLe32(cursor + 8, dataLength);
  cursor += kSubRecordHeadSize;
  remaining -= kSubRecordHeadSize;
  return true;
}

int32_t SubRecord_CheckTag(uint32_t tag) { return tag == kSubRecordTag ? kResultOk : kResultDamaged; }

}  // namespace vgp
