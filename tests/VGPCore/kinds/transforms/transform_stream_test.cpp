// The transformation parameter record: sizes, current and legacy bytes, pixels from value and unit, unknown records.

#include "VGPCore/kinds/transforms/transform_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/tables/file_codes.h"

namespace vgp {
namespace {

// Writes transformation parameters into byte records and reads them back, comparing exact bytes,
// sizes and result codes. A record opens with the four-byte file code of its construction,
// followed by the parts its layout number calls for. The current form holds each part in full,
// while the legacy form holds bare doubles and needs a context with resolution and units to
// restore the rest. Reading returns the block and the construction row through its last two
// arguments and reports the outcome as a code; writing returns the byte count, with 0 for a
// refusal.
constexpr ConstraintRow kFixedVectorRow{21};  // layout 1, file code 17
constexpr ConstraintRow kFixedAngleRow{33};   // layout 15, file code 27

// Takes ints so that byte tables can be written as plain literals; each is cut to its low eight
// bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

TEST(TransformStream, ResultCodes) {
  // The numbers are pinned, not just the names, since callers of the stream routines get them as
  // plain integer results.
  EXPECT_EQ(kTransformStreamLonger, 4);
  EXPECT_EQ(kTransformStreamUnknownRow, 12);
  EXPECT_EQ(kTransformStreamMalformed, 39);
}

TEST(TransformStream, RecordSizes) {
  struct Case {
    int layout;
    size_t memory, current, legacy;
  };
  // The columns are layout, memory, current and legacy. The current form is the memory size plus 4
  // for the code. In the legacy form a distance shrinks from 24 bytes to 8 and an angle from 32 to
  // 16, so layout 5, with one of each, needs 4 + 8 + 16 = 28.
  for (const Case& c : {Case{1, 48, 52, 20}, Case{2, 24, 28, 12}, Case{5, 56, 60, 28}, Case{10, 32, 36, 20},
                        Case{15, 32, 36, 20}, Case{20, 8, 12, 12}, Case{0, 0, 4, 4}}) {
    EXPECT_EQ(TransformParams_MemorySize(c.layout), c.memory) << c.layout;
    EXPECT_EQ(TransformParams_RecordSize(c.layout, kTransformStreamCurrent), c.current) << c.layout;
    EXPECT_EQ(TransformParams_RecordSize(c.layout, kTransformStreamLegacy), c.legacy) << c.layout;
  }
  // A layout that does not exist gives 0, which no valid record can have, as even an empty layout
  // takes 4 bytes.
  EXPECT_EQ(TransformParams_RecordSize(27, kTransformStreamCurrent), 0u);
}

TEST(TransformStream, CurrentFormBytes) {
  ASSERT_EQ(RawValue(*ConstraintCodeOf(kFixedVectorRow)), 17);
  TransformBlock block;
  block.first = {30, 30, 0};
  block.second = {-20, -20, 0};
  // The buffer is eight bytes longer than the record, so the filler behind it reveals a write past
  // the end.
  std::vector<uint8_t> out(60, 0xcc);
  ASSERT_EQ(TransformParams_WriteRecord(1, kTransformStreamCurrent, kFixedVectorRow, block, {}, out), 52u);
  const std::vector<uint8_t> want = Bytes({
      17, 0, 0, 0,                    // the construction's file code
      0,  0, 0, 0, 0, 0, 0x3e, 0x40,  // first distance: 30 pixels
      0,  0, 0, 0, 0, 0, 0x3e, 0x40,  // 30 in its unit
      0,  0, 0, 0, 0, 0, 0,    0,     // unit 0, padding
      0,  0, 0, 0, 0, 0, 0x34, 0xc0,  // second distance: -20
      0,  0, 0, 0, 0, 0, 0x34, 0xc0, 0, 0, 0, 0, 0, 0, 0, 0,
  });
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 52), want);
  EXPECT_EQ(out[52], 0xcc);  // nothing written past the record
  // One byte too few gives 0 and no partial record.
  std::vector<uint8_t> tooShort(51);
  EXPECT_EQ(TransformParams_WriteRecord(1, kTransformStreamCurrent, kFixedVectorRow, block, {}, tooShort), 0u);
}

TEST(TransformStream, ReadingRecomputesPixelsFromValueAndUnit) {
  TransformBlock block;
  // The 999 pixels contradict 2 centimetres on purpose: reading must ignore stored pixels and
  // compute 2 * 37.8 = 75.6 from the context. The second distance, with 0 pixels stored, must
  // likewise come back as its value, -1.
  block.first = {999, 2, kDistanceCentimetres};
  block.second = {0, -1, kDistancePixels};
  std::vector<uint8_t> record(52);
  ASSERT_EQ(TransformParams_WriteRecord(1, kTransformStreamCurrent, kFixedVectorRow, block, {}, record), 52u);
  TransformStreamContext context;
  context.pixelsPerUnit[1] = 37.8;
  TransformBlock back;
  ConstraintRow row{0};
  ASSERT_EQ(TransformParams_ReadRecord(1, kTransformStreamCurrent, record, context, back, row), kTransformStreamOk);
  EXPECT_EQ(row, kFixedVectorRow);
  EXPECT_DOUBLE_EQ(back.first.pixels, 75.6);
  EXPECT_EQ(back.first.value, 2);
  EXPECT_EQ(back.first.unit, kDistanceCentimetres);
  EXPECT_EQ(back.second.pixels, -1);
}

TEST(TransformStream, ShorterLongerAndUnknownRecords) {
  TransformBlock block;
  block.angle = {0.6, 0.8, 36.87, kAngleDegrees};
  std::vector<uint8_t> record(36);
  ASSERT_EQ(TransformParams_WriteRecord(15, kTransformStreamCurrent, kFixedAngleRow, block, {}, record), 36u);
  TransformBlock back;
  // The nines mark the target, so a refused record can be seen to leave it unchanged.
  back.angle = {9, 9, 9, 9};
  ConstraintRow row{0};
  std::vector<uint8_t> shorter(record.begin(), record.end() - 1);
  EXPECT_EQ(TransformParams_ReadRecord(15, kTransformStreamCurrent, shorter, {}, back, row), kTransformStreamMalformed);
  EXPECT_EQ(back.angle.sin, 9);  // untouched
  // Surplus bytes are ignored: the known part is read as usual, and the code merely tells that
  // there was more.
  std::vector<uint8_t> longer = record;
  longer.push_back(7);
  EXPECT_EQ(TransformParams_ReadRecord(15, kTransformStreamCurrent, longer, {}, back, row), kTransformStreamLonger);
  EXPECT_EQ(back.angle.sin, 0.6);
  EXPECT_EQ(back.angle.angle, 36.87);
  EXPECT_EQ(back.angle.unit, kAngleDegrees);
  std::vector<uint8_t> unknown = record;
  unknown[0] = 200;
  EXPECT_EQ(TransformParams_ReadRecord(15, kTransformStreamCurrent, unknown, {}, back, row),
            kTransformStreamUnknownRow);
  unknown[0] = 27;
  // The low byte alone is still 27, a valid code, so a reader that looked at one byte would accept
  // 27 + 256 = 283.
  unknown[1] = 1;  // 283: above 127
  EXPECT_EQ(TransformParams_ReadRecord(15, kTransformStreamCurrent, unknown, {}, back, row),
            kTransformStreamUnknownRow);
  // A code below 128 that no construction carries.
  int unused = -1;
  // Looks up a free code instead of fixing one, so the case holds when the code table changes. It
  // needs at least one gap below 128, which the assertion after the loop checks.
  for (int code = 0; code < 128 && unused < 0; ++code) {
    if (ConstraintRowFromCode(ConstraintCode{code}) == kNoConstraintRow) unused = code;
  }
  ASSERT_GE(unused, 0);
  unknown[0] = static_cast<uint8_t>(unused);
  unknown[1] = 0;
  EXPECT_EQ(TransformParams_ReadRecord(15, kTransformStreamCurrent, unknown, {}, back, row),
            kTransformStreamUnknownRow);
}

TEST(TransformStream, LegacyFixedVectorStoresItsSecondDistanceNegated) {
  TransformBlock block;
  block.first = {30, 30, 0};
  block.second = {-20, -20, 0};
  TransformStreamContext context;
  // At 96 pixels per inch a pixel equals one stored unit, so the numbers stay 30 and 20 and only
  // the sign differs.
  context.pixelsPerInch = 96;
  std::vector<uint8_t> out(20);
  ASSERT_EQ(TransformParams_WriteRecord(1, kTransformStreamLegacy, kFixedVectorRow, block, context, out), 20u);
  const std::vector<uint8_t> want = Bytes({
      17, 0, 0, 0,                    // the code in the first byte
      0,  0, 0, 0, 0, 0, 0x3e, 0x40,  // 30 / 96 inch
      0,  0, 0, 0, 0, 0, 0x34, 0x40,  // +20: stored with the opposite sign
  });
  EXPECT_EQ(out, want);
  // Reading takes the sign back, at the screen's resolution, in the sketch's unit.
  TransformStreamContext reading;
  // A different resolution from the one used for writing shows that lengths keep their physical
  // size: 30 * 120 / 96 = 37.5 and 20 * 120 / 96 = 25 pixels.
  reading.pixelsPerInch = 120;
  reading.distanceUnit = kDistanceInches;
  reading.pixelsPerUnit[kDistanceInches] = 120;
  TransformBlock back;
  ConstraintRow row{0};
  ASSERT_EQ(TransformParams_ReadRecord(1, kTransformStreamLegacy, out, reading, back, row), kTransformStreamOk);
  EXPECT_EQ(row, kFixedVectorRow);
  EXPECT_DOUBLE_EQ(back.first.pixels, 37.5);
  EXPECT_DOUBLE_EQ(back.second.pixels, -25);
  // The value follows from the pixels in the sketch's unit: -25 pixels at 120 per inch are about
  // -0.208 inch.
  EXPECT_DOUBLE_EQ(back.second.value, -25.0 / 120);
  EXPECT_EQ(back.second.unit, kDistanceInches);
}

TEST(TransformStream, LegacyAngleGetsItsAngleBackFromSineAndCosine) {
  struct Case {
    double sine, cosine;
    int32_t unit;
    double angle;
  };
  // The ratio 0.6 / 0.8 gives about 0.6435 radians. The sign is opposite to that of the stored
  // sine, and a negative cosine needs half a turn added or taken away, as the arctangent alone
  // cannot tell opposite directions apart.
  const double a = std::atan(0.75);
  const Case cases[] = {
      {-1, 0, kAngleDegrees, 90},  // a quarter turn counter-clockwise as seen
      {-0.6, 0.8, kAngleRadians, a},
      {-0.6, -0.8, kAngleRadians, 3.1415926535898 - a},  // cos < 0, sin <= 0
      {0.6, -0.8, kAngleRadians, a - 3.1415926535898},   // cos < 0, sin > 0
      {0.6, -0.8, kAngleDegrees, (a - 3.1415926535898) * kDegreesPerRadian},
      {0, 0, kAngleDegrees, 0},  // no direction at all
  };
  for (const Case& c : cases) {
    TransformBlock block;
    // Angle and unit are zero in the written block, so a nonzero angle read back can only have
    // been worked out from sine and cosine.
    block.angle = {c.sine, c.cosine, 0, 0};
    std::vector<uint8_t> record(20);
    ASSERT_EQ(TransformParams_WriteRecord(15, kTransformStreamLegacy, kFixedAngleRow, block, {}, record), 20u);
    TransformStreamContext context;
    context.angleUnit = c.unit;
    TransformBlock back;
    ConstraintRow row{0};
    ASSERT_EQ(TransformParams_ReadRecord(15, kTransformStreamLegacy, record, context, back, row), kTransformStreamOk);
    // Sine and cosine must return bit for bit; just the derived angle is allowed a rounding error.
    EXPECT_EQ(back.angle.sin, c.sine);
    EXPECT_EQ(back.angle.cos, c.cosine);
    EXPECT_NEAR(back.angle.angle, c.angle, 1e-12) << c.sine << " " << c.cosine;
    EXPECT_EQ(back.angle.unit, c.unit);
  }
}

TEST(TransformStream, RowWithoutAFileCodeIsNotWritten) {
  std::vector<uint8_t> out(60);
  // The 60 bytes would hold the 52 that layout 1 needs, so the 0 comes from the row, which has no
  // code to put at the head of the record.
  EXPECT_EQ(TransformParams_WriteRecord(1, kTransformStreamCurrent, kNoConstraintRow, {}, {}, out), 0u);
}

}  // namespace
}  // namespace vgp
