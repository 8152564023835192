#pragma once
// An object's three style fields (thickness, line style, point shape) travel
// in files as one 12-bit code, a nibble per field.

#include <cstdint>

namespace vgp {

struct StyleFields {
  int32_t thickness = 0;   // first field
  int32_t lineStyle = 0;   // second field
  int32_t pointShape = 0;  // third field
  friend bool operator==(const StyleFields&, const StyleFields&) = default;
};

// Out-of-range nibbles decode to a safe value (1, 2, 2); the answer is true
// only when every nibble was in range and the code is below 4096.
bool UnpackStyleCode(uint16_t code, StyleFields* out);
uint16_t PackStyleCode(const StyleFields& fields);
// The 0..2 style code of old-format object headers.
int32_t LegacyStyleCode(const StyleFields& fields);

}  // namespace vgp
