// Picture chunk records: sizes from the header, byte-exact writing, skipping, damage, truncation and the index list.

#include "VGPCore/document/streams/picture_chunk.h"

#include <gtest/gtest.h>

#include <span>

#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

using testing::Concat;
using testing::RecordBytes;

// Builds packed bitmaps and big-endian picture chunks by hand and checks how they are sized,
// written as records and read back. The sizing tests work from the bitmap header alone, then
// compare that size with the block that really exists. The record tests write through a stream
// handle, compare the bytes with a chunk assembled independently, and read that chunk into an
// optional bitmap. That optional tells three outcomes apart: filled for a picture, emptied for a
// chunk that is skipped, and untouched when the read fails.
PackedBitmap Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t colorsUsed, size_t extra = 0) {
  PackedBitmap block(kBitmapHeaderSize, 0);
  StoreLe32(block.data(), 40);
  StoreLe32(block.data() + 4, static_cast<uint32_t>(width));
  StoreLe32(block.data() + 8, static_cast<uint32_t>(height));
  StoreLe16(block.data() + 12, 1);
  StoreLe16(block.data() + 14, bits);
  StoreLe32(block.data() + 32, colorsUsed);
  // The header fields must be stored before this line, because the final size is computed from
  // them: 2 x 2 at 24 bits gives 40 + 2 rows of 8 = 56 bytes.
  const uint64_t size = DibPackedSize(ReadBitmapHeader(block.data()));
  block.resize(static_cast<size_t>(size) + extra);
  // Palette and pixel bytes hold their own offset modulo 256, so a byte that is lost or shifted
  // shows up in a comparison.
  for (size_t i = kBitmapHeaderSize; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i);
  return block;
}

TEST(PictureSizes, FollowTheHeader) {
  // Rows are padded to 4 bytes and each colour takes 4. For 10 x 10 at 8 bits with no colour
  // count, the palette is the full 256 entries: 40 + 1024 + 10 * 12 = 1184. With 16 colours used
  // it is 40 + 64 + 120 = 224. A negative height gives the same size as its positive twin.
  const struct {
    int32_t width, height;
    uint16_t bits;
    uint32_t colorsUsed;
    uint64_t stride, colors, packed;
  } cases[] = {
      {2, 2, 24, 0, 8, 0, 56},      {2, -2, 24, 0, 8, 0, 56},      {10, 10, 8, 0, 12, 256, 1184},
      {10, 10, 8, 16, 12, 16, 224}, {10, -10, 8, 16, 12, 16, 224}, {33, 1, 1, 0, 8, 2, 56},
      {3, 3, 32, 0, 12, 0, 76},     {5, 1, 4, 0, 4, 16, 108},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width * 1000 + c.bits);
    const PackedBitmap block = Bitmap(c.width, c.height, c.bits, c.colorsUsed);
    const BitmapHeader header = ReadBitmapHeader(block.data());
    EXPECT_EQ(DibRowStride(header), c.stride);
    EXPECT_EQ(DibColors(header), c.colors);
    EXPECT_EQ(DibPackedSize(header), c.packed);
    EXPECT_EQ(PackedDibSize(&block), static_cast<int32_t>(c.packed));
    // The extra 12 bytes are the chunk's magic, version and length words.
    EXPECT_EQ(PictureRecordSize(&block), static_cast<int32_t>(c.packed + 12));
  }
  EXPECT_EQ(DibPaletteSize(0), 1u);
  EXPECT_EQ(DibPaletteSize(9), 0u);
  EXPECT_EQ(PackedDibSize(nullptr), 0);
}

// Returns the number of the platform error that f throws, or -1 when f returns normally, so a call
// that wrongly succeeds cannot pass for error 8. Exceptions of other types go through and fail the
// test.
int32_t PlatformErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const zel_XPlatformError& e) {
    return e.Number();
  }
  return -1;
}

TEST(PictureSizes, AHeaderClaimingMoreThanItsBlockIsRefused) {
  PackedBitmap block = Bitmap(2, 2, 24, 0);
  // The block now has 55 bytes while its header still describes 56.
  block.pop_back();
  EXPECT_EQ(PlatformErrorOf([&] { PackedDibSize(&block); }), 8);
  // 56 + 12 = 68, the same as for the whole block. A caller therefore cannot take this result as
  // proof that the pixels are there.
  EXPECT_EQ(PictureRecordSize(&block), 68) << "the record size looks at the header alone";
  // Headers whose sizes would wrap in 32 bits.
  for (auto [width, height, bits] : {std::tuple{-1, 1, 32}, {0x7FFFFFFF, INT32_MIN, 0xFFFF}, {0x20000000, 16, 32}}) {
    // 104 bytes are enough for a header and a little data, so a size that wrapped to something
    // small would seem to fit. For the last case, 0x20000000 * 32 bits is 2^34, which becomes 0 in
    // 32 bits and would leave rows of no length.
    PackedBitmap hostile(kBitmapHeaderSize + 64, 0);
    StoreLe32(hostile.data() + 4, static_cast<uint32_t>(width));
    StoreLe32(hostile.data() + 8, static_cast<uint32_t>(height));
    StoreLe16(hostile.data() + 12, 1);
    StoreLe16(hostile.data() + 14, static_cast<uint16_t>(bits));
    EXPECT_EQ(PlatformErrorOf([&] { PackedDibSize(&hostile); }), 8) << width;
    EXPECT_EQ(PlatformErrorOf([&] { PictureRecordSize(&hostile); }), 8) << width;
  }
  // Ten bytes are fewer than the header itself, so both functions have to check the block's length
  // before they read any field.
  PackedBitmap tiny(10, 0);
  EXPECT_EQ(PlatformErrorOf([&] { PackedDibSize(&tiny); }), 8);
  EXPECT_EQ(PlatformErrorOf([&] { PictureRecordSize(&tiny); }), 8);
}

using PictureRecords = testing::StreamTableTest;

// Assembles a chunk without the code under test: three words, high byte first, then the bitmap.
// The length word is taken from the bitmap, so it sits at offsets 8 to 11 and is right until a
// test changes it.
std::vector<uint8_t> Chunk(uint32_t magic, uint32_t version, std::span<const uint8_t> bitmap) {
  std::vector<uint8_t> out;
  for (uint32_t word : {magic, version, static_cast<uint32_t>(bitmap.size())}) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  out.insert(out.end(), bitmap.begin(), bitmap.end());
  return out;
}

TEST_F(PictureRecords, AChunkRecordIsByteExactAndReadsBack) {
  const PackedBitmap bitmap = Bitmap(2, 2, 24, 0);
  StreamHandle h = NewMemory();
  ASSERT_EQ(WritePictureChunkRecord(h, &bitmap), 0);
  // An empty record after the picture shows that the next record starts exactly where the
  // picture's ends.
  ASSERT_EQ(Stream_WriteRecord(h, 1001, nullptr, 0), 0);
  const std::vector<uint8_t> bytes = Bytes(h);
  EXPECT_EQ(bytes,
            Concat({RecordBytes(8002, Chunk(kPictureChunkMagic, 2, bitmap), true), RecordBytes(1001, {}, true)}));
  // An 8-byte record header with its 68-byte payload, then the 8-byte header of the empty record.
  EXPECT_EQ(bytes.size(), 8u + 68 + 8);

  // Read back as the document reader does: the record first, then its chunk.
  StreamHandle r = Over(bytes);
  RecordView view;
  ASSERT_EQ(Stream_ReadNextRecord(r, view), 0);
  ASSERT_EQ(view.tag, 8002u);
  std::optional<PackedBitmap> picture;
  EXPECT_EQ(ReadPictureChunkRecord({view.payload, view.length}, picture), 0);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(*picture, bitmap);
  EXPECT_EQ(Stream_PeekTag(r), 1001u);
}

TEST_F(PictureRecords, OtherChunksAreSkippedWithoutAPicture) {
  const std::vector<uint8_t> bitmap = {1, 2, 3, 4};
  // Only a known magic, a version up to 2 and a bitmap that isn't empty give a picture. 0xFFFFFFFF
  // would be -1 as a signed number and so below 2, which is why the version has to be compared
  // unsigned.
  const std::vector<uint8_t> chunks[] = {
      Chunk(kPictureChunkMagic, 3, bitmap),
      Chunk(kPictureChunkMagic, 0xFFFFFFFF, bitmap),
      Chunk(0x12345678, 2, bitmap),
      Chunk(kPictureChunkMagic, 2, std::vector<uint8_t>{}),
  };
  for (const auto& chunk : chunks) {
    // Starts out filled, so the read has to clear it: a skipped chunk is a success with no
    // picture, not a call that did nothing.
    std::optional<PackedBitmap> picture = PackedBitmap{9};
    EXPECT_EQ(ReadPictureChunkRecord(chunk, picture), 0);
    EXPECT_FALSE(picture.has_value());
  }
  // Versions 0 and 1 are read like 2.
  std::optional<PackedBitmap> picture;
  EXPECT_EQ(ReadPictureChunkRecord(Chunk(kPictureChunkMagic, 0, bitmap), picture), 0);
  EXPECT_EQ(picture, PackedBitmap(bitmap.begin(), bitmap.end()));
}

TEST_F(PictureRecords, AnEmptyChunkIsItsHeaderAlone) {
  StreamHandle h = NewMemory();
  {
    zel_charade_CSink sink(h);
    zel_CWriteStream stream(sink);
    // A null bitmap writes the 12 header bytes with length 0, which the reader takes as a chunk
    // without a picture.
    WritePictureChunk(stream, nullptr);
  }
  EXPECT_EQ(Bytes(h), Chunk(kPictureChunkMagic, 2, std::vector<uint8_t>{}));
}

TEST_F(PictureRecords, ADamagedChunkReadsAsNothing) {
  const std::vector<uint8_t> bitmap(16, 5);
  std::vector<uint8_t> claimsMore = Chunk(kPictureChunkMagic, 2, bitmap);
  // Offset 11 is the low byte of the big-endian length, so this one change turns 16 into 40.
  claimsMore[11] = 40;  // 40 bytes claimed, 16 in the record
  std::vector<uint8_t> otherClaimsMore = Chunk(0x12345678, 2, bitmap);
  otherClaimsMore[11] = 40;  // a chunk that would be skipped cannot be skipped past its record either
  const std::vector<uint8_t> cases[] = {
      claimsMore, otherClaimsMore, {0x20, 0x44, 0x49},  // not even a chunk header
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    std::optional<PackedBitmap> picture = PackedBitmap{9};
    EXPECT_EQ(ReadPictureChunkRecord(cases[i], picture), kResultRecordLonger);
    EXPECT_EQ(picture, PackedBitmap{9}) << "left untouched";
  }
  // A payload cut anywhere short of its bitmap's last byte cannot be read.
  const std::vector<uint8_t> whole = Chunk(kPictureChunkMagic, 2, bitmap);
  // The cuts run from 0 to 27 of 28 bytes. They cover a header broken off, a complete header with
  // no bitmap after it at 12, and a bitmap one byte short at 27.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    std::optional<PackedBitmap> picture;
    EXPECT_EQ(ReadPictureChunkRecord(std::span(whole).first(cut), picture), kResultRecordLonger) << cut;
    EXPECT_FALSE(picture.has_value());
  }
  // An odd bitmap: the record's pad byte lies outside the payload.
  std::optional<PackedBitmap> picture;
  EXPECT_EQ(ReadPictureChunkRecord(Chunk(kPictureChunkMagic, 2, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}), picture),
            0);
  EXPECT_EQ(picture, (PackedBitmap{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PictureRecords, AFailedWriteLeavesNoPartialRecord) {
  PackedBitmap shortBlock = Bitmap(2, 2, 24, 0);
  // The header still asks for 56 bytes, so the write fails on the bitmap's size and not on the
  // stream.
  shortBlock.resize(50);
  StreamHandle h = NewMemory();
  ASSERT_EQ(Stream_WriteRecord(h, 5, "ab", 2), 0);
  EXPECT_EQ(WritePictureChunkRecord(h, &shortBlock), kResultInternal);
  EXPECT_EQ(WritePictureChunkRecord(h, nullptr), kResultInternal);
  // A bitmap that cannot be written is no fault of the stream: it stays usable and the earlier
  // record stays whole.
  EXPECT_EQ(Stream_GetError(h), 0);
  EXPECT_EQ(Bytes(h), RecordBytes(5, {'a', 'b'}, true));

  // A fixed buffer that fills up in the middle of the bitmap.
  uint8_t buffer[60];
  StreamHandle b = 0;
  ASSERT_EQ(Stream_OpenBuffer(buffer, sizeof buffer, true, b), 0);
  const PackedBitmap bitmap = Bitmap(2, 2, 24, 0);
  EXPECT_EQ(WritePictureChunkRecord(b, &bitmap), kResultInternal);
  StreamStatus status;
  Stream_GetStatus(b, status);
  EXPECT_EQ(status.size, 0u) << "the record's header is taken back too";
  EXPECT_EQ(status.error, kResultBufferFull);
  // Set to a value other than 0 so that the 0 expected below must come from the call.
  uint32_t position = 9;
  Stream_Tell(b, position);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(WritePictureChunkRecord(b, &bitmap), kResultBufferFull) << "a stream with an error is not started on";
}

TEST_F(PictureRecords, APictureWithoutMemoryIsOutOfMemoryAndNotASkippedChunk) {
  const PackedBitmap bitmap = Bitmap(2, 2, 24, 0);
  // Built before the failure begins, because building it allocates memory too.
  const std::vector<uint8_t> payload = Chunk(kPictureChunkMagic, 2, bitmap);
  std::optional<PackedBitmap> picture = PackedBitmap{9};
  {
    testing::ScopedHeapFailure failure(0);
    FreeMemoryReserves();
    EXPECT_EQ(ReadPictureChunkRecord(payload, picture), kResultOutOfMemory);
    // At least one allocation was tried, so the result comes from the heap and not from an earlier
    // check.
    EXPECT_GE(failure.requests(), 1);
  }
  EXPECT_EQ(picture, PackedBitmap{9}) << "left untouched";

  // With memory the same record gives its picture.
  EXPECT_EQ(ReadPictureChunkRecord(payload, picture), 0);
  EXPECT_EQ(picture, bitmap);
}

}  // namespace
}  // namespace vgp
