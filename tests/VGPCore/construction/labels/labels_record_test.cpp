// Label records: current and older layouts, measuring, refused levels, lost characters and short memory.

#include "VGPCore/construction/labels/label_record_transfer.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"

namespace vgp {
namespace {

// Runs labels from source_ through a transfer form into back_ and checks that no allocator block
// is left over. Both labels belong to the fixture, so a test that stores a text in either need not
// free it at its end.
class LabelsRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = CoreLiveBlocks(); }
  void TearDown() override {
    // The texts must go before the count is compared, as a long one holds a block of its own.
    for (ObjectLabel* label : {&source_, &back_}) FreeLabelText(*label);
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }
  // Gives the fields distinct values, so that one dropped or swapped in a transfer shows up. 0.625
  // is exact in binary and can be compared with plain equality. The caller takes over the text and
  // must free it.
  ObjectLabel Label(std::u16string_view text) {
    ObjectLabel label;
    label.level = 6;
    label.shown = 1;
    label.optionWord = 0x1234;
    label.parameter = 0.625;
    label.anchorOffset = SketchPoint{-7, 9};
    EXPECT_EQ(StoreLabelText(label, text), 0);
    return label;
  }
  // Object sources pass a length of 0. The size is handed out whatever the result, so a caller can
  // use it after a transfer that reports lost text.
  int32_t Convert(int32_t from, const void* source, size_t length, int32_t to, void* destination, size_t capacity,
                  size_t* size = nullptr, int32_t encoding = kFallbackTextEncoding, bool strict = false) {
    LabelTransferRequest request;
    request.sourceForm = from;
    request.source = source;
    request.sourceLength = length;
    request.destinationForm = to;
    request.destination = destination;
    request.destinationCapacity = capacity;
    request.encoding = encoding;
    request.strict = strict;
    const int32_t result = TransferLabelRecord(request);
    if (size) *size = request.destinationSize;
    return result;
  }
  static void ExpectSameFields(const ObjectLabel& a, const ObjectLabel& b) {
    EXPECT_EQ(LabelTextOf(a), LabelTextOf(b));
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.shown, b.shown);
    EXPECT_EQ(a.optionWord, b.optionWord);
    EXPECT_EQ(a.parameter, b.parameter);
    EXPECT_EQ(a.anchorOffset, b.anchorOffset);
    EXPECT_EQ(b.tree, nullptr);
  }

  ObjectLabel source_;
  ObjectLabel back_;
  int64_t live_ = 0;
};

TEST_F(LabelsRecordTest, ABufferCarriesTheLabelWhole) {
  for (const char16_t* text : {u"", u"AB", u"ABCD", u"A long name"}) {
    // The label of the round before may own a block; overwriting it unfreed would upset the count
    // in TearDown.
    FreeLabelText(source_);
    source_ = Label(text);
    std::vector<uint8_t> buffer(200);
    size_t size = 0;
    ASSERT_EQ(Convert(kLabelFormObject, &source_, 0, kLabelFormBuffer, buffer.data(), buffer.size(), &size), 0);
    // Two bytes for each character and for the closing zero: "AB" adds 6 to the header.
    EXPECT_EQ(size, kLabelHeaderBytes + 2 * (std::u16string_view(text).size() + 1));
    ASSERT_EQ(Convert(kLabelFormBuffer, buffer.data(), size, kLabelFormObject, &back_, 0), 0);
    ExpectSameFields(source_, back_);
    // The copy owns a block of its own.
    if (source_.longLength != 0) {
      // A shared block would be freed twice in TearDown.
      EXPECT_NE(back_.text.longText, source_.text.longText);
    }
  }
}

TEST_F(LabelsRecordTest, TheOlderRecordHasItsFixedHeaderAndACountedText) {
  source_ = Label(u"Q1");
  // The filler is not zero, so the zeros expected at 10, 12 and 26 must have been written by the
  // transfer.
  std::vector<uint8_t> record(64, 0xEE);
  size_t size = 0;
  ASSERT_EQ(Convert(kLabelFormObject, &source_, 0, kLabelFormRecord, record.data(), record.size(), &size), 0);
  // The 22 header bytes are followed by a two-byte count, the characters and a zero. For "Q1" that
  // makes 5, and the size comes out even at 6.
  EXPECT_EQ(size, 22u + 6u);
  EXPECT_EQ(LoadLe16(&record[0]), 6);
  EXPECT_EQ(LoadLe16(&record[2]), 1);
  EXPECT_EQ(LoadLe16(&record[4]), 0x1234);
  EXPECT_EQ(static_cast<int16_t>(LoadLe16(&record[6])), -7);
  EXPECT_EQ(LoadLe16(&record[8]), 9);
  EXPECT_EQ(LoadLe16(&record[10]), 0);
  EXPECT_EQ(LoadLe16(&record[12]), 0);
  EXPECT_EQ(std::bit_cast<double>(LoadLe64(&record[14])), 0.625);
  EXPECT_EQ(LoadLe16(&record[22]), 2);
  EXPECT_EQ(record[24], 'Q');
  EXPECT_EQ(record[25], '1');
  EXPECT_EQ(record[26], 0);
  ASSERT_EQ(Convert(kLabelFormRecord, record.data(), size, kLabelFormObject, &back_, 0), 0);
  ExpectSameFields(source_, back_);
}

TEST_F(LabelsRecordTest, MeasuringAnswersTheDestinationSize) {
  source_ = Label(u"ABCDEFG");
  // Seven characters take 16 bytes with their zero in a buffer, which leaves 48 for its header. In
  // a record they take 22 + 2 + 7 + 1 = 32.
  for (auto [form, expected] : {std::pair{kLabelFormObject, 64}, {kLabelFormBuffer, 64}, {kLabelFormRecord, 32}}) {
    LabelTransferRequest request;
    // Measuring needs no destination, only the form wanted.
    request.operation = kLabelMeasure;
    request.source = &source_;
    request.destinationForm = form;
    EXPECT_EQ(TransferLabelRecord(request), 0);
    EXPECT_EQ(request.destinationSize, static_cast<size_t>(expected)) << form;
  }
}

TEST_F(LabelsRecordTest, RefusalsAndLosses) {
  source_ = Label(u"点A");
  LabelTransferRequest unknown;
  unknown.operation = 2;
  unknown.source = &source_;
  EXPECT_EQ(TransferLabelRecord(unknown), 31);
  // A character without a place in the code page is lost, the rest kept.
  std::vector<uint8_t> record(64);
  size_t size = 0;
  // Lost text is reported, yet the record is written and can be read back. The lost character
  // still takes up a place, so the length stays 2.
  EXPECT_EQ(Convert(kLabelFormObject, &source_, 0, kLabelFormRecord, record.data(), record.size(), &size),
            kResultTextLost);
  ASSERT_EQ(Convert(kLabelFormRecord, record.data(), size, kLabelFormObject, &back_, 0), 0);
  EXPECT_EQ(LabelTextOf(back_).size(), 2u);
  EXPECT_EQ(LabelTextOf(back_)[1], u'A');
  // A level above 8: refused in an older record, and from any source when strict.
  StoreLe16(record.data(), 9);
  EXPECT_EQ(Convert(kLabelFormRecord, record.data(), size, kLabelFormObject, &back_, 0), kResultObjectsDropped);
  source_.level = 9;
  std::vector<uint8_t> buffer(100);
  // The last argument turns strict on. The same level 9 passes the check in the next call, which
  // is not strict and fails for space alone.
  EXPECT_EQ(Convert(kLabelFormObject, &source_, 0, kLabelFormBuffer, buffer.data(), buffer.size(), nullptr,
                    kFallbackTextEncoding, true),
            kResultNotSaveable);
  // Too small a destination, too short a source.
  EXPECT_EQ(Convert(kLabelFormObject, &source_, 0, kLabelFormBuffer, buffer.data(), 50), kResultBufferFull);
  // One byte short of the fixed header.
  EXPECT_EQ(Convert(kLabelFormRecord, record.data(), 21, kLabelFormObject, &back_, 0), kResultDamaged);
  // Puts back an allowed level, so that the next refusal comes from the length and not from the
  // level.
  StoreLe16(record.data(), 1);
  // The count promises two characters, but 25 bytes hold only the first.
  EXPECT_EQ(Convert(kLabelFormRecord, record.data(), 25, kLabelFormObject, &back_, 0), kResultDamaged);
  EXPECT_EQ(Convert(kLabelFormBuffer, buffer.data(), 40, kLabelFormObject, &back_, 0), kResultDamaged);
}

TEST_F(LabelsRecordTest, ALongTextWithoutMemoryGivesOutOfMemory) {
  // Stored before the sweep starts, so that only the requests of the copy itself are refused.
  source_ = Label(u"A long name");
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    const int32_t result = Convert(kLabelFormObject, &source_, 0, kLabelFormObject, &back_, 0);
    EXPECT_TRUE(result == 0 || result == kResultOutOfMemory);
    if (result != 0) {
      // A failed copy must leave an empty text behind, not part of one or a pointer to the
      // source's block.
      EXPECT_EQ(LabelTextOf(back_), u"");
    }
  });
  // Without a refusal the sweep would end on its first attempt and prove nothing. At least one
  // shows that the copy does ask for memory.
  EXPECT_GE(failures, 1);
}

}  // namespace
}  // namespace vgp
