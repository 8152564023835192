// Name sequences: starting subscripts, per-type sequences, out-of-range indexes, and writing and reading their records.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/names_fixture.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp::testing {
namespace {

// Exercises the name sequences of a sketch directly, below the level of objects, and the records
// that save them. Next draws a name from a numbered sequence, which also advances it. Written
// saves all sequences to a memory stream and splits the bytes into records again, while Entry and
// Record1200 build payloads by hand for the reading tests. The stream table must exist before a
// stream is opened, so it is created after the base fixture and destroyed before it.
class NamesSequencesTest : public NamesTest {
 protected:
  void SetUp() override {
    NamesTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override {
    StreamTable_Destroy();
    NamesTest::TearDown();
  }

  std::string Next(int32_t sequence) {
    char16_t out[kAutoNameCapacity];
    // The returned length leaves out the terminator, which is why out[n] must be 0.
    const size_t n = Label_AutoName(out, sequence);
    EXPECT_EQ(out[n], 0);
    return Text(std::u16string_view(out, n));
  }

  struct Record {
    uint32_t tag;
    std::vector<uint8_t> payload;
  };
  std::vector<Record> Written(int32_t recordVersion) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(kDefaultMemoryBlockSize, true, h), 0);
    EXPECT_EQ(WriteLabelSequenceRecords(h, recordVersion, *sketch_), 0);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(h, bytes), 0);
    // Read back as the sketch reader does, record by record.
    StreamHandle in = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::move(bytes), in), 0);
    std::vector<Record> records;
    RecordView view;
    // The loop ends at the first result other than 0, whether that is the end or an error, so
    // callers check the number of records they get.
    while (Stream_ReadNextRecord(in, view) == 0) {
      // The payload is copied because the view is filled again by the next read and the stream is
      // closed before the records are returned.
      records.push_back({view.tag, std::vector<uint8_t>(view.payload, view.payload + view.length)});
    }
    Stream_CloseMemory(in);
    return records;
  }
  // An entry is six bytes in little-endian order: the letter index at 0, the subscript at 2, and
  // two bytes left at zero.
  static std::vector<uint8_t> Entry(uint16_t letter, uint16_t subscript) {
    std::vector<uint8_t> e(6, 0);
    StoreLe16(e.data(), letter);
    StoreLe16(e.data() + 2, subscript);
    return e;
  }
  // Thirteen entries of six bytes make the 78 the reader expects. The letter index grows by one
  // per entry, so a value read back tells which entry it came from.
  static std::vector<uint8_t> Record1200(uint16_t letter, uint16_t subscript) {
    std::vector<uint8_t> r;
    for (int i = 0; i < 13; ++i) {
      const auto e = Entry(static_cast<uint16_t>(letter + i), subscript);
      r.insert(r.end(), e.begin(), e.end());
    }
    return r;
  }
};

TEST_F(NamesSequencesTest, ANewSketchStartsShortAlphabetsAtTheirFirstSubscript) {
  for (int32_t k = 0; k < kAutoLabelSequenceCount; ++k) {
    char16_t alphabet[kLabelAlphabetCapacity];
    const size_t n = LabelAlphabet(k, alphabet);
    const AutoLabelSequence& s = sketch_->labelSequences[k];
    EXPECT_EQ(s.letterIndex, 0) << k;
    // With fewer than two letters an unsubscripted name would be used up at once or be empty, so
    // such sequences start at subscript 1: "c[1]" for one letter, "[1]" for none. Longer alphabets
    // start at 0, which is not written.
    EXPECT_EQ(s.subscript, n < 2 ? 1 : 0) << k;
    EXPECT_EQ(s.serialCounter, 1) << k;
  }
  EXPECT_EQ(Next(3), "c[1]");
  EXPECT_EQ(Next(3), "c[2]");
  EXPECT_EQ(Next(2), "j");
  EXPECT_EQ(Next(2), "k");
  // An empty alphabet names by the subscript alone.
  EXPECT_EQ(Next(10), "[1]");
  EXPECT_EQ(Next(10), "[2]");
}

// Kind 11 covers several sorts of value, so its sequence depends on the type given as the second
// argument. The last object shows the plain case, where the sequence has the number of the kind.
TEST_F(NamesSequencesTest, ValueObjectsPickTheirSequenceByType) {
  EXPECT_EQ(AutoLabelSequenceOf(Free(11, 54)), kFunctionSequence);
  EXPECT_EQ(AutoLabelSequenceOf(Free(11, 59)), kFunctionSequence);
  EXPECT_EQ(AutoLabelSequenceOf(Free(11, 65)), kParameterSequence);
  EXPECT_EQ(AutoLabelSequenceOf(Free(11, 46)), kMeasurementSequence);
  EXPECT_EQ(AutoLabelSequenceOf(Free(9, 33)), 9);
}

TEST_F(NamesSequencesTest, NamingNeverReadsOutsideTheAlphabet) {
  // Indexes a document may carry: the alphabet's length, just beyond it, the
  // largest the record guard lets through, and beyond any guard.
  for (int32_t k = 0; k < kAutoLabelSequenceCount; ++k) {
    char16_t alphabet[kLabelAlphabetCapacity];
    const std::u16string_view letters(alphabet, LabelAlphabet(k, alphabet));
    // The alphabet's length is the first index past its end, the value an off-by-one check would
    // let through. The negative index tests the lower bound.
    for (int32_t index :
         {static_cast<int32_t>(letters.size()), static_cast<int32_t>(letters.size()) + 1, 512, 65535, -3}) {
      for (int32_t subscript : {0, 7}) {
        // The state is set anew for every combination, because drawing a name moves both the
        // letter and the subscript on.
        sketch_->labelSequences[k] = AutoLabelSequence{index, subscript, 1};
        char16_t out[kAutoNameCapacity];
        const size_t n = Label_AutoName(out, k);
        ASSERT_GT(n, 0u) << k << " " << index;
        // With no letters to choose from, the name can begin with nothing but the bracket of its
        // subscript.
        if (letters.empty()) {
          EXPECT_EQ(out[0], u'[') << k;
        } else {
          EXPECT_NE(letters.find(out[0]), std::u16string_view::npos) << k << " " << index;
        }
        // Naming also repairs the stored index, so one bad value does not stay behind for the next
        // name. The upper bound falls to 0 for an empty alphabet, where length minus one would be
        // negative.
        const AutoLabelSequence& s = sketch_->labelSequences[k];
        EXPECT_GE(s.letterIndex, 0);
        EXPECT_LE(s.letterIndex, std::max<int32_t>(static_cast<int32_t>(letters.size()) - 1, 0));
      }
    }
  }
}

TEST_F(NamesSequencesTest, AnOutOfRangeIndexFromADocumentNamesWithTheLastLetter) {
  // Within the guard of record 1200, beyond the alphabet of the points.
  std::vector<uint8_t> record = Record1200(0, 0);
  // Entry 1 starts at byte 6, and 300 is below the reader's limit of 512.
  StoreLe16(record.data() + 6, 300);
  ASSERT_EQ(ReadLabelSequenceRecord(*sketch_, kLabelSequencesTag, record.data(), 78), 0);
  // The reader keeps the value as it is; it knows the general limit, not the length of each
  // alphabet. Bringing it into range is left to the naming code.
  EXPECT_EQ(sketch_->labelSequences[1].letterIndex, 300);
  // Index 300 is taken as the last letter, "Z". The step after that wraps to letter 0 and raises
  // the subscript from 0 to 1, which gives "A[1]".
  EXPECT_EQ(Next(1), "Z");
  EXPECT_EQ(Next(1), "A[1]");
}

TEST_F(NamesSequencesTest, RecordVersionOneWritesOneRecordOfThirteenEntries) {
  // Every sequence gets its own letter and subscript, so an entry written in the wrong place would
  // show up in the comparison.
  for (int32_t k = 0; k < kAutoLabelSequenceCount; ++k) sketch_->labelSequences[k] = {k, 100 + k, 9};
  const auto records = Written(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].tag, kLabelSequencesTag);
  ASSERT_EQ(records[0].payload.size(), 78u);
  for (int entry = 0; entry < 13; ++entry) {
    // The old layout is not quite in step with the sequence numbers: entry 11 carries sequence 20,
    // while the other twelve carry the sequence of their own number. Sequences 11 and 13 to 19
    // have no place in it.
    const int32_t k = entry == 11 ? 20 : entry;
    const uint8_t* e = records[0].payload.data() + 6 * entry;
    EXPECT_EQ(LoadLe16(e), k) << entry;
    EXPECT_EQ(LoadLe16(e + 2), 100 + k) << entry;
    // The serial counter was set to 9 above but is not saved; its two bytes are written as zero.
    EXPECT_EQ(LoadLe16(e + 4), 0) << entry;
  }
}

TEST_F(NamesSequencesTest, LaterVersionsWriteOneRecordPerSequenceAndReadBack) {
  for (int32_t k = 0; k < kAutoLabelSequenceCount; ++k) sketch_->labelSequences[k] = {k % 5, k, 9};
  const auto records = Written(4);
  ASSERT_EQ(records.size(), 21u);
  // Sequences 0 to 19 take the tags from 2400 upwards, and sequence 20 has the tag just below
  // them.
  for (int32_t k = 0; k < 20; ++k) EXPECT_EQ(records[k].tag, 2400u + k);
  EXPECT_EQ(records[20].tag, 2399u);
  // Reading goes into a fresh sketch, so matching values can have come from nowhere but the
  // records.
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  for (const auto& r : records) {
    ASSERT_EQ(r.payload.size(), 6u);
    EXPECT_EQ(ReadLabelSequenceRecord(*other, r.tag, r.payload.data(), 6), 0);
  }
  for (int32_t k = 0; k < kAutoLabelSequenceCount; ++k) {
    EXPECT_EQ(other->labelSequences[k].letterIndex, k % 5);
    EXPECT_EQ(other->labelSequences[k].subscript, k);
    // The counter is 1, as in a new sketch, and not the 9 of the sketch that was written.
    EXPECT_EQ(other->labelSequences[k].serialCounter, 1);
  }
  Sketch_Destroy(other);
}

TEST_F(NamesSequencesTest, AStreamThatFillsUpReportsItsError) {
  // The 21 records need 126 bytes for their payloads alone, so 40 bytes run out partway and the
  // write has to pass the failure on.
  uint8_t buffer[40];
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenBuffer(buffer, sizeof buffer, true, h), 0);
  EXPECT_TRUE(IsFailure(WriteLabelSequenceRecords(h, 4, *sketch_)));
  Stream_CloseMemory(h);
}

TEST_F(NamesSequencesTest, TheOlderRecordIsReadWhenWholeAndSound) {
  const AutoLabelSequence before = sketch_->labelSequences[1];
  std::vector<uint8_t> record = Record1200(1, 2);
  // One byte short of 78 counts as damaged, and nothing is taken from the part that is there.
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, kLabelSequencesTag, record.data(), 77), kResultDamaged);
  EXPECT_EQ(sketch_->labelSequences[1].letterIndex, before.letterIndex);
  // Any entry beyond the guard leaves every sequence as it was.
  for (auto [offset, value] : {std::pair{6 * 12, 513}, std::pair{6 * 4 + 2, 32769}}) {
    std::vector<uint8_t> bad = record;
    StoreLe16(bad.data() + offset, static_cast<uint16_t>(value));
    EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, kLabelSequencesTag, bad.data(), 78), 0);
    // Sequence 1 lies before either bad entry and is still unchanged, so the whole record has to
    // be checked before anything is stored. The result is 0 all the same: the record is skipped
    // without failing the document.
    EXPECT_EQ(sketch_->labelSequences[1].letterIndex, before.letterIndex);
  }
  // 512 and 32,768 still pass.
  std::vector<uint8_t> edge = record;
  StoreLe16(edge.data() + 6 * 3, 512);
  StoreLe16(edge.data() + 6 * 3 + 2, 32768);
  // Two extra bytes make 80. The known 78 are still read, and the result tells the caller that
  // more followed.
  record.push_back(0);
  record.push_back(0);
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, kLabelSequencesTag, record.data(), 80), kResultRecordLonger);
  // The record starts at letter 1, so entry 1 holds 2, entry 11 holds 12 and goes to sequence 20,
  // and entry 12 holds 13.
  EXPECT_EQ(sketch_->labelSequences[1].letterIndex, 2);
  EXPECT_EQ(sketch_->labelSequences[20].letterIndex, 12);
  EXPECT_EQ(sketch_->labelSequences[12].letterIndex, 13);
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, kLabelSequencesTag, edge.data(), 78), 0);
  EXPECT_EQ(sketch_->labelSequences[3].letterIndex, 512);
  EXPECT_EQ(sketch_->labelSequences[3].subscript, 32768);
}

TEST_F(NamesSequencesTest, OneSequenceRecordsHaveTheSameGuard) {
  const auto good = Entry(4, 1);
  // Tag 2401 stands for sequence 1, and five bytes are one too few for an entry.
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, 2401, good.data(), 5), kResultDamaged);
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, 2401, good.data(), 6), 0);
  EXPECT_EQ(sketch_->labelSequences[1].letterIndex, 4);
  const auto bad = Entry(600, 1);
  // An index of 600 is above 512, so the entry is passed over with result 0 and the 4 read before
  // it stays.
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, 2401, bad.data(), 6), 0);
  EXPECT_EQ(sketch_->labelSequences[1].letterIndex, 4);
  std::vector<uint8_t> longer = Entry(2, 3);
  longer.resize(8);
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, 2399, longer.data(), 8), kResultRecordLonger);
  EXPECT_EQ(sketch_->labelSequences[20].letterIndex, 2);
  // Tags of the range that name no sequence are passed over.
  const AutoLabelSequence before = sketch_->labelSequences[0];
  // 2450 lies within the tags set aside for sequences but has no sequence behind it. It must
  // neither fail nor be stored somewhere else.
  EXPECT_EQ(ReadLabelSequenceRecord(*sketch_, 2450, good.data(), 6), 0);
  EXPECT_EQ(sketch_->labelSequences[0].letterIndex, before.letterIndex);
  EXPECT_TRUE(IsLabelSequenceTag(2450));
  EXPECT_FALSE(IsLabelSequenceTag(2491));
}

}  // namespace
}  // namespace vgp::testing
