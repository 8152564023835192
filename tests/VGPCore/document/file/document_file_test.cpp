// The document file: what the writer puts out for each save type, that a
// written document reads back and writes again byte for byte, and how the
// reader takes files assembled byte by byte, damaged and foreign ones included.

#include "VGPCore/document/file/document_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file_io.h"
#include "VGPCore/document/file/section_versions.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/document/streams/result_codes.h"
#include "document_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using namespace stream_fixture;

class DocumentFileTest : public DocumentStreamTest {
 protected:
  void TearDown() override {
    CoreDocument_Destroy(document_);
    CoreDocument_Destroy(opened_);
    DocumentStreamTest::TearDown();
  }
  // Saves as the shell does: through a temporary file that replaces the target.
  int32_t SaveAt(std::u16string_view path) {
    return SaveFileReplacing(
        path, [this](StreamHandle handle) { return WriteDocumentFile(handle, document_, kSaveCurrent); });
  }
  void MakeDocument(int32_t pages) {
    ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document_), 0);
    document_->windowWidth = 700;
    document_->windowHeight = 500;
    for (int32_t i = 1; i < pages; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
  }
  static Bytes Save(CoreDocument* document, int32_t saveType, int32_t* result = nullptr) {
    const StreamHandle h = NewMemory();
    const int32_t r = WriteDocumentFile(h, document, saveType);
    if (result) *result = r;
    Bytes bytes = Contents(h);
    Stream_CloseMemory(h);
    return bytes;
  }
  int32_t Open(const Bytes& bytes, DocumentReadOutcome* outcome = nullptr) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    DocumentReadOutcome local;
    const StreamHandle h = Over(bytes);
    const int32_t result = OpenDocumentFile(h, nullptr, false, &opened_, outcome ? *outcome : local);
    Stream_CloseMemory(h);
    return result;
  }

  CoreDocument* document_ = nullptr;
  CoreDocument* opened_ = nullptr;
};

// A "VGP4" header record of format version 5 with the counts given.
Bytes Header(uint16_t version, uint16_t pages, uint16_t tools, uint16_t sections, uint16_t width = 700,
             uint16_t height = 500, uint16_t current = 0, uint16_t required = 4) {
  return Join({Text("VGP4"), Rec(kTagDocumentHeader, U16s({version, pages, tools, 0, 0, 0, 1, required, current, width,
                                                           height, 9, sections, 0}))});
}
Bytes Notice(uint16_t kind, uint16_t written, uint16_t required, uint16_t unknown, uint16_t tooNew, uint16_t newer,
             const std::string& message2 = "") {
  const Bytes empty = U16s({0, 0});  // a counted text of no bytes: count, terminator, pad
  Bytes second = U16s({static_cast<uint32_t>(message2.size())});
  second.insert(second.end(), message2.begin(), message2.end());
  second.push_back(0);
  if (second.size() & 1) second.push_back(0);
  return Rec(kTagVersionNotice,
             Join({U16s({kind, written, required, unknown, tooNew, newer, 0, 0}), empty, second, empty}));
}
Bytes EmptyPage(int16_t id) { return Join({Rec(kTagPageHeader, SketchHeader(id, 0)), Rec(kTagPageEnd)}); }
Bytes PageSection(int16_t id) { return Join({Notice(1, 4, 4, 3, 3, 2), EmptyPage(id), Rec(kTagSectionEnd)}); }
Bytes PictureSection() {
  return Join({Notice(5, 5, 5, 3, 3, 4), Rec(kTagPicturesBegin), Rec(kTagPicturesEnd), Rec(kTagSectionEnd)});
}

TEST_F(DocumentFileTest, ANewDocumentReadsBackWithItsPageAndFormat) {
  MakeDocument(1);
  int32_t result = -1;
  const Bytes bytes = Save(document_, kSaveCurrent, &result);
  EXPECT_EQ(result, 0);
  ASSERT_GE(bytes.size(), 40u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Text("VGP4"));
  EXPECT_EQ(bytes[12], 5);       // format version
  EXPECT_EQ(bytes[12 + 24], 2);  // sections: pictures and the page
  EXPECT_EQ(bytes[12 + 22], 9);  // UTF-8
  EXPECT_FALSE(IsDocumentModified(document_));

  ASSERT_EQ(Open(bytes), 0);
  ASSERT_EQ(opened_->pageCount, 1);
  EXPECT_EQ(opened_->pages[0]->pageId, document_->pages[0]->pageId);
  EXPECT_EQ(opened_->currentPage, opened_->pages[0]);
  EXPECT_EQ(opened_->windowWidth, 700);
  EXPECT_FALSE(IsDocumentModified(opened_));
}

TEST_F(DocumentFileTest, SaveOpenSaveGivesTheSameBytesInEachSaveType) {
  MakeDocument(3);
  ASSERT_EQ(Sketch_SetTitle(u"Two", document_->pages[1]), 0);
  ASSERT_EQ(GoToPage(document_, 2), 0);
  document_->documentWords[1] = 7;
  const uint8_t menu[] = {1, 2, 3, 4, 5};
  ASSERT_EQ(StoreMenuBlob(document_, menu, 5), 0);
  for (int32_t saveType : {kSaveOldest, kSaveVersion4, kSaveCurrent}) {
    const Bytes first = Save(document_, saveType);
    DocumentReadOutcome outcome;
    const int32_t opened = Open(first, &outcome);
    // The oldest format opens as a copy: a format older than this reader's.
    EXPECT_EQ(opened, saveType == kSaveOldest ? 7 : 0) << saveType;
    ASSERT_NE(opened_, nullptr);
    EXPECT_EQ(opened_->pageCount, 3);
    EXPECT_EQ(CurrentPageIndex(opened_), 2);
    EXPECT_EQ(opened_->documentWords[1], 7);
    EXPECT_EQ(std::u16string(opened_->pages[1]->title), u"Two");
    EXPECT_EQ(opened_->menuCount, saveType == kSaveCurrent ? 1 : 0);
    EXPECT_EQ(Save(opened_, saveType), first) << saveType;
  }
}

TEST_F(DocumentFileTest, ToolsWithoutSketchFailTheSaveAndToolsNeedPages) {
  MakeDocument(1);
  ASSERT_EQ(CoreDocument_GrowPart(document_, kDocumentTools), 0);
  ASSERT_TRUE(AppendToolTableEntry(document_->toolTable, nullptr));
  int32_t result = -1;
  Save(document_, kSaveCurrent, &result);
  EXPECT_EQ(result, kWriteToolWithoutSketch);
  // The oldest format carries no tools, so nothing stops it.
  Save(document_, kSaveOldest, &result);
  EXPECT_EQ(result, kWriteOldestFormat);
}

// A section a newer version wrote, which this one still reads, is read as
// far as this version understands it: the document is a modified copy,
// whatever the notice's action, so that saving it never writes the part over
// the whole.
TEST_F(DocumentFileTest, ASectionANewerVersionWroteOpensTheDocumentAsACopy) {
  for (uint16_t action = 0; action <= 5; ++action) {
    SCOPED_TRACE(action);
    const Bytes newerPage = Join({Header(5, 1, 0, 2), PictureSection(), Notice(1, 5, 4, 3, 3, action),
                                  EmptyPage(static_cast<int16_t>(0x8001)), Rec(kTagSectionEnd), Rec(kTagDocumentEnd)});
    DocumentReadOutcome outcome;
    EXPECT_EQ(Open(newerPage, &outcome), 0);
    ASSERT_NE(opened_, nullptr);
    EXPECT_EQ(opened_->pageCount, 1);
    EXPECT_TRUE(outcome.openedAsCopy);
    EXPECT_TRUE(IsDocumentModified(opened_));
  }
  // The same file of this version's own page opens as it is.
  const Bytes ownPage =
      Join({Header(5, 1, 0, 2), PictureSection(), PageSection(static_cast<int16_t>(0x8001)), Rec(kTagDocumentEnd)});
  DocumentReadOutcome outcome;
  EXPECT_EQ(Open(ownPage, &outcome), 0);
  EXPECT_FALSE(outcome.openedAsCopy);
  ASSERT_NE(opened_, nullptr);
  EXPECT_FALSE(IsDocumentModified(opened_));
}

// The offset of the payload of the first version notice of a section kind
// among a written file's top-level records.
size_t NoticePayload(const Bytes& bytes, uint16_t kind) {
  for (size_t at = 4; at + 10 <= bytes.size();) {
    uint32_t length = 0;
    uint32_t tag = 0;
    std::memcpy(&length, &bytes[at], 4);
    std::memcpy(&tag, &bytes[at + 4], 4);
    if (tag == kTagVersionNotice && (bytes[at + 8] | bytes[at + 9] << 8) == kind) return at + 8;
    at += 8 + length + (length & 1);
  }
  return 0;
}

// A part that a newer version wrote and whose notice only shows a message
// (the pictures, a tool, the menus) still opens the document as a copy, and
// so does a page too new to read beside other pages; the note the user reads
// then says so, in the words of the notices that ask for a copy: the
// pictures' newer note reads as their copy note. A note that already tells
// of the copy is shown as it stands.
TEST_F(DocumentFileTest, ANoteOfANewerPartTellsThatACopyIsOpen) {
  constexpr int kMessages = 9;
  struct Case {
    const char* name;
    int32_t pages;
    uint16_t kind;
    bool tooNew;
    std::u16string notice;  // the notice's own message
    bool asItStands;
  };
  const Case cases[] = {
      {"newer pictures", 1, kSectionPictures, false, GetListString(kMessages, 83), false},
      {"a newer page", 1, kSectionPage, false, GetListString(kMessages, 32), true},
      {"a page too new beside another", 2, kSectionPage, true, GetListString(kMessages, 31), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoreDocument_Destroy(document_);
    document_ = nullptr;
    MakeDocument(c.pages);
    Bytes bytes = Save(document_, kSaveCurrent);
    const size_t payload = NoticePayload(bytes, c.kind);
    ASSERT_NE(payload, 0u);
    const auto newer = static_cast<uint8_t>(KnownSectionVersion(c.kind) + 1);
    bytes[payload + 2] = newer;
    if (c.tooNew) bytes[payload + 4] = newer;
    DocumentReadOutcome outcome;
    EXPECT_FALSE(IsFailure(Open(bytes, &outcome)));
    ASSERT_NE(opened_, nullptr);
    EXPECT_TRUE(outcome.openedAsCopy);
    ASSERT_EQ(outcome.message.rfind(c.notice, 0), 0u);
    EXPECT_NE(outcome.message.find(u"副本"), std::u16string::npos);
    if (c.asItStands) {
      EXPECT_EQ(outcome.message, c.notice);
    }
  }
  // Item 83 is item 82 without its line about the copy: the pictures' note
  // now reads as the one that asks for a copy.
  CoreDocument_Destroy(document_);
  document_ = nullptr;
  MakeDocument(1);
  Bytes bytes = Save(document_, kSaveCurrent);
  bytes[NoticePayload(bytes, kSectionPictures) + 2] = static_cast<uint8_t>(KnownSectionVersion(kSectionPictures) + 1);
  DocumentReadOutcome outcome;
  ASSERT_EQ(Open(bytes, &outcome), 0);
  EXPECT_EQ(outcome.message, GetListString(kMessages, 82));
  // The file as written opens as itself, without a note.
  EXPECT_EQ(Open(Save(document_, kSaveCurrent), &outcome), 0);
  EXPECT_FALSE(outcome.openedAsCopy);
  EXPECT_TRUE(outcome.message.empty());
}

TEST_F(DocumentFileTest, AssembledFilesOpenWithThePartsResults) {
  const Bytes page6OfTwo = Join({Header(5, 2, 0, 3), PictureSection(), PageSection(static_cast<int16_t>(0x8001)),
                                 Notice(1, 6, 6, 3, 3, 2, "newer"), EmptyPage(static_cast<int16_t>(0x8002)),
                                 Rec(kTagSectionEnd), Rec(kTagDocumentEnd)});
  DocumentReadOutcome outcome;
  EXPECT_EQ(Open(page6OfTwo, &outcome), kResultPartlyRead);
  ASSERT_NE(opened_, nullptr);
  EXPECT_EQ(opened_->pageCount, 1);
  EXPECT_TRUE(outcome.openedAsCopy);
  // The notice's own words first, then that a copy is open.
  EXPECT_EQ(outcome.message.rfind(u"newer\n", 0), 0u);
  EXPECT_NE(outcome.message.find(u"副本"), std::u16string::npos);
  EXPECT_TRUE(IsDocumentModified(opened_));

  const Bytes onlyPage6 = Join({Header(5, 1, 0, 2), PictureSection(), Notice(1, 6, 6, 1, 1, 2, "newer"),
                                EmptyPage(static_cast<int16_t>(0x8002)), Rec(kTagSectionEnd), Rec(kTagDocumentEnd)});
  EXPECT_EQ(Open(onlyPage6), kReadUnreadableVersion);
  EXPECT_EQ(opened_, nullptr);

  struct Case {
    const char* name;
    Bytes file;
    int32_t result;
  };
  const Bytes oldTool =
      Join({Notice(2, 3, 3, 3, 3, 4), Rec(kTagToolHeader, SketchHeader(0, 0)), Rec(kTagToolEnd), Rec(kTagSectionEnd)});
  const Case cases[] = {
      {"a tool section of record version 3",
       Join({Header(5, 1, 1, 3), PictureSection(), PageSection(1), oldTool, Rec(kTagDocumentEnd)}), kResultPartlyRead},
      {"a file that ends where a notice belongs", Join({Header(5, 2, 0, 3), PictureSection(), PageSection(1)}),
       kResultPartlyRead},
      {"a section without its end record",
       Join({Header(5, 1, 0, 2), PictureSection(), Notice(1, 4, 4, 3, 3, 2), EmptyPage(1), Rec(kTagDocumentEnd)}),
       kResultDamaged},
      {"a notice of another tag", Join({Header(5, 1, 0, 2), Rec(77), PageSection(1)}), kResultDamaged},
      {"a picture record too short for its words",
       Join({Header(5, 1, 0, 2), Notice(5, 5, 5, 3, 3, 4), Rec(kTagPicturesBegin), Rec(kTagPicture, Bytes(8, 0)),
             Rec(kTagPicturesEnd), Rec(kTagSectionEnd), PageSection(1), Rec(kTagDocumentEnd)}),
       kResultDamaged},
      {"a header record of another tag", Join({Text("VGP4"), Rec(905, Bytes(28, 0))}), kReadUnreadableVersion},
      {"a header that requires version 6", Join({Header(5, 1, 0, 2, 700, 500, 0, 6), PictureSection(), PageSection(1)}),
       kReadUnreadableVersion},
      {"a format version 6 file", Join({Header(6, 1, 0, 1), PageSection(1), Rec(kTagDocumentEnd)}), kReadNewerFormat},
      {"the legacy binary magic", Join({Text("VGPk"), Bytes(40, 0)}), kReadUnreadableVersion},
      {"the legacy tool magic", Join({Text("VGPc"), Bytes(40, 0)}), kReadUnreadableVersion},
      {"a magic-less file of version 9", Bytes{0, 0, 1, 0, 0, 9, 0, 0}, kReadVeryOldFormat},
      {"a magic-less file of version 1", Bytes{0, 0, 1, 0, 0, 1, 0, 0}, kReadVeryOldFormat},
      // Zeros are data that never reached the disk, not a document of 1.x.
      {"a file of zeros", Bytes(4096, 0), kResultDamaged},
      {"six zeros", Bytes(6, 0), kResultDamaged},
      {"a magic-less file of version 13", Bytes{0, 0, 1, 0, 0, 13, 0, 0}, kReadUnreadableVersion},
      {"a magic-less file of version 11", Bytes{0, 0, 1, 0, 0, 11, 0, 0}, kReadUnreadableVersion},
      {"a text file", Text("hello world"), kReadNotADocument},
      {"three bytes", Bytes{'V', 'G', 'P'}, kReadNotADocument},
      {"a tool without givens",
       Join({Header(5, 0, 1, 1), Notice(2, 4, 4, 3, 3, 4), Rec(kTagToolHeader, SketchHeader(0, 0)),
             Rec(kTagToolGivens, U32s({0})), Rec(kTagToolEnd), Rec(kTagSectionEnd), Rec(kTagDocumentEnd)}),
       kResultDamaged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.file), c.result) << c.name;
    EXPECT_EQ(opened_ == nullptr, IsFailure(c.result)) << c.name;
  }
}

TEST_F(DocumentFileTest, ASmallWindowAndCollidingPageIdsAreMended) {
  const Bytes file = Join({Header(5, 2, 0, 3, 20, 30, 1), PictureSection(), PageSection(static_cast<int16_t>(0x8005)),
                           PageSection(static_cast<int16_t>(0x8005)), Rec(kTagDocumentEnd)});
  ASSERT_EQ(Open(file), 0);
  EXPECT_EQ(opened_->windowWidth, 50);
  EXPECT_EQ(opened_->windowHeight, 50);
  ASSERT_EQ(opened_->pageCount, 2);
  EXPECT_EQ(opened_->pages[0]->pageId, static_cast<int16_t>(0x8005));
  EXPECT_NE(opened_->pages[1]->pageId, static_cast<int16_t>(0x8005));
  EXPECT_EQ(CurrentPageIndex(opened_), 1);
}

TEST_F(DocumentFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("docfile_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path target = folder / "a.vgp";
  const std::u16string path = target.u16string();
  MakeDocument(2);
  ASSERT_EQ(SaveAt(path), 0);
  const auto size = fs::file_size(target);

  CoreDocument* reopened = nullptr;
  DocumentReadOutcome outcome;
  ASSERT_EQ(OpenDocumentAtPath(path, nullptr, &reopened, outcome), 0);
  EXPECT_EQ(reopened->pageCount, 2);
  CoreDocument_Destroy(reopened);

  // A tool without its sketch fails the save half-way.
  ASSERT_EQ(CoreDocument_GrowPart(document_, kDocumentTools), 0);
  ASSERT_TRUE(AppendToolTableEntry(document_->toolTable, nullptr));
  ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, true, nullptr), 0);
  EXPECT_EQ(SaveAt(path), kWriteToolWithoutSketch);
  EXPECT_EQ(fs::file_size(target), size);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);  // no temporary left behind
  ASSERT_EQ(OpenDocumentAtPath(path, nullptr, &reopened, outcome), 0);
  EXPECT_EQ(reopened->pageCount, 2);
  CoreDocument_Destroy(reopened);
  EXPECT_EQ(OpenDocumentAtPath((folder / "missing.vgp").u16string(), nullptr, &reopened, outcome), kResultNoSuchFile);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vgp::testing
