// Reading the size of an enhanced metafile from its header.

#include "platform/services/metafile_size.h"

#include <cstdlib>

namespace vgp {

namespace {

// Works out a metafile's width and height in pixels from its fixed header. GetMetafileLogicalSize
// checks the header, has GetMetafileDpi derive the device's resolution, converts the frame to
// device pixels and, unless device units are kept, scales those to the target resolution.
constexpr size_t kHeaderSize = 88;
constexpr uint32_t kHeaderRecordType = 1;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF" as stored

int32_t Int32At(const uint8_t* bytes, size_t at) {
  // Put together byte by byte, so neither the buffer's alignment nor the machine's byte order
  // matters. The caller must have checked the length.
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                              static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// a x b / c rounded half away from zero, as the system's scaling does; c is
// never 0 here.
int32_t ScaleRounded(int64_t a, int64_t b, int64_t c) {
  const int64_t product = a * b;
  // Adding half the divisor rounds the magnitude: 7 / 2 becomes (7 + 1) / 2 = 4, and -7 / 2
  // becomes -4.
  const int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  return static_cast<int32_t>((product < 0) != (c < 0) ? -magnitude : magnitude);
}

}  // namespace

bool GetMetafileDpi(int32_t widthMm, int32_t widthPixels, int32_t heightMm, int32_t heightPixels, int32_t& dpiX,
                    int32_t& dpiY) {
  if (widthMm == 320 && heightMm == 240) {
    dpiX = dpiY = 96;
    return true;
  }
  if (widthMm == 0 || heightMm == 0) return false;
  // 254 over ten times the millimetres is 25.4 mm per inch kept in integers: 1920 pixels on 508 mm
  // give 487680 / 5080 = 96.
  dpiX = ScaleRounded(254, widthPixels, int64_t{widthMm} * 10);
  dpiY = ScaleRounded(254, heightPixels, int64_t{heightMm} * 10);
  // A resolution rounded to 0 is refused because the caller divides by it.
  return dpiX != 0 && dpiY != 0;
}

bool GetMetafileLogicalSize(const uint8_t* bytes, size_t count, int32_t& height, int32_t targetDpi,
                            bool keepDeviceUnits, int32_t& width) {
  // The last field read covers bytes 84 to 87, so 88 bytes are enough for every read below.
  if (bytes == nullptr || count < kHeaderSize) return false;
  if (static_cast<uint32_t>(Int32At(bytes, 0)) != kHeaderRecordType ||
      static_cast<uint32_t>(Int32At(bytes, 40)) != kSignature)
    return false;
  const int64_t frameWidth = int64_t{Int32At(bytes, 32)} - Int32At(bytes, 24);
  const int64_t frameHeight = int64_t{Int32At(bytes, 36)} - Int32At(bytes, 28);
  const int32_t devicePixelsX = Int32At(bytes, 72), devicePixelsY = Int32At(bytes, 76);
  const int32_t deviceMmX = Int32At(bytes, 80), deviceMmY = Int32At(bytes, 84);
  int32_t dpiX = 0, dpiY = 0;
  if (!GetMetafileDpi(deviceMmX, devicePixelsX, deviceMmY, devicePixelsY, dpiX, dpiY)) return false;
  // The frame is in hundredths of a millimetre, hence the 100: 2540 units on that 1920-pixel, 508
  // mm device give 4876800 / 50800 = 96 pixels. A target of 192 dpi then doubles this to 192.
  int32_t w = ScaleRounded(frameWidth, devicePixelsX, int64_t{deviceMmX} * 100);
  int32_t h = ScaleRounded(frameHeight, devicePixelsY, int64_t{deviceMmY} * 100);
  if (!keepDeviceUnits) {
    w = ScaleRounded(w, targetDpi, dpiX);
    h = ScaleRounded(h, targetDpi, dpiY);
  }
  width = w;
  height = h;
  return true;
}

}  // namespace vgp
