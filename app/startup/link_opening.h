#pragma once
// Opening links on the shell's side: documents, local or downloaded, become
// document windows; resource collections go to the resource browser; other
// links go to the desktop. Links come from documents and downloads, so
// nothing here starts a program: web pages open at once, pages of the
// installed help too, other files and schemes only after the user agreed,
// and programs and desktop entries never.

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "VGPCore/document/links/resource_collection.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

class CVGPAppDoc;

enum class OutsideLink {
  kOpen,    // the desktop opens it unasked
  kAsk,     // the user is asked first
  kRefuse,  // never opened
};

// What may become of a link handed to the desktop. helpFolderUrl is the
// installed help's location, whose pages open unasked.
OutsideLink ClassifyOutsideLink(std::u16string_view url, std::optional<std::u16string_view> helpFolderUrl);

// The shell's pieces that opening a link uses; tests replace them.
struct LinkOpeningServices {
  // A local document through the shell's open path: 0 when it opened, 105
  // when it could not be, the shell having told the user why.
  std::function<int32_t(const QString& path)> openLocalDocument;
  // A downloaded document from its stream under a title; the read's result.
  std::function<int32_t(StreamHandle stream, const QString& title)> openDocumentFromStream;
  // A remote link into a memory stream: 0, 105 or the download's error.
  std::function<int32_t(std::u16string_view url, StreamHandle& stream)> fetch;
  // The resource browser's entry: 0 when entries were opened from it, 105
  // when it was closed without or the open browser took the collection.
  std::function<int32_t(ResourceCollection&& collection, std::u16string_view location)> showCollection;
  // Asks a yes/no question; true for yes.
  std::function<bool(std::u16string_view text)> confirm;
  // Hands a link to the desktop; true when it took it.
  std::function<bool(const QUrl& url)> openWithDesktop;
  // The installed help's location.
  std::function<std::optional<std::u16string>()> helpFolderUrl;
};
// The shell's own pieces.
LinkOpeningServices DefaultLinkOpeningServices();
LinkOpeningServices& LinkOpening();
// Registers the resource browser (none: collections cannot be shown, 403).
void SetResourceBrowserRoutine(
    std::function<int32_t(ResourceCollection&& collection, std::u16string_view location)> routine);

// The folder of the document's file as a "/"-separated path ending in "/",
// or the program's folder for none; none for a document never saved.
std::optional<std::u16string> DocumentBaseUrl(const CVGPAppDoc* document);

// Resolves the link against the document's folder and the program's folder
// and opens it: 0, or a core error code (403 when opening failed, 105 when a
// download was cancelled or the user chose not to hand the link on).
int32_t OpenLinkInShell(const CVGPAppDoc* document, std::u16string_view link);
// Hands a resolved link to the desktop after the checks; true when opened.
// declined, when given, tells a link the user chose not to open (nothing to
// report) from one that could not be opened.
bool OpenHelpLink(std::u16string_view url, bool* declined = nullptr);
// Opens the link with the desktop while the main window takes no input.
bool ShellOpenWithMainWindowDisabled(const QUrl& url);

}  // namespace vgp
