// The header of an enhanced metafile and the size it takes as a picture.

#include "platform/drawing/emf/emf_header_size.h"

#include <cstdint>
#include <cstdlib>

namespace vgp {

namespace {

// Checks that bytes start with a metafile header, then turns its frame into a picture size.
// Reading copies the frame and reference device fields out of the bytes; sizing works from those
// fields alone, so the bytes are no longer needed. Every scaling step goes through one rounding
// helper in 64-bit arithmetic.
constexpr uint32_t kHeaderRecordType = 1;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr size_t kSmallestHeader = 88;
constexpr size_t kSignatureOffset = 40;
constexpr size_t kTotalBytesOffset = 48;
constexpr size_t kDeviceOffset = 72;
constexpr size_t kMillimetresOffset = 80;
// A reference device of 320 x 240 millimetres is the one a screen driver
// reports whatever its pixels; its resolution is taken as 96 dpi.
constexpr int32_t kNominalScreenWidthMm = 320;
constexpr int32_t kNominalScreenHeightMm = 240;
constexpr int32_t kNominalScreenDpi = 96;

// Assembled byte by byte, so the position needs no alignment and the host's byte order does not
// matter.
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// a * b / c rounded to the nearest, as the system's MulDiv; 0 for c = 0.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t product = a * b;
  // Half the divisor is added to the magnitudes and the sign put back afterwards, so halves round
  // away from zero: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
  const int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  return (product < 0) != (c < 0) ? -magnitude : magnitude;
}

}  // namespace

bool ReadEmfHeader(std::span<const uint8_t> bytes, EmfHeaderInfo& header) {
  if (bytes.size() < kSmallestHeader) return false;
  const uint8_t* p = bytes.data();
  const uint32_t headerSize = U32(p + 4);
  const uint32_t total = U32(p + kTotalBytesOffset);
  if (U32(p) != kHeaderRecordType || U32(p + kSignatureOffset) != kSignature) return false;
  // Keeps 88 <= header size <= total size <= bytes given; bytes after the metafile's own total are
  // accepted.
  if (headerSize < kSmallestHeader || headerSize > bytes.size() || total < headerSize || total > bytes.size()) {
    return false;
  }
  header.frameLeft = I32(p + 24);
  header.frameTop = I32(p + 28);
  header.frameRight = I32(p + 32);
  header.frameBottom = I32(p + 36);
  header.devicePixelsX = I32(p + kDeviceOffset);
  header.devicePixelsY = I32(p + kDeviceOffset + 4);
  header.deviceMillimetresX = I32(p + kMillimetresOffset);
  header.deviceMillimetresY = I32(p + kMillimetresOffset + 4);
  return true;
}

bool EmfLogicalSize(const EmfHeaderInfo& header, int32_t targetDpi, bool keepDeviceUnits, int32_t& width,
                    int32_t& height) {
  width = height = 0;
  const int64_t pxX = header.devicePixelsX, pxY = header.devicePixelsY;
  const int64_t mmX = header.deviceMillimetresX, mmY = header.deviceMillimetresY;
  if (pxX <= 0 || pxY <= 0 || mmX <= 0 || mmY <= 0) return false;
  int64_t dpiX = kNominalScreenDpi, dpiY = kNominalScreenDpi;
  if (mmX != kNominalScreenWidthMm || mmY != kNominalScreenHeightMm) {
    // Pixels per millimetre times 25.4, kept in whole numbers: 1920 pixels over 508 mm give 254 *
    // 1920 / 5080 = 96 dpi.
    dpiX = MulDiv(254, pxX, mmX * 10);
    dpiY = MulDiv(254, pxY, mmY * 10);
  }
  // The frame is in 0.01 mm, hence the factor 100: a frame 2540 wide on that 1920 pixel, 508 mm
  // device is 96 pixels. The edges are widened first, as their difference may not fit 32 bits.
  int64_t w = MulDiv(int64_t{header.frameRight} - header.frameLeft, pxX, mmX * 100);
  int64_t h = MulDiv(int64_t{header.frameBottom} - header.frameTop, pxY, mmY * 100);
  if (!keepDeviceUnits) {
    if (dpiX <= 0 || dpiY <= 0 || targetDpi <= 0) return false;
    // From device to target resolution: 96 pixels at 96 dpi become 192 for a target of 192 dpi.
    w = MulDiv(w, targetDpi, dpiX);
    h = MulDiv(h, targetDpi, dpiY);
  }
  // A frame whose edges are equal or reversed ends here, with both outputs still 0.
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

}  // namespace vgp
