#pragma once
// Pictures in older documents: a packed device-independent bitmap (a 40-byte
// header, the colour table at 4 bytes a colour, the pixel rows) wrapped in a
// chunk with a big-endian header {magic " DIB", version, byte count}, which is
// the whole payload of one tagged record of tag 8002.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "VGPCore/base/core_block_allocator.h"
#include "VGPCore/document/streams/portable_streams.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// A packed bitmap in one block of memory, owned by whoever holds it. It stands
// where the platform's movable memory blocks stood; its size is the block's size.
// It lives on the core's heap, so that a picture too large for what is left
// fails as any other core allocation does.
using PackedBitmap = std::vector<uint8_t, CoreBlockAllocator<uint8_t>>;

inline constexpr uint32_t kPictureChunkMagic = 0x20444942;  // " DIB"
inline constexpr uint32_t kPictureChunkVersion = 2;
inline constexpr uint32_t kPictureChunkHeaderSize = 12;
inline constexpr uint32_t kPictureRecordTag = 8002;
inline constexpr uint32_t kBitmapHeaderSize = 40;
// The platform error number of a block smaller than its header claims.
inline constexpr int32_t kPlatformErrorBlockTooSmall = 8;

// The header fields that size a packed bitmap (biSize and biSizeImage are not
// consulted; compressed bitmaps are sized as if they were not).
struct BitmapHeader {
  int32_t width = 0;
  int32_t height = 0;  // negative for top-down rows
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t colorsUsed = 0;
};

// Reads the header at the front of a block of at least 40 bytes.
BitmapHeader ReadBitmapHeader(const uint8_t* bytes);
// The size arithmetic, in 64 bits so that no header can wrap it.
uint64_t DibBitsPerPixel(const BitmapHeader& header);
uint64_t DibRowStride(const BitmapHeader& header);  // rows padded to 32 bits
uint64_t DibPaletteSize(uint64_t bits);             // 2^bits up to 8 bits, else 0
uint64_t DibColors(const BitmapHeader& header);
uint64_t DibPackedSize(const BitmapHeader& header);

// The packed size of a block by its header; 0 for no block. Throws
// zel_XPlatformError 8 when the block is smaller than its header claims.
int32_t PackedDibSize(const PackedBitmap* block);
// The chunk size (packed size + 12) by the header alone. Throws
// zel_XPlatformError for no block, or one too small to hold a header.
int32_t PictureRecordSize(const PackedBitmap* block);

// On a typed stream; they throw.
void WritePictureChunk(zel_CWriteStream& stream, const PackedBitmap* block);
// No picture (and the chunk skipped) for another magic, a version above 2 or a
// byte count of 0.
std::optional<PackedBitmap> ReadPictureChunk(zel_CReadStream& stream);

// Writes a record of tag 8002 holding the chunk at the stream's position. A
// failure while writing the chunk takes the whole record back and gives 101; a
// failure to start it gives the stream layer's own code.
int32_t WritePictureChunkRecord(StreamHandle handle, const PackedBitmap* block);
// Reads the chunk that is the payload of a record of tag 8002. 0 with the
// picture, or with none when the chunk holds none; 4 (out untouched) when it
// cannot be read; 100 (out untouched) when memory for the picture cannot be
// had, which is no fault of the record and must not pass for a skipped one.
int32_t ReadPictureChunkRecord(std::span<const uint8_t> payload, std::optional<PackedBitmap>& out);

}  // namespace vgp
