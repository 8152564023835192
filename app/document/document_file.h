#pragma once
// Opening and saving a document's file: the result codes of a read, what the
// file's extension makes of a failure, and the save through a temporary file
// beside the target that replaces it only when the whole document was
// written.
//
// The reading and writing of the document's contents are routines that the
// document storage installs; until it has, a read answers 37 for a file that
// is no document of this program and 31 for one that cannot be read, and a
// save answers 31 and leaves the target as it was.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

class CVGPAppDoc;
struct Sketch;

inline constexpr int32_t kFirstReadFailure = 20;
inline constexpr int32_t kResultFileNotFound = 24;
inline constexpr int32_t kResultGenericFileError = 31;
inline constexpr int32_t kResultNotADocument = 37;
inline constexpr int32_t kResultDifferentVersion = 38;
inline constexpr int32_t kResultOldScript = 42;
inline constexpr int32_t kResultNoSketch = 44;
inline constexpr int32_t kResultOpenedAsCopy = 6;

// Reads the file into the document's pages: 0, a note 1..19, or a failure.
using DocumentReader = std::function<int32_t(const QString& path, CVGPAppDoc& document)>;
// Writes the document in its save kind onto a file stream (on the temporary
// file that replaces the target when the write succeeds).
using DocumentWriter = std::function<int32_t(StreamHandle stream, CVGPAppDoc& document)>;
void InstallDocumentReader(DocumentReader reader);
// The reader installed now (empty when none is), for a caller that wraps it.
const DocumentReader& InstalledDocumentReader();
// Reads a document held in a stream (a download) into the document's pages.
using DocumentStreamReader = std::function<int32_t(StreamHandle stream, CVGPAppDoc& document)>;
void InstallDocumentStreamReader(DocumentStreamReader reader);
void InstallDocumentWriter(DocumentWriter writer);

// What a read that did not recognise the file (37 or 38) becomes by the
// path's extension: "vgs" 42, any other extension but the four document
// extensions 37; no extension, or one of those, keeps the reader's code. Every
// other code (a damaged file, a file error, memory) is true whatever the
// name, and successes and notes stay as they are too.
int32_t MapReadFailureByExtension(int32_t result, const QString& path);

// What a read found besides its code, for the message: the reason in the
// user's words when the file could not be read at all, and whether the file
// ended before the document did (what came before is open as a copy).
struct ReadReport {
  QString reason;
  bool endedEarly = false;
  // The older objects kept in a nearer form (legacy_simplified.h); the
  // message names each once.
  uint32_t simplified = 0;
  // The reader opened the document as a copy whatever its code (a section a
  // newer version wrote, which this one reads only in part), and the message
  // the file's own notice gives for it (empty for none).
  bool openedAsCopy = false;
  QString notice;
};
// The installed reader tells what it found; LoadDocumentFile hands it on.
void NoteDocumentReadReport(bool endedEarly, uint32_t simplified = 0, bool openedAsCopy = false,
                            const QString& notice = QString());
// The program's reader: the core's, into a new core document of the shell's
// document, noting what it found besides its code.
int32_t ReadDocumentWithCore(const QString& path, CVGPAppDoc& document);
int32_t ReadDocumentStreamWithCore(StreamHandle stream, CVGPAppDoc& document);
// Whether a read that succeeded has something to tell the user.
bool ReadHasNote(int32_t result, const ReadReport& report);

// The whole read: 24 for a missing file, 47 for a link to none, 46 for
// links that loop, 37 for a folder,
// a device or pipe, or an empty file, 31 for a file that cannot be opened,
// each with its reason; else the reader's code mapped by the extension, 44
// when the reader left no page, 6 when the file is open in another document
// already (which makes this one a copy).
int32_t LoadDocumentFile(CVGPAppDoc& document, const QString& path, ReadReport* report = nullptr);
// A document read from a stream has no file: it is titled by the caller and
// saving asks for a place. The reader's code, or 44 when it left no page;
// what the reader found besides (a stream cut short, older objects kept in
// a nearer form) goes into the report as for a file.
int32_t LoadDocumentFromStream(CVGPAppDoc& document, StreamHandle stream, const QString& title,
                               ReadReport* report = nullptr);
// The whole save: the writer writes a temporary file beside the target,
// which replaces the target (keeping its permissions) only on success; on
// failure the temporary file goes and the target is untouched. 0 on success;
// a note below 20 (5 a value changed to fit the format, 8 the oldest format,
// 11 characters lost, 13 objects the format cannot hold left out) when the
// file was written but holds less than the document, which stays modified.
// A web page answers 16 or 17 (some objects have no web form and are now
// selected), 18 or 19 when its viewer archive could not be put beside it.
// A picture (save kind 4) is the current page's shown objects as an
// enhanced metafile; the document keeps its own path and modified mark.
int32_t SaveDocumentFile(CVGPAppDoc& document, const QString& path);
// The current page as an enhanced metafile at path; 22 when it shows
// nothing or no metafile could be made (the file is then untouched).
int32_t SaveSketchPicture(CVGPAppDoc& document, const QString& path);

// The message of a read: the code's text, the file's name and the reason;
// a file that ended early says it is damaged and that what could be read is
// open as a copy.
void ReportReadResult(int32_t result, const QString& path, const ReadReport& report = {});
// The text that message shows.
QString ReadResultText(int32_t result, const QString& path, const ReadReport& report);
// The message of a save: a failure's text names the file and, when the file
// was there before, says that it is unchanged.
void ReportSaveResult(int32_t result, const QString& path);
// The objects a saved web page left out, which the save selected: each by
// its type and its name, one a line, for the message that says some were.
QString SkippedObjectsText(Sketch* page);
QString SaveFailureText(int32_t result, const QString& path);
// A code's text followed by the names of the files it is about, one a line.
QString MessageNamingFiles(int32_t result, const QStringList& paths);

// A title cut at its first ':', '/' or '\' with the document extension added.
QString SuggestedFileName(const QString& title);

}  // namespace vgp
