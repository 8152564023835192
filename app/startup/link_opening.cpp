// Resolving links against the shell's folders and sending each kind where it
// opens, with the checks that keep a document from starting a program.

#include "app/startup/link_opening.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdlib>

#include "VGPCore/construction/labels/document_naming.h"
#include "VGPCore/document/links/absolute_links.h"
#include "VGPCore/document/links/file_url_path.h"
#include "VGPCore/document/links/url_schemes.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/links/link_fetch.h"
#include "app/document/file_name_bytes.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/frame/resource_text.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

constexpr int32_t kTypeDocument = 8;
constexpr int32_t kTypeCollection = 9;

// Files that the desktop would run rather than show.
constexpr std::array<std::u16string_view, 17> kRefusedSuffixes = {
    u"desktop", u"exe",  u"com", u"bat", u"cmd", u"msi", u"lnk", u"appimage", u"jar",
    u"sh",      u"bash", u"run", u"bin", u"py",  u"pl",  u"deb", u"rpm",
};

// The question asked before a link goes to another program.
constexpr uint16_t kConfirmText = 1722;

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() &&
         ToQString(text.substr(0, prefix.size())).compare(ToQString(prefix), Qt::CaseInsensitive) == 0;
}

// The scheme before the first ":", lower case; empty when there is none.
QString SchemeOf(std::u16string_view url) {
  size_t i = 0;
  while (i < url.size() &&
         ((url[i] >= u'a' && url[i] <= u'z') || (url[i] >= u'A' && url[i] <= u'Z') ||
          (i > 0 && ((url[i] >= u'0' && url[i] <= u'9') || url[i] == u'+' || url[i] == u'-' || url[i] == u'.')))) {
    ++i;
  }
  if (i == 0 || i >= url.size() || url[i] != u':') return QString();
  return ToQString(url.substr(0, i)).toLower();
}

bool IsRunnableFile(const QString& path) {
  const QFileInfo info(path);
  if (info.isFile() && info.isExecutable()) return true;
  const QString suffix = info.suffix().toLower();
  for (std::u16string_view refused : kRefusedSuffixes) {
    if (suffix == ToQString(refused)) return true;
  }
  return false;
}

CMainFrame* FindMainFrame() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* frame = qobject_cast<CMainFrame*>(widget)) return frame;
  }
  return nullptr;
}

std::optional<QString> LocalPathOf(std::u16string_view url) {
  if (!StartsWithNoCase(url, u"file:")) return std::nullopt;
  const QUrl parsed(ToQString(url), QUrl::TolerantMode);
  if (!parsed.isValid() || !parsed.isLocalFile()) return std::nullopt;
  // A file URL with a host names another machine; one that got its host by
  // climbing above the root with ".." names nothing on this one.
  if (!parsed.host().isEmpty() && parsed.host() != u"localhost") return std::nullopt;
  return parsed.toLocalFile();
}

// The local file a file URL names as the file system will find it: the
// percent-escapes decoded first (an escaped point or slash is one), then "."
// and ".." segments and repeated slashes resolved. Checks look at this path,
// never at the URL's text, so that no spelling of ".." climbs past them. None
// for a URL that names no local file or climbs above the root.
std::optional<QString> ResolvedLocalPathOf(std::u16string_view url) {
  const std::optional<QString> path = LocalPathOf(url);
  if (!path || !path->startsWith(u'/')) return std::nullopt;
  QStringList kept;
  for (const QString& segment : path->split(u'/', Qt::SkipEmptyParts)) {
    if (segment == u".") continue;
    if (segment == u"..") {
      if (kept.isEmpty()) return std::nullopt;
      kept.removeLast();
      continue;
    }
    kept.push_back(segment);
  }
  QString resolved = u'/' + kept.join(u'/');
  if (path->endsWith(u'/') && !kept.isEmpty()) resolved += u'/';
  return resolved;
}

// The path as the file system opens it: every symbolic link on it resolved,
// so that a link inside a folder that leads out of it is judged by where it
// leads. What does not exist yet keeps its written name after the real place
// of the part that does.
QString RealPathOf(const QString& path) {
  QString existing = path;
  QString rest;
  while (true) {
    const QByteArray bytes = SystemBytesOf(existing);
    if (!bytes.isEmpty()) {
      if (char* real = ::realpath(bytes.constData(), nullptr)) {
        QString resolved = PathFromSystemBytes(QByteArray(real));
        std::free(real);
        if (rest.isEmpty()) return resolved;
        return (resolved.endsWith(u'/') ? resolved : resolved + u'/') + rest;
      }
    }
    const qsizetype slash = existing.lastIndexOf(u'/');
    if (slash <= 0) return path;
    const QString name = existing.mid(slash + 1);
    if (!name.isEmpty()) rest = rest.isEmpty() ? name : name + u'/' + rest;
    existing.truncate(slash);
  }
}

// Whether the path lies inside the folder (not the folder itself).
bool IsInsideFolder(const QString& path, QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return path.size() > folder.size() && path.startsWith(folder);
}

int32_t OpenDocumentLink(std::u16string_view url) {
  LinkOpeningServices& services = LinkOpening();
  if (std::optional<QString> path = LocalPathOf(url)) return services.openLocalDocument(*path);
  StreamHandle stream = 0;
  const int32_t fetched = services.fetch(url, stream);
  if (fetched != 0) return fetched;
  std::u16string zeroEnded(url);
  std::array<char16_t, kUniqueNameCapacity> title{};
  DocumentNameFromUrl(title.data(), zeroEnded.c_str());
  services.openDocumentFromStream(stream, QString::fromUtf16(title.data()));
  Stream_CloseMemory(stream);
  return 0;
}

int32_t OpenCollectionLink(std::u16string_view url) {
  LinkOpeningServices& services = LinkOpening();
  StreamHandle stream = 0;
  int32_t result;
  const std::optional<QString> path = LocalPathOf(url);
  if (path) {
    // Only a regular file is read: a pipe under a collection's name would
    // block the program until someone wrote to it.
    result = Stream_OpenFile(path->toStdU16String(), stream);
    if (result == kResultNoSuchFile) result = kResultLocalFileMissing;
    if (result == kResultBadFile) result = kResultLocalFileNotACollection;
  } else {
    result = services.fetch(url, stream);
  }
  if (result != 0) return result;
  ResourceCollection collection;
  result = LoadResourceCollection(collection, stream, url);
  Stream_CloseMemory(stream);
  // A file of this machine is no download: what it is not is a file problem.
  if (path && result == kResultNotACollection) result = kResultLocalFileNotACollection;
  if (result != 0) return result;
  if (!services.showCollection) return kResultLinkFailed;
  return services.showCollection(std::move(collection), url);
}

// The desktop's opener takes a file that is not there without a word (it
// runs apart from us and only writes to its error output): a missing file
// of the installed help is the program's own "help not found", any other
// missing file a failed link.
int32_t MissingFileResult(std::u16string_view url) {
  std::u16string target(url);
  if (!StartsWithNoCase(target, u"file://") || NormalizeFileUrlPath(target) != 0) return 0;
  const std::optional<QString> path = LocalPathOf(target);
  if (!path || QFileInfo::exists(*path)) return 0;
  LinkOpeningServices& services = LinkOpening();
  const std::optional<std::u16string> help = services.helpFolderUrl ? services.helpFolderUrl() : std::nullopt;
  const bool inHelp = help && !help->empty() && target.substr(0, help->size()) == *help;
  return inHelp ? kResultNoHelpFolder : kResultLinkFailed;
}

}  // namespace

OutsideLink ClassifyOutsideLink(std::u16string_view url, std::optional<std::u16string_view> helpFolderUrl) {
  const QString scheme = SchemeOf(url);
  // No help viewer program exists here, and a compiled-help link never
  // becomes a command line.
  if (scheme.isEmpty() || scheme == u"ms-its") return OutsideLink::kRefuse;
  if (scheme == u"http" || scheme == u"https") return OutsideLink::kOpen;
  if (scheme == u"file") {
    std::optional<QString> path = ResolvedLocalPathOf(url);
    if (!path) return OutsideLink::kRefuse;
    path = RealPathOf(*path);
    if (IsRunnableFile(*path)) return OutsideLink::kRefuse;
    std::optional<QString> help =
        helpFolderUrl && !helpFolderUrl->empty() ? ResolvedLocalPathOf(*helpFolderUrl) : std::nullopt;
    if (help) help = RealPathOf(*help);
    if (help && IsInsideFolder(*path, *help)) return OutsideLink::kOpen;
  }
  return OutsideLink::kAsk;
}

LinkOpeningServices DefaultLinkOpeningServices() {
  LinkOpeningServices services;
  services.openLocalDocument = [](const QString& path) -> int32_t {
    CMainFrame* frame = FindMainFrame();
    if (!frame) return kResultLinkFailed;
    // A document that could not be read has had its message; whoever
    // followed the link must not take it as opened.
    return frame->OpenFiles({path}) > 0 ? 0 : kResultCancelled;
  };
  services.openDocumentFromStream = [](StreamHandle stream, const QString& title) {
    CMainFrame* frame = FindMainFrame();
    return frame ? frame->OpenDocumentFromStream(stream, title) : kResultLinkFailed;
  };
  services.fetch = [](std::u16string_view url, StreamHandle& stream) { return Link_Fetch(url, stream); };
  services.confirm = [](std::u16string_view text) { return Host().ShowMessageBox(kMessageYesNo, text, false, u""); };
  services.openWithDesktop = &ShellOpenWithMainWindowDisabled;
  services.helpFolderUrl = &GetHelpFolderUrl;
  return services;
}

LinkOpeningServices& LinkOpening() {
  static LinkOpeningServices services = DefaultLinkOpeningServices();
  return services;
}

void SetResourceBrowserRoutine(
    std::function<int32_t(ResourceCollection&& collection, std::u16string_view location)> routine) {
  LinkOpening().showCollection = std::move(routine);
}

std::optional<std::u16string> DocumentBaseUrl(const CVGPAppDoc* document) {
  const QString path = document ? document->PathName() : QCoreApplication::applicationFilePath();
  if (path.isEmpty()) return std::nullopt;
  const QString folder = QFileInfo(path).absolutePath();
  return (folder.endsWith(u'/') ? folder : folder + u'/').toStdU16String();
}

int32_t OpenLinkInShell(const CVGPAppDoc* document, std::u16string_view link) {
  const std::optional<std::u16string> documentFolder = DocumentBaseUrl(document);
  const std::optional<std::u16string> programFolder = DocumentBaseUrl(nullptr);
  int32_t type = 0;
  int32_t result = 0;
  std::optional<std::u16string_view> documentView;
  if (documentFolder) documentView = *documentFolder;
  const std::optional<std::u16string> url =
      MakeAbsoluteLink(documentView, programFolder.value_or(u"/"), link, &type, result);
  if (result != 0 || !url) return result != 0 ? result : kResultLinkFailed;
  if (type == kTypeDocument) return OpenDocumentLink(*url);
  if (type == kTypeCollection) return OpenCollectionLink(*url);
  if (const int32_t missing = MissingFileResult(*url); missing != 0) return missing;
  bool declined = false;
  if (OpenHelpLink(*url, &declined)) return 0;
  return declined ? kResultCancelled : kResultLinkFailed;
}

bool OpenHelpLink(std::u16string_view url, bool* declined) {
  if (declined != nullptr) *declined = false;
  LinkOpeningServices& services = LinkOpening();
  std::u16string target(url);
  if (StartsWithNoCase(target, u"file://") && NormalizeFileUrlPath(target) != 0) return false;
  // The desktop is handed the very file that was checked and shown to the
  // user, not a text it would decode and resolve again on its own.
  if (SchemeOf(target) == u"file") {
    const std::optional<QString> path = ResolvedLocalPathOf(target);
    if (!path) return false;
    target = QUrl::fromLocalFile(RealPathOf(*path)).toString().toStdU16String();
  }
  const std::optional<std::u16string> help = services.helpFolderUrl ? services.helpFolderUrl() : std::nullopt;
  std::optional<std::u16string_view> helpView;
  if (help) helpView = *help;
  switch (ClassifyOutsideLink(target, helpView)) {
    case OutsideLink::kRefuse:
      return false;
    case OutsideLink::kAsk:
      if (!services.confirm(ResourceQString(kConfirmText).arg(ToQString(target)).toStdU16String())) {
        if (declined != nullptr) *declined = true;
        return false;
      }
      break;
    case OutsideLink::kOpen:
      break;
  }
  return services.openWithDesktop(QUrl(ToQString(target), QUrl::TolerantMode));
}

bool ShellOpenWithMainWindowDisabled(const QUrl& url) {
  QWidget* window = FindMainFrame();
  const bool wasEnabled = window && window->isEnabled();
  if (window) window->setEnabled(false);
  const bool opened = QDesktopServices::openUrl(url);
  if (window) window->setEnabled(wasEnabled);
  return opened;
}

}  // namespace vgp
