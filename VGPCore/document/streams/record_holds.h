#pragma once
// Whether a record is long enough for what its counts announce. The fields
// themselves are read and written with the little-endian helpers
// (little_endian.h, the kinds' record_bytes.h).

#include <cstddef>
#include <cstdint>

namespace vgp {

// Whether a record of available bytes holds count elements of elementSize bytes
// after fixed bytes. Worked in 64 bits with overflow refused, so a hostile count
// cannot wrap past the check.
bool RecordHolds(uint64_t available, uint64_t count, uint64_t elementSize, uint64_t fixed);

}  // namespace vgp
