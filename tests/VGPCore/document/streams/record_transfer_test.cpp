// The two-pass record transfer: measure, fill, read back, and what a failed
// or noted fill leaves in the stream.

#include "VGPCore/document/streams/record_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

using testing::RecordBytes;

// Exercises the transfer that serves both directions of a record, along with the format descriptor
// and the length check it works with. A transfer function is called first to measure, when it only
// sets the destination's length, and then to move the data into a buffer of that length.
// TransferSample is the example: the destination's form tells it whether to store a struct as
// packed file bytes or to load it back. Results come in two kinds, errors that leave no record in
// the stream and notes that are handed to the caller while the record is still written.
TEST(FileVersionInfo, FollowsTheSaveType) {
  // The setting has an effect only for kSaveVersion4: 87 is taken over as the text encoding, while
  // 0 falls back to 3. The oldest type stays at 3 and the current one at 9, although both are
  // given 87.
  const struct {
    int32_t saveType, setting;
    FormatDescriptor expected;
  } cases[] = {
      {kSaveOldest, 87, {0, 3, 1, 1}},
      {kSaveVersion4, 0, {0, 3, 4, 4}},
      {kSaveVersion4, 87, {0, 87, 4, 4}},
      {kSaveCurrent, 87, {0, 9, 4, 5}},
  };
  for (const auto& c : cases) {
    const FormatDescriptor f = InitFileVersionInfo(c.saveType, c.setting);
    EXPECT_EQ(f.streamKind, c.expected.streamKind);
    EXPECT_EQ(f.textEncoding, c.expected.textEncoding) << c.saveType;
    EXPECT_EQ(f.recordVersion, c.expected.recordVersion) << c.saveType;
    EXPECT_EQ(f.fileVersion, c.expected.fileVersion) << c.saveType;
  }
}

// A record kept in memory as a struct and stored as u16, double, u8 (11 bytes).
struct Sample {
  // Only the low 16 bits are stored, so a value outside 0 to 65535 does not survive a round trip.
  int32_t a = 0;
  double b = 0;
  uint8_t c = 0;
};
// 2 + 8 + 1 with no padding. The struct in memory is larger because the double is aligned, so the
// two sizes must not be swapped for each other.
constexpr size_t kSampleFileSize = 11;

// Measures the sample's record by the destination's form, stores it field by
// field and reads it back; the write and read helpers drive it.
int32_t TransferSample(RecordTransfer& t) {
  // The measuring pass returns before either data pointer is used, since the destination has no
  // buffer yet.
  if (t.mode == kTransferMeasure) {
    t.b.length = t.b.form == kFormFile ? static_cast<int64_t>(kSampleFileSize) : static_cast<int64_t>(sizeof(Sample));
    return 0;
  }
  if (t.b.form == kFormFile) {
    const auto* s = reinterpret_cast<const Sample*>(t.a.data);
    StoreLe16(t.b.data, static_cast<uint16_t>(s->a));
    // The double's bits are stored as an integer, which keeps the value exact and the byte order
    // fixed.
    StoreLe64(t.b.data + 2, std::bit_cast<uint64_t>(s->b));
    t.b.data[10] = s->c;
    return 0;
  }
  // The fields are loaded from fixed offsets up to 10, so a shorter source has to be refused
  // before the first load.
  if (t.a.length < static_cast<int64_t>(kSampleFileSize)) return kResultDamaged;
  auto* s = reinterpret_cast<Sample*>(t.b.data);
  s->a = LoadLe16(t.a.data);
  s->b = std::bit_cast<double>(LoadLe64(t.a.data + 2));
  s->c = t.a.data[10];
  return 0;
}

// Wraps an object without owning it, so the object must outlive the transfer. The length keeps its
// default, and TransferSample does not look at it when it stores.
TransferSide ObjectSide(void* object) {
  TransferSide side;
  side.form = kFormObject;
  side.data = static_cast<uint8_t*>(object);
  return side;
}

using RecordTransferTest = testing::StreamTableTest;

TEST_F(RecordTransferTest, AWriteMeasuresThenFillsOneRecord) {
  Sample s{0x1234, 2.5, 7};
  StreamHandle h = NewMemory();
  std::vector<uint8_t> buffer;
  const FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
  ASSERT_EQ(WriteTransferRecord(format, TransferSample, h, 2301, ObjectSide(&s), buffer), 0);
  std::vector<uint8_t> payload = {0x34, 0x12};
  // Builds the double's bytes low byte first with shifts, independent of the store helper under
  // test.
  for (int i = 0; i < 8; ++i) payload.push_back(static_cast<uint8_t>(std::bit_cast<uint64_t>(2.5) >> (8 * i)));
  payload.push_back(7);
  EXPECT_EQ(Bytes(h), RecordBytes(2301, payload, true));

  Sample back;
  EXPECT_EQ(ReadTransferRecord(format, TransferSample, payload.data(), 11, ObjectSide(&back)), 0);
  EXPECT_EQ(back.a, 0x1234);
  EXPECT_EQ(back.b, 2.5);
  EXPECT_EQ(back.c, 7);
}

TEST(CheckLength, StopsOnlyForStoredBodiesThatAreTooShort) {
  // A known length of -1 means there is none to compare with, so only the minimum counts. A body
  // below the minimum stops the read, one longer than the known length goes on with a note, and 5
  // of 8 known bytes pass without one because the minimum is 4.
  const struct {
    int64_t length, known, minimum;
    bool stop;
    int32_t result;
  } cases[] = {
      {3, -1, 4, true, kResultDamaged},
      {4, -1, 4, false, 0},
      {9, 8, 4, false, kResultRecordLonger},
      {8, 8, 4, false, 0},
      {5, 8, 4, false, 0},  // a shorter body that still holds what must be read
      {0, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    int32_t result = 0;
    EXPECT_EQ(RecordTransfer_CheckLength(c.length, c.known, result, c.minimum), c.stop) << c.length;
    EXPECT_EQ(result, c.result) << c.length;
  }
  // A note already held is kept when it is the larger.
  int32_t held = kResultValueChanged;
  EXPECT_FALSE(RecordTransfer_CheckLength(9, 8, held, 4));
  EXPECT_EQ(held, std::max<int32_t>(kResultValueChanged, kResultRecordLonger));
}

TEST_F(RecordTransferTest, AFailedFillWritesNoRecord) {
  StreamHandle h = NewMemory();
  std::vector<uint8_t> buffer;
  const FormatDescriptor format;
  auto failing = [](RecordTransfer& t) {
    if (t.mode == kTransferMeasure) {
      t.b.length = 4;
      return 0;
    }
    // The cast keeps the lambda's two return statements of one type, which its deduced return type
    // requires.
    return static_cast<int32_t>(kResultDamaged);
  };
  EXPECT_EQ(WriteTransferRecord(format, failing, h, 5, TransferSide{}, buffer), kResultDamaged);
  auto huge = [](RecordTransfer& t) {
    // 2^33 does not fit a 32-bit record length, and cutting it to 32 bits would give 0, so the
    // write has to refuse it.
    t.b.length = int64_t{1} << 33;
    return 0;
  };
  EXPECT_EQ(WriteTransferRecord(format, huge, h, 5, TransferSide{}, buffer), kResultNotSaveable);
  // The note comes back from both passes, so this also shows that a note while measuring does not
  // stop the fill.
  auto noted = [](RecordTransfer& t) {
    if (t.mode == kTransferMeasure) t.b.length = 1;
    if (t.mode == kTransferMove) t.b.data[0] = 0xAB;
    return static_cast<int32_t>(kResultValueChanged);
  };
  EXPECT_EQ(WriteTransferRecord(format, noted, h, 6, TransferSide{}, buffer), kResultValueChanged);
  EXPECT_EQ(Bytes(h), RecordBytes(6, {0xAB}, true)) << "a note still writes the record";
}

}  // namespace
}  // namespace vgp
