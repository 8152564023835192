// Reporting the system clipboard's contents to the core's clipboard record.

#include "platform/bridge/qt_clipboard_watch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMimeData>

#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/qt_host_bridge.h"

namespace vgp {

namespace {

QMetaObject::Connection g_connection;

// The genus rows of pictures and pen drawings, which the paste command's item
// names; the markers on the clipboard carry the genus code letters instead.
constexpr int32_t kPictureGenusRow = 62;
constexpr int32_t kDrawingGenusRow = 63;

void Report() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  ClipboardFlags flags;
  int32_t genus = 0;
  if (data != nullptr) {
    // The drawing marker is tested first: a pen drawing is a picture too.
    if (data->hasFormat(kDrawingGenusMimeType)) {
      genus = kDrawingGenusRow;
    } else if (data->hasFormat(kPictureGenusMimeType)) {
      genus = kPictureGenusRow;
    }
    flags.constructionData = data->hasFormat(kScriptMimeType) || data->hasFormat(kOlderScriptMimeType) ? 1 : 0;
    flags.unicodeText = data->hasText() ? 1 : 0;
    flags.narrowText = flags.unicodeText;
    flags.styledText = data->hasFormat(kStyledTextMimeType) ? 1 : 0;
    // The paste reads pictures through the installed bridge, which knows the
    // sources it reads (the shell's takes image files named by URL too).
    auto* bridge = dynamic_cast<QtHostBridge*>(&Host());
    const bool picture = bridge ? bridge->HoldsClipboardPicture(*data) : QtHostBridge::HoldsPictureData(*data);
    flags.picture = picture ? 1 : 0;
  }
  UpdateClipboardState(genus, flags);
}

}  // namespace

void WatchClipboardForCore() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  QObject::disconnect(g_connection);
  g_connection = QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, &Report);
  Report();
}

void StopWatchingClipboard() { QObject::disconnect(g_connection); }

}  // namespace vgp
