// Finding the stored resolution of a PNG.

#include "platform/drawing/png_resolution.h"

#include <cstring>

namespace vgp {

namespace {
// Walks the PNG's chunks from behind the signature until it meets the resolution chunk, the image
// data or the end. The outputs are written only on success.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Pixels per metre times this gives pixels per inch: 3780 becomes 96.012.
constexpr double kInchesPerMetre = 0.0254;
uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

bool PngStoredDpi(std::span<const uint8_t> bytes, double& dpiX, double& dpiY) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  size_t at = 8;
  // The chunk must come before the image data.
  while (bytes.size() - at >= 12) {
    const uint32_t length = Be32(bytes.data() + at);
    const uint8_t* type = bytes.data() + at + 4;
    // The 12 bytes are the chunk's length, type and checksum. The loop condition keeps this
    // subtraction from wrapping, and this check keeps the next position within the data.
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return false;
    if (std::memcmp(type, "pHYs", 4) == 0) {
      if (length < 9) return false;
      const uint8_t* data = type + 4;
      const uint32_t x = Be32(data), y = Be32(data + 4);
      // Unit 1 is the metre; otherwise the numbers give only an aspect ratio.
      if (data[8] != 1 || x == 0 || y == 0) return false;
      dpiX = x * kInchesPerMetre;
      dpiY = y * kInchesPerMetre;
      return true;
    }
    at += 12 + size_t{length};
  }
  return false;
}

}  // namespace vgp
