#pragma once
// The main window as a drop target for document files: a drag that carries
// at least one file matching the document patterns is taken as a copy, and
// the drop opens each such file; other files are ignored. Nothing is taken
// while a modal dialog holds the program.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace vgp {

// The dragged local files whose names match the ";"-separated patterns, in
// the order of the drag, with their whole paths.
QStringList DroppedDocumentFiles(const QMimeData& data, const QString& patterns);

class DocumentDropTarget : public QObject {
  Q_OBJECT
 public:
  using OpenFiles = std::function<void(const QStringList&)>;
  // Makes the window accept drops and watches its drag events; the target is
  // the window's child. patterns: e.g. "*.vgp;*.vg4".
  DocumentDropTarget(QWidget* window, QString patterns, OpenFiles open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ModalStateHolds() const;

  QWidget* window_;
  QString patterns_;
  OpenFiles open_;
  bool hasDocuments_ = false;
};

}  // namespace vgp
