// Locked pixels addressed from the top whatever their order in memory, and
// the two-row sampling of traced pictures.

#include "platform/drawing/picture_row_sampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace vgp {
namespace {

// 2 x 2: top row red, green; bottom row blue, white; all opaque.
struct Pixels {
  uint32_t memory[4];
  PixelLock lock;
  explicit Pixels(bool bottomUp) {
    const uint32_t top[2] = {0xFFFF0000, 0xFF00FF00}, bottom[2] = {0xFF0000FF, 0xFFFFFFFF};
    const uint32_t* first = bottomUp ? bottom : top;
    const uint32_t* second = bottomUp ? top : bottom;
    memory[0] = first[0], memory[1] = first[1], memory[2] = second[0], memory[3] = second[1];
    // Bottom-up data: scan0 is the first row in memory, the stride negative.
    lock = {nullptr, 2, 2, bottomUp ? -8 : 8, reinterpret_cast<uint8_t*>(memory)};
  }
};

TEST(PicturePixels, RowZeroIsTheTopRowInEitherOrder) {
  for (bool bottomUp : {false, true}) {
    Pixels p(bottomUp);
    EXPECT_EQ(*PicturePixelAddress(p.lock, 0, 0), 0xFFFF0000u) << bottomUp;
    EXPECT_EQ(*PicturePixelAddress(p.lock, 1, 1), 0xFFFFFFFFu) << bottomUp;
  }
  Pixels p(true);
  EXPECT_EQ(PicturePixelAddress(p.lock, 0, 0), &p.memory[2]) << "the last row in memory";
}

TEST(PictureRowSampler, APixelCentreReadsThatPixelAndAMidpointBlendsTwo) {
  for (bool bottomUp : {false, true}) {
    Pixels p(bottomUp);
    PictureRowSampler sampler;
    sampler.lock = &p.lock;
    uint32_t colour = 0;
    SetRowSamplePosition(sampler, 0.0);
    EXPECT_EQ(sampler.upperWeight, 256);
    ASSERT_TRUE(SampleRowPixel(sampler, colour, 0.0, 0xFFFFFF));
    EXPECT_EQ(colour, 0xFFFF0000u) << bottomUp;
    // Half way across and down: red at (0, 0) and white at (1, 1), equally.
    SetRowSamplePosition(sampler, 0.5);
    EXPECT_EQ(sampler.upperWeight, 128);
    ASSERT_TRUE(SampleRowPixel(sampler, colour, 0.5, 0xFFFFFF));
    EXPECT_EQ(colour, 0xFFFF7F7Fu) << bottomUp;
    // The bottom row has no row below it.
    SetRowSamplePosition(sampler, 1.0);
    EXPECT_EQ(sampler.upperRow, 1);
    EXPECT_EQ(sampler.lowerRow, 1);
  }
}

TEST(PictureRowSampler, TransparentPixelsGiveTheBackgroundWithoutAlpha) {
  uint32_t memory[1] = {0x00123456};
  PixelLock lock{nullptr, 1, 1, 4, reinterpret_cast<uint8_t*>(memory)};
  PictureRowSampler sampler;
  sampler.lock = &lock;
  SetRowSamplePosition(sampler, 0.25);
  uint32_t colour = 1;
  ASSERT_TRUE(SampleRowPixel(sampler, colour, 0.25, 0x00C08040));
  EXPECT_EQ(colour, 0x004080C0u);
  // Positions beyond the picture read its edge.
  SetRowSamplePosition(sampler, -7);
  EXPECT_EQ(sampler.upperRow, 0);
  SetRowSamplePosition(sampler, 1e9);
  EXPECT_EQ(sampler.upperRow, 0);
}

}  // namespace
}  // namespace vgp
