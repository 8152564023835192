// Opening the document files dropped on the main window.

#include "app/clipboard/document_drop_target.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "platform/services/file_name_patterns.h"

namespace vgp {

// Turns document files dragged over one window into a call of its open callback. DragEnter matches
// the files and keeps the answer in hasDocuments_, which the following moves read; Drop matches
// again, as it needs the paths themselves. Drag events of the window end in the filter whether
// taken or refused, and its other events pass on.
QStringList DroppedDocumentFiles(const QMimeData& data, const QString& patterns) {
  QStringList files;
  if (!data.hasUrls()) return files;
  const std::u16string list = patterns.toStdU16String();
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    // The whole path is kept: a name cut short would name another file.
    const QString path = url.toLocalFile();
    // Only the last part of the path is matched: with "*.vgp", a file note.txt in a folder named
    // a.vgp is left out.
    if (MatchFileSpecList(QFileInfo(path).fileName().toStdU16String(), list)) files.push_back(path);
  }
  return files;
}

DocumentDropTarget::DocumentDropTarget(QWidget* window, QString patterns, OpenFiles open)
    : QObject(window), window_(window), patterns_(std::move(patterns)), open_(std::move(open)) {
  // Without this Qt sends the window no drag events, and the filter would have nothing to see.
  window_->setAcceptDrops(true);
  window_->installEventFilter(this);
}

// Asked again at each move and at the drop, since a dialog may open while a drag is under way.
bool DocumentDropTarget::ModalStateHolds() const {
  return !window_->isEnabled() || QApplication::activeModalWidget() != nullptr;
}

bool DocumentDropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      hasDocuments_ =
          !ModalStateHolds() && drag->mimeData() && !DroppedDocumentFiles(*drag->mimeData(), patterns_).isEmpty();
      // The cast below holds for this event too, as QDragEnterEvent derives from QDragMoveEvent.
      [[fallthrough]];
    }
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (hasDocuments_ && !ModalStateHolds()) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::DragLeave:
      hasDocuments_ = false;
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      hasDocuments_ = false;
      const QStringList files =
          drop->mimeData() && !ModalStateHolds() ? DroppedDocumentFiles(*drop->mimeData(), patterns_) : QStringList();
      if (files.isEmpty()) {
        drop->ignore();
        return true;
      }
      // Answered as a copy, so that the drag's source does not take its files as moved away.
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      window_->activateWindow();
      if (open_) open_(files);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vgp
