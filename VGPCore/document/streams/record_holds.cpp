// The length check of records whose counts a damaged file may inflate.

#include "VGPCore/document/streams/record_holds.h"

namespace vgp {

bool RecordHolds(uint64_t available, uint64_t count, uint64_t elementSize, uint64_t fixed) {
  uint64_t elements = 0, needed = 0;
  if (__builtin_mul_overflow(count, elementSize, &elements)) return false;
  if (__builtin_add_overflow(elements, fixed, &needed)) return false;
  return needed <= available;
}

}  // namespace vgp
