// Packed bitmaps of our own reading: where the bits begin, flipping top-down
// rows, the pixels of each depth, refusing headers that overrun their block,
// and the 32-bit bitmaps blended over a background.

#include "platform/drawing/packed_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vgp {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low byte first, the little-endian order packed bitmaps use, so the test data is the
// same whatever the byte order of the host.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A 40-byte header with the colour table's entries and room for the rows.
Bytes Dib(int32_t width, int32_t height, uint16_t bits, uint32_t used = 0, uint32_t compression = 0) {
  Bytes b;
  Put32(b, 40);
  Put32(b, uint32_t(width));
  // A negative height, meaning top-down rows, keeps its two's complement bits through the cast.
  Put32(b, uint32_t(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  // The image size and the two resolutions stay zero, so a reader has to work out the size of the
  // rows from width, height and depth.
  for (int i = 0; i < 3; ++i) Put32(b, 0);
  Put32(b, used);
  Put32(b, 0);
  return b;
}
// Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// units, 12 bytes.
size_t Stride(int32_t width, uint16_t bits) { return ((size_t(bits) * width + 31) / 32) * 4; }

// A used count of 0 means a full table for depths up to 8 bits: 256 entries of 4 bytes are 1024,
// 16 are 64, and 2 are 8, hence offset 48 for one bit. Depths 24 and 32 have no table here.
TEST(PackedDib, TheBitsFollowTheHeaderAndTheColourTable) {
  struct Case {
    uint16_t bits;
    uint32_t used;
    size_t offset;
  } cases[] = {{8, 0, 40 + 1024}, {8, 16, 40 + 64}, {4, 0, 40 + 64}, {1, 0, 48}, {24, 0, 40}, {32, 0, 40}};
  for (const Case& c : cases) {
    Bytes b = Dib(3, 2, c.bits, c.used);
    // The block ends exactly at the last row, so a parser that demanded even one byte more would
    // fail.
    b.resize(c.offset + 2 * Stride(3, c.bits));
    DibLayout layout;
    ASSERT_EQ(ParsePackedDib(b, layout), 0) << c.bits << " bits, " << c.used << " used";
    EXPECT_EQ(layout.bitsOffset, c.offset) << c.bits << " bits, " << c.used << " used";
  }
  // Bit fields add three masks after a plain header.
  Bytes fields = Dib(2, 1, 16, 0, kDibBitFields);
  Put32(fields, 0xF800);
  Put32(fields, 0x07E0);
  Put32(fields, 0x001F);
  // 40 header bytes and three 4-byte masks make 52; the single row of two 16-bit pixels takes the
  // last 4.
  fields.resize(52 + 4);
  DibLayout layout;
  ASSERT_EQ(ParsePackedDib(fields, layout), 0);
  EXPECT_EQ(layout.bitsOffset, 52u);
}

// Each block breaks one rule and otherwise has the room it needs where that is possible, so the
// refusal can be traced to that rule.
TEST(PackedDib, AHeaderThatOverrunsItsBlockIsRefused) {
  struct Case {
    const char* name;
    Bytes dib;
  };
  Bytes tooShort = Dib(4, 4, 24);
  // Four rows of 12 bytes need 88 bytes with the header; this block has 87.
  tooShort.resize(40 + Stride(4, 24) * 4 - 1);
  // A row would take 8589934588 bytes, more than 32 bits can hold, so the size check must not
  // wrap.
  Bytes hugeWidth = Dib(0x7FFFFFFF, 1, 32);
  hugeWidth.resize(1024);
  Bytes hugeHeight = Dib(1, -0x7FFFFFFF, 32);
  hugeHeight.resize(1024);
  // The smallest height has no positive counterpart in 32 bits, so negating it there would
  // overflow.
  Bytes minHeight = Dib(1, INT32_MIN, 32);
  minHeight.resize(1024);
  // In 32 bits, 0xFFFFFFFF entries of 4 bytes wrap to 0xFFFFFFFC, which reads as -4 and could pass
  // a careless bounds check.
  Bytes hugeTable = Dib(1, 1, 8, 0xFFFFFFFF);
  hugeTable.resize(1024);
  Bytes planes = Dib(1, 1, 24);
  planes[12] = 2;
  planes.resize(60);
  // 2048 bytes would hold the full table and the row, so only the compression value 1 is left to
  // refuse.
  Bytes runLength = Dib(1, 1, 8, 0, 1);
  runLength.resize(2048);
  const Case cases[] = {{"rows cut short", tooShort},       {"a huge width", hugeWidth},
                        {"a huge height", hugeHeight},      {"the smallest height", minHeight},
                        {"a huge colour table", hugeTable}, {"two planes", planes},
                        {"run-length rows", runLength},     {"a header alone", Bytes(20, 0)}};
  for (const Case& c : cases) {
    DibLayout layout;
    EXPECT_NE(ParsePackedDib(c.dib, layout), 0) << c.name;
    std::vector<uint32_t> argb;
    int32_t w = 0, h = 0;
    EXPECT_NE(DecodePackedDib(c.dib, argb, w, h), 0) << c.name;
  }
}

TEST(PackedDib, EachDepthDecodesToTheSamePixelsTopRowFirst) {
  // Two rows: top red, bottom blue; stored bottom-up.
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  Bytes eight = Dib(2, 2, 8, 2);
  Put32(eight, 0x000000FF);  // entry 0: blue, stored B G R 0
  Put32(eight, 0x00FF0000);  // entry 1: red
  // Each row is two indices and two padding bytes; the blue bottom row comes first.
  for (uint8_t v : {0, 0, 0, 0, 1, 1, 0, 0}) eight.push_back(v);
  Bytes one = Dib(2, 2, 1, 2);
  Put32(one, 0x000000FF);
  Put32(one, 0x00FF0000);
  // The leftmost pixel is the highest bit, so 0xC0 gives index 1 for both pixels of the top row.
  for (uint8_t v : {0x00, 0, 0, 0, 0xC0, 0, 0, 0}) one.push_back(v);
  Bytes twentyFour = Dib(2, 2, 24);
  // Six bytes of B G R pixels are padded to 8 in each row.
  for (uint8_t v : {0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}) twentyFour.push_back(v);
  Bytes sixteen = Dib(2, 2, 16);  // 5-5-5
  // The full five-bit values 0x001F and 0x7C00 must widen to 255, not 248, to match the other
  // depths.
  for (uint16_t v : {0x001F, 0x001F, 0x7C00, 0x7C00}) Put16(sixteen, v);
  // With the fourth byte zero in every pixel it is not taken as alpha, and the result is expected
  // opaque.
  Bytes thirtyTwo = Dib(2, -2, 32);  // top-down, fourth byte 0 throughout
  for (uint32_t v : {0x00FF0000u, 0x00FF0000u, 0x000000FFu, 0x000000FFu}) Put32(thirtyTwo, v);
  for (const Bytes* dib : {&eight, &one, &twentyFour, &sixteen, &thirtyTwo}) {
    std::vector<uint32_t> argb;
    int32_t w = 0, h = 0;
    ASSERT_EQ(DecodePackedDib(*dib, argb, w, h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(argb, (std::vector<uint32_t>{red, red, blue, blue})) << "depth " << (*dib)[14];
  }
}

// A nonzero fourth byte counts as alpha, and the colour bytes come back unscaled.
TEST(PackedDib, ThirtyTwoBitPixelsWithAlphaKeepIt) {
  Bytes b = Dib(1, 1, 32);
  Put32(b, 0x80102030);
  std::vector<uint32_t> argb;
  int32_t w = 0, h = 0;
  ASSERT_EQ(DecodePackedDib(b, argb, w, h), 0);
  EXPECT_EQ(argb[0], 0x80102030u);
}

TEST(PackedDib, AWrittenBitmapIsBottomUpAndBlendedOverTheBackground) {
  // Top row: opaque red, half-transparent black; bottom row: transparent, opaque blue.
  const uint32_t pixels[4] = {0xFFFF0000, 0x80000000, 0x00123456, 0xFF0000FF};
  const uint32_t white = 0xFFFFFF;
  const Bytes dib = WritePackedDib32(2, 2, pixels, 2, white);
  DibLayout layout;
  ASSERT_EQ(ParsePackedDib(dib, layout), 0);
  EXPECT_EQ(layout.width, 2);
  EXPECT_EQ(layout.height, 2);
  EXPECT_EQ(layout.bitCount, 32);
  EXPECT_EQ(dib.size(), 40u + 16u);
  // Stored rows are 8 bytes and pixels 4, counted from the bottom row, so storedRow 1 is the top
  // of the picture.
  auto at = [&](int x, int storedRow) { return &dib[40 + storedRow * 8 + x * 4]; };
  // The bottom row comes first.
  EXPECT_EQ((Bytes{at(0, 0), at(0, 0) + 4}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF})) << "transparent: the background";
  EXPECT_EQ((Bytes{at(1, 0), at(1, 0) + 4}), (Bytes{0xFF, 0x00, 0x00, 0xFF}));
  EXPECT_EQ((Bytes{at(0, 1), at(0, 1) + 4}), (Bytes{0x00, 0x00, 0xFF, 0xFF}));
  // (0 x 128 + 255 x 127 + 128) = 32513, (32513 + 127) / 256 = 127.
  EXPECT_EQ((Bytes{at(1, 1), at(1, 1) + 4}), (Bytes{127, 127, 127, 0xFF}));
}

}  // namespace
}  // namespace vgp
