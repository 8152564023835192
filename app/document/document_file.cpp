// Reading and saving document files with their result codes.

#include "app/document/document_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/labels/document_naming.h"
#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/document_file_io.h"
#include "VGPCore/document/file/document_saved_state.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/links/file_url_path.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/document/streams/save_records.h"
#include "VGPCore/document/web_export/support_file_copy.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/document/web_export/web_export_table.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "app/clipboard/sketch_metafile.h"
#include "app/clipboard/sketch_pdf.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/document/file_dialog.h"
#include "app/document/file_name_bytes.h"
#include "app/document/sketch_document.h"
#include "app/frame/resource_text.h"
#include "app/startup/link_opening.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

DocumentReader g_reader;
bool g_readEndedEarly = false;
uint32_t g_readSimplified = 0;
bool g_readAsCopy = false;
QString g_readNotice;
DocumentStreamReader g_streamReader;
DocumentWriter g_writer;

constexpr std::array<const char*, 4> kDocumentExtensions = {"vg4", "vgp", "vgx", "vgt"};
constexpr uint16_t kOldFileUnchanged = 4144 + 136;  // item 136 of the message list

// The reasons a file cannot be read at all, the note of a file cut short and
// the lines of an older document opened in a nearer form, in the string table.
constexpr uint16_t kReasonDanglingLink = 1710;
constexpr uint16_t kReasonFolder = 1711;
constexpr uint16_t kReasonNotAFile = 1712;
constexpr uint16_t kReasonEmpty = 1713;
constexpr uint16_t kReasonNoPermission = 1714;
constexpr uint16_t kReasonCannotOpen = 1715;
constexpr uint16_t kEndedEarlyNote = 1716;
constexpr uint16_t kFileLine = 1717;
constexpr uint16_t kSimplifiedNote = 1718;
constexpr uint16_t kReasonLine = 1721;
struct SimplifiedLine {
  uint32_t bit;
  uint16_t text;
};
constexpr SimplifiedLine kSimplifiedLines[] = {
    {legacy_simplified::kOlderPlatformStyles, 1719},
    {legacy_simplified::kTextWrapWidth, 1720},
};

QString Text(uint16_t id) { return ResourceQString(id); }

std::u16string ToU16(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

// Runs one read, from a file or a stream, and takes what the reader noted
// besides its code into the report; the notes are cleared before and after,
// so that no read inherits another's.
template <typename Read>
int32_t ReadNotingReport(ReadReport& found, Read read) {
  NoteDocumentReadReport(false);
  const int32_t result = read();
  const bool succeeded = result < kFirstReadFailure;
  found.endedEarly = g_readEndedEarly && succeeded;
  found.simplified = succeeded ? g_readSimplified : 0;
  found.openedAsCopy = g_readAsCopy && succeeded;
  found.notice = succeeded ? g_readNotice : QString();
  NoteDocumentReadReport(false);
  return result;
}

}  // namespace

void InstallDocumentReader(DocumentReader reader) { g_reader = std::move(reader); }
const DocumentReader& InstalledDocumentReader() { return g_reader; }
void InstallDocumentStreamReader(DocumentStreamReader reader) { g_streamReader = std::move(reader); }
void InstallDocumentWriter(DocumentWriter writer) { g_writer = std::move(writer); }

void NoteDocumentReadReport(bool endedEarly, uint32_t simplified, bool openedAsCopy, const QString& notice) {
  g_readEndedEarly = endedEarly;
  g_readSimplified = simplified;
  g_readAsCopy = openedAsCopy;
  g_readNotice = notice;
}

namespace {

int32_t NoteCoreRead(int32_t result, CoreDocument* core, CVGPAppDoc& document, const DocumentReadOutcome& outcome) {
  if (result < kFirstReadFailure && core != nullptr) document.AttachCoreDocument(core);
  NoteDocumentReadReport(outcome.endedEarly, outcome.legacySimplified, outcome.openedAsCopy,
                         QString::fromStdU16String(outcome.message));
  return result;
}

}  // namespace

int32_t ReadDocumentWithCore(const QString& path, CVGPAppDoc& document) {
  CoreDocument* core = nullptr;
  DocumentReadOutcome outcome;
  const int32_t result = OpenDocumentAtPath(path.toStdU16String(), &document, &core, outcome);
  return NoteCoreRead(result, core, document, outcome);
}

int32_t ReadDocumentStreamWithCore(StreamHandle stream, CVGPAppDoc& document) {
  CoreDocument* core = nullptr;
  DocumentReadOutcome outcome;
  const int32_t result = OpenDocumentFile(stream, &document, false, &core, outcome);
  return NoteCoreRead(result, core, document, outcome);
}

bool ReadHasNote(int32_t result, const ReadReport& report) {
  return result != 0 || report.simplified != 0 || report.openedAsCopy || !report.notice.isEmpty();
}

int32_t MapReadFailureByExtension(int32_t result, const QString& path) {
  if (result != kResultNotADocument && result != kResultDifferentVersion) return result;
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return result;
  const QString extension = name.mid(dot + 1);
  if (extension.compare(QLatin1String("vgs"), Qt::CaseInsensitive) == 0) return kResultOldScript;
  for (const char* known : kDocumentExtensions) {
    if (extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return result;
  }
  return kResultNotADocument;
}

namespace {

// The target of a symbolic link, readably; empty when it cannot be read.
QString LinkTargetText(const QByteArray& link) {
  QByteArray target(4096, '\0');
  const ssize_t length = ::readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
  if (length <= 0 || length >= target.size()) return QString();
  target.truncate(length);
  return ReadablePath(PathFromSystemBytes(target));
}

// Why the file at path cannot be read at all, before any reader looks at it;
// 0 when it can be opened. A pipe or device is never opened: reading one
// could wait for ever. The checks go to the system by the path's bytes, so
// that a name that is not UTF-8 is found.
int32_t CheckReadable(const QString& path, QString& reason) {
  const QByteArray bytes = SystemBytesOf(path);
  if (bytes.isEmpty()) return kResultInvalidName;
  struct stat link;
  if (::lstat(bytes.constData(), &link) != 0) {
    if (errno == ELOOP) return kResultLinkLoop;
    if (errno == ENOENT || errno == ENOTDIR) return kResultFileNotFound;
    reason = Text(kReasonCannotOpen).arg(QString::fromLocal8Bit(std::strerror(errno)));
    return kResultGenericFileError;
  }
  struct stat info;
  if (::stat(bytes.constData(), &info) != 0) {
    if (errno == ELOOP) return kResultLinkLoop;
    if (S_ISLNK(link.st_mode) && (errno == ENOENT || errno == ENOTDIR)) {
      // A file of this machine that is not there: a file problem, not a
      // download's.
      reason = Text(kReasonDanglingLink).arg(LinkTargetText(bytes));
      return kResultLocalFileMissing;
    }
    reason = Text(kReasonCannotOpen).arg(QString::fromLocal8Bit(std::strerror(errno)));
    return kResultGenericFileError;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = Text(kReasonFolder);
    return kResultNotADocument;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = Text(kReasonNotAFile);
    return kResultNotADocument;
  }
  const int fd = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = errno == EACCES || errno == EPERM
                 ? Text(kReasonNoPermission)
                 : Text(kReasonCannotOpen).arg(QString::fromLocal8Bit(std::strerror(errno)));
    return kResultGenericFileError;
  }
  ::close(fd);
  if (info.st_size == 0) {
    reason = Text(kReasonEmpty);
    return kResultNotADocument;
  }
  return 0;
}

bool IsWritableFile(const QString& path) {
  const QByteArray bytes = SystemBytesOf(path);
  return !bytes.isEmpty() && ::access(bytes.constData(), W_OK) == 0;
}

bool IsExistingFile(const QString& path) {
  const QByteArray bytes = SystemBytesOf(path);
  struct stat info;
  return !bytes.isEmpty() && ::stat(bytes.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// A copy's window title: the name as it stands while no open window has it,
// else the first "... 的副本" title that none has.
QString CopyTitle(const QString& name) {
  const std::u16string wanted = name.toStdU16String();
  if (Host().CheckDocumentNotOpen(wanted) != 0) return name;
  std::array<char16_t, kUniqueNameCapacity> title{};
  WideCopyTruncate(title.data(), wanted.c_str(), title.size());
  MakeUniqueDocumentName(title.data());
  return QString::fromUtf16(title.data());
}

}  // namespace

int32_t LoadDocumentFile(CVGPAppDoc& document, const QString& path, ReadReport* report) {
  ReadReport own;
  ReadReport& found = report ? *report : own;
  found = ReadReport{};
  if (const int32_t unreadable = CheckReadable(path, found.reason); unreadable != 0) return unreadable;
  int32_t result =
      ReadNotingReport(found, [&] { return g_reader ? g_reader(path, document) : kResultGenericFileError; });
  result = MapReadFailureByExtension(result, path);
  if (result >= kFirstReadFailure) return result;
  if (document.PageCount() == 0) return kResultNoSketch;
  const QString absolute = AbsolutePathOf(path);
  // What saves killed half-way left goes as a document opens, rather than
  // lying there until the next save.
  RemoveKilledSavesLeftovers();
  bool openElsewhere = false;
  for (const CVGPAppDoc* other : OpenDocuments()) {
    if (other != &document && !other->PathName().isEmpty() && AbsolutePathOf(other->PathName()) == absolute) {
      openElsewhere = true;
    }
  }
  const bool olderGeneration = document.Core() && document.Core()->fromOlderGeneration;
  // A second window on the same file is a copy under a name of its own, so
  // that saving it never writes over the first one's file.
  if (!olderGeneration && openElsewhere && result < kResultOpenedAsCopy) result = kResultOpenedAsCopy;
  if (olderGeneration || result != 0 || found.endedEarly || found.openedAsCopy) {
    // A document of an older generation, or whatever the read noted (a newer
    // version's file, parts this version could not read, a file cut short,
    // the file open elsewhere): the copy keeps no path, so that the first
    // save asks where the current format is to go and never writes the part
    // over the whole, and it is named as that save will name it.
    document.SetTitle(CopyTitle(SuggestedFileName(QFileInfo(ReadableFileName(path)).completeBaseName())));
    document.SetModifiedFlag(true);
    return result;
  }
  document.SetTitle(ReadableFileName(path));
  document.SetPathName(absolute);
  document.saveableInPlace = IsWritableFile(path);
  document.SetModifiedFlag(false);
  return result;
}

int32_t LoadDocumentFromStream(CVGPAppDoc& document, StreamHandle stream, const QString& title, ReadReport* report) {
  ReadReport own;
  ReadReport& found = report ? *report : own;
  found = ReadReport{};
  const int32_t result = ReadNotingReport(
      found, [&] { return g_streamReader ? g_streamReader(stream, document) : kResultGenericFileError; });
  if (result >= kFirstReadFailure) return result;
  if (document.PageCount() == 0) return kResultNoSketch;
  document.SetTitle(title);
  // A note leaves the document a copy of more than it holds, as from a file.
  document.SetModifiedFlag(result != 0 || found.endedEarly || found.openedAsCopy);
  return result;
}

int32_t SaveWebPage(CVGPAppDoc& document, const QString& path) {
  const QFileInfo info(path);
  const std::u16string name = ToU16(info.fileName());
  int32_t result = SaveFileReplacing(ToU16(AbsolutePathOf(path)), [&document, &name](StreamHandle stream) {
    return WebExport_Write(stream, document.Core(), name);
  });
  if (result >= kFirstReadFailure) return result;
  const QString folder = info.absolutePath();
  // What counts is whether the page finds its viewer, not how the copy went:
  // an archive the user put there already serves as well.
  CopySupportFile(kWebArchiveSupportFile, ToU16(folder));
  const QString archive =
      QDir(folder).filePath(QString::fromUtf8(kWebArchiveName.data(), static_cast<qsizetype>(kWebArchiveName.size())));
  if (!QFileInfo(archive).isFile()) {
    if (result == kWebPageWritten) result = kWebPageArchiveMissing;
    if (result == kWebPageObjectsSkipped) result = kWebPageSkippedArchiveMissing;
  }
  return result;
}

// The picture's bytes in the form the save kind names, drawn as the
// clipboard draws its pictures.
QByteArray SketchPictureBytes(Sketch* page, const Rect16& area, int32_t kind) {
  const double dpi = ScreenResolutionInEffect();
  switch (kind) {
    case kSaveKindPng:
      return PngWithResolution(
          RenderSketchToDib(page, GlobalPreferences().clipboardBitmapScale, area, AreaObjects::kAll), dpi);
    case kSaveKindSvg:
      return SvgOfSketchArea(page, area, dpi, AreaObjects::kAll);
    case kSaveKindPdf:
      return PdfOfSketchArea(page, area, dpi);
    default: {
      const std::vector<uint8_t> metafile = RenderSketchToMetafile(page, area, dpi);
      return QByteArray(reinterpret_cast<const char*>(metafile.data()), static_cast<qsizetype>(metafile.size()));
    }
  }
}

int32_t SaveSketchPicture(CVGPAppDoc& document, const QString& path) {
  const Rect16 area = SketchPictureArea(document.CurrentPage());
  const QByteArray bytes =
      RectIsEmpty(area) ? QByteArray() : SketchPictureBytes(document.CurrentPage(), area, document.saveKind);
  // Nothing to draw, or no picture: the file on disk stays as it was.
  if (bytes.isEmpty()) return kResultAccessDenied;
  return SaveFileReplacing(ToU16(AbsolutePathOf(path)), [&bytes](StreamHandle stream) {
    return Stream_Write(stream, bytes.constData(), static_cast<size_t>(bytes.size()));
  });
}

int32_t SaveDocumentFile(CVGPAppDoc& document, const QString& path) {
  if (document.saveKind == kSaveKindWebPage) return SaveWebPage(document, path);
  if (document.saveKind >= kSaveKindPicture && document.saveKind <= kSaveKindPdf) {
    const int32_t result = SaveSketchPicture(document, path);
    return result >= kFirstReadFailure || result == kResultCancelled ? result : 0;
  }
  if (!g_writer) return kResultGenericFileError;
  const std::u16string target = ToU16(AbsolutePathOf(path));
  // The writer marks what it wrote as saved while the last bytes may still
  // wait in the stream's buffer; only a file that reached the disk whole and
  // took the target's place makes that true.
  const DocumentSavedState before = SavedStateOf(document.Core());
  // The temporary file is written through the descriptor it was made with,
  // so nothing can be put in its place between its making and its rename.
  const int32_t result =
      SaveFileReplacing(target, [&document](StreamHandle stream) { return g_writer(stream, document); });
  // A note says the file holds less than the document (objects the format
  // cannot carry, values or characters it had to change): the user is told,
  // and the document stays modified, since only it still holds everything.
  if (result != 0) {
    RestoreSavedState(document.Core(), before);
    return result;
  }
  if (document.saveKind == kSaveKindCurrent || document.saveKind == kSaveKindOlder) document.SetModifiedFlag(false);
  return 0;
}

QString ReadResultText(int32_t result, const QString& path, const ReadReport& report) {
  // The file's own notice says best what became of a part a newer version
  // wrote; a copy without one is told as parts this version could not read.
  QString text = report.endedEarly          ? Text(kEndedEarlyNote)
                 : !report.notice.isEmpty() ? report.notice
                 : result != 0              ? QString::fromStdU16String(Error_MessageText(result))
                 : report.openedAsCopy      ? QString::fromStdU16String(Error_MessageText(kResultPartlyRead))
                                            : QString();
  // A file of this machine that is not there says so, as a file problem.
  if (result == kResultFileNotFound) text = QString::fromStdU16String(Error_MessageText(kResultLocalFileMissing));
  if (report.simplified != 0 && result < kFirstReadFailure) {
    if (!text.isEmpty()) text += QStringLiteral("\n\n");
    text += Text(kSimplifiedNote);
    for (const SimplifiedLine& line : kSimplifiedLines) {
      if (report.simplified & line.bit) text += QStringLiteral("\n") + Text(line.text);
    }
  }
  const QString name = ReadableFileName(path);
  if (!name.isEmpty()) text += QStringLiteral("\n\n") + Text(kFileLine).arg(name);
  if (!report.reason.isEmpty()) text += QStringLiteral("\n") + Text(kReasonLine).arg(report.reason);
  return text;
}

void ReportReadResult(int32_t result, const QString& path, const ReadReport& report) {
  if (result == kResultCancelled || !ReadHasNote(result, report)) return;
  // A file cut short is told under the note's title, with its OK button.
  // So is an older document whose objects were kept in a nearer form, and a
  // copy of parts a newer version wrote.
  int32_t shownAs = report.endedEarly || result == 0 ? kResultObjectsDropped : result;
  if (result == kResultFileNotFound) shownAs = kResultLocalFileMissing;
  Error_ShowText(shownAs, ToU16(ReadResultText(result, path, report)), false);
}

QString SkippedObjectsText(Sketch* page) {
  QString text;
  for (const GObj* o = page ? page->selectionHead : nullptr; o && o != kNoLink; o = o->nextSelected) {
    QString line = QString::fromStdU16String(GetTypeNameField(o->genus, 0, 0));
    const QString name = QString::fromStdU16String(LabelAsPlainText(LabelTextOf(o)));
    if (!name.isEmpty()) line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + name;
    if (line.isEmpty()) continue;
    if (!text.isEmpty()) text += u'\n';
    text += line;
  }
  return text;
}

void ReportSaveResult(int32_t result, const QString& path) {
  if (result == 0 || result == kResultCancelled) return;
  // A page that left objects out names them: they are selected, but may lie
  // out of sight or look alike.
  const bool skipped = result == kWebPageObjectsSkipped || result == kWebPageSkippedArchiveMissing;
  QString message = QString::fromStdU16String(Error_MessageText(result));
  if (skipped) {
    const QString names = SkippedObjectsText(FrontSketch());
    if (!names.isEmpty()) message += QStringLiteral("\n\n") + names;
  }
  if (result == kWebPageWritten || result == kWebPageObjectsSkipped) {
    // The page lies beside its viewer: offer to look at it now.
    if (!Error_ConfirmText(0, result, message.toStdU16String(), false)) return;
    const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
    bool declined = false;
    if (!OpenHelpLink(url.toStdU16String(), &declined) && !declined) Error_Show(kResultLinkFailed, false);
    return;
  }
  if (skipped) {
    Error_ShowText(result, message.toStdU16String(), false);
    return;
  }
  if (result < kFirstReadFailure) {
    Error_Show(result, false);
    return;
  }
  Error_ShowText(result, ToU16(SaveFailureText(result, path)), false);
}

QString MessageNamingFiles(int32_t result, const QStringList& paths) {
  QString text = QString::fromStdU16String(Error_MessageText(result));
  QString separator = QStringLiteral("\n\n");
  for (const QString& path : paths) {
    const QString name = ReadableFileName(path);
    if (name.isEmpty()) continue;
    text += separator + Text(kFileLine).arg(name);
    separator = QStringLiteral("\n");
  }
  return text;
}

QString SaveFailureText(int32_t result, const QString& path) {
  QString text = MessageNamingFiles(result, {path});
  // A failed save never touches the file it was to replace.
  if (IsExistingFile(path)) text += QStringLiteral("\n") + ResourceQString(kOldFileUnchanged);
  return text;
}

QString SuggestedFileName(const QString& title) {
  QString name = title;
  const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
  if (cut >= 0) name.truncate(cut);
  const QString extension = DocumentExtension();
  if (!name.endsWith(extension, Qt::CaseInsensitive)) name += extension;
  return name;
}

}  // namespace vgp
