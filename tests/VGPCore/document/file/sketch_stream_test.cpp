// The sketch stream: the records a page and a tool write, and how the reader
// takes streams assembled byte by byte, damaged ones included.

#include "VGPCore/document/file/sketch_stream.h"

#include <gtest/gtest.h>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/result_codes.h"
#include "document_fixture.h"

namespace vgp::testing {
namespace {

using namespace stream_fixture;

// Each test gets a fresh document and works on its first page. Sketches go out as bytes through
// SavePage and come back through Load, so a test can check raw offsets, the order of tags or the
// fields read. page_ is a pointer into document_ and is not destroyed by itself; a sketch returned
// by Load belongs to the test, which must pass it to Sketch_Destroy.
class SketchStreamTest : public DocumentStreamTest {
 protected:
  void SetUp() override {
    DocumentStreamTest::SetUp();
    ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
    // The window size decides the right and bottom edges expected below: a view at left 10, top 20
    // ends at 650 and 500.
    document_->windowWidth = 640;
    document_->windowHeight = 480;
    page_ = document_->pages[0];
  }
  void TearDown() override {
    // The reverse of SetUp: the document goes while the base fixture it was created under still
    // stands.
    CoreDocument_Destroy(document_);
    DocumentStreamTest::TearDown();
  }
  // Writes whatever page_ points to at the time, which lets the round-trip test swap in a loaded
  // sketch. Without a result pointer the status is dropped, so a test that cares about notes must
  // pass one.
  Bytes SavePage(int32_t saveType, int32_t* result = nullptr) {
    const StreamHandle h = NewMemory();
    const int32_t r = SketchFile_Save(h, page_, true, saveType, true);
    if (result) *result = r;
    // The bytes are copied out before the memory stream is closed.
    Bytes bytes = Contents(h);
    Stream_CloseMemory(h);
    return bytes;
  }
  // Loads a page stream in the format of the given record and file versions.
  int32_t Load(const Bytes& bytes, Sketch** out, int32_t recordVersion = 4, int32_t fileVersion = 5,
               int32_t kind = kStreamKindPage) {
    // The default versions, 4 and 5, are the pair that kSaveCurrent streams are read with; older
    // streams need their own pair passed in.
    const StreamHandle h = Over(bytes);
    FormatDescriptor format;
    format.streamKind = kind;
    format.textEncoding = 9;
    format.recordVersion = recordVersion;
    format.fileVersion = fileVersion;
    const int32_t result = SketchFile_Load(h, format, document_, false, nullptr, out);
    Stream_CloseMemory(h);
    return result;
  }

  CoreDocument* document_ = nullptr;
  Sketch* page_ = nullptr;
};

TEST_F(SketchStreamTest, AnEmptyPageWritesItsRecordsInOrder) {
  page_->visibleRect = Rect16{10, 20, 650, 500};
  int32_t result = -1;
  const Bytes bytes = SavePage(kSaveCurrent, &result);
  EXPECT_EQ(result, 0);
  std::vector<uint32_t> expected = {kTagPageHeader};
  // Sequences 0 to 19 have consecutive tags; the twenty-first, index 20, has a tag of its own,
  // pushed next.
  for (uint32_t k = 0; k < 20; ++k) expected.push_back(kTagLabelSequenceBase + k);
  expected.insert(expected.end(), {kTagLastLabelSequence, kTagBuildTag, kTagResolutionSetting});
  // Then the sketch's preference records (no fonts or styles: no objects),
  // and the end.
  const std::vector<uint32_t> tags = TagsOf(bytes);
  // The expected list has 1 + 20 + 3 = 24 tags, so at least 26 are required: those, one preference
  // record and the end.
  ASSERT_GT(tags.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<uint32_t>(tags.begin(), tags.begin() + static_cast<ptrdiff_t>(expected.size())), expected);
  // The bound i + 1 leaves out the last tag, which is the page's end and is checked by itself.
  for (size_t i = expected.size(); i + 1 < tags.size(); ++i) EXPECT_GE(tags[i], kTagFirstSketchPreference) << i;
  EXPECT_EQ(tags.back(), kTagPageEnd);

  // The header: left, top, then the page id where version 1 kept right.
  ASSERT_GE(bytes.size(), 44u);
  // A record starts with 8 bytes of its own, the payload length first, low byte leading. The
  // payload therefore begins at offset 8, and the 36-byte header ends at 44.
  EXPECT_EQ(bytes[0], 36);
  EXPECT_EQ(bytes[8 + 4], 10);
  EXPECT_EQ(bytes[8 + 6], 20);
  // The cast to unsigned matters for a negative id: the two bytes joined give 0 to 65535, which a
  // sign-extended id would not equal.
  EXPECT_EQ(bytes[8 + 8] | bytes[8 + 9] << 8, static_cast<uint16_t>(page_->pageId));
  // The build tag: 24 bytes of text, a zero, and one more for even length.
  const Bytes tag = Rec(kTagBuildTag, Join({Text(kBuildTag), Bytes{0, 0}}));
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()), bytes.end());
}

TEST_F(SketchStreamTest, TheOldestFormatKeepsTheViewAndThirteenSequencesInOneRecord) {
  // Right and bottom are left at zero, so the 650 and 500 found in the stream can't have come from
  // the page's own rectangle.
  page_->visibleRect = Rect16{10, 20, 0, 0};
  // Three different letters tell the sequences apart: 5 in sequence 11 must not turn up where the
  // 9 of sequence 20 is expected.
  page_->labelSequences[12].letterIndex = 7;
  page_->labelSequences[11].letterIndex = 5;
  page_->labelSequences[20].letterIndex = 9;
  const Bytes bytes = SavePage(kSaveOldest);
  EXPECT_EQ(TagsOf(bytes), (std::vector<uint32_t>{kTagPageHeader, kTagLabelSequencesV1, kTagBuildTag,
                                                  kTagResolutionSetting, kTagPageId, kTagPageEnd}));
  // Right and bottom are left and top plus the document's window.
  EXPECT_EQ(bytes[8 + 8] | bytes[8 + 9] << 8, 650);
  EXPECT_EQ(bytes[8 + 10] | bytes[8 + 11] << 8, 500);
  // The second record follows the header's 8 + 36 bytes. Its payload is 13 entries of 6 bytes, 78
  // in all, so entry 12 starts 72 bytes into it.
  const size_t sequences = 8 + 36;
  EXPECT_EQ(bytes[sequences], 78);
  EXPECT_EQ(bytes[sequences + 8 + 12 * 6], 7);
  // Entry 11 keeps the sequence of level-zero names (20), which pages of that
  // format had in place of sequence 11.
  EXPECT_EQ(bytes[sequences + 8 + 11 * 6], 9);

  Sketch* loaded = nullptr;
  ASSERT_EQ(Load(bytes, &loaded, 1, 1), 0);
  ASSERT_NE(loaded, nullptr);
  // Reading undoes the swap: entry 11 goes back to sequence 20. The 5 of sequence 11 was not in
  // the stream, so nothing is checked for it.
  EXPECT_EQ(loaded->labelSequences[20].letterIndex, 9);
  EXPECT_EQ(loaded->labelSequences[12].letterIndex, 7);
  Sketch_Destroy(loaded);
}

TEST_F(SketchStreamTest, UnitsOutOfRangeAreWrittenAsDefaultsWithANote) {
  page_->preferences.angleUnit = 5;
  page_->preferences.distanceUnit = 9;
  page_->preferences.traceFading = -4;
  int32_t result = -1;
  const Bytes bytes = SavePage(kSaveCurrent, &result);
  // The save still succeeds in writing a stream; the changed values are reported through the
  // result. Angle unit 5 becomes 0, distance unit 9 becomes 1 and fading -4 becomes 0.
  EXPECT_EQ(result, kResultValueChanged);
  EXPECT_EQ(bytes[8 + 16], 0);
  EXPECT_EQ(bytes[8 + 18], 1);
  EXPECT_EQ(bytes[8 + 20], 0);
}

TEST_F(SketchStreamTest, SaveLoadSaveGivesTheSameBytes) {
  ASSERT_EQ(Sketch_SetTitle(u"P1", page_), 0);
  // The rectangle is exactly one window in size (-5 + 640 = 635, 7 + 480 = 487), so it agrees with
  // edges worked out from the window.
  page_->visibleRect = Rect16{-5, 7, 635, 487};
  page_->preferences.angleUnit = 1;
  page_->preferences.distanceUnit = 2;
  page_->preferences.traceFading = 12;
  // Letter and subscript differ from sequence to sequence, so one read into the wrong place
  // changes the second save.
  for (int k = 0; k < kAutoLabelSequenceCount; ++k) page_->labelSequences[k] = AutoLabelSequence{k + 1, 2 * k, 1};
  for (int32_t saveType : {kSaveOldest, kSaveVersion4, kSaveCurrent}) {
    const Bytes first = SavePage(saveType);
    Sketch* loaded = nullptr;
    // A stream doesn't tell Load its versions, so each save type is matched with its pair: oldest
    // 1 and 1, version 4 with 4 and 4, current with 4 and 5.
    const int32_t recordVersion = saveType == kSaveOldest ? 1 : 4;
    const int32_t fileVersion = saveType == kSaveOldest ? 1 : saveType == kSaveVersion4 ? 4 : 5;
    ASSERT_EQ(Load(first, &loaded, recordVersion, fileVersion), 0) << saveType;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::u16string(loaded->title), u"P1");
    EXPECT_EQ(loaded->preferences.angleUnit, 1);
    Sketch* original = page_;
    // SavePage writes page_, so the loaded sketch stands in for it during one save. It must be put
    // back before the loaded sketch is destroyed, or the next pass would save a dead one.
    page_ = loaded;
    EXPECT_EQ(SavePage(saveType), first) << saveType;
    page_ = original;
    Sketch_Destroy(loaded);
  }
}

TEST_F(SketchStreamTest, AssembledPageReadsItsRecordsAndStepsOverUnknownOnes) {
  // The id 0x8123 has its top bit set, to show that ids survive as signed 16-bit numbers.
  const Bytes stream = Join({
      Rec(kTagPageHeader, SketchHeader(static_cast<int16_t>(0x8123), 0, 2, 1, 3, 4)),
      Rec(kTagTitle, Join({Text("ab"), Bytes{0, 0}})),
      Rec(kTagLabelSequenceBase + 3, U16s({5, 6, 0})),
      Rec(kTagLastLabelSequence, U16s({8, 9, 0})),
      Rec(kTagLabelSequenceBase + 40, U16s({1, 1, 0})),  // inside the range, no kind: stepped over
      Rec(9500, Bytes(3, 7)),                            // from 9000 on: silent
      Rec(kTagClassColour, Join({U16s({2}), Bytes{1, 2, 3, 0}})),
      Rec(kTagPageEnd),
  });
  Sketch* page = nullptr;
  ASSERT_EQ(Load(stream, &page), 0);
  EXPECT_EQ(page->pageId, static_cast<int16_t>(0x8123));
  EXPECT_EQ(std::u16string(page->title), u"ab");
  EXPECT_EQ(page->preferences.angleUnit, 2);
  // The header gives left 3 and top 4; the other edges come from the window, 3 + 640 and 4 + 480.
  EXPECT_EQ(page->visibleRect, (Rect16{3, 4, 643, 484}));
  EXPECT_EQ(page->labelSequences[3].letterIndex, 5);
  EXPECT_EQ(page->labelSequences[3].subscript, 6);
  // The third number in the record is 0, yet the counter reads as 1.
  EXPECT_EQ(page->labelSequences[3].serialCounter, 1);
  EXPECT_EQ(page->labelSequences[20].letterIndex, 8);
  // After the 16-bit index 2, the bytes 1, 2, 3, 0 are taken low byte first, giving 0x030201.
  EXPECT_EQ(page->preferences.colorScheme[2], 0x030201u);
  EXPECT_EQ(page->document, document_);
  Sketch_Destroy(page);
}

TEST_F(SketchStreamTest, DamagedAndTolerableStreamsGiveThePartsResults) {
  const Bytes header = Rec(kTagPageHeader, SketchHeader(1, 0));
  const Bytes end = Rec(kTagPageEnd);
  Bytes longHeader = SketchHeader(1, 0);
  longHeader.insert(longHeader.end(), {1, 2, 3, 4});
  Bytes shortHeader = SketchHeader(1, 0);
  shortHeader.resize(35);
  struct Case {
    const char* name;
    Bytes stream;
    int32_t result;
  };
  // Unknown tags are graded by range: 5000 damages the stream, 8500 leaves a note, and 9500 in the
  // test above passes with result 0. A header one byte short is damage, while one four bytes too
  // long is read with a note.
  const Case cases[] = {
      {"a longer header is cut", Join({Rec(kTagPageHeader, longHeader), end}), kResultRecordLonger},
      {"a shorter header", Join({Rec(kTagPageHeader, shortHeader), end}), kResultDamaged},
      {"a header of another tag", Join({Rec(5, SketchHeader(1, 0)), end}), kResultDamaged},
      {"a unit out of range", Join({Rec(kTagPageHeader, SketchHeader(1, 0, 3, 0)), end}), kResultRecordLonger},
      {"an 8000s record", Join({header, Rec(8500, U32s({1})), end}), kResultRecordLonger},
      {"a record below 8000 where the end belongs", Join({header, Rec(5000), end}), kResultDamaged},
      {"a tool's end on a page", Join({header, Rec(kTagToolEnd)}), kResultDamaged},
      {"no end record", header, kResultPartlyRead},
      {"a marked-object record of 3 bytes", Join({header, Rec(kTagMarkedObject, Bytes{1, 0, 0}), end}), kResultDamaged},
      {"a count past anything the stream can hold", Join({Rec(kTagPageHeader, SketchHeader(1, 0xFFFFFFFF)), end}),
       kResultDamaged},
      {"nothing at all", Bytes{}, kResultPartlyRead},
  };
  for (const Case& c : cases) {
    // A pointer that is not null going in shows that a failed load clears it, rather than leaving
    // it untouched.
    Sketch* page = reinterpret_cast<Sketch*>(1);
    EXPECT_EQ(Load(c.stream, &page), c.result) << c.name;
    if (IsFailure(c.result)) {
      EXPECT_EQ(page, nullptr) << c.name;
    }
    // After a failed load this receives null.
    Sketch_Destroy(page);
  }
}

TEST_F(SketchStreamTest, TheBuildTagDecidesTheEncodingOfOlderStreams) {
  struct Case {
    const char* tag;
    int32_t encoding;
  };
  for (const Case& c : {Case{"VGP4_M_x", 2}, Case{"VGP4_W_x", 3}, Case{kBuildTag, 9}}) {
    // The tag stands behind a header and a label sequence, so ReadHeader has to step over records
    // to find it.
    const Bytes stream = Join({Rec(kTagPageHeader, SketchHeader(1, 0)), Rec(kTagLabelSequenceBase, U16s({0, 0, 0})),
                               Rec(kTagBuildTag, Join({Text(c.tag), Bytes{0}})), Rec(kTagPageEnd)});
    const StreamHandle h = Over(stream);
    FormatDescriptor format;
    format.textEncoding = 9;
    // ReadHeader changes the format in place. The preset 9 stays for the current build tag and is
    // replaced by 2 or 3 for the older ones.
    SketchFile_ReadHeader(h, format);
    EXPECT_EQ(format.textEncoding, c.encoding) << c.tag;
    uint32_t position = 99;
    EXPECT_EQ(Stream_Tell(h, position), 0);
    // The stream is back at its start, so a load can follow on the same handle.
    EXPECT_EQ(position, 0u);
    Stream_CloseMemory(h);
  }
}

TEST_F(SketchStreamTest, AToolStreamNeedsItsGivens) {
  const Bytes noGivens = Join({Rec(kTagToolHeader, SketchHeader(0, 0)), Rec(kTagToolEnd)});
  // A givens record with a count of 0 is refused just as a stream without the record is.
  const Bytes givensOfNothing =
      Join({Rec(kTagToolHeader, SketchHeader(0, 0)), Rec(kTagToolGivens, U32s({0})), Rec(kTagToolEnd)});
  for (const Bytes& stream : {noGivens, givensOfNothing}) {
    Sketch* tool = nullptr;
    EXPECT_EQ(Load(stream, &tool, 4, 5, kStreamKindTool), kResultDamaged);
    EXPECT_EQ(tool, nullptr);
  }
}

TEST_F(SketchStreamTest, ALegacyStreamIsRefusedWithoutALegacyReader) {
  Sketch* page = nullptr;
  const StreamHandle h = Over(Bytes(16, 0));
  // The fourth argument marks the stream as legacy and the fifth, null here, is the reader for it;
  // the load gives up with 38.
  EXPECT_EQ(SketchFile_Load(h, FormatDescriptor{}, document_, true, nullptr, &page), 38);
  EXPECT_EQ(page, nullptr);
  Stream_CloseMemory(h);
}

}  // namespace
}  // namespace vgp::testing
