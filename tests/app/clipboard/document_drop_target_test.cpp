// Document files dropped on the main window: a drag with a document among
// other files is taken and its drop opens only the document; a drag without
// one, or while a modal dialog holds the program, is refused.

#include "app/clipboard/document_drop_target.h"

#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

TEST(DroppedDocumentFiles, OnlyLocalFilesMatchingThePatternsInTheirOrder) {
  QMimeData data;
  const QString longFolder = QStringLiteral("/tmp/") + QString(120, u'x') + u'/' + QString(120, u'y') + u'/';
  data.setUrls({QUrl::fromLocalFile("/tmp/a.vgp"), QUrl::fromLocalFile("/tmp/notes.txt"),
                QUrl("http://example.invalid/web.vgp"), QUrl::fromLocalFile("/tmp/OLD.VG4"),
                QUrl::fromLocalFile(longFolder + "long.vgp"), QUrl::fromLocalFile("/tmp/a.vgp.bak")});
  const QStringList files = DroppedDocumentFiles(data, QStringLiteral("*.vgp;*.vg4"));
  EXPECT_EQ(files, (QStringList{"/tmp/a.vgp", "/tmp/OLD.VG4", longFolder + "long.vgp"}));
  QMimeData text;
  text.setText("/tmp/a.vgp");
  EXPECT_TRUE(DroppedDocumentFiles(text, QStringLiteral("*.vgp;*.vg4")).isEmpty());
}

class DocumentDropTargetTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    document_ = dir_.filePath("saved.vgp");
    ASSERT_TRUE(frame_->DoSave(Document(), document_, false));
    text_ = dir_.filePath("notes.txt");
    QFile file(text_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
  }
  // Enter, move and drop at the window's centre; whether the enter was taken.
  bool Drag(const QStringList& paths, bool drop) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPointF at(frame_->width() / 2.0, frame_->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame_.get(), &enter);
    const bool taken = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    // As the desktop does, a drop only follows an enter that was taken.
    if (drop && taken) {
      QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(frame_.get(), &event);
      Settle();
    }
    return taken;
  }
  // The same drag sent to the sketch view under the pointer.
  bool DragOntoView(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &enter);
    return enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
  }
  qsizetype Windows() const { return frame_->Workspace()->subWindowList().size(); }

  QTemporaryDir dir_;
  QString document_;
  QString text_;
};

TEST_F(DocumentDropTargetTest, ATextFileAndADocumentAreTakenAndOnlyTheDocumentOpens) {
  const qsizetype before = Windows();
  EXPECT_TRUE(Drag({text_, document_}, true));
  EXPECT_EQ(Windows(), before + 1);
}

TEST_F(DocumentDropTargetTest, ADragWithoutADocumentIsRefusedAndItsDropOpensNothing) {
  const qsizetype before = Windows();
  EXPECT_FALSE(Drag({text_}, true));
  EXPECT_EQ(Windows(), before);
}

TEST_F(DocumentDropTargetTest, ADocumentDraggedOverASketchViewReachesTheWindow) {
  EXPECT_TRUE(DragOntoView(document_));
  EXPECT_FALSE(DragOntoView(text_));
}

TEST_F(DocumentDropTargetTest, WhileAModalDialogHoldsTheProgramDragsAreRefused) {
  const qsizetype before = Windows();
  {
    QDialog dialog(frame_.get());
    dialog.setModal(true);
    dialog.show();
    Settle();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(Drag({document_}, true));
    EXPECT_EQ(Windows(), before);
  }
  Settle();
  EXPECT_TRUE(Drag({document_}, false));
}

}  // namespace
}  // namespace vgp::testing
