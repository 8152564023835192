// Writing a document file: the magic and header, then the picture, page, tool
// and menu sections, each between its version notice and its end record.

#include <array>
#include <vector>

#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/document_pictures.h"
#include "VGPCore/document/file/link_button_pages.h"
#include "VGPCore/document/file/section_versions.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/counted_text.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/pictures/picture_store.h"

namespace vgp {

namespace {

// Turns a CoreDocument into a byte stream in one of three formats chosen by the save type.
// WriteDocumentFile runs the save as a chain of steps through SectionWriter, which holds a
// reference to one shared result and skips the remaining steps after a failure, so nothing returns
// early once writing has begun. WriteProgress lives across the whole chain and hands each sketch
// the same report, moved on by the objects before it. The reader loops over the section total
// stored by DocFile_WriteHeader, so a section kind added here must be counted there too.
constexpr char kMagic[4] = {'V', 'G', 'P', '4'};
// Indexed by the save type itself: 0 gives version 1, 1 gives 4 and 2 gives 5. WriteDocumentFile
// checks the range before anything uses the index.
constexpr int32_t kFormatVersionOfSaveType[] = {1, 4, 5};
constexpr int32_t kModifiedCommandGroup = 4;

int32_t SettingEncoding() {
  const PreferencesRecord& prefs = GlobalPreferences();
  return prefs.useOldDocumentCodePage ? prefs.oldDocumentCodePage : 0;
}

// A missing tool table and the oldest save type both give 0. The tool loops rely on this: they run
// up to this count and may then use the table without testing it for null.
int32_t ToolCountOf(const CoreDocument* document, int32_t saveType) {
  return saveType != kSaveOldest && document->toolTable ? document->toolTable->count : 0;
}

// Looks at what the document holds, not at what the save type writes: a page with two tools gives
// false even for the oldest type, which leaves the tools out.
bool OnlyContentIsOnePage(const CoreDocument* document) {
  return document->pageCount == 1 && (!document->toolTable || document->toolTable->count == 0) &&
         document->menuCount == 0 && document->fourthPartCount == 0;
}

int32_t WriteEmpty(StreamHandle handle, uint32_t tag) { return Stream_WriteRecord(handle, tag, nullptr, 0); }

constexpr int32_t kSavingText = 2;  // of the long-operation texts

// A null sketch counts as 0. WriteProgress needs that, as it counts the tools before
// WriteDocumentFile has checked that each one has a sketch.
int32_t CountObjects(const Sketch* sketch) {
  int32_t count = 0;
  for (const GObj* object = sketch ? sketch->firstObject : nullptr; object; object = object->nextInOrder) ++count;
  return count;
}

// The progress of one save, shown while the writing takes long: a step per
// object, counted across the pages and tools in the order they are written.
// A save cannot stop halfway, so the window has no Cancel.
class WriteProgress {
 public:
  explicit WriteProgress(const CoreDocument* document, int32_t toolCount) {
    int32_t objects = 0;
    for (int32_t i = 0; i < document->pageCount; ++i) objects += CountObjects(document->pages[i]);
    for (int32_t i = 0; i < toolCount; ++i) objects += CountObjects(document->toolTable->entries[i].toolSketch);
    LongOperation_Begin(kSavingText, objects, false, operation_);
    report_ = [this](uint32_t object) { LongOperation_Progress(operation_, base_ + static_cast<int32_t>(object)); };
  }
  ~WriteProgress() { LongOperation_End(operation_); }
  // The report captures this object's address, so a copy would carry a function that still moves
  // the original's bar.
  WriteProgress(const WriteProgress&) = delete;
  WriteProgress& operator=(const WriteProgress&) = delete;
  // The reports of the sketch written next, after the objects written before it.
  const SketchProgress* For(const Sketch* sketch) {
    // With pages of 3 and 5 objects and a tool of 2, the total is 10 and successive calls set the
    // base to 0, 3 and 8. Calls must follow the order of writing, since the returned report is
    // shared and uses the latest base.
    base_ = next_;
    next_ += CountObjects(sketch);
    return &report_;
  }

 private:
  LongOperation operation_;
  SketchProgress report_;
  int32_t base_ = 0;
  int32_t next_ = 0;
};

// Runs the steps of a section while nothing has failed.
class SectionWriter {
 public:
  SectionWriter(StreamHandle handle, int32_t& result) : handle_(handle), result_(result) {}
  template <class Step>
  void Then(Step&& step) {
    // Results short of a failure are combined and the chain goes on; after a failure the step is
    // not even called, so its side effects are skipped too.
    if (!IsFailure(result_)) result_ = CombineResults(result_, step());
  }
  void Notice(int32_t kind, int32_t saveType, bool onlyContent, int32_t encoding) {
    Then([&] { return WriteVersionNoticeRecord(handle_, SectionNotice(kind, saveType, onlyContent), encoding); });
  }
  void Empty(uint32_t tag) {
    Then([&] { return WriteEmpty(handle_, tag); });
  }

 private:
  StreamHandle handle_;
  int32_t& result_;
};

}  // namespace

int32_t WriteVersionNoticeRecord(StreamHandle handle, const VersionNotice& notice, int32_t textEncoding) {
  // The messages are this program's own texts for older readers, not the
  // document's content: characters that the file's code page cannot hold are
  // replaced there without counting as lost content.
  std::vector<uint8_t> payload(16, 0);
  const int32_t words[] = {notice.kind,         notice.written,    notice.required, notice.unknownKindAction,
                           notice.tooNewAction, notice.newerAction};
  // Word i lands at byte 2 * i, so the kind is at 0 and the last action at 10. Bytes 12 to 15 stay
  // 0, and the messages start at 16, where ReadVersionNoticeRecord begins decoding.
  for (size_t i = 0; i < std::size(words); ++i) StoreLe16(&payload[2 * i], static_cast<uint16_t>(words[i]));
  for (const std::u16string& message : notice.messages) {
    // Each message is encoded twice: first without a buffer to learn its size, then into the space
    // added for it. An empty message is encoded as well, because the reader tells the three apart
    // only by their order.
    size_t size = 0;
    bool lost = false;
    int32_t encoded = EncodeCountedText(message.c_str(), message.size(), textEncoding, nullptr, 0, size, &lost);
    if (encoded != kResultOk) return encoded;
    const size_t at = payload.size();
    payload.resize(at + size, 0);
    encoded = EncodeCountedText(message.c_str(), message.size(), textEncoding, payload.data() + at, size, size, &lost);
    if (encoded != kResultOk) return encoded;
  }
  return Stream_WriteRecord(handle, kTagVersionNotice, payload.data(), static_cast<uint32_t>(payload.size()));
}

int32_t DocFile_WriteHeader(StreamHandle handle, const CoreDocument* document, int32_t saveType, int32_t toolCount) {
  // The same choice as in WriteDocumentFile, so that the header names the encoding the notices are
  // written in.
  const FormatDescriptor format = InitFileVersionInfo(saveType, saveType == kSaveVersion4 ? SettingEncoding() : 0);
  const int32_t version = kFormatVersionOfSaveType[saveType];
  const int32_t menus = version == 5 ? document->menuCount : 0;
  // The extra 1 is the picture section, which has no count field of its own. Two pages, one tool
  // and three menus, with fourthPartCount 0, give 7 in version 5 but 3 in version 4, where menus
  // and pictures are left out.
  const int32_t sections = document->pageCount + toolCount + menus + document->fourthPartCount + (version == 5 ? 1 : 0);
  const int32_t current = CurrentPageIndex(document);
  std::array<uint8_t, kDocumentHeaderSize> header{};
  StoreLe16(&header[0], static_cast<uint16_t>(version));
  StoreLe16(&header[2], static_cast<uint16_t>(document->pageCount));
  StoreLe16(&header[4], static_cast<uint16_t>(toolCount));
  StoreLe16(&header[6], static_cast<uint16_t>(menus));
  StoreLe16(&header[8], static_cast<uint16_t>(document->fourthPartCount));
  StoreLe16(&header[12], static_cast<uint16_t>(document->documentWords[1]));
  StoreLe16(&header[14], static_cast<uint16_t>(RequiredReaderVersion(kSectionDocument, saveType)));
  // A negative index, when no current page is found, is stored as the first page.
  StoreLe16(&header[16], static_cast<uint16_t>(current < 0 ? 0 : current));
  StoreLe16(&header[18], document->windowWidth);
  StoreLe16(&header[20], document->windowHeight);
  StoreLe16(&header[22], static_cast<uint16_t>(format.textEncoding));
  StoreLe16(&header[24], static_cast<uint16_t>(sections));
  // The magic stands bare before the first record, as the reader compares these four bytes before
  // it parses any record.
  int32_t result = Stream_Write(handle, kMagic, sizeof kMagic);
  if (!IsFailure(result)) result = Stream_WriteRecord(handle, kTagDocumentHeader, header.data(), kDocumentHeaderSize);
  return result;
}

int32_t WriteDocumentFile(StreamHandle handle, CoreDocument* document, int32_t saveType) {
  if (saveType < kSaveOldest || saveType > kSaveCurrent) return kResultInvalidArgument;
  const FormatDescriptor format = InitFileVersionInfo(saveType, saveType == kSaveVersion4 ? SettingEncoding() : 0);
  const int32_t encoding = format.textEncoding;
  const int32_t toolCount = ToolCountOf(document, saveType);
  // Marked before the first step, so it happens whatever the save's result.
  if (document == FrontDocument()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedCommandGroup);

  PictureTable_EndSave();
  const PictureSaveScope pictures;
  // This starting value is below 20 and so no failure: the steps still run, while the result tells
  // the caller that the oldest format was written.
  int32_t result = saveType == kSaveOldest ? kWriteOldestFormat : kResultOk;
  SectionWriter write(handle, result);
  WriteProgress progress(document, toolCount);
  write.Then([&] { return DocFile_WriteHeader(handle, document, saveType, toolCount); });

  ToolTable* tools = document->toolTable;
  for (int32_t i = 0; i < toolCount; ++i) {
    // Found before any section is written: 204 is a failure, so every later step is skipped.
    if (!tools->entries[i].toolSketch) write.Then([] { return kWriteToolWithoutSketch; });
  }
  if (saveType == kSaveCurrent) {
    // The pages and tools share their pictures through this section: each
    // picture once, and the objects name it by its place here.
    write.Notice(kSectionPictures, saveType, false, encoding);
    write.Empty(kTagPicturesBegin);
    for (int32_t i = 0; i < document->pageCount; ++i)
      write.Then([&] { return WriteSketchPictures(handle, document->pages[i]); });
    for (int32_t i = 0; i < toolCount; ++i) {
      write.Then([&] { return WriteSketchPictures(handle, tools->entries[i].toolSketch); });
    }
    write.Empty(kTagPicturesEnd);
    write.Empty(kTagSectionEnd);
  }

  const bool onlyContent = OnlyContentIsOnePage(document);
  for (int32_t i = 0; i < document->pageCount; ++i) {
    write.Notice(kSectionPage, saveType, onlyContent, encoding);
    write.Then([&] {
      // Page links are stored by page index.
      LinkButtons_MapPages(document->pages[i], document, true);
      return SketchFile_Save(handle, document->pages[i], true, saveType, saveType == kSaveCurrent,
                             progress.For(document->pages[i]));
    });
    write.Empty(kTagSectionEnd);
  }
  for (int32_t i = 0; i < toolCount; ++i) {
    ToolTableEntry& entry = tools->entries[i];
    // Held for the length of this tool's save. The steps between never leave the loop, so the
    // matching decrement is reached after a failed step too.
    entry.useCount += 1;
    write.Notice(kSectionTool, saveType, false, encoding);
    write.Then([&] {
      return SketchFile_Save(handle, entry.toolSketch, false, saveType, false, progress.For(entry.toolSketch));
    });
    write.Empty(kTagSectionEnd);
    // Cleared only after this tool's end record went out with no failure so far; otherwise the
    // tool still counts as added or changed.
    if (!IsFailure(result)) entry.changeFlags &= ~(kToolAdded | kToolChanged);
    entry.useCount -= 1;
  }
  if (saveType == kSaveCurrent) {
    for (int32_t i = 0; i < document->menuCount; ++i) {
      const MenuDescription& menu = document->menus[i];
      write.Notice(kSectionMenus, saveType, false, encoding);
      write.Then(
          [&] { return Stream_WriteRecord(handle, kTagMenuDescription, menu.data, static_cast<uint32_t>(menu.size)); });
      write.Empty(kTagMenuEnd);
      write.Empty(kTagSectionEnd);
    }
  }
  // Without this last record the reader takes the file for one cut short and opens what it could
  // read as a copy.
  write.Empty(kTagDocumentEnd);
  // Any other result, such as lost text, leaves the modified flag as it was, even though the file
  // is complete.
  if (result == kResultOk) SetDocumentModified(document, false);
  return result == kResultTextLost ? kWriteTextLost : result;
}

}  // namespace vgp
