// Byte cursors' bounded reads and writes, record-size overflow, and sub-record heads with hostile lengths.

#include "VGPCore/document/streams/byte_cursor.h"

#include <gtest/gtest.h>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/sub_record.h"

namespace vgp {
namespace {

// Runs the cursor reads and writes, the record-size check and the sub-record head over small fixed
// arrays. A cursor is two variables, the bytes left and the current position, which a successful
// call moves together, so consecutive calls walk one array to its end. A refused read leaves both
// where they were. The sub-record tests write a head through the same pair and parse it back from
// the start of the array.
TEST(ByteCursor, ReadsAdvanceOnlyWhenTheBytesAreThere) {
  const uint8_t data[] = {1, 0, 0, 0, 2, 0, 0, 0, 0x10, 0x20, 0x30, 0x99, 0, 0, 5, 0};
  size_t left = sizeof data;
  const uint8_t* at = data;
  uint32_t a = 0, b = 0, rgb = 0;
  ASSERT_TRUE(Cursor_ReadPair(left, at, a, b));
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  ASSERT_TRUE(Cursor_ReadRgb(left, at, rgb));
  EXPECT_EQ(rgb, 0x302010u) << "the fourth byte is not part of the colour";
  bool flag = true;
  ASSERT_TRUE(Cursor_ReadFlag16(left, at, flag));
  EXPECT_FALSE(flag);
  ASSERT_TRUE(Cursor_ReadFlag16(left, at, flag));
  EXPECT_TRUE(flag) << "any value other than 0";
  EXPECT_EQ(left, 0u);
  uint16_t v = 77;
  EXPECT_FALSE(Cursor_ReadU16(left, at, v));
  EXPECT_EQ(v, 77);
  EXPECT_EQ(at, data + sizeof data);

  left = 7;
  at = data;
  EXPECT_FALSE(Cursor_ReadPair(left, at, a, b));
  EXPECT_EQ(left, 7u);
  EXPECT_EQ(at, data);
  left = 3;
  EXPECT_FALSE(Cursor_ReadRgb(left, at, rgb));
}

TEST(ByteCursor, WritesStopAtTheEndOfTheRoom) {
  uint8_t out[16] = {};
  size_t left = sizeof out;
  uint8_t* at = out;
  // The 0xFF in the top byte is dropped and stored as 0. The four writes take 4 + 2 + 2 + 8 bytes
  // and fill the array exactly.
  ASSERT_TRUE(Cursor_WriteRgb(left, at, 0xFF302010));
  ASSERT_TRUE(Cursor_WriteU16(left, at, 0xBEEF));
  ASSERT_TRUE(Cursor_WriteFlag16(left, at, true));
  ASSERT_TRUE(Cursor_WriteDouble(left, at, 1.0));
  EXPECT_EQ(left, 0u);
  const uint8_t expected[] = {0x10, 0x20, 0x30, 0, 0xEF, 0xBE, 1, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), std::vector<uint8_t>(expected, expected + 16));
  EXPECT_FALSE(Cursor_WriteFlag16(left, at, true));
  left = 7;
  at = out;
  EXPECT_FALSE(Cursor_WriteDouble(left, at, 2.0));
  EXPECT_EQ(out[0], 0x10);
}

TEST(RecordHoldsTest, WorksIn64BitsAndRefusesOverflow) {
  // Two items of 4 bytes after a 4-byte head need 12 bytes, so 11 are one too few.
  EXPECT_TRUE(RecordHolds(12, 2, 4, 4));
  EXPECT_FALSE(RecordHolds(11, 2, 4, 4));
  // 4 x 0x40000001 wraps to 4 in 32 bits.
  EXPECT_FALSE(RecordHolds(8, 0x40000001u, 4, 4));
  // In 32 bits 0xFFFFFFFF + 19 wraps to 18, which would seem to fit in 100.
  EXPECT_FALSE(RecordHolds(100, 0xFFFFFFFFu, 1, 19));
  EXPECT_FALSE(RecordHolds(UINT64_MAX, UINT64_MAX, 2, 0));
  // Here the sum wraps to 0 even in 64 bits, so the addition needs its own overflow check.
  EXPECT_FALSE(RecordHolds(UINT64_MAX, 1, 1, UINT64_MAX));
}

TEST(SubRecordTest, ParsesTheHeadAndItsData) {
  uint8_t data[24] = {};
  size_t left = sizeof data;
  uint8_t* at = data;
  ASSERT_TRUE(SubRecord_WriteHead(left, at, kSubRecordTag, 6, 2));
  EXPECT_EQ(at, data + 12);
  SubRecord sub;
  ASSERT_EQ(SubRecord_Parse(data, sizeof data, sub), 0);
  EXPECT_EQ(sub.tag, 2300u);
  EXPECT_EQ(sub.totalLength, 20u);
  EXPECT_EQ(sub.dataLength, 6u);
  EXPECT_EQ(sub.dataStart, data + 12);
  EXPECT_EQ(sub.dataEnd, data + 18);
  // Counted from the end of the data, 24 - 18, and not from the total length of 20, which also
  // covers the 2 extra bytes.
  EXPECT_EQ(sub.leftAfter, 6u);
  EXPECT_EQ(SubRecord_CheckTag(sub.tag), 0);
  EXPECT_EQ(SubRecord_CheckTag(2301), kResultDamaged);
  EXPECT_EQ(SubRecord_Parse(data, 17, sub), kResultDamaged);
  EXPECT_EQ(SubRecord_Parse(data, 11, sub), kResultDamaged);
}

TEST(SubRecordTest, AHostileDataLengthCannotWrapPastTheCheck) {
  // Adding the 12-byte head in 32 bits would wrap these to 11, 0 and 1, all within the 16 bytes
  // given.
  for (uint32_t length : {0xFFFFFFFFu, 0xFFFFFFF4u, 0xFFFFFFF5u}) {
    uint8_t data[16] = {0xFC, 0x08, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) data[8 + i] = static_cast<uint8_t>(length >> (8 * i));
    SubRecord sub;
    EXPECT_EQ(SubRecord_Parse(data, sizeof data, sub), kResultDamaged) << length;
    EXPECT_EQ(sub.dataStart, nullptr);
  }
  uint8_t room[12];
  size_t left = sizeof room;
  uint8_t* at = room;
  // The room fits the head itself. The refusal comes from the total, 12 + 0xFFFFFFF0 + 8, which
  // would wrap to 4.
  EXPECT_FALSE(SubRecord_WriteHead(left, at, kSubRecordTag, 0xFFFFFFF0u, 8));
  EXPECT_EQ(at, room);
}

}  // namespace
}  // namespace vgp
