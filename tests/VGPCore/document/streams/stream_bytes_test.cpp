// The stream table, byte operations, memory growth and sticky errors.

#include <gtest/gtest.h>

#include <numeric>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_entry.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

using testing::StreamTableTest;

// Exercises the byte-level stream calls through integer handles: opening, growing, reading,
// writing, seeking and handing contents over. The fixture creates the stream table before a test
// and destroys it afterwards, so no handle outlives its test. Pattern makes the bytes that are
// written and later compared, while BlockCapacities looks behind a handle at its memory blocks, to
// show when memory was taken or left alone. An error stays on its stream and blocks later calls,
// so the order of steps matters: several tests seek from the start or the end to clear an
// end-of-data error before they go on.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> out(n);
  // 7 is odd, so 256 successive indexes give 256 different bytes (3, 10, 17, ...) before the
  // pattern repeats. Bytes shifted by a few places therefore compare as different.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 7 + 3);
  return out;
}

std::vector<size_t> BlockCapacities(StreamHandle h) {
  std::vector<size_t> out;
  // A block's vector is sized to its full room, so this is capacity, not the number of bytes
  // written.
  for (const auto& b : stream_detail::EntryOf(h)->blocks) out.push_back(b.size());
  return out;
}

using StreamTable = StreamTableTest;

TEST_F(StreamTable, HandlesStartAtOneAndAreReusedLowestFirst) {
  StreamHandle a = NewMemory(), b = NewMemory(), c = NewMemory();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  Stream_CloseMemory(b);
  Stream_CloseMemory(a);
  // Handles were freed in the order 2, 1, so a queue of freed handles would answer 2 here. Handle
  // 3 is still open, which is why the third new stream gets 4.
  EXPECT_EQ(NewMemory(), 1);
  EXPECT_EQ(NewMemory(), 2);
  EXPECT_EQ(NewMemory(), 4);
}

TEST_F(StreamTable, BadHandlesAnswerWithoutTouchingAnything) {
  StreamHandle freed = NewMemory();
  Stream_CloseMemory(freed);
  uint8_t byte = 0;
  uint32_t tag = 0;
  // Zero, a negative number, a handle already closed, and one far beyond those given out.
  for (StreamHandle h : {StreamHandle{0}, StreamHandle{-3}, freed, StreamHandle{9999}}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(Stream_Write(h, &byte, 1), kResultInternal);
    EXPECT_EQ(Stream_Read(h, &byte, 1), kResultInternal);
    EXPECT_EQ(Stream_Seek(h, 0, 0), kResultInternal);
    EXPECT_EQ(Stream_ReadRecord(h, &byte, 1, &tag, nullptr), kResultInternal);
    // A peek returns the value itself, not a result code, so a bad handle can show up only as 0.
    EXPECT_EQ(Stream_PeekTag(h), 0u);
    EXPECT_EQ(Stream_Close(h, nullptr), kResultInternal);
    Stream_CloseMemory(h);
  }
}

// A plain TEST, without the fixture, so no table has been created when the open is tried. The
// handle starts as 7 to prove that a failed open overwrites it with 0.
TEST(StreamTableLifetime, WithoutATableNothingOpens) {
  StreamHandle h = 7;
  EXPECT_EQ(Stream_OpenMemory(0, true, h), kResultOutOfMemory);
  EXPECT_EQ(h, 0);
}

TEST_F(StreamTable, MemoryStreamsGrowByAShareOfTheirSize) {
  // First block, then the block added when it is full and written byte by byte:
  // half the size under 4 KiB, a quarter under 16 KiB, an eighth under 64 KiB.
  const struct {
    uint32_t first;
    // The last case lies on the 64 KiB bound and gets a sixteenth: 65536 / 16 = 4096. Likewise
    // 4096 already gets a quarter, not a half.
    size_t second;
  } cases[] = {{0, 1024}, {2048, 1024}, {4096, 1024}, {8192, 2048}, {16384, 2048}, {65536, 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    StreamHandle h = NewMemory(true, c.first);
    // A block size of 0 asks for the default, 2048 bytes.
    const size_t first = c.first == 0 ? 2048 : c.first;
    // The bound is inclusive: first + 1 bytes are written, and the extra one forces the second
    // block.
    for (size_t i = 0; i <= first; ++i) {
      const auto byte = static_cast<uint8_t>(i);
      ASSERT_EQ(Stream_Write(h, &byte, 1), 0);
    }
    EXPECT_EQ(BlockCapacities(h), (std::vector<size_t>{first, c.second}));
    Stream_CloseMemory(h);
  }
}

TEST_F(StreamTable, MemoryStreamsKeepBytesAcrossBlocks) {
  StreamHandle h = NewMemory(true, 64);
  const std::vector<uint8_t> data = Pattern(10000);
  // The steps run 1, 4, 13, 40, 121, 364, 96, ... so writes end at irregular places within blocks.
  // The position advances by the old step before the next is worked out, and min cuts the last
  // write to what is left.
  for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 997 + 1) {
    ASSERT_EQ(Stream_Write(h, data.data() + at, std::min(step, data.size() - at)), 0);
  }
  // Without several blocks the comparison below would say nothing about crossing from one to the
  // next.
  EXPECT_GT(BlockCapacities(h).size(), 3u);
  ASSERT_EQ(Stream_Seek(h, 0, 0), 0);
  std::vector<uint8_t> back(data.size());
  // Reads use other steps (5, 26, 131, 656, ...) than the writes did, so an error in splitting
  // cannot cancel itself out.
  for (size_t at = 0, step = 5; at < back.size(); at += step, step = step * 5 % 1013 + 1) {
    ASSERT_EQ(Stream_Read(h, back.data() + at, std::min(step, back.size() - at)), 0);
  }
  EXPECT_EQ(back, data);
  // Overwriting in the middle keeps the size.
  ASSERT_EQ(Stream_Seek(h, 100, 0), 0);
  const uint8_t x[3] = {1, 2, 3};
  ASSERT_EQ(Stream_Write(h, x, 3), 0);
  StreamStatus status;
  Stream_GetStatus(h, status);
  EXPECT_EQ(status.size, 10000u);
}

TEST_F(StreamTable, ReadingMemoryStopsAtTheWrittenSizeNotTheBlockEnd) {
  StreamHandle h = NewMemory();
  const uint8_t data[4] = {1, 2, 3, 4};
  ASSERT_EQ(Stream_Write(h, data, 4), 0);
  ASSERT_EQ(Stream_Seek(h, 2, 0), 0);
  uint8_t back[4] = {};
  // Two written bytes remain after position 2. The default block has room for far more, but that
  // room is not data.
  EXPECT_EQ(Stream_Read(h, back, 4), kResultEndOfData);
}

TEST_F(StreamTable, AFullFixedBufferSticksAndTheWriteIsTakenBack) {
  uint8_t buffer[10] = {};
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenBuffer(buffer, sizeof buffer, true, h), 0);
  const std::vector<uint8_t> data = Pattern(8);
  ASSERT_EQ(Stream_Write(h, data.data(), 8), 0);
  // 8 + 4 passes the 10 bytes of the buffer. The write is refused whole, not cut to the 2 bytes
  // that fit.
  EXPECT_EQ(Stream_Write(h, data.data(), 4), kResultBufferFull);
  uint32_t position = 0;
  // Tell returns the sticky error as its result and still fills in the position.
  EXPECT_EQ(Stream_Tell(h, position), kResultBufferFull);
  EXPECT_EQ(position, 8u);
  // Later writes do nothing, even those that would fit.
  EXPECT_EQ(Stream_Write(h, data.data(), 1), kResultBufferFull);
  // The pattern starts with 3, so a stray byte from either refused write would show here.
  EXPECT_EQ(buffer[8], 0);
  StreamStatus status;
  EXPECT_EQ(Stream_Close(h, &status), kResultBufferFull);
  EXPECT_EQ(status.error, kResultBufferFull);
  EXPECT_EQ(status.size, 8u);
}

TEST_F(StreamTable, EndOfDataSticksButAnAbsoluteSeekStillMoves) {
  StreamHandle h = Over({1, 2, 3});
  uint8_t back[4] = {};
  EXPECT_EQ(Stream_Read(h, back, 4), kResultEndOfData);
  EXPECT_EQ(Stream_Read(h, back, 1), kResultEndOfData);
  EXPECT_EQ(Stream_Seek(h, -1, 1), kResultEndOfData);  // relative moves stay refused
  // Origin 2 counts from the end: 3 - 1 = 2, the place of the last byte. This move also clears the
  // error that refused the relative one.
  EXPECT_EQ(Stream_Seek(h, -1, 2), 0);
  EXPECT_EQ(Stream_Read(h, back, 1), 0);
  EXPECT_EQ(back[0], 3);
  EXPECT_EQ(Stream_Read(h, back, 1), kResultEndOfData);
  EXPECT_EQ(Stream_Close(h, nullptr), 0) << "end of data closes as success";
}

TEST_F(StreamTable, SeeksOutsideTheStreamAreRefused) {
  StreamHandle h = Over(Pattern(10));
  EXPECT_EQ(Stream_Seek(h, 11, 0), kResultEndOfData);
  // Position 10 is the end itself and is allowed. The seek also clears the error left by the one
  // to 11, so the next line tests its own refusal.
  ASSERT_EQ(Stream_Seek(h, 10, 0), 0);
  // 10 - 11 falls before the start, which is an invalid argument and not an end of data.
  EXPECT_EQ(Stream_Seek(h, -11, 1), kResultInvalidArgument);
  StreamHandle g = Over(Pattern(10));
  EXPECT_EQ(Stream_Seek(g, INT64_MAX, 0), kResultEndOfData);
  ASSERT_EQ(Stream_Seek(g, 5, 0), 0);
  EXPECT_EQ(Stream_Seek(g, INT64_MAX, 1), kResultInvalidArgument) << "the sum would overflow";
  StreamHandle f = Over(Pattern(10));
  // Origins are 0 for the start, 1 for the current position and 2 for the end; 7 is none of them.
  EXPECT_EQ(Stream_Seek(f, 0, 7), kResultInvalidArgument);
}

TEST_F(StreamTable, AMemoryStreamNeverMovesPastItsEndToGrow) {
  // Empty or not, a memory stream knows its end: a seek past it is refused
  // and takes no memory, where it used to let the next write grow to it.
  for (const uint32_t written : {0u, 5u}) {
    SCOPED_TRACE(written);
    StreamHandle h = NewMemory(true, 64);
    const std::vector<uint8_t> data = Pattern(written);
    if (written != 0) {
      ASSERT_EQ(Stream_Write(h, data.data(), written), 0);
    }
    // Taken after the first write, so a difference later could come only from the refused calls.
    const std::vector<size_t> blocks = BlockCapacities(h);
    EXPECT_EQ(Stream_Seek(h, int64_t{1} << 30, 0), kResultEndOfData);
    EXPECT_EQ(Stream_Seek(h, 1, 2), kResultEndOfData);
    EXPECT_EQ(Stream_Write(h, "x", 1), kResultEndOfData) << "the refusal sticks";
    EXPECT_EQ(BlockCapacities(h), blocks);
    StreamStatus status;
    Stream_GetStatus(h, status);
    EXPECT_EQ(status.size, written);
    // The end itself is a place to write on from.
    ASSERT_EQ(Stream_Seek(h, written, 0), 0);
    ASSERT_EQ(Stream_Write(h, "x", 1), 0);
    Stream_GetStatus(h, status);
    EXPECT_EQ(status.size, written + 1);
    Stream_CloseMemory(h);
  }
}

TEST_F(StreamTable, AMemoryStreamRefusesWritesPastItsLimitOrFromPastItsEnd) {
  StreamHandle h = NewMemory(true, 64);
  // The entry is changed directly, since reaching the limit by real writes would take that much
  // memory. The reference is used again after another stream is opened, so the test relies on the
  // entry staying in place.
  stream_detail::StreamEntry& e = *stream_detail::EntryOf(h);
  // Standing just below the limit (as if that much had been written), a write
  // that would pass it is refused before any block is taken for it.
  e.position = e.size = stream_detail::kMemoryStreamLimit - 1;
  const std::vector<size_t> blocks = BlockCapacities(h);
  // One byte of room is left below the limit and two are asked for.
  EXPECT_EQ(Stream_Write(h, "ab", 2), kResultOutOfMemory);
  EXPECT_EQ(BlockCapacities(h), blocks);
  EXPECT_EQ(e.position, stream_detail::kMemoryStreamLimit - 1);

  StreamHandle g = NewMemory(true, 64);
  stream_detail::StreamEntry& f = *stream_detail::EntryOf(g);
  f.position = 1u << 30;  // however it got there, it does not write a hole
  EXPECT_EQ(Stream_Write(g, "x", 1), kResultInvalidArgument);
  EXPECT_EQ(BlockCapacities(g), (std::vector<size_t>{64}));
  EXPECT_EQ(f.size, 0u);
  Stream_CloseMemory(g);
  // Nothing was really written, so the counts go back to 0 to agree with the blocks before the
  // stream is closed.
  e.position = e.size = 0;
  Stream_CloseMemory(h);
}

TEST_F(StreamTable, ScratchAndAllocatedReadsRefuseCountsPastTheEnd) {
  StreamHandle h = Over(Pattern(100));
  const uint8_t* bytes = nullptr;
  std::vector<uint8_t> block;
  // 2^40 cut to 32 bits would be 0 and pass for an empty read, so the count must be compared at
  // full width.
  EXPECT_EQ(Stream_ReadScratch(h, size_t{1} << 40, bytes), kResultEndOfData);
  EXPECT_EQ(bytes, nullptr);
  ASSERT_EQ(Stream_Seek(h, 0, 0), 0);
  EXPECT_EQ(Stream_ReadAlloc(h, size_t{1} << 40, block), kResultEndOfData);
  EXPECT_TRUE(block.empty());
  ASSERT_EQ(Stream_Seek(h, 0, 0), 0);
  ASSERT_EQ(Stream_ReadScratch(h, 100, bytes), 0);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 100), Pattern(100));
}

TEST_F(StreamTable, TakingAOneBlockStreamHandsOverThatBlock) {
  std::vector<uint8_t> data = Pattern(300);
  // Noted before the move: moving a vector hands on its storage, so the same address at the end
  // proves that no copy was made.
  const uint8_t* address = data.data();
  StreamHandle h = Over(std::move(data));
  std::vector<uint8_t> taken;
  ASSERT_EQ(Stream_TakeContents(h, taken), 0);
  EXPECT_EQ(taken.data(), address);
  EXPECT_EQ(taken, Pattern(300));
  EXPECT_EQ(Stream_TypeOf(h), kStreamFree);
}

TEST_F(StreamTable, TakingAChainedStreamJoinsItsBlocksAndFreesIt) {
  StreamHandle h = NewMemory(true, 16);
  const std::vector<uint8_t> data = Pattern(1000);
  // Far more than the 16-byte first block holds, so the contents have to be joined when taken.
  ASSERT_EQ(Stream_Write(h, data.data(), data.size()), 0);
  ASSERT_EQ(Stream_Close(h, nullptr), 0);
  EXPECT_EQ(Stream_GetError(h), 0) << "closed reads as no error";
  std::vector<uint8_t> taken;
  ASSERT_EQ(Stream_TakeContents(h, taken), 0);
  EXPECT_EQ(taken, data);
  EXPECT_EQ(Stream_TypeOf(h), kStreamFree);
}

TEST_F(StreamTable, AClosedMemoryStreamKeepsItsContents) {
  StreamHandle h = NewMemory();
  const std::vector<uint8_t> data = Pattern(5);
  ASSERT_EQ(Stream_Write(h, data.data(), 5), 0);
  StreamStatus status;
  ASSERT_EQ(Stream_Close(h, &status), 0);
  EXPECT_EQ(status.size, 5u);
  // A closed stream refuses writes, yet its contents can still be taken below.
  EXPECT_EQ(Stream_Write(h, data.data(), 1), kResultStreamClosed);
  std::vector<uint8_t> taken;
  ASSERT_EQ(Stream_TakeContents(h, taken), 0);
  EXPECT_EQ(taken, data);
}

TEST_F(StreamTable, CopyingContentsNeedsRoomAndRestoresThePosition) {
  StreamHandle h = Over(Pattern(50));
  ASSERT_EQ(Stream_Seek(h, 20, 0), 0);
  uint8_t small[49];
  size_t size = 7;
  // One byte too few for the 50. The refusal sets the size to 0 and does not stick, as the next
  // copy works without a seek.
  EXPECT_EQ(Stream_CopyContents(h, small, sizeof small, size), kResultCopyBufferTooSmall);
  EXPECT_EQ(size, 0u);
  uint8_t room[60];
  // The copy starts at the beginning of the stream although the position is 20.
  ASSERT_EQ(Stream_CopyContents(h, room, sizeof room, size), 0);
  EXPECT_EQ(size, 50u);
  EXPECT_EQ(std::vector<uint8_t>(room, room + 50), Pattern(50));
  uint32_t position = 0;
  EXPECT_EQ(Stream_Tell(h, position), 0);
  EXPECT_EQ(position, 20u);
}

TEST_F(StreamTable, ACounterMeasuresWithoutStoring) {
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenCounter(h), 0);
  const std::vector<uint8_t> data = Pattern(5);
  ASSERT_EQ(Stream_WriteRecord(h, 7, data.data(), 5), 0);
  ASSERT_EQ(Stream_Write(h, data.data(), 3), 0);
  StreamStatus status;
  Stream_GetStatus(h, status);
  // The header counts as 8 bytes, and the odd payload stays 5: 8 + 5 + 3 = 16.
  EXPECT_EQ(status.size, 8u + 5 + 3) << "a counter does not pad";
  EXPECT_EQ(status.largestRecord, 5u);
}

TEST_F(StreamTable, ARollbackForgetsWhatWasWrittenAfterTheMark) {
  StreamHandle h = NewMemory();
  const std::vector<uint8_t> data = Pattern(20);
  ASSERT_EQ(Stream_Write(h, data.data(), 6), 0);
  const StreamMark mark = Stream_Mark(h);
  ASSERT_EQ(Stream_Write(h, data.data(), 10), 0);
  Stream_Rollback(h, mark);
  // 16 bytes had been written; the rollback returns both the size and the contents to the 6 before
  // the mark.
  EXPECT_EQ(Bytes(h), std::vector<uint8_t>(data.begin(), data.begin() + 6));
}

}  // namespace
}  // namespace vgp
