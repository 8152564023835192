// Packing and unpacking the 12-bit style code of an object's thickness, line style and point shape.

#include "VGPCore/construction/labels/style_code.h"

namespace vgp {

bool UnpackStyleCode(uint16_t code, StyleFields* out) {
  const int32_t first = code & 0xF;
  const int32_t second = (code >> 4) & 0xF;
  const int32_t third = (code >> 8) & 0xF;
  out->thickness = first < 4 ? first : 1;
  out->lineStyle = second < 3 ? second : 2;
  out->pointShape = third < 4 ? third : 2;
  return first < 4 && second < 3 && third < 4 && code < 4096;
}

uint16_t PackStyleCode(const StyleFields& fields) {
  return static_cast<uint16_t>(((fields.pointShape & 0xF) << 8) | ((fields.lineStyle & 0xF) << 4) |
                               (fields.thickness & 0xF));
}

int32_t LegacyStyleCode(const StyleFields& fields) {
  if (fields.thickness > 1) return 2;
  if (fields.lineStyle == 2) return 1;
  return 0;
}

}  // namespace vgp
