#pragma once
// The core's own 32-bit number format, used by records in files: bit 31 the
// sign, bits 24..30 an exponent e, bits 0..23 a mantissa m; the value is
// m x 2^(e - 87) (sign and magnitude, not two's complement). Normalised values
// have m in [2^23, 2^24); e = 0 holds values too small to normalise. The largest
// magnitude lies just below 2^64.

#include <cstdint>

namespace vgp {

// The word of the largest magnitude; negative values saturate to it with the
// sign bit set.
inline constexpr uint32_t kPackedFloat32Max = 0x7fffffff;

// Rounds half up in the last mantissa bit; magnitudes of 2^64 and more
// saturate. A NaN has no form here and packs as a zero value.
uint32_t PackFloat32(double x);
double UnpackFloat32(uint32_t word);

}  // namespace vgp
