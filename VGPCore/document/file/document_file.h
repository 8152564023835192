#pragma once
// The native document file: the magic "VGP4", a header record, sections each
// opened by a version notice that tells an older reader what to do with a
// section it may not understand and closed by an end record, and the end
// record of the file. The writer serves the three save types; the reader also
// recognises the older formats and refuses them, as this program carries no
// reader for them.

#include <cstdint>
#include <string>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct CoreDocument;

inline constexpr uint32_t kTagDocumentHeader = 900;
inline constexpr uint32_t kTagDocumentEnd = 901;
inline constexpr uint32_t kTagVersionNotice = 902;
inline constexpr uint32_t kTagSectionEnd = 903;
inline constexpr uint32_t kTagMenuDescription = 1004;
inline constexpr uint32_t kTagMenuEnd = 1005;
inline constexpr uint32_t kTagPicturesBegin = 1006;
inline constexpr uint32_t kTagPicturesEnd = 1007;
inline constexpr uint32_t kTagPicture = 1300;
inline constexpr uint32_t kDocumentHeaderSize = 28;

// Section kinds; kind 0 stands for the document as a whole.
inline constexpr int32_t kSectionDocument = 0;
inline constexpr int32_t kSectionPage = 1;
inline constexpr int32_t kSectionTool = 2;
inline constexpr int32_t kSectionMenus = 3;
inline constexpr int32_t kSectionFourthPart = 4;
inline constexpr int32_t kSectionPictures = 5;
inline constexpr int32_t kSectionKindCount = 6;

// Reader results beyond the stream layer's.
inline constexpr int32_t kReadLegacyDocument = 1;
inline constexpr int32_t kReadLegacyTool = 2;
inline constexpr int32_t kReadNewerFormat = 4;
inline constexpr int32_t kReadOlderFormat = 7;
inline constexpr int32_t kReadTextLostReported = 10;
inline constexpr int32_t kReadNotADocument = 37;
inline constexpr int32_t kReadUnreadableVersion = 38;
inline constexpr int32_t kReadVeryOldFormat = 41;
inline constexpr int32_t kReadToolsButNoPage = 44;
// Writer results beyond the stream layer's.
inline constexpr int32_t kWriteOldestFormat = 8;
inline constexpr int32_t kWriteTextLost = 11;
inline constexpr int32_t kWriteToolWithoutSketch = 204;

// What to do with a section: 0 nothing, 1 refuse the document, 2 open it as
// a copy and clear a page's title, 3 open it as a copy, 4 show the message.
inline constexpr int32_t kNoticeNothing = 0;
inline constexpr int32_t kNoticeRefuse = 1;
inline constexpr int32_t kNoticeCopyClearTitle = 2;
inline constexpr int32_t kNoticeCopy = 3;
inline constexpr int32_t kNoticeShowMessage = 4;

struct VersionNotice {
  int32_t kind = 0;
  int32_t written = 0;
  int32_t required = 0;
  int32_t unknownKindAction = 0;
  int32_t tooNewAction = 0;
  int32_t newerAction = 0;
  std::u16string messages[3];  // shown with the three actions, at most 256 units
};

// The outcome of a read that the shell shows: whether the document opens as
// a copy, and the message of the most severe notice (empty for none).
struct DocumentReadOutcome {
  bool openedAsCopy = false;
  std::u16string message;
  // The data ended before the document did (a file cut short): what could be
  // read is open as a copy, and the note says so rather than blaming a newer
  // version or unknown objects.
  bool endedEarly = false;
  // An older document's objects kept in a nearer form (legacy_simplified.h):
  // the note names each kind of simplification once.
  uint32_t legacySimplified = 0;
};

// --- writing ---------------------------------------------------------------------------
// Writes the whole document in the save type (0, 1 or 2). Below 20 the file is
// complete; the caller writes into a temporary file and replaces the target
// only then.
int32_t WriteDocumentFile(StreamHandle handle, CoreDocument* document, int32_t saveType);
int32_t DocFile_WriteHeader(StreamHandle handle, const CoreDocument* document, int32_t saveType, int32_t toolCount);
int32_t WriteVersionNoticeRecord(StreamHandle handle, const VersionNotice& notice, int32_t textEncoding);
// The written and required versions of a section kind for a save type.
int32_t WrittenSectionVersion(int32_t kind, int32_t saveType);
int32_t RequiredReaderVersion(int32_t kind, int32_t saveType);

// --- reading ---------------------------------------------------------------------------
struct DocumentHeaderInfo {
  int32_t sectionCount = 0;
  FormatDescriptor format;
  int32_t currentPage = 0;
  int32_t pageCount = 0;
  int32_t toolCount = 0;
  int32_t menuCount = 0;
  int32_t fourthPartCount = 0;
};
// Reads the magic and header; with a document, sizes its parts and takes the
// document word, the current page and the window size.
int32_t ReadDocumentHeader(StreamHandle handle, CoreDocument* document, DocumentHeaderInfo& info);
// Reads the next notice and decides: result 0 reads the section (the format
// then carries its kind and version); otherwise the section is to be skipped.
int32_t ReadVersionNoticeRecord(StreamHandle handle, FormatDescriptor& format, int32_t& kind, int32_t& action,
                                std::u16string& message);
int32_t ReadDocumentFile(StreamHandle handle, CoreDocument* document, bool toolsOnly, DocumentReadOutcome& outcome);
// Creates the document and reads it; below 20 *out holds it (a 9 is reported as
// 10), from 20 on nothing is left.
int32_t OpenDocumentFile(StreamHandle handle, void* owner, bool toolsOnly, CoreDocument** out,
                         DocumentReadOutcome& outcome);

}  // namespace vgp
