// Class data of coordinate systems and axes: the bytes written for each record version and reading every length.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/coordinates/coordinate_class_data.h"

namespace vgp::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Each row gives a document version and its exact bytes. Version 5 holds a little-endian 16-bit
// form, a 16-bit appearance and four zero bytes. Versions 4 and 1 get the form alone, so the point
// appearance of polarPoints is left out, still with kResultOk.
TEST(CoordinateSystemClassData, WritesEightBytesOrTheGridFormAloneForOlderDocuments) {
  const CoordinateSystemParameters polarPoints{kGridPolar, kGridPoints};
  const CoordinateSystemParameters rectangular{kGridRectangular, kGridLines};
  const struct {
    CoordinateSystemParameters data;
    int32_t version;
    Bytes bytes;
  } cases[] = {
      {polarPoints, 5, {0, 0, 1, 0, 0, 0, 0, 0}},
      {rectangular, 5, {2, 0, 0, 0, 0, 0, 0, 0}},
      {rectangular, 4, {2, 0}},
      {polarPoints, 1, {0, 0}},
  };
  for (const auto& c : cases) {
    uint8_t out[10];
    // The filler makes an overrun visible: out[written] must still be 0xEE. Ten bytes leave room
    // for that check after the eight-byte form.
    std::fill(std::begin(out), std::end(out), 0xEE);
    size_t written = 0;
    EXPECT_EQ(CoordSystem_EncodeClassData(c.data, c.version, out, written), kResultOk);
    EXPECT_EQ(Bytes(out, out + written), c.bytes) << c.version;
    EXPECT_EQ(out[written], 0xEE);
    EXPECT_EQ(CoordSystem_ClassDataSize(c.version), c.bytes.size());
  }
  // Seven bytes are one short of the version 5 form. The encoder refuses instead of falling back
  // to two bytes, and written, preset to 9, must come back as 0.
  uint8_t small[7];
  size_t written = 9;
  EXPECT_EQ(CoordSystem_EncodeClassData(rectangular, 5, small, written), kResultCopyBufferTooSmall);
  EXPECT_EQ(written, 0u);
}

// The length decides how a bad form is reported: form 3 is kResultDamaged in a two-byte body but
// kResultObjectsDropped in an eight-byte one. Lengths 0, 1 and 7 fit neither layout and are
// dropped. Ten bytes are read by their first eight and reported as longer.
TEST(CoordinateSystemClassData, ReadsEveryLengthWithItsResult) {
  const struct {
    Bytes body;
    int32_t result;
    int32_t form, appearance;  // as read; -1 -1 when untouched
  } cases[] = {
      {{1, 0, 1, 0, 0, 0, 0, 0}, kResultOk, 1, 1},
      {{2, 0}, kResultOk, 2, 0},         // an older document's form alone
      {{3, 0}, kResultDamaged, -1, -1},  // no such form
      {{0, 1}, kResultDamaged, -1, -1},  // 256
      {{}, kResultObjectsDropped, -1, -1},
      {{1}, kResultObjectsDropped, -1, -1},
      {{1, 0, 0, 0, 0, 0, 0}, kResultObjectsDropped, -1, -1},  // 7 bytes
      {{3, 0, 0, 0, 0, 0, 0, 0}, kResultObjectsDropped, -1, -1},
      {{0, 0, 2, 0, 0, 0, 0, 0}, kResultRecordLonger, 0, 0},        // unknown appearance: lines
      {{0, 0, 1, 0, 0, 0, 0, 0, 9, 9}, kResultRecordLonger, 0, 1},  // a later version's extra bytes
  };
  for (const auto& c : cases) {
    // A successful read gives no -1 in these rows, so one that survives shows that a refused body
    // left the data alone.
    CoordinateSystemParameters data{-1, -1};
    EXPECT_EQ(CoordSystem_DecodeClassData(c.body, data), c.result) << c.body.size();
    EXPECT_EQ(data.gridForm, c.form) << c.body.size();
    EXPECT_EQ(data.gridAppearance, c.appearance) << c.body.size();
  }
}

// The room in the buffer picks the form here, not a version: four bytes take both flags, two or
// three take the horizontal flag alone, one is refused. A flag is stored as 0 or 1, so 7 is
// written as 1.
TEST(AxisClassData, WritesTheModeOnlyWhereTheRecordHoldsIt) {
  uint8_t out[4];
  size_t written = 0;
  EXPECT_EQ(Axis_EncodeClassData({1, 1}, out, written), kResultOk);
  EXPECT_EQ(Bytes(out, out + written), (Bytes{1, 0, 1, 0}));
  EXPECT_EQ(Axis_EncodeClassData({7, 0}, out, written), kResultOk);
  EXPECT_EQ(Bytes(out, out + written), (Bytes{1, 0, 0, 0}));
  // A 2-byte body drops the trigonometric flag, and says so when it was set.
  EXPECT_EQ(Axis_EncodeClassData({0, 1}, std::span<uint8_t>(out, 2), written), kResultValueChanged);
  EXPECT_EQ(Bytes(out, out + written), (Bytes{0, 0}));
  // Three bytes cannot hold the second 16-bit flag, so the short form is used. That flag is 0
  // here, nothing is lost and the result stays kResultOk.
  EXPECT_EQ(Axis_EncodeClassData({1, 0}, std::span<uint8_t>(out, 3), written), kResultOk);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(Axis_EncodeClassData({1, 0}, std::span<uint8_t>(out, 1), written), kResultCopyBufferTooSmall);
  EXPECT_EQ(Axis_ClassDataSize(4), 2u);
  EXPECT_EQ(Axis_ClassDataSize(5), 4u);
}

// Each flag is a 16-bit value and a nonzero one reads as 1: {0, 2, 0, 3} holds 512 and 768. A
// missing or half-present second flag reads as 0 with kResultOk, whereas the grid's class data
// drops a seven-byte body.
TEST(AxisClassData, ReadsOlderAndLongerBodies) {
  const struct {
    Bytes body;
    int32_t result;
    int32_t horizontal, trigonometric;
  } cases[] = {
      {{1, 0, 1, 0}, kResultOk, 1, 1}, {{0, 0, 1, 0}, kResultOk, 0, 1},
      {{5, 0}, kResultOk, 1, 0},       {{1, 0, 1}, kResultOk, 1, 0},  // the flag is not all there
      {{0, 2, 0, 3}, kResultOk, 1, 1}, {{1, 0, 0, 0, 4}, kResultRecordLonger, 1, 0},
      {{1}, kResultDamaged, -1, -1},   {{}, kResultDamaged, -1, -1},
  };
  for (const auto& c : cases) {
    AxisParameters data{-1, -1};
    EXPECT_EQ(Axis_DecodeClassData(c.body, data), c.result) << c.body.size();
    EXPECT_EQ(data.horizontal, c.horizontal) << c.body.size();
    EXPECT_EQ(data.trigonometric, c.trigonometric) << c.body.size();
  }
}

using ClassDataTransferTest = CoordinateTest;

// Side a is the live object, side b the bytes to fill. The version sits on b because the target's
// format decides the length. b.length carries the capacity in and the length written out.
RecordTransfer ToFile(int32_t version, uint8_t* out, int64_t capacity) {
  RecordTransfer t;
  t.a.form = kFormObject;
  t.a.location = kLocationOwn;
  t.b.form = kFormFile;
  t.b.data = out;
  t.b.length = capacity;
  t.b.format.fileVersion = version;
  return t;
}

// The mirror of ToFile. The version is fixed at 5, yet a two-byte axis body is still read as the
// short form, so there the length counts.
RecordTransfer FromFile(uint8_t* body, int64_t length) {
  RecordTransfer t;
  t.a.form = kFormFile;
  t.a.data = body;
  t.a.length = length;
  t.a.format.fileVersion = 5;
  t.b.form = kFormObject;
  t.b.location = kLocationOwn;
  return t;
}

TEST_F(ClassDataTransferTest, TheKindSlotsMoveClassDataBetweenObjectsAndRecords) {
  const Frame f = MakeFrame(100, 200, 30, kGridRectangular);
  const ClassDescriptor* grid = KindDescriptorOf(f.system);
  const ClassDescriptor* axis = KindDescriptorOf(f.yAxis);
  ASSERT_NE(grid->transferClassData, nullptr);
  // Measuring: by the target's version.
  RecordTransfer measure = ToFile(4, nullptr, kLengthUnknown);
  // Measuring needs no buffer, so data is null. It overwrites b.length, which lets one record
  // serve both calls.
  measure.mode = kTransferMeasure;
  EXPECT_EQ(grid->transferClassData(f.system, &measure), kResultOk);
  EXPECT_EQ(measure.b.length, 2);
  measure.b.format.fileVersion = 5;
  EXPECT_EQ(axis->transferClassData(f.yAxis, &measure), kResultOk);
  EXPECT_EQ(measure.b.length, 4);

  uint8_t out[8] = {};
  RecordTransfer store = ToFile(5, out, 8);
  EXPECT_EQ(grid->transferClassData(f.system, &store), kResultOk);
  EXPECT_EQ(store.b.length, 8);
  EXPECT_EQ(Bytes(out, out + 8), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));  // rectangular, lines
  Axis_SetTrigUnits(f.yAxis, 1);
  // Eight bytes of room do not help: version 4 holds two, so the trigonometric flag set above is
  // lost and the result says so.
  RecordTransfer old = ToFile(4, out, 8);
  EXPECT_EQ(axis->transferClassData(f.yAxis, &old), kResultValueChanged);
  EXPECT_EQ(old.b.length, 2);

  // Reading changes the live object; refused content leaves it as it was.
  uint8_t polar[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  RecordTransfer load = FromFile(polar, 8);
  EXPECT_EQ(grid->transferClassData(f.system, &load), kResultOk);
  EXPECT_EQ(CoordinateSystemOf(f.system)->gridForm, kGridPolar);
  EXPECT_EQ(CoordinateSystemOf(f.system)->gridAppearance, kGridLines);
  uint8_t bad[8] = {9, 0, 1, 0, 0, 0, 0, 0};
  RecordTransfer refused = FromFile(bad, 8);
  EXPECT_EQ(grid->transferClassData(f.system, &refused), kResultObjectsDropped);
  EXPECT_EQ(CoordinateSystemOf(f.system)->gridForm, kGridPolar);
  uint8_t horizontal[2] = {1, 0};
  // This body has no trigonometric flag, and the 1 set earlier on the axis becomes 0: an absent
  // flag is cleared, not kept.
  RecordTransfer flags = FromFile(horizontal, 2);
  EXPECT_EQ(axis->transferClassData(f.yAxis, &flags), kResultOk);
  EXPECT_EQ(AxisOf(f.yAxis)->horizontal, 1);
  EXPECT_EQ(AxisOf(f.yAxis)->trigonometric, 0);
  uint8_t shortBody[1] = {1};
  RecordTransfer damaged = FromFile(shortBody, 1);
  EXPECT_EQ(axis->transferClassData(f.yAxis, &damaged), kResultDamaged);

  // Into a parameters record (the working form), and a record copied as it is.
  CoordinateSystemParameters parameters{};
  RecordTransfer toParameters = FromFile(polar, 8);
  toParameters.b.location = kLocationAddress;
  toParameters.b.data = reinterpret_cast<uint8_t*>(&parameters);
  // Polar is 0, the same as in the zeroed record, so the form is set to 5 first to make the write
  // visible.
  parameters.gridForm = 5;
  EXPECT_EQ(grid->transferClassData(f.system, &toParameters), kResultOk);
  EXPECT_EQ(parameters.gridForm, kGridPolar);
  uint8_t copy[8] = {};
  // With bytes on both sides the content is still checked, so the unknown form 9 is refused here
  // too.
  RecordTransfer raw = FromFile(bad, 8);
  raw.b.form = kFormFile;
  raw.b.data = copy;
  raw.b.length = 8;
  EXPECT_EQ(grid->transferClassData(f.system, &raw), kResultObjectsDropped);
  EXPECT_EQ(copy[0], 0);  // refused content is not copied
  raw = FromFile(polar, 8);
  raw.b.form = kFormFile;
  raw.b.data = copy;
  raw.b.length = 4;
  EXPECT_EQ(grid->transferClassData(f.system, &raw), kResultCopyBufferTooSmall);
}

}  // namespace
}  // namespace vgp::testing
