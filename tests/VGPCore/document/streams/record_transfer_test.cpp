// The two-pass record transfer: measure, fill, read back, and the short and long
// records of older and newer versions.

#include "VGPCore/document/streams/record_transfer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

using testing::RecordBytes;

TEST(FileVersionInfo, FollowsTheSaveType) {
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
  int32_t a = 0;
  double b = 0;
  uint8_t c = 0;
};
constexpr size_t kSampleFileSize = 11;

void ConvertSample(uint8_t* destination, const uint8_t* source, ConvertDirection direction) {
  if (direction == kConvertToFile) {
    Sample s;
    std::memcpy(&s, source, sizeof s);
    StoreLe16(destination, static_cast<uint16_t>(s.a));
    StoreLe64(destination + 2, std::bit_cast<uint64_t>(s.b));
    destination[10] = s.c;
  } else {
    Sample s;
    s.a = LoadLe16(source);
    s.b = std::bit_cast<double>(LoadLe64(source + 2));
    s.c = source[10];
    std::memcpy(destination, &s, sizeof s);
  }
}

int32_t TransferSample(RecordTransfer& t) {
  return TransferConvertedRecord(t, nullptr, sizeof(Sample), kSampleFileSize, ConvertSample);
}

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
  for (int i = 0; i < 8; ++i) payload.push_back(static_cast<uint8_t>(std::bit_cast<uint64_t>(2.5) >> (8 * i)));
  payload.push_back(7);
  EXPECT_EQ(Bytes(h), RecordBytes(2301, payload, true));

  Sample back;
  EXPECT_EQ(ReadTransferRecord(format, TransferSample, payload.data(), 11, ObjectSide(&back)), 0);
  EXPECT_EQ(back.a, 0x1234);
  EXPECT_EQ(back.b, 2.5);
  EXPECT_EQ(back.c, 7);
}

TEST(ConvertedRecord, AShortRecordKeepsTheMissingFieldsAndALongOneIsCut) {
  const FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
  std::vector<uint8_t> stored(13, 0);
  StoreLe16(stored.data(), 99);
  StoreLe64(stored.data() + 2, std::bit_cast<uint64_t>(-1.0));
  stored[10] = 5;
  Sample s{1, 9.0, 3};
  EXPECT_EQ(ReadTransferRecord(format, TransferSample, stored.data(), 2, ObjectSide(&s)), kResultRecordShorter);
  EXPECT_EQ(s.a, 99);
  EXPECT_EQ(s.b, 9.0);
  EXPECT_EQ(s.c, 3);
  EXPECT_EQ(ReadTransferRecord(format, TransferSample, stored.data(), 13, ObjectSide(&s)), kResultRecordLonger);
  EXPECT_EQ(s.b, -1.0);
  EXPECT_EQ(s.c, 5);
  EXPECT_EQ(ReadTransferRecord(format, TransferSample, stored.data(), 0, ObjectSide(&s)), kResultRecordShorter);
  EXPECT_EQ(s.a, 99);
}

TEST(ConvertedRecord, MeasuresByTheDestinationForm) {
  RecordTransfer t;
  t.mode = kTransferMeasure;
  t.b.form = kFormFile;
  EXPECT_EQ(TransferSample(t), 0);
  EXPECT_EQ(t.b.length, 11);
  t.b.form = kFormImage;
  EXPECT_EQ(TransferSample(t), 0);
  EXPECT_EQ(t.b.length, static_cast<int64_t>(sizeof(Sample)));
}

TEST(ConvertedRecord, ExchangeSwapsTheObjectWithItsImage) {
  Sample object{1, 1.0, 1}, image{2, 2.0, 2};
  RecordTransfer t;
  t.mode = kTransferExchange;
  t.a.form = kFormImage;
  t.a.data = reinterpret_cast<uint8_t*>(&image);
  t.b = ObjectSide(&object);
  EXPECT_EQ(TransferSample(t), 0);
  EXPECT_EQ(object.a, 2);
  EXPECT_EQ(image.a, 1);
}

TEST(ConvertedRecord, AdvanceBuildsARecordFieldByField) {
  Sample first{1, 1.5, 1}, second{2, 2.5, 2};
  uint8_t buffer[22] = {};
  RecordTransfer t;
  t.advance = true;
  t.b.form = kFormFile;
  t.b.data = buffer;
  t.a = ObjectSide(&first);
  ASSERT_EQ(TransferSample(t), 0);
  t.a = ObjectSide(&second);
  ASSERT_EQ(TransferSample(t), 0);
  EXPECT_EQ(t.b.data, buffer + 22);
  EXPECT_EQ(LoadLe16(buffer + 11), 2);
  EXPECT_EQ(buffer[21], 2);
}

// Kind data whose stored size depends on the record version: 4 bytes in
// version 1, 6 from version 2 on (a u32 and a u16 in memory as two i32).
int32_t KindConverter(int32_t op, uint8_t* destination, int64_t* destinationLength,
                      const FormatDescriptor* destinationFormat, const uint8_t* source, int64_t* sourceLength,
                      const FormatDescriptor* sourceFormat) {
  switch (op) {
    case kOpMeasureFile:
      *destinationLength = destinationFormat->recordVersion == 1 ? 4 : 6;
      return 0;
    case kOpMemoryToFile: {
      int32_t v[2];
      std::memcpy(v, source, sizeof v);
      StoreLe32(destination, static_cast<uint32_t>(v[0]));
      if (destinationFormat->recordVersion != 1) StoreLe16(destination + 4, static_cast<uint16_t>(v[1]));
      return 0;
    }
    default: {
      int32_t v[2];
      std::memcpy(v, destination, sizeof v);
      v[0] = static_cast<int32_t>(LoadLe32(source));
      int64_t used = 4;
      if (sourceFormat->recordVersion != 1) {
        v[1] = LoadLe16(source + 4);
        used = 6;
      }
      std::memcpy(destination, v, sizeof v);
      *sourceLength = used;
      return 0;
    }
  }
}

TEST(KindData, MeasuresWritesAndReadsThroughTheConverter) {
  int32_t object[2] = {0x01020304, 0x0506};
  RecordTransfer t;
  t.mode = kTransferMeasure;
  t.a = ObjectSide(object);
  t.b.form = kFormFile;
  t.b.format.recordVersion = 4;
  ASSERT_EQ(TransferKindData(t, nullptr, KindConverter, sizeof object), 0);
  EXPECT_EQ(t.b.length, 6);
  uint8_t stored[6] = {};
  t.mode = kTransferMove;
  t.b.data = stored;
  ASSERT_EQ(TransferKindData(t, nullptr, KindConverter, sizeof object), 0);
  EXPECT_EQ(std::vector<uint8_t>(stored, stored + 6), (std::vector<uint8_t>{4, 3, 2, 1, 6, 5}));

  int32_t back[2] = {0, 0};
  RecordTransfer r;
  r.a.form = kFormFile;
  r.a.data = stored;
  r.a.length = 6;
  r.a.format.recordVersion = 4;
  r.b = ObjectSide(back);
  ASSERT_EQ(TransferKindData(r, nullptr, KindConverter, sizeof back), 0);
  EXPECT_EQ(back[0], 0x01020304);
  EXPECT_EQ(back[1], 0x0506);
}

TEST(KindData, ShortAndLongStoredRecords) {
  uint8_t stored[8] = {9, 0, 0, 0, 7, 0, 1, 1};
  const struct {
    int64_t length;
    int32_t version;
    int32_t result;
    int32_t first, second;
  } cases[] = {
      {6, 4, 0, 9, 7},
      {4, 4, kResultRecordShorter, 9, 0x55},  // the second field keeps its value
      {2, 4, kResultRecordShorter, 0x11110009, 0x55},
      {8, 4, kResultRecordLonger, 9, 7},
      {6, 1, kResultRecordLonger, 9, 0x55},  // version 1 uses 4 of the 6 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    int32_t object[2] = {0x11111111, 0x55};
    RecordTransfer t;
    t.a.form = kFormFile;
    t.a.data = stored;
    t.a.length = c.length;
    t.a.format.recordVersion = c.version;
    t.b = ObjectSide(object);
    EXPECT_EQ(TransferKindData(t, nullptr, KindConverter, sizeof object), c.result);
    EXPECT_EQ(object[0], c.first);
    EXPECT_EQ(object[1], c.second);
  }
}

TEST(KindData, PlainCopiesNeverReadPastTheSource) {
  uint8_t image[3] = {1, 2, 3};
  uint8_t object[8] = {};
  RecordTransfer t;
  t.a.form = kFormImage;
  t.a.data = image;
  t.a.length = 3;
  t.b.form = kFormFile;
  t.b.data = object;
  t.b.length = 8;
  EXPECT_EQ(TransferKindData(t, nullptr, KindConverter, 8), kResultRecordShorter);
  EXPECT_EQ(object[2], 3);
  EXPECT_EQ(object[3], 0);
}

TEST(KindData, OffsetSidesResolveAgainstTheBase) {
  uint8_t base[16] = {};
  TransferSide side;
  side.location = kLocationOffset;
  side.offset = 4;
  EXPECT_EQ(RecordTransfer_SideAddress(side, base), base + 4);
  EXPECT_EQ(RecordTransfer_SideAddress(side, nullptr), nullptr);
  side.location = kLocationOwn;
  EXPECT_EQ(RecordTransfer_SideAddress(side, base), base);
}

TEST(CheckLength, StopsOnlyForStoredRecordsThatAreTooShort) {
  const struct {
    int32_t form;
    int64_t length, known, minimum;
    bool stop;
    int32_t result;
  } cases[] = {
      {kFormFile, 3, -1, 4, true, kResultDamaged},
      {kFormFile, 4, -1, 4, false, 0},
      {kFormFile, 9, 8, 4, false, kResultRecordLonger},
      {kFormFile, 8, 8, 4, false, 0},
      {kFormImage, 0, 8, 4, false, 0},
      {kFormObject, 0, 8, 4, false, 0},
  };
  for (const auto& c : cases) {
    RecordTransfer t;
    t.a.form = c.form;
    t.a.length = c.length;
    int32_t result = 0;
    EXPECT_EQ(RecordTransfer_CheckLength(t, c.known, result, c.minimum), c.stop) << c.length;
    EXPECT_EQ(result, c.result) << c.length;
  }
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
    return static_cast<int32_t>(kResultDamaged);
  };
  EXPECT_EQ(WriteTransferRecord(format, failing, h, 5, TransferSide{}, buffer), kResultDamaged);
  auto huge = [](RecordTransfer& t) {
    t.b.length = int64_t{1} << 33;
    return 0;
  };
  EXPECT_EQ(WriteTransferRecord(format, huge, h, 5, TransferSide{}, buffer), kResultNotSaveable);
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
