// Packing doubles into the core's 32-bit stored number format and unpacking them again.

#include "VGPCore/base/packed_float32.h"

#include <cmath>

namespace vgp {

uint32_t PackFloat32(double x) {
  const uint32_t sign = x < 0 ? 0x80000000u : 0;
  double magnitude = std::fabs(x);
  uint32_t exponent = 64;
  while (magnitude >= 2) {
    if (exponent == 127) return sign | kPackedFloat32Max;
    magnitude /= 2;
    ++exponent;
  }
  while (magnitude < 1 && exponent > 0) {
    magnitude *= 2;
    --exponent;
  }
  uint32_t mantissa = 0;
  for (uint32_t bit = 0x800000; bit != 0; bit >>= 1) {
    if (magnitude >= 1) {
      mantissa |= bit;
      magnitude -= 1;
    }
    magnitude *= 2;
  }
  uint32_t word = exponent << 24 | mantissa;
  if (magnitude >= 1 && word != kPackedFloat32Max) {
    ++word;
    // A carry out of the mantissa raised the exponent; the mantissa must then
    // start again at its top bit to stay normalised.
    if ((word & 0xffffff) == 0) word |= 0x800000;
  }
  return sign | word;
}

double UnpackFloat32(uint32_t word) {
  const double value = std::ldexp(static_cast<double>(word & 0xffffff), static_cast<int>((word >> 24) & 0x7f) - 87);
  return (word & 0x80000000u) ? -value : value;
}

}  // namespace vgp
