// Reading a document file: the header (recognising the older formats), the
// version notice of each section and what it decides, and the sections' bodies.

#include <algorithm>
#include <array>
#include <cstring>

#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/parent_genera_report.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/document_pictures.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/file/link_button_pages.h"
#include "VGPCore/document/file/section_versions.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/counted_text.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "platform/services/code_page_table.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int32_t kModifiedCommandGroup = 4;
constexpr int32_t kLegacyToolEncoding = 3;
constexpr int32_t kMagiclessEncoding = 2;
constexpr int32_t kFirstToolRecordVersion = 4;
constexpr uint32_t kMinPictureRecord = 9;
constexpr int32_t kOpeningText = 1;  // of the long-operation texts
// The progress bar counts the file in steps of this many bytes.
constexpr uint32_t kProgressBytesPerStep = 16;
// The line that tells the user that what opened is a copy, in the words the
// notices that ask for a copy use, and the word by which a note tells it.
constexpr uint16_t kOpenedAsCopyLine = 1723;
constexpr uint16_t kCopyWord = 1724;

// The progress of one read, shown while the file takes long; the read cannot
// be cancelled halfway, so the window has no Cancel.
class ReadProgress {
 public:
  explicit ReadProgress(StreamHandle handle) {
    uint32_t size = 0;
    Stream_GetSize(handle, size);
    LongOperation_Begin(kOpeningText, static_cast<int32_t>(size / kProgressBytesPerStep), false, operation_);
    report_ = [this](uint32_t step) { LongOperation_Progress(operation_, static_cast<int32_t>(step)); };
  }
  ~ReadProgress() { LongOperation_End(operation_); }
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;
  const SketchProgress* Report() const { return &report_; }

 private:
  LongOperation operation_;
  SketchProgress report_;
};

int32_t SkipRecord(StreamHandle handle) { return Stream_SkipRecords(handle, 1, true); }

// Steps over records up to the section's end record (or the end of data).
int32_t SkipSection(StreamHandle handle) {
  for (;;) {
    const uint32_t tag = Stream_PeekTag(handle);
    if (tag == kTagSectionEnd || tag == 0) return kResultOk;
    if (const int32_t result = SkipRecord(handle); result != kResultOk) return result;
  }
}

int32_t ReadEmptyRecord(StreamHandle handle, uint32_t wanted) {
  RecordHeader header;
  if (const int32_t result = Stream_ReadRecordHeader(handle, header); result != kResultOk) return result;
  if (header.tag != wanted) return kResultDamaged;
  return Stream_Seek(handle, static_cast<int64_t>(header.padded), 1);
}

int32_t ReadMenuSection(StreamHandle handle, CoreDocument* document) {
  if (Stream_PeekTag(handle) != kTagMenuDescription) return kResultDamaged;
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(handle, record); result != kResultOk) return result;
  if (document) {
    if (const int32_t stored = StoreMenuBlob(document, record.payload, static_cast<int32_t>(record.length));
        stored != kResultOk) {
      return stored;
    }
  }
  return ReadEmptyRecord(handle, kTagMenuEnd);
}

int32_t ReadPictureSection(StreamHandle handle) {
  if (const int32_t result = ReadEmptyRecord(handle, kTagPicturesBegin); result != kResultOk) {
    return result == kResultEndOfData ? result : kResultDamaged;
  }
  int32_t result = kResultOk;
  for (;;) {
    OwnedRecord record;
    if (const int32_t read = Stream_ReadRecordAlloc(handle, record); IsFailure(read)) return read;
    if (record.tag == kTagPicturesEnd) return result;
    if (record.tag != kTagPicture) continue;
    if (record.length < kMinPictureRecord) return kResultDamaged;
    // The next record follows the whole padded payload, whatever the
    // picture's reader made of it.
    const int32_t picture = Picture_ReadData(std::span<const uint8_t>(record.payload.data(), record.length));
    if (IsFailure(picture)) return picture;
    result = CombineResults(result, picture);
  }
}

int32_t ReadPageSection(StreamHandle handle, const FormatDescriptor& format, CoreDocument* document,
                        const SketchProgress* progress, Sketch** out) {
  Sketch* page = nullptr;
  const int32_t result = SketchFile_Load(handle, format, document, false, progress, &page);
  *out = page;
  if (!page) return result;
  if (const int32_t inserted = InsertPageOrTool(document, kAddPage, page, nullptr); inserted != kResultOk) {
    Sketch_Destroy(page);
    *out = nullptr;
    return inserted;
  }
  return result;
}

int32_t ReadToolSection(StreamHandle handle, const FormatDescriptor& format, CoreDocument* document,
                        const SketchProgress* progress) {
  Sketch* tool = nullptr;
  const int32_t result = SketchFile_Load(handle, format, nullptr, false, progress, &tool);
  if (!tool) return result;
  if (const int32_t inserted = InsertPageOrTool(document, kAddTool, tool, nullptr); inserted != kResultOk) {
    Sketch_Destroy(tool);
    return inserted;
  }
  return result;
}

int32_t RecognizeLegacy(const uint8_t magic[4], StreamHandle handle, DocumentHeaderInfo& info) {
  if (std::memcmp(magic, "VGPk", 4) == 0) {
    info.format.textEncoding = kLegacyToolEncoding;
    info.sectionCount = 1;
    info.pageCount = 1;
    return kReadLegacyDocument;
  }
  if (std::memcmp(magic, "VGPc", 4) == 0) {
    info.sectionCount = 1;
    info.toolCount = 1;
    return kReadLegacyTool;
  }
  if (magic[0] == 0 && magic[1] == 0 && (magic[2] & 0xC0) == 0) {
    uint8_t version[2] = {};
    if (Stream_Read(handle, version, 2) != kResultOk) return kReadNotADocument;
    const int32_t v = (version[0] << 8) | version[1];
    // No version ever wrote 0 here: a file that begins with zeros is one
    // whose data never reached the disk, not an old document.
    if (v == 0) return kResultDamaged;
    if (v < 10) return kReadVeryOldFormat;
    if (v > 12) return kReadUnreadableVersion;
    info.format.textEncoding = kMagiclessEncoding;
    info.sectionCount = 1;
    info.pageCount = 1;
    return kReadLegacyDocument;
  }
  return kReadNotADocument;
}

bool AtEndOfData(StreamHandle handle) {
  uint32_t position = 0;
  uint32_t size = 0;
  Stream_Tell(handle, position);
  Stream_GetSize(handle, size);
  return position >= size;
}

// The whole file of an older generation is one section, read from the
// file's start by the legacy reader and opened as a copy. A tool file's
// header is refused by that reader (38).
int32_t ReadLegacySection(StreamHandle handle, CoreDocument* document, const DocumentHeaderInfo& info, bool tool,
                          DocumentReadOutcome& outcome) {
  const ReadProgress progress(handle);
  FormatDescriptor format = info.format;
  format.streamKind = tool ? kSectionTool : kSectionPage;
  Sketch* sketch = nullptr;
  bool endedEarly = false;
  TakeLegacySimplified();
  const int32_t result =
      tool ? SketchFile_Load(handle, format, nullptr, true, progress.Report(), &sketch)
           : SketchFile_LoadLegacyPage(handle, format, document, progress.Report(), &sketch, &endedEarly);
  // An old file cut short keeps what was read before the cut, as a page of
  // this generation does; with nothing read it is damaged.
  if (endedEarly && (!sketch || !sketch->firstObject)) {
    if (sketch) Sketch_Destroy(sketch);
    return kResultDamaged;
  }
  outcome.endedEarly = endedEarly;
  outcome.legacySimplified = sketch ? TakeLegacySimplified() : 0;
  if (!sketch) return IsFailure(result) ? result : kReadUnreadableVersion;
  if (const int32_t inserted = InsertPageOrTool(document, tool ? kAddTool : kAddPage, sketch, nullptr);
      inserted != kResultOk) {
    Sketch_Destroy(sketch);
    return inserted;
  }
  outcome.openedAsCopy = true;
  document->fromOlderGeneration = true;
  SetDocumentModified(document, true);
  if (document == FrontDocument()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedCommandGroup);
  return result;
}

}  // namespace

int32_t ReadDocumentHeader(StreamHandle handle, CoreDocument* document, DocumentHeaderInfo& info) {
  info = DocumentHeaderInfo{};
  uint8_t magic[4] = {};
  if (Stream_Read(handle, magic, 4) != kResultOk) return kReadNotADocument;
  if (std::memcmp(magic, "VGP4", 4) != 0) return RecognizeLegacy(magic, handle, info);

  std::array<uint8_t, kDocumentHeaderSize> header{};
  uint32_t tag = 0;
  uint32_t length = 0;
  const int32_t read = Stream_ReadRecord(handle, header.data(), kDocumentHeaderSize, &tag, &length);
  // The magic says it is a document: one that ends inside its header is damaged.
  if (IsFailure(read)) return read == kResultEndOfData ? kResultDamaged : read;
  if (tag != kTagDocumentHeader) return kReadUnreadableVersion;
  // A shorter header keeps its missing fields 0: the read left them so.
  if (length < kDocumentHeaderSize) std::memset(header.data() + length, 0, kDocumentHeaderSize - length);
  int32_t result = length > kDocumentHeaderSize ? kResultRecordLonger : kResultOk;

  const int32_t version = LoadLe16(&header[0]);
  info.pageCount = LoadLe16(&header[2]);
  info.toolCount = LoadLe16(&header[4]);
  info.menuCount = LoadLe16(&header[6]);
  info.fourthPartCount = LoadLe16(&header[8]);
  const int32_t required = LoadLe16(&header[14]);
  info.currentPage = LoadLe16(&header[16]);
  info.format.fileVersion = version;
  info.format.textEncoding = LoadLe16(&header[22]);
  const int32_t storedSections = LoadLe16(&header[24]);
  if (required > 5) return kReadUnreadableVersion;
  if (version > 5) result = CombineResults(result, kReadNewerFormat);
  if (version < 4) result = CombineResults(result, kReadOlderFormat);
  info.sectionCount = version < 5 || storedSections == 0
                          ? info.pageCount + info.toolCount + info.menuCount + info.fourthPartCount
                          : storedSections;
  if (document) {
    if (info.toolCount > 0 && CoreDocument_GrowPart(document, kDocumentTools) != kResultOk) return kResultOutOfMemory;
    document->documentWords[1] = LoadLe16(&header[12]);
    if (version >= 2) {
      document->windowWidth = std::max<uint16_t>(LoadLe16(&header[18]), kMinDocumentWindowSize);
      document->windowHeight = std::max<uint16_t>(LoadLe16(&header[20]), kMinDocumentWindowSize);
    }
  }
  return result;
}

int32_t ReadVersionNoticeRecord(StreamHandle handle, FormatDescriptor& format, int32_t& kind, int32_t& action,
                                std::u16string& message) {
  kind = 0;
  action = kNoticeNothing;
  message.clear();
  RecordView record;
  const int32_t read = Stream_ReadNextRecord(handle, record);
  if (read == kResultEndOfData) {
    action = kNoticeCopy;
    return kResultPartlyRead;
  }
  if (read != kResultOk) return read;
  if (record.tag != kTagVersionNotice) return kResultDamaged;
  if (record.length < 16) return kResultDamaged;
  VersionNotice notice;
  notice.kind = LoadLe16(record.payload);
  notice.written = LoadLe16(record.payload + 2);
  notice.required = LoadLe16(record.payload + 4);
  notice.unknownKindAction = LoadLe16(record.payload + 6);
  notice.tooNewAction = LoadLe16(record.payload + 8);
  notice.newerAction = LoadLe16(record.payload + 10);
  bool anyLost = false;
  size_t at = 16;
  for (std::u16string& text : notice.messages) {
    size_t size = 0;
    bool lost = false;
    if (DecodeCountedText(record.payload + at, record.length - at, format.textEncoding, &text, &size, &lost) !=
        kResultOk) {
      return kResultDamaged;
    }
    at += size;
    anyLost = anyLost || lost;
  }
  // The reader's payload lives in the stream's scratch buffer; the messages
  // are copies, so the skip below may reuse it.
  int32_t result = kResultOk;
  int messageIndex = -1;
  const int32_t known = KnownSectionVersion(notice.kind);
  kind = notice.kind;
  if (known == 0) {
    action = notice.unknownKindAction;
    result = kResultPartlyRead;
    messageIndex = 0;
  } else if (notice.required > known) {
    action = notice.tooNewAction;
    result = action == kNoticeRefuse || notice.kind == kSectionDocument ? kReadUnreadableVersion : kResultPartlyRead;
    messageIndex = 1;
  } else if (notice.written > known) {
    action = notice.newerAction;
    messageIndex = 2;
  }
  if (action > 5) {
    action = kNoticeRefuse;
    result = kReadUnreadableVersion;
  }
  if (action >= kNoticeRefuse && action <= kNoticeShowMessage && messageIndex >= 0) {
    message = notice.messages[messageIndex];
  }
  if (result == kResultOk) {
    format.streamKind = notice.kind;
    format.recordVersion = notice.written;
  } else if (!IsFailure(result)) {
    if (const int32_t skipped = SkipSection(handle); skipped != kResultOk) return skipped;
  }
  return anyLost ? CombineResults(result, kResultTextLost) : result;
}

int32_t ReadDocumentFile(StreamHandle handle, CoreDocument* document, bool toolsOnly, DocumentReadOutcome& outcome) {
  outcome = DocumentReadOutcome{};
  // The pictures the section lists live only as long as this read.
  PictureTable_EndSave();
  const PictureSaveScope pictures;
  // Objects whose parents do not fit are reported once for the whole file.
  const ParentGeneraReportScope mismatches;
  DocumentHeaderInfo info;
  int32_t result = ReadDocumentHeader(handle, document, info);
  if (result == kReadLegacyDocument || result == kReadLegacyTool) {
    if (toolsOnly) return result;
    return ReadLegacySection(handle, document, info, result == kReadLegacyTool, outcome);
  }
  if (result != kResultOk && result != kReadNewerFormat && result != kReadOlderFormat) return result;

  const ReadProgress progress(handle);
  FormatDescriptor format = info.format;
  if (format.textEncoding == 0) SketchFile_ReadHeader(handle, format);
  const PreferencesRecord& prefs = GlobalPreferences();
  if (format.fileVersion < 5 && prefs.useOldDocumentCodePage) format.textEncoding = prefs.oldDocumentCodePage;
  if (!IsCodePageAvailable(format.textEncoding)) {
    // Text in a code page this machine cannot convert would come out empty;
    // it is read in the default encoding instead and reported as lost.
    format.textEncoding = GetDocumentDefaultEncoding();
    result = CombineResults(result, kResultTextLost);
  }

  int32_t worstNotice = -1;
  int32_t pagesRead = 0;
  int32_t toolsRead = 0;
  bool anySection = false;
  for (int32_t section = 0; section < info.sectionCount && !IsFailure(result); ++section) {
    FormatDescriptor sectionFormat = format;
    int32_t kind = 0;
    int32_t action = 0;
    std::u16string message;
    const int32_t notice = ReadVersionNoticeRecord(handle, sectionFormat, kind, action, message);
    if (notice > worstNotice && !message.empty()) {
      worstNotice = notice;
      outcome.message = message;
    }
    result = CombineResults(result, notice);
    if (IsFailure(result)) break;
    if (action == kNoticeCopy) outcome.openedAsCopy = true;
    const bool read = notice == kResultOk || notice == kReadOlderFormat || notice == kResultTextLost;
    // A section a newer version wrote is read as far as this version
    // understands it; saved again in its place it would lose the rest, so the
    // document is a copy whatever else the notice asks for.
    if (read && sectionFormat.recordVersion > KnownSectionVersion(kind)) outcome.openedAsCopy = true;
    if (read) {
      anySection = true;
      if (kind == kSectionPage) {
        if (toolsOnly) {
          result = CombineResults(result, SkipSection(handle));
        } else {
          Sketch* page = nullptr;
          result = CombineResults(result, ReadPageSection(handle, sectionFormat, document, progress.Report(), &page));
          if (page) {
            ++pagesRead;
            if (action == kNoticeCopyClearTitle || action == kNoticeCopy) outcome.openedAsCopy = true;
            if (action == kNoticeCopyClearTitle) Sketch_SetTitle(nullptr, page);
          }
        }
      } else if (kind == kSectionTool) {
        if (sectionFormat.recordVersion < kFirstToolRecordVersion) {
          result = CombineResults(result, CombineResults(kResultPartlyRead, SkipSection(handle)));
        } else {
          const int32_t before = document->toolTable ? document->toolTable->count : 0;
          result = CombineResults(result, ReadToolSection(handle, sectionFormat, document, progress.Report()));
          if (document->toolTable && document->toolTable->count > before) ++toolsRead;
        }
      } else if (kind == kSectionMenus) {
        result = CombineResults(result, ReadMenuSection(handle, document));
      } else if (kind == kSectionPictures) {
        result = CombineResults(result, ReadPictureSection(handle));
      }
    }
    if (IsFailure(result)) break;
    if (Stream_PeekTag(handle) == kTagSectionEnd) {
      result = CombineResults(result, SkipRecord(handle));
    } else if (!(AtEndOfData(handle) && (result == kResultPartlyRead || result == kResultObjectsDropped))) {
      // Only a file that ends early may lack the end of its last section.
      result = CombineResults(result, kResultDamaged);
    }
  }

  if (!toolsOnly && !IsFailure(result)) {
    // Page links were stored by index; every page is known now.
    for (int32_t i = 0; i < document->pageCount; ++i) LinkButtons_MapPages(document->pages[i], document, false);
    if (info.currentPage != 0 && info.currentPage < document->pageCount) {
      document->currentPage = document->pages[info.currentPage];
    }
  }
  // A file that stops before its end record was cut short: it is damaged,
  // whatever the record it stopped in made of it (an end of data, a section
  // taken for a newer one, objects taken for unknown ones). What was read
  // before the cut stays open when there is a page of it.
  const bool endedEarly = !toolsOnly && Stream_PeekTag(handle) != kTagDocumentEnd;
  // Data that ends, or that a record's own checks refuse, is a damaged file
  // to the user: the stream's and the transfers' codes are not his words.
  if (result == kResultEndOfData || result == kResultInternal) result = kResultDamaged;
  if (IsFailure(result)) return result;
  if (endedEarly) {
    if (pagesRead == 0) return kResultDamaged;
    outcome.endedEarly = true;
    result = CombineResults(result, kResultPartlyRead);
  }
  if (!toolsOnly && pagesRead == 0 && toolsRead > 0) return kReadToolsButNoPage;
  if (result == kResultOk && !outcome.openedAsCopy) {
    SetDocumentModified(document, false);
  } else {
    outcome.openedAsCopy = true;
    SetDocumentModified(document, true);
    // A notice's message speaks of the part it stands before, and not every
    // one says that what opens is a copy (one that only shows its message, or
    // one that skips a page of several); the user is told so, lest he take
    // the copy for his file.
    if (!outcome.message.empty() && outcome.message.find(LoadString(kCopyWord)) == std::u16string::npos) {
      outcome.message += u'\n';
      outcome.message += LoadString(kOpenedAsCopyLine);
    }
    if (result != kResultOk && !anySection && pagesRead == 0 && toolsRead == 0 && outcome.message.empty()) {
      result = kReadUnreadableVersion;
    }
  }
  if (document == FrontDocument()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedCommandGroup);
  return result;
}

int32_t OpenDocumentFile(StreamHandle handle, void* owner, bool toolsOnly, CoreDocument** out,
                         DocumentReadOutcome& outcome) {
  *out = nullptr;
  outcome = DocumentReadOutcome{};
  CoreDocument* document = nullptr;
  if (const int32_t created = CreateCoreDocument(owner, &document); created != kResultOk) return created;
  int32_t result = ReadDocumentFile(handle, document, toolsOnly, outcome);
  if (IsFailure(result)) {
    CoreDocument_Destroy(document);
    return result;
  }
  DocumentServicesInUse().RestoreViewGeometry(document);
  *out = document;
  return result == kResultTextLost ? kReadTextLostReported : result;
}

}  // namespace vgp
