// Reading and writing the bitmap chunks of pictures in older documents.

#include "VGPCore/document/streams/picture_chunk.h"

#include <cerrno>
#include <new>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

BitmapHeader ReadBitmapHeader(const uint8_t* bytes) {
  BitmapHeader header;
  header.width = static_cast<int32_t>(LoadLe32(bytes + 4));
  header.height = static_cast<int32_t>(LoadLe32(bytes + 8));
  header.planes = LoadLe16(bytes + 12);
  header.bitCount = LoadLe16(bytes + 14);
  header.colorsUsed = LoadLe32(bytes + 32);
  return header;
}

uint64_t DibBitsPerPixel(const BitmapHeader& header) { return uint64_t{header.planes} * header.bitCount; }

uint64_t DibRowStride(const BitmapHeader& header) {
  // The width is taken unsigned, as the format has it; a negative width thus
  // claims an enormous row, which no block can hold.
  return ((DibBitsPerPixel(header) * static_cast<uint32_t>(header.width) + 31) >> 5) * 4;
}

uint64_t DibPaletteSize(uint64_t bits) { return bits <= 8 ? uint64_t{1} << bits : 0; }

uint64_t DibColors(const BitmapHeader& header) {
  return header.colorsUsed != 0 ? header.colorsUsed : DibPaletteSize(DibBitsPerPixel(header));
}

uint64_t DibPackedSize(const BitmapHeader& header) {
  const uint64_t rows = header.height < 0 ? uint64_t{0} - static_cast<uint64_t>(int64_t{header.height})
                                          : static_cast<uint64_t>(header.height);
  return kBitmapHeaderSize + 4 * DibColors(header) + DibRowStride(header) * rows;
}

int32_t PackedDibSize(const PackedBitmap* block) {
  if (block == nullptr) return 0;
  if (block->size() < kBitmapHeaderSize) ThrowPlatformError(kPlatformErrorBlockTooSmall);
  const uint64_t size = DibPackedSize(ReadBitmapHeader(block->data()));
  if (size > block->size() || size > INT32_MAX) ThrowPlatformError(kPlatformErrorBlockTooSmall);
  return static_cast<int32_t>(size);
}

int32_t PictureRecordSize(const PackedBitmap* block) {
  if (block == nullptr) ThrowPlatformError(EINVAL);
  if (block->size() < kBitmapHeaderSize) ThrowPlatformError(kPlatformErrorBlockTooSmall);
  const uint64_t size = DibPackedSize(ReadBitmapHeader(block->data())) + kPictureChunkHeaderSize;
  if (size > INT32_MAX) ThrowPlatformError(kPlatformErrorBlockTooSmall);
  return static_cast<int32_t>(size);
}

void WritePictureChunk(zel_CWriteStream& stream, const PackedBitmap* block) {
  stream.WriteU32(kPictureChunkMagic);
  stream.WriteU32(kPictureChunkVersion);
  const int32_t n = PackedDibSize(block);
  stream.WriteU32(static_cast<uint32_t>(n));
  if (n != 0) stream.WriteBytes(block->data(), n);
}

std::optional<PackedBitmap> ReadPictureChunk(zel_CReadStream& stream) {
  const uint32_t magic = stream.ReadU32();
  const uint32_t version = stream.ReadU32();
  const uint32_t n = stream.ReadU32();
  // A count that the rest of the data cannot hold is refused before any memory
  // is taken for it, or any byte dropped.
  if (n > static_cast<uint32_t>(stream.Sink().ReadableBytes())) throw kResultEndOfData;
  if (magic != kPictureChunkMagic || version > kPictureChunkVersion) {
    stream.Skip(static_cast<int32_t>(n));
    return std::nullopt;
  }
  if (n == 0) return std::nullopt;
  PackedBitmap block(n);
  stream.ReadBytes(block.data(), static_cast<int32_t>(n));
  return block;
}

int32_t WritePictureChunkRecord(StreamHandle handle, const PackedBitmap* block) {
  uint32_t position = 0;
  if (const int32_t result = Stream_Tell(handle, position); result != kResultOk) return result;
  const StreamMark mark = Stream_Mark(handle);
  try {
    const int32_t size = PictureRecordSize(block);
    if (const int32_t result = Stream_WriteRecordHeader(handle, static_cast<uint32_t>(size), kPictureRecordTag);
        result != kResultOk) {
      return result;
    }
    zel_charade_CSink sink(handle);
    zel_CWriteStream stream(sink);
    WritePictureChunk(stream, block);
  } catch (...) {
    // No partial picture record remains, even when an error sticks to the stream.
    Stream_Rollback(handle, mark);
    return kResultInternal;
  }
  return kResultOk;
}

int32_t ReadPictureChunkRecord(StreamHandle handle, const RecordHeader& header, std::optional<PackedBitmap>& out) {
  uint32_t start = 0;
  if (Stream_Tell(handle, start) != kResultOk) return kResultRecordLonger;
  int32_t result = kResultOk;
  std::optional<PackedBitmap> picture;
  try {
    zel_charade_CSink sink(handle);
    zel_CLimitingReadSink window(sink, header.length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(header.length));
    zel_CReadStream stream(window);
    picture = ReadPictureChunk(stream);
  } catch (const std::bad_alloc&) {
    result = kResultOutOfMemory;
  } catch (...) {
    result = kResultRecordLonger;
  }
  // Whatever the chunk held, the next read starts at the next record; a record
  // cut short by the end of the data is damaged even when its chunk was whole.
  if (Stream_Seek(handle, int64_t{start} + static_cast<int64_t>(header.padded), 0) != kResultOk &&
      result == kResultOk) {
    result = kResultRecordLonger;
  }
  if (result == kResultOk) out = std::move(picture);
  return result;
}

}  // namespace vgp
