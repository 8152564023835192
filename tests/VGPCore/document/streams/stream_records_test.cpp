// Tagged records: their bytes, the short and long reads, peeks, skips, and what
// damaged lengths do.

#include <gtest/gtest.h>

#include "VGPCore/document/streams/result_codes.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

using testing::Concat;
using testing::RecordBytes;

using StreamRecords = testing::StreamTableTest;

// Checks how tagged records are written, read, peeked at and skipped. A record is a 4-byte length,
// a 4-byte tag, both low byte first, and the payload, followed by a zero byte when the length is
// odd and the stream pads. The tests build such bytes by hand with RecordBytes and Concat, open a
// stream over them, and compare results, positions and the next tag. Warnings about the buffer
// size let reading go on, while real errors stay on the stream, so failing cases mostly get a
// stream of their own.
const std::vector<uint8_t> kFive = {'a', 'b', 'c', 'd', 'e'};

TEST_F(StreamRecords, AnOddRecordIsPaddedOnlyOnPaddingStreams) {
  for (bool pad : {true, false}) {
    SCOPED_TRACE(pad);
    StreamHandle h = NewMemory(pad);
    ASSERT_EQ(Stream_WriteRecord(h, 0x01020304, kFive.data(), 5), 0);
    // The length field holds 5 with or without the pad byte, so a reader must work out the padding
    // itself.
    const std::vector<uint8_t> expected = {5, 0, 0, 0, 4, 3, 2, 1, 'a', 'b', 'c', 'd', 'e'};
    std::vector<uint8_t> withPad = expected;
    withPad.push_back(0);
    EXPECT_EQ(Bytes(h), pad ? withPad : expected);
    StreamStatus status;
    Stream_GetStatus(h, status);
    // The largest record is counted with its padding: 6 on a padding stream, 5 otherwise.
    EXPECT_EQ(status.largestRecord, pad ? 6u : 5u);
  }
}

TEST_F(StreamRecords, AnEmptyRecordIsItsHeaderAlone) {
  StreamHandle h = NewMemory();
  ASSERT_EQ(Stream_WriteRecord(h, 1001, nullptr, 0), 0);
  // 1001 is 0x3E9, stored as E9 03 00 00.
  EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{0, 0, 0, 0, 0xE9, 0x03, 0, 0}));
  ASSERT_EQ(Stream_Seek(h, 0, 0), 0);
  uint8_t buffer[4] = {9, 9, 9, 9};
  uint32_t tag = 0, length = 99;
  // An empty record gives plain success even though the buffer has room for 4 bytes; no
  // shorter-record warning is raised, and the buffer is left alone.
  EXPECT_EQ(Stream_ReadRecord(h, buffer, sizeof buffer, &tag, &length), 0);
  EXPECT_EQ(tag, 1001u);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(buffer[0], 9);
}

TEST_F(StreamRecords, TagZeroIsNeverWritten) {
  StreamHandle h = NewMemory();
  EXPECT_EQ(Stream_WriteRecord(h, 0, kFive.data(), 5), kResultInvalidArgument);
  // A second stream is needed, because the refusal stays on the first and would hide the result of
  // the header call.
  StreamHandle g = NewMemory();
  EXPECT_EQ(Stream_WriteRecordHeader(g, 5, 0), kResultInvalidArgument);
  for (StreamHandle s : {h, g}) {
    StreamStatus status;
    Stream_GetStatus(s, status);
    EXPECT_EQ(status.size, 0u);
    EXPECT_EQ(status.error, kResultInvalidArgument) << "the refusal sticks like any write failure";
  }
}

TEST_F(StreamRecords, ShortAndLongReadsReportTheRecordAndConsumeIt) {
  // A 5-byte record (padded to 6) followed by a marker record.
  const auto data = Concat({RecordBytes(300, kFive, true), RecordBytes(301, {}, true)});
  // The buffer is measured against the padded size, 6. With 5 bytes all the real payload fits, but
  // the read still warns that the record is longer.
  const struct {
    uint32_t buffer;
    int32_t result;
    size_t filled;
  } cases[] = {{7, kResultRecordShorter, 6}, {6, 0, 6}, {5, kResultRecordLonger, 5}, {0, kResultRecordLonger, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    StreamHandle h = Over(data);
    std::vector<uint8_t> buffer(8, 0xEE);
    uint32_t tag = 0, length = 0;
    EXPECT_EQ(Stream_ReadRecord(h, buffer.data(), c.buffer, &tag, &length), c.result);
    EXPECT_EQ(tag, 300u);
    EXPECT_EQ(length, 5u);
    std::vector<uint8_t> expected = {'a', 'b', 'c', 'd', 'e', 0};
    expected.resize(c.filled);
    // Bytes beyond those filled must keep the guard value. For a buffer of 7 the read fills 6, and
    // the seventh stays 0xEE.
    expected.resize(8, 0xEE);
    EXPECT_EQ(buffer, expected);
    // Whatever the buffer size, the whole record is passed over, so the marker comes next.
    EXPECT_EQ(Stream_PeekTag(h), 301u);
    EXPECT_EQ(Stream_GetError(h), 0) << "a warning does not stick";
  }
}

TEST_F(StreamRecords, AFailedReadLeavesTheStreamAtTheRecord) {
  // The record claims 100 bytes; 10 follow.
  std::vector<uint8_t> data = RecordBytes(400, std::vector<uint8_t>(10, 1), true);
  // The low byte of the length field.
  data[0] = 100;
  StreamHandle h = Over(data);
  uint8_t buffer[200];
  uint32_t tag = 0, length = 0;
  EXPECT_EQ(Stream_ReadRecord(h, buffer, sizeof buffer, &tag, &length), kResultEndOfData);
  EXPECT_EQ(tag, 0u);
  EXPECT_EQ(length, 0u);
  uint32_t position = 1;
  // The result is not checked, because the stream still holds its error. The position starts as 1
  // so that the 0 must come from the call.
  Stream_Tell(h, position);
  EXPECT_EQ(position, 0u);
}

TEST_F(StreamRecords, HostileLengthsCannotWrapPastTheChecks) {
  // Lengths whose padded size or whose end would overflow 32 bits.
  for (uint32_t length : {0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000001u, 0x0001FFFFu}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> data = RecordBytes(500, {1, 2, 3, 4}, true);
    // Overwrites the length field, low byte first, and leaves the tag and the 4 payload bytes as
    // they were.
    for (int i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(length >> (8 * i));
    {
      StreamHandle h = Over(data);
      uint8_t buffer[2];
      uint32_t tag = 0;
      // The 2-byte buffer is too small as well, but the missing data must win over the
      // longer-record warning.
      EXPECT_EQ(Stream_ReadRecord(h, buffer, sizeof buffer, &tag, nullptr), kResultEndOfData);
      EXPECT_EQ(tag, 0u);
    }
    {
      StreamHandle h = Over(data);
      RecordView record;
      EXPECT_EQ(Stream_ReadNextRecord(h, record), kResultEndOfData);
      EXPECT_EQ(record.payload, nullptr);
    }
    {
      StreamHandle h = Over(data);
      OwnedRecord record;
      EXPECT_EQ(Stream_ReadRecordAlloc(h, record), kResultEndOfData);
      EXPECT_TRUE(record.payload.empty());
    }
    {
      StreamHandle h = Over(data);
      // Skipping reads no payload, yet it has to check the length in the same way.
      EXPECT_EQ(Stream_SkipRecords(h, 1, true), kResultEndOfData);
    }
  }
}

TEST_F(StreamRecords, PeekingAtTheEndAnswersZeroAndLeavesNoError) {
  StreamHandle h = Over(RecordBytes(42, kFive, true));
  RecordView record;
  ASSERT_EQ(Stream_ReadNextRecord(h, record), 0);
  EXPECT_EQ(Stream_PeekTag(h), 0u);
  EXPECT_EQ(Stream_PeekU32(h), 0u);
  EXPECT_EQ(Stream_GetError(h), 0);
  RecordHeader header;
  // Unlike the peeks, a header read at the end is an error.
  EXPECT_EQ(Stream_ReadRecordHeader(h, header), kResultEndOfData);
}

TEST_F(StreamRecords, PeeksDoNotConsume) {
  StreamHandle h = Over(RecordBytes(42, kFive, true));
  // The first four bytes are the length, and the tag comes from the four after them.
  EXPECT_EQ(Stream_PeekU32(h), 5u);
  EXPECT_EQ(Stream_PeekTag(h), 42u);
  EXPECT_EQ(Stream_PeekTag(h), 42u);
  uint32_t position = 1;
  Stream_Tell(h, position);
  EXPECT_EQ(position, 0u);
}

TEST_F(StreamRecords, NextRecordAndAllocatedRecordCarryThePaddedPayload) {
  const auto data = Concat({RecordBytes(1, kFive, true), RecordBytes(2, {7, 8}, true)});
  StreamHandle h = Over(data);
  RecordView view;
  ASSERT_EQ(Stream_ReadNextRecord(h, view), 0);
  EXPECT_EQ(view.tag, 1u);
  EXPECT_EQ(view.length, 5u);
  // The view's length is 5, but its payload has 6 readable bytes including the pad.
  EXPECT_EQ(std::vector<uint8_t>(view.payload, view.payload + 6), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 0}));
  OwnedRecord owned;
  ASSERT_EQ(Stream_ReadRecordAlloc(h, owned), 0);
  EXPECT_EQ(owned.tag, 2u);
  EXPECT_EQ(owned.payload, (std::vector<uint8_t>{7, 8}));
  StreamStatus status;
  Stream_GetStatus(h, status);
  // Reading updates the largest record too, again with padding: 6 for the first against 2 for the
  // second.
  EXPECT_EQ(status.largestRecord, 6u);
}

TEST_F(StreamRecords, ACopyReadsUnpaddedRecordsEndToEnd) {
  const auto data = Concat({RecordBytes(1, kFive, false), RecordBytes(2, {7}, false)});
  ASSERT_EQ(data.size(), 13u + 9u);
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenCopy(data, h), 0);
  uint8_t buffer[5];
  uint32_t tag = 0;
  ASSERT_EQ(Stream_ReadRecord(h, buffer, 5, &tag, nullptr), 0);
  // A stream opened this way expects no pad bytes. The second record starts at 13; a reader that
  // rounded 5 up to 6 would look for it at 14.
  EXPECT_EQ(Stream_PeekTag(h), 2u);
}

TEST_F(StreamRecords, ARecordThatDoesNotFitIsNotWrittenAtAll) {
  uint8_t buffer[30] = {};
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenBuffer(buffer, sizeof buffer, true, h), 0);
  ASSERT_EQ(Stream_WriteRecord(h, 10, kFive.data(), 5), 0);  // 14 bytes
  const std::vector<uint8_t> big(9, 1);
  // The 8-byte header alone would fit, since 14 + 8 = 22, but the record needs 14 + 18 = 32 of 30
  // bytes.
  EXPECT_EQ(Stream_WriteRecord(h, 11, big.data(), 9), kResultBufferFull);  // 18 more do not fit
  uint32_t position = 0;
  Stream_Tell(h, position);
  EXPECT_EQ(position, 14u);
  StreamStatus status;
  Stream_GetStatus(h, status);
  EXPECT_EQ(status.size, 14u) << "the header of the refused record is not left behind";
  EXPECT_EQ(Stream_WriteRecord(h, 12, nullptr, 0), kResultBufferFull) << "the error sticks";
}

TEST_F(StreamRecords, SkippingStepsOverPadBytes) {
  const auto data = Concat({RecordBytes(1, kFive, true), RecordBytes(2, {1, 2, 3}, true), RecordBytes(3, {}, true)});
  StreamHandle h = Over(data);
  RecordView view;
  ASSERT_EQ(Stream_ReadNextRecord(h, view), 0);
  // With false, a count of 2 after reading record 1 stops at record 3, so just record 2 is passed.
  // With true, the count of 1 below passes record 3 itself.
  ASSERT_EQ(Stream_SkipRecords(h, 2, false), 0);
  EXPECT_EQ(Stream_PeekTag(h), 3u);
  ASSERT_EQ(Stream_SkipRecords(h, 1, true), 0);
  EXPECT_EQ(Stream_PeekTag(h), 0u);
  EXPECT_EQ(Stream_SkipRecords(h, 1, true), kResultEndOfData);
}

TEST_F(StreamRecords, ALargePayloadPastTheEndIsRefusedBeforeAllocating) {
  // A header claiming 1 MiB on a stream of 20 bytes.
  std::vector<uint8_t> data = RecordBytes(9, std::vector<uint8_t>(12, 0), true);
  // The third length byte turns 12 into 0x10000C, which is 1 MiB and 12 bytes.
  data[2] = 0x10;
  StreamHandle h = Over(data);
  RecordHeader header;
  // Reading a header does not check that the payload is there; that is left to the payload read.
  ASSERT_EQ(Stream_ReadRecordHeader(h, header), 0);
  EXPECT_EQ(header.padded, 0x10000Cu);
  const uint8_t* bytes = nullptr;
  EXPECT_EQ(Stream_ReadPayload(h, header.padded, bytes), kResultEndOfData);
  EXPECT_EQ(bytes, nullptr);
  uint32_t position = 0;
  Stream_Tell(h, position);
  // Tell gives 20, not 8 where the payload began. A failed whole-record read, by contrast, goes
  // back to the record's start.
  EXPECT_EQ(position, 20u) << "the stream moves to its end";
}

TEST(FindRecordInBufferTest, CutsFromTheStartRecordThroughTheStopRecord) {
  const auto data = Concat({RecordBytes(1000, {1, 2, 3}, false), RecordBytes(5, {4}, false),
                            RecordBytes(1001, {}, false), RecordBytes(6, {9, 9}, false)});
  std::vector<uint8_t> found;
  // Two start tags and two stop tags are accepted. Here the second start tag, 1000, and the first
  // stop tag, 1001, match.
  ASSERT_EQ(FindRecordInBuffer(data, 1002, 1000, 1001, 1003, found), 0);
  // Unpadded records of 8 + 3, 8 + 1 and 8 bytes; the stop record is included and the one after it
  // is not.
  EXPECT_EQ(found, std::vector<uint8_t>(data.begin(), data.begin() + 11 + 9 + 8));
  EXPECT_EQ(FindRecordInBuffer(data, 7, 8, 1001, 1003, found), kResultDamaged) << "wrong start tag";
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(FindRecordInBuffer(data, 1000, 1000, 77, 78, found), kResultEndOfData) << "no stop tag";
  std::vector<uint8_t> damaged = data;
  // The first record takes 11 bytes, so this is the low length byte of the second.
  damaged[11] = 200;  // the second record runs past the block
  EXPECT_EQ(FindRecordInBuffer(damaged, 1000, 1000, 1001, 1001, found), kResultDamaged);
  damaged = data;
  // A length of 0xFFFFFFFF plus the 8-byte header would wrap to 7 in 32 bits and seem to fit.
  damaged[0] = 0xFF, damaged[1] = 0xFF, damaged[2] = 0xFF, damaged[3] = 0xFF;
  EXPECT_EQ(FindRecordInBuffer(damaged, 1000, 1000, 1001, 1001, found), kResultDamaged);
  // An empty block counts as damaged, not as end of data.
  EXPECT_EQ(FindRecordInBuffer({}, 1000, 1000, 1001, 1001, found), kResultDamaged);
}

}  // namespace
}  // namespace vgp
