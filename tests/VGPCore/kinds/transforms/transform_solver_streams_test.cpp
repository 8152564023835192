// Transformed images' parameter records in the sketch: fixed vectors, legacy distances and angles, and bad records.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/parameter_block.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/transforms/transform_param_streams.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp {
namespace {

using namespace record_bytes;

// Moves transformation parameters between an in-memory parameter block and file bytes, then checks
// the bytes, the result codes and the block read back. ObjectFor packs a block in its layout's
// word order, Write runs the stream routine once to measure and once to move, and Read runs it the
// other way into another object. The record version picks the form: 5 keeps pixels, value and
// unit, while 1 keeps a shorter form that has to be rebuilt from the screen resolution and the
// sketch's units. Those come from the global preferences, so they must be set before a transfer
// runs.
constexpr int32_t kCurrentRecords = 5;
constexpr int32_t kOldestRecords = 1;

// Pins the global preferences that the conversions read: 120 pixels per inch, with pixels and
// radians as the units for new values. The previous record is copied first and put back in
// TearDown, as the preferences are shared by the whole process and would otherwise leak into later
// tests.
class TransformStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GlobalPreferences();
    GlobalPreferences().screenResolution = 120;
    GlobalPreferences().pixelsPerUnit[1] = 120 / 2.54;
    GlobalPreferences().pixelsPerUnit[2] = 120;
    GlobalPreferences().sketch.distanceUnit = 0;
    GlobalPreferences().sketch.angleUnit = 0;
  }
  void TearDown() override { GlobalPreferences() = saved_; }

  // The words are sized from the layout before packing, because TransformBlock_Pack is handed the
  // vector as its destination. The layout must be one that TransformLayoutAt knows, since its
  // result is dereferenced unchecked.
  static ParameterBlockObject ObjectFor(int32_t row, int32_t layout, const TransformBlock& block) {
    ParameterBlockObject object;
    object.construction = static_cast<uint16_t>(row);
    object.words.resize(TransformLayoutAt(layout)->blockWords);
    TransformBlock_Pack(TransformLayoutAt(layout)->flags, block, object.words);
    return object;
  }
  // The side points at the object itself, not at its words, so a read can resize the words and set
  // the construction. The object must outlive the transfer.
  static TransferSide ObjectSide(ParameterBlockObject& object) {
    TransferSide side;
    side.data = reinterpret_cast<uint8_t*>(&object);
    return side;
  }
  // Both passes of a write, as the record writer makes them.
  template <class Function>
  static std::vector<uint8_t> Write(ParameterBlockObject& object, int32_t version, Function&& function) {
    // The measuring pass leaves the record's size in t.b.length, which sizes the buffer for the
    // moving pass. The same transfer is reused, so the length is still set when the bytes are
    // written.
    RecordTransfer t;
    t.mode = kTransferMeasure;
    t.a = ObjectSide(object);
    t.b.form = kFormFile;
    t.b.format.recordVersion = version;
    EXPECT_EQ(function(t), 0);
    // The 0xEE filler makes a byte that the moving pass skips, other than padding, show up as a
    // wrong value instead of a plausible zero.
    std::vector<uint8_t> out(static_cast<size_t>(t.b.length), 0xEE);
    t.mode = kTransferMove;
    t.b.data = out.data();
    EXPECT_EQ(function(t), 0);
    return out;
  }
  // The bytes are taken by value because a transfer side holds a mutable pointer. The mode stays
  // at its default, which moves data, and the result code is returned so that refusals can be
  // checked.
  template <class Function>
  static int32_t Read(std::vector<uint8_t> stored, int32_t version, ParameterBlockObject& object, Function&& function) {
    RecordTransfer t;
    t.a.form = kFormFile;
    t.a.data = stored.data();
    t.a.length = static_cast<int64_t>(stored.size());
    t.a.format.recordVersion = version;
    t.b = ObjectSide(object);
    return function(t);
  }
  static auto Layout(int32_t layout) {
    return [layout](RecordTransfer& t) { return TransformParams_Stream(t, layout); };
  }

  PreferencesRecord saved_;
};

TEST_F(TransformStreamTest, AFixedVectorTravelsWithItsDistancesAndUnits) {
  TransformBlock block;
  block.first = {30, 30, 0};
  block.second = {120, 1, 2};  // one inch
  ParameterBlockObject object = ObjectFor(21, 1, block);

  // With memory on both sides the length has no construction code: two distances of 24 bytes give
  // 48. The file form adds four bytes for the code, hence the 52 below.
  RecordTransfer measure;
  measure.mode = kTransferMeasure;
  measure.a = ObjectSide(object);
  measure.b = ObjectSide(object);
  ASSERT_EQ(TransformParams_Stream(measure, 1), 0);
  EXPECT_EQ(measure.b.length, 48);

  const std::vector<uint8_t> stored = Write(object, kCurrentRecords, Layout(1));
  ASSERT_EQ(stored.size(), 52u);
  EXPECT_EQ(GetU32(stored.data()), 17u);  // the external code of row 21
  // Each part at its place in memory: {pixels, value, unit} in six words.
  EXPECT_EQ(GetF64(stored.data() + 4), 30);
  // A distance takes 8 + 8 + 4 bytes and 4 of padding, so after the code at 0 the first starts at
  // 4 and the second at 28.
  EXPECT_EQ(GetF64(stored.data() + 12), 30);
  EXPECT_EQ(GetI32(stored.data() + 20), 0);
  EXPECT_EQ(GetF64(stored.data() + 28), 120);
  EXPECT_EQ(GetF64(stored.data() + 36), 1);
  EXPECT_EQ(GetI32(stored.data() + 44), 2);

  // The target starts without words, so the read has to size them as well as fill them.
  ParameterBlockObject back;
  ASSERT_EQ(Read(stored, kCurrentRecords, back, Layout(1)), 0);
  EXPECT_EQ(back.construction, 21);
  EXPECT_EQ(back.words, object.words);
}

TEST_F(TransformStreamTest, TheLegacyFormKeepsInchDistancesAndTheFixedVectorsYTheOtherWayUp) {
  TransformBlock block;
  block.first = {30, 30, 0};
  block.second = {40, 40, 0};
  ParameterBlockObject object = ObjectFor(21, 1, block);
  const std::vector<uint8_t> stored = Write(object, kOldestRecords, Layout(1));
  // Four bytes of code and one double for each of the two distances; value and unit are not
  // stored.
  ASSERT_EQ(stored.size(), 20u);
  EXPECT_EQ(stored[0], 17);
  // 1/96 inch on a screen of 120 pixels per inch.
  EXPECT_EQ(GetF64(stored.data() + 4), 24);
  // 40 pixels are 40 * 96 / 120 = 32 units of 1/96 inch, stored with the sign turned.
  EXPECT_EQ(GetF64(stored.data() + 12), -32);

  ParameterBlockObject back;
  ASSERT_EQ(Read(stored, kOldestRecords, back, Layout(1)), 0);
  TransformBlock read;
  ASSERT_TRUE(TransformBlock_Unpack(TransformLayoutAt(1)->flags, back.words, read));
  // Reading reverses the scale, 24 * 120 / 96 = 30, and turns the second sign back, so -32 becomes
  // +40.
  EXPECT_EQ(read.first.pixels, 30);
  EXPECT_EQ(read.second.pixels, 40);
  EXPECT_EQ(read.second.unit, 0);
}

TEST_F(TransformStreamTest, ALegacyAngleGetsItsAngleBackInTheSketchsUnit) {
  // The unit has to come from the preferences, because the legacy record holds just the sine and
  // the cosine: 4 + 8 + 8 = 20 bytes.
  GlobalPreferences().sketch.angleUnit = 1;
  TransformBlock quarter;
  quarter.angle.sin = -1;  // a quarter turn counter-clockwise on the screen
  quarter.angle.cos = 0;
  ParameterBlockObject object = ObjectFor(33, 15, quarter);
  const std::vector<uint8_t> stored = Write(object, kOldestRecords, Layout(15));
  ASSERT_EQ(stored.size(), 20u);
  ParameterBlockObject back;
  ASSERT_EQ(Read(stored, kOldestRecords, back, Layout(15)), 0);
  EXPECT_EQ(back.construction, 33);
  TransformBlock read;
  ASSERT_TRUE(TransformBlock_Unpack(TransformLayoutAt(15)->flags, back.words, read));
  EXPECT_EQ(read.angle.sin, -1);
  EXPECT_NEAR(read.angle.angle, 90, 1e-9);
  EXPECT_EQ(read.angle.unit, 1);
}

TEST_F(TransformStreamTest, BadRecordsAreRefusedAndLongerOnesNoted) {
  TransformBlock block;
  block.ratio = 2.5;
  ParameterBlockObject object = ObjectFor(37, 20, block);
  std::vector<uint8_t> stored = Write(object, kCurrentRecords, Layout(20));
  ASSERT_EQ(stored.size(), 12u);
  EXPECT_EQ(GetF64(stored.data() + 4), 2.5);

  ParameterBlockObject back;
  // One byte short is refused with 39. A record with surplus bytes, below, returns 4 but is still
  // read in full, so 4 must not be handled as a failure.
  EXPECT_EQ(Read({stored.begin(), stored.end() - 1}, kCurrentRecords, back, Layout(20)), 39);
  std::vector<uint8_t> longer = stored;
  longer.resize(20, 0);
  EXPECT_EQ(Read(longer, kCurrentRecords, back, Layout(20)), 4);
  EXPECT_EQ(back.words, object.words);
  std::vector<uint8_t> unknown = stored;
  PutU32(unknown.data(), 200);
  // A fresh object shows that an unknown code is rejected before any words are allocated.
  ParameterBlockObject untouched;
  EXPECT_EQ(Read(unknown, kCurrentRecords, untouched, Layout(20)), 12);
  EXPECT_TRUE(untouched.words.empty());

  // The stream ids of the rows reach the same routine; others are no layout.
  RecordTransfer t;
  t.mode = kTransferMeasure;
  t.a = ObjectSide(object);
  t.b.form = kFormFile;
  EXPECT_EQ(TransformParameterStream(ParamStreamId::kTransform20, t), 0);
  EXPECT_EQ(t.b.length, 12);
  EXPECT_EQ(TransformParameterStream(ParamStreamId::kNumbers8, t), 101);
  // A block too short for its layout is not written from stray memory.
  ParameterBlockObject cut = object;
  // One word is 4 bytes, half of the ratio's double, so the layout's size must be checked against
  // the block before anything is copied.
  cut.words.resize(1);
  RecordTransfer w;
  w.a = ObjectSide(cut);
  w.b.form = kFormFile;
  std::vector<uint8_t> out(12);
  w.b.data = out.data();
  w.b.length = 12;
  EXPECT_EQ(TransformParams_Stream(w, 20), 101);
}

TEST_F(TransformStreamTest, AColourByValueBlockIsMovedAsItsTwentyBytes) {
  ParameterBlockObject object;
  object.construction = 89;
  // Each double is two words, low half first: 0x3ff00000 is the high half of 1.0 and 0x40240000
  // that of 10.0. The first starts at byte 4 of the block and so at byte 8 of the record.
  object.words = {0x32, 0, 0x3ff00000, 0, 0x40240000};  // mode 0x32, range 1 to 10 (unaligned doubles)
  const std::vector<uint8_t> stored = Write(object, kCurrentRecords, ColorByValue_StreamParameter);
  ASSERT_EQ(stored.size(), 24u);
  EXPECT_EQ(GetU32(stored.data() + 4), 0x32u);
  EXPECT_EQ(GetF64(stored.data() + 8), 1);
  EXPECT_EQ(GetF64(stored.data() + 16), 10);
  ParameterBlockObject back;
  ASSERT_EQ(Read(stored, kCurrentRecords, back, ColorByValue_StreamParameter), 0);
  EXPECT_EQ(back.words, object.words);
}

}  // namespace
}  // namespace vgp
