// Reading and writing the bitmap chunks of pictures in older documents.

#include "VGPCore/document/streams/picture_chunk.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

// Converts packed bitmaps to and from picture chunks: magic, version, byte count, then the bitmap
// itself. The byte count is worked out from the bitmap's own header, not taken from the size of
// the block. Writing puts the chunk in a tagged record and rolls the stream back if anything
// throws; reading lays a sink over a payload already in memory, so that the typed stream code
// serves there too. The header fields are read without a bounds check, so callers first compare
// the block with kBitmapHeaderSize.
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

// Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which makes 8 units or
// 32 bytes.
uint64_t DibRowStride(const BitmapHeader& header) {
  // The width is taken unsigned, as the format has it; a negative width thus
  // claims an enormous row, which no block can hold.
  return ((DibBitsPerPixel(header) * static_cast<uint32_t>(header.width) + 31) >> 5) * 4;
}

// Counts entries, not bytes: 8 bits give 256 and 24 bits give none.
uint64_t DibPaletteSize(uint64_t bits) { return bits <= 8 ? uint64_t{1} << bits : 0; }

// A count given in the header wins at any depth, so a 24-bit bitmap can have colour entries as
// well.
uint64_t DibColors(const BitmapHeader& header) {
  return header.colorsUsed != 0 ? header.colorsUsed : DibPaletteSize(DibBitsPerPixel(header));
}

uint64_t DibPackedSize(const BitmapHeader& header) {
  // A negative height counts by its magnitude, so -2 gives 2 rows. It is widened before being
  // negated because the magnitude of INT32_MIN does not fit in 32 bits.
  const uint64_t rows = header.height < 0 ? uint64_t{0} - static_cast<uint64_t>(int64_t{header.height})
                                          : static_cast<uint64_t>(header.height);
  return kBitmapHeaderSize + 4 * DibColors(header) + DibRowStride(header) * rows;
}

// The block may be larger than its bitmap; the result covers only the bitmap, so trailing bytes
// are not written to the chunk.
int32_t PackedDibSize(const PackedBitmap* block) {
  if (block == nullptr) return 0;
  if (block->size() < kBitmapHeaderSize) ThrowPlatformError(kPlatformErrorBlockTooSmall);
  const uint64_t size = DibPackedSize(ReadBitmapHeader(block->data()));
  if (size > block->size() || size > INT32_MAX) ThrowPlatformError(kPlatformErrorBlockTooSmall);
  return static_cast<int32_t>(size);
}

// Unlike PackedDibSize, this refuses a null block and does not check that the block holds the
// whole bitmap. WritePictureChunk meets that check later, when the record header is already out.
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
  // This can throw after magic and version are written, so a caller that must leave no partial
  // chunk needs a mark to roll back to.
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
    // Passing over the contents leaves the stream at the end of the chunk, so what follows can
    // still be read.
    stream.Skip(static_cast<int32_t>(n));
    return std::nullopt;
  }
  // A null block is written with a count of 0, and so reads back as no picture.
  if (n == 0) return std::nullopt;
  PackedBitmap block(n);
  stream.ReadBytes(block.data(), static_cast<int32_t>(n));
  return block;
}

int32_t WritePictureChunkRecord(StreamHandle handle, const PackedBitmap* block) {
  uint32_t position = 0;
  if (const int32_t result = Stream_Tell(handle, position); result != kResultOk) return result;
  // Taken before the record header, so that a rollback removes the header along with the payload.
  const StreamMark mark = Stream_Mark(handle);
  try {
    // The record header carries the size, so it must be known before any payload is written.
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

namespace {

// The payload of a record already read, as a sink the typed streams can read.
class PayloadSink : public zel_CSink {
 public:
  // Keeps a view and not a copy, so the payload must outlive the sink.
  explicit PayloadSink(std::span<const uint8_t> payload) : payload_(payload) {}
  int32_t ReadableBytes() override {
    // Read never moves the position past the end, so this subtraction cannot wrap.
    const size_t left = payload_.size() - position_;
    return left > INT32_MAX ? INT32_MAX : static_cast<int32_t>(left);
  }
  int32_t Length() override { return payload_.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(payload_.size()); }
  int32_t Position() override { return static_cast<int32_t>(position_); }
  int32_t Read(void* buffer, int32_t count) override {
    // Checked before copying: a refused read leaves both the buffer and the position unchanged.
    if (count < 0 || static_cast<size_t>(count) > payload_.size() - position_) {
      throw std::underflow_error("payload underflow");
    }
    if (count > 0) std::memcpy(buffer, payload_.data() + position_, static_cast<size_t>(count));
    position_ += static_cast<size_t>(count);
    return 0;
  }
  int32_t Write(const void*, int32_t) override { throw std::overflow_error("payload is read-only"); }

 private:
  std::span<const uint8_t> payload_;
  size_t position_ = 0;
};

}  // namespace

// Success with an empty out means that the chunk held no picture or was not of a known kind. After
// a failure, out keeps its former value.
int32_t ReadPictureChunkRecord(std::span<const uint8_t> payload, std::optional<PackedBitmap>& out) {
  std::optional<PackedBitmap> picture;
  try {
    PayloadSink sink(payload);
    zel_CReadStream stream(sink);
    picture = ReadPictureChunk(stream);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  } catch (...) {
    // A chunk that claims 100 bytes when 60 are left, for example, throws in ReadPictureChunk and
    // ends here.
    return kResultRecordLonger;
  }
  out = std::move(picture);
  return kResultOk;
}

}  // namespace vgp
