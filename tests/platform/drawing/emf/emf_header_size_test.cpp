// The size of an enhanced metafile from its header: the reference device's
// resolution and the frame in pixels, and the bytes that are no header.

#include "platform/drawing/emf/emf_header_size.h"

#include <gtest/gtest.h>

#include <vector>

namespace vgp {
namespace {

void Put(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A header of a metafile whose frame runs from (0, 0) to the given size in
// hundredths of a millimetre, recorded on a device of the given size.
std::vector<uint8_t> Header(int32_t frameWidth, int32_t frameHeight, int32_t devicePxX, int32_t devicePxY,
                            int32_t deviceMmX, int32_t deviceMmY) {
  std::vector<uint8_t> bytes(108, 0);
  Put(bytes, 0, 1);
  Put(bytes, 4, 108);
  Put(bytes, 32, frameWidth);
  Put(bytes, 36, frameHeight);
  Put(bytes, 40, 0x464D4520);
  Put(bytes, 48, 108);
  Put(bytes, 72, devicePxX);
  Put(bytes, 76, devicePxY);
  Put(bytes, 80, deviceMmX);
  Put(bytes, 84, deviceMmY);
  return bytes;
}

TEST(EmfHeaderSize, TheFrameInDevicePixelsRescaledToTheTargetThroughTheDevicesResolution) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t dpi;
    bool keepDeviceUnits;
    int32_t width, height;
  } cases[] = {
      // 10 cm by 5 cm: 10000 x 1920 / 50800 device pixels.
      {"a 96-dpi device, its own units", Header(10000, 5000, 1920, 1080, 508, 286), 96, true, 378, 189},
      {"a 96-dpi device at 192 dpi", Header(10000, 5000, 1920, 1080, 508, 286), 192, false, 756, 378},
      // The common 320 x 240 mm reference is 96 dpi whatever its pixels: an
      // inch of 102 of its pixels doubles at 192 dpi (its size would say 102 dpi).
      {"the common reference", Header(2540, 2540, 1280, 960, 320, 240), 192, false, 204, 204},
      // 254 x 1181 / 1000 = 300 dpi: an inch of 300 pixels is 96 on the screen.
      {"a 300-dpi device", Header(2540, 2540, 1181, 591, 100, 50), 96, false, 96, 96},
  };
  for (const Case& c : cases) {
    EmfHeaderInfo header;
    ASSERT_TRUE(ReadEmfHeader(c.bytes, header)) << c.what;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(EmfLogicalSize(header, c.dpi, c.keepDeviceUnits, width, height)) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
  }
}

TEST(EmfHeaderSize, BytesThatAreNoWholeHeaderOrADeviceWithoutSizeAreRefused) {
  const std::vector<uint8_t> good = Header(10000, 5000, 1920, 1080, 508, 286);
  EmfHeaderInfo header;
  EXPECT_FALSE(ReadEmfHeader(std::span(good).first(87), header));
  EXPECT_FALSE(ReadEmfHeader({}, header));
  std::vector<uint8_t> signature = good;
  signature[40] = 'X';
  EXPECT_FALSE(ReadEmfHeader(signature, header));
  std::vector<uint8_t> overlong = good;
  Put(overlong, 48, 4096);  // a total the bytes do not hold
  EXPECT_FALSE(ReadEmfHeader(overlong, header));

  // No device size: no resolution, and no division by zero.
  const std::vector<uint8_t> noDevice = Header(10000, 5000, 1920, 1080, 0, 0);
  ASSERT_TRUE(ReadEmfHeader(noDevice, header));
  int32_t width = -1, height = -1;
  EXPECT_FALSE(EmfLogicalSize(header, 96, false, width, height));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

}  // namespace
}  // namespace vgp
