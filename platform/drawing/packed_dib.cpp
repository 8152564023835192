// Reading, flipping and writing packed device-independent bitmaps.

#include "platform/drawing/packed_dib.h"

#include <algorithm>
#include <bit>
#include <new>

#include "platform/drawing/picture_layer.h"
#include "platform/drawing/picture_limits.h"

namespace vgp {

namespace {

// Turns packed bitmaps into top-down ARGB pixels and writes such pixels back as 32-bit bitmaps.
// ParsePackedDib fills a DibLayout and makes sure that the colour table and the rows lie within
// the block. DecodePackedDib calls it first and then reads rows at those offsets without checking
// them again, so a new depth or header form has to be covered in the parser too. The little-endian
// helpers go byte by byte, so neither alignment nor the machine's byte order matters.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A table larger than this is no colour table of a bitmap.
constexpr uint32_t kMaxColorEntries = 65536;

bool SupportedDepth(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The value of a masked channel scaled to 8 bits.
uint32_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t bits = static_cast<uint32_t>(std::popcount(mask >> shift));
  const uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return value >> (bits - 8);
  const uint32_t max = (1u << bits) - 1;
  // Rounded scaling that takes the channel's maximum to exactly 255: for 5 bits, 31 gives 255 and
  // 16 gives (4080 + 15) / 31 = 132.
  return (value * 255 + max / 2) / max;
}

}  // namespace

int32_t ParsePackedDib(std::span<const uint8_t> dib, DibLayout& out) {
  out = DibLayout{};
  if (dib.size() < 4) return kPictureDataError;
  const uint32_t headerSize = Le32(dib.data());
  if (headerSize == kDibCoreHeaderSize) {
    if (dib.size() < kDibCoreHeaderSize) return kPictureDataError;
    out.width = Le16(dib.data() + 4);
    out.height = Le16(dib.data() + 6);
    out.planes = Le16(dib.data() + 8);
    out.bitCount = Le16(dib.data() + 10);
    out.entrySize = 3;
    // The depth is not validated until later, so the test for 8 or less also keeps the shift in
    // range. Compression stays 0, which is kDibRgb.
    out.colorCount = out.bitCount <= 8 ? (1u << out.bitCount) : 0;
  } else if (headerSize >= kDibInfoHeaderSize && headerSize <= dib.size()) {
    out.width = static_cast<int32_t>(Le32(dib.data() + 4));
    out.height = static_cast<int32_t>(Le32(dib.data() + 8));
    out.planes = Le16(dib.data() + 12);
    out.bitCount = Le16(dib.data() + 14);
    out.compression = Le32(dib.data() + 16);
    const uint32_t used = Le32(dib.data() + 32);
    if (used > kMaxColorEntries) return kPictureDataError;
    // A count of 0 means the full table for the depth, 256 entries at 8 bits. A count given for a
    // deeper bitmap still matters, because the pixel rows start after that table.
    out.colorCount = used != 0 ? used : (out.bitCount <= 8 ? (1u << out.bitCount) : 0);
  } else {
    return kPictureDataError;
  }
  out.headerSize = headerSize;
  if (out.planes != 1 || !SupportedDepth(out.bitCount)) return kPictureDataError;
  // Passing this check bounds both sides to 1 through 32767, so the 32-bit negation of a top-down
  // height in DecodePackedDib cannot overflow.
  if (out.height == INT32_MIN || !PictureSizeAllowed(out.width, out.height < 0 ? -int64_t{out.height} : out.height)) {
    return kPictureDataError;
  }
  uint64_t masksSize = 0;
  if (out.compression == kDibBitFields) {
    if (out.bitCount != 16 && out.bitCount != 32) return kPictureDataError;
    // The masks follow a plain info header; larger headers hold them.
    const uint64_t masksAt = headerSize == kDibInfoHeaderSize ? kDibInfoHeaderSize : 40;
    // Only masks outside the header move the colour table: after a 40-byte header it starts at 52,
    // after a larger one right at the header's end.
    if (headerSize == kDibInfoHeaderSize) masksSize = 12;
    if (masksAt + 12 > dib.size()) return kPictureDataError;
    for (int i = 0; i < 3; ++i) out.masks[i] = Le32(dib.data() + masksAt + 4 * i);
  } else if (out.compression != kDibRgb) {
    return kPictureDataError;  // run-length and embedded formats are not ours
  } else if (out.bitCount == 16) {
    out.masks[0] = 0x7C00;
    out.masks[1] = 0x03E0;
    out.masks[2] = 0x001F;
  }
  out.colorTableOffset = headerSize + masksSize;
  out.bitsOffset = out.colorTableOffset + uint64_t{out.colorCount} * out.entrySize;
  // Rows are rounded up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) >> 5 = 3
  // words, 12 bytes.
  out.stride = ((uint64_t{out.bitCount} * static_cast<uint32_t>(out.width) + 31) >> 5) * 4;
  const uint64_t rows = out.height < 0 ? -int64_t{out.height} : out.height;
  // The first comparison must come first, since it keeps the unsigned subtraction in the second
  // from wrapping.
  if (out.bitsOffset > dib.size() || out.stride * rows > dib.size() - out.bitsOffset) return kPictureDataError;
  return 0;
}

int32_t DecodePackedDib(std::span<const uint8_t> dib, std::vector<uint32_t>& argb, int32_t& width, int32_t& height) {
  DibLayout layout;
  if (ParsePackedDib(dib, layout) != 0) return kPictureDataError;
  width = layout.width;
  height = layout.height < 0 ? -layout.height : layout.height;
  try {
    argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    return kPictureOutOfMemory;
  }
  const uint8_t* table = dib.data() + layout.colorTableOffset;
  const auto paletteColor = [&](uint32_t index) -> uint32_t {
    // A table may have fewer entries than the depth can index, such as 16 entries at 8 bits; a
    // pixel of 200 then becomes opaque black instead of reading past the table.
    if (index >= layout.colorCount) return 0xFF000000;
    const uint8_t* e = table + index * layout.entrySize;
    return 0xFF000000 | (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
  };
  bool anyAlpha = false;
  const uint8_t* bits = dib.data() + layout.bitsOffset;
  for (int32_t y = 0; y < height; ++y) {
    // Output row 0 is the top one, so for a bottom-up bitmap of height 3 it comes from stored row
    // 2.
    const int32_t stored = layout.height < 0 ? y : height - 1 - y;
    const uint8_t* row = bits + static_cast<uint64_t>(stored) * layout.stride;
    uint32_t* out = argb.data() + static_cast<size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      switch (layout.bitCount) {
        case 1:
          // The leftmost pixel is the highest bit of its byte: x = 10 takes byte 1, shifted right
          // by 5.
          pixel = paletteColor((row[x >> 3] >> (7 - (x & 7))) & 1);
          break;
        case 4:
          pixel = paletteColor((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
          break;
        case 8:
          pixel = paletteColor(row[x]);
          break;
        case 16: {
          const uint32_t v = Le16(row + 2 * x);
          pixel = 0xFF000000 | (MaskedChannel(v, layout.masks[0]) << 16) | (MaskedChannel(v, layout.masks[1]) << 8) |
                  MaskedChannel(v, layout.masks[2]);
          break;
        }
        case 24:
          pixel = 0xFF000000 | (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
          break;
        default: {
          const uint32_t v = Le32(row + 4 * x);
          if (layout.compression == kDibBitFields) {
            pixel = (MaskedChannel(v, layout.masks[0]) << 16) | (MaskedChannel(v, layout.masks[1]) << 8) |
                    MaskedChannel(v, layout.masks[2]) | (v & 0xFF000000);
          } else {
            pixel = v;
          }
          // Gathered over the whole picture, because a single non-zero alpha means that the zeros
          // elsewhere are real transparency.
          anyAlpha = anyAlpha || (pixel >> 24) != 0;
        }
      }
      out[x] = pixel;
    }
  }
  // 32-bit bitmaps mostly leave the fourth byte 0, which means opaque there.
  if (layout.bitCount == 32 && !anyAlpha) {
    for (uint32_t& pixel : argb) pixel |= 0xFF000000;
  }
  return 0;
}

std::vector<uint8_t> WritePackedDib32(int32_t width, int32_t height, const uint32_t* pixels, int64_t stride,
                                      uint32_t background) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // The zero fill also sets the header fields not written below, among them compression (kDibRgb)
  // and the colour count. Rows of 4-byte pixels need no padding. Width and height are not checked
  // here, so the caller must pass sizes that are not negative.
  std::vector<uint8_t> out(kDibInfoHeaderSize + rowBytes * static_cast<size_t>(height), 0);
  PutLe32(out.data(), kDibInfoHeaderSize);
  PutLe32(out.data() + 4, static_cast<uint32_t>(width));
  PutLe32(out.data() + 8, static_cast<uint32_t>(height));
  PutLe16(out.data() + 12, 1);
  PutLe16(out.data() + 14, 32);
  // COLORREF has red in its low byte while ARGB has blue there, hence the crosswise pairing below.
  const uint32_t bgRed = background & 0xFF, bgGreen = (background >> 8) & 0xFF, bgBlue = (background >> 16) & 0xFF;
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* source = pixels + y * stride;
    uint8_t* row = out.data() + kDibInfoHeaderSize + rowBytes * static_cast<size_t>(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = source[x];
      const uint32_t a = p >> 24;
      // For example, channel 200 at alpha 128 over 255 sums to 58113 with the rounding term, which
      // gives 227.
      row[4 * x] = BlendOverBackground(p & 0xFF, a, bgBlue);
      row[4 * x + 1] = BlendOverBackground((p >> 8) & 0xFF, a, bgGreen);
      row[4 * x + 2] = BlendOverBackground((p >> 16) & 0xFF, a, bgRed);
      row[4 * x + 3] = 0xFF;
    }
  }
  return out;
}

}  // namespace vgp
