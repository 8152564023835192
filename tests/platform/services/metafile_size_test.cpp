// The size of an enhanced metafile from its header: the reference device's resolution and the frame in pixels.

#include "platform/services/metafile_size.h"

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
  Put(bytes, 72, devicePxX);
  Put(bytes, 76, devicePxY);
  Put(bytes, 80, deviceMmX);
  Put(bytes, 84, deviceMmY);
  return bytes;
}

TEST(GetMetafileDpi, TheCommonReferenceIs96AndOthersComeFromTheirSize) {
  int32_t x = 0, y = 0;
  ASSERT_TRUE(GetMetafileDpi(320, 1, 240, 1, x, y));
  EXPECT_EQ(x, 96);
  EXPECT_EQ(y, 96);
  ASSERT_TRUE(GetMetafileDpi(508, 1920, 286, 1080, x, y));  // 254 x px / (mm x 10), rounded
  EXPECT_EQ(x, 96);
  EXPECT_EQ(y, 96);
  ASSERT_TRUE(GetMetafileDpi(100, 1181, 50, 591, x, y));
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 300);
  EXPECT_FALSE(GetMetafileDpi(0, 1920, 286, 1080, x, y));  // no size: no resolution, no division by zero
}

TEST(GetMetafileLogicalSize, TheFrameInDevicePixelsRescaledToTheTarget) {
  // A 10 cm by 5 cm frame on a 96-dpi reference device.
  const std::vector<uint8_t> header = Header(10000, 5000, 1920, 1080, 508, 286);
  int32_t width = 0, height = 0;
  ASSERT_TRUE(GetMetafileLogicalSize(header.data(), header.size(), height, 96, true, width));
  EXPECT_EQ(width, 378);  // 10000 x 1920 / 50800
  EXPECT_EQ(height, 189);
  ASSERT_TRUE(GetMetafileLogicalSize(header.data(), header.size(), height, 192, false, width));
  EXPECT_EQ(width, 756);
  EXPECT_EQ(height, 378);
}

TEST(GetMetafileLogicalSize, BytesThatAreNoWholeHeaderAreRefused) {
  std::vector<uint8_t> header = Header(10000, 5000, 1920, 1080, 508, 286);
  int32_t width = -1, height = -1;
  EXPECT_FALSE(GetMetafileLogicalSize(header.data(), 87, height, 96, false, width));
  EXPECT_FALSE(GetMetafileLogicalSize(nullptr, 0, height, 96, false, width));
  std::vector<uint8_t> noDevice = Header(10000, 5000, 1920, 1080, 0, 0);
  EXPECT_FALSE(GetMetafileLogicalSize(noDevice.data(), noDevice.size(), height, 96, false, width));
  header[40] = 'X';  // not the metafile signature
  EXPECT_FALSE(GetMetafileLogicalSize(header.data(), header.size(), height, 96, false, width));
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
}

}  // namespace
}  // namespace vgp
