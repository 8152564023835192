#pragma once
// Packed device-independent bitmaps of our own reading and writing: a 40-byte
// (or 12-byte core) header, the colour table and the pixel rows padded to 32
// bits, bottom-up when the height is positive. Every field comes from a file
// and is checked against the block before a pixel is read.

#include <cstdint>
#include <span>
#include <vector>

namespace vgp {

inline constexpr uint32_t kDibInfoHeaderSize = 40;
inline constexpr uint32_t kDibCoreHeaderSize = 12;
inline constexpr uint32_t kDibRgb = 0;
inline constexpr uint32_t kDibBitFields = 3;

struct DibLayout {
  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;  // negative for top-down rows
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t colorCount = 0;  // entries of the colour table
  uint32_t entrySize = 4;   // 3 after a core header
  uint64_t colorTableOffset = 0;
  uint64_t bitsOffset = 0;
  uint64_t stride = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue of bit-field bitmaps
};

// 0 with the layout, or 101 for a header that is not one or a block too
// short for what it announces.
int32_t ParsePackedDib(std::span<const uint8_t> dib, DibLayout& out);

// The pixels as 32-bit ARGB, top row first, width x |height|. 0 or 101.
// Bitmaps of 1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit fields;
// the alpha of 32-bit pixels is kept when any is non-zero (else opaque), all
// others are opaque.
int32_t DecodePackedDib(std::span<const uint8_t> dib, std::vector<uint32_t>& argb, int32_t& width, int32_t& height);

// A bottom-up 32-bit bitmap of straight-alpha ARGB pixels (row y at
// pixels + y * stride, counted in pixels), each blended over the background
// (COLORREF 0x00BBGGRR): channel = (c a + bg (255 - a) + 128) / 255, alpha 255.
std::vector<uint8_t> WritePackedDib32(int32_t width, int32_t height, const uint32_t* pixels, int64_t stride,
                                      uint32_t background);

// One channel blended over the background as the 32-bit bitmaps want it.
inline uint8_t BlendOverBackground(uint32_t channel, uint32_t alpha, uint32_t background) {
  const uint32_t v = channel * alpha + background * (255 - alpha) + 128;
  return static_cast<uint8_t>((v + (v >> 8)) >> 8);
}

}  // namespace vgp
