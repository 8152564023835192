// The press that brings a document window to the front only activates it,
// and no later press: when a document opens while the button is still down
// from a press delivered elsewhere (an open dialog's double click), that
// press never reaches the new view, and the user's next click there with a
// construction tool makes what it draws.

#include <QCursor>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "VGPCore/kinds/points/point_object.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
QPoint InWindow(QWidget* widget, QPoint at) { return widget->mapTo(widget->window(), at); }

// A dialog that is answered by a press on it, as a file list is by the
// second press of a double click: the dialog goes while the button is down.
class AnsweredByPress final : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) accept();
  }
};

class ActivationPressTest : public ShellTest {
 protected:
  static size_t Count(CChildFrame* frame) {
    size_t count = 0;
    for (GObj* o = frame->Document()->CurrentPage()->firstObject; o; o = o->nextInOrder)
      if (o->toolStepMark == 0) ++count;
    return count;
  }
  static GObj* Selected(CChildFrame* frame) { return frame->Document()->CurrentPage()->selectionHead; }
  // The pointer over a place of the view, where the window system has it:
  // the frame asks it where the pointer is when a window comes to the front.
  static void PointAt(QWidget* view, QPoint at) {
    QCursor::setPos(view->mapToGlobal(at));
    Settle();
  }
  // A click as the mouse makes it, through the window system.
  static void ClickOn(QWidget* view, QPoint at) {
    PointAt(view, at);
    QTest::mouseMove(WindowOf(view), InWindow(view, at));
    QTest::mouseClick(WindowOf(view), Qt::LeftButton, {}, InWindow(view, at));
    Settle();
  }
};

TEST_F(ActivationPressTest, ThePressThatBringsAWindowToTheFrontMakesNothingAndTheNextClickMakesAPoint) {
  CChildFrame* first = child_;
  CChildFrame* second = frame_->OnFileNew();
  ASSERT_NE(second, nullptr);
  frame_->Workspace()->tileSubWindows();
  Settle();
  ASSERT_EQ(frame_->ActiveChildFrame(), second);
  Use(kPointTool);

  CVGPView* view = first->View();
  const QPoint at = view->rect().center();
  PointAt(view, at);
  QTest::mousePress(WindowOf(view), Qt::LeftButton, {}, InWindow(view, at));
  ASSERT_EQ(frame_->ActiveChildFrame(), first) << "the press brings its window to the front";
  EXPECT_EQ(Count(first), 0u) << "the activating press makes nothing";
  QTest::mouseRelease(WindowOf(view), Qt::LeftButton, {}, InWindow(view, at));
  Settle();
  EXPECT_EQ(Count(first), 0u) << "nor does its release";
  EXPECT_EQ(Count(second), 0u);

  ClickOn(view, at);
  ASSERT_EQ(Count(first), 1u) << "the next click is the user's own";
  ASSERT_NE(Selected(first), nullptr);
  EXPECT_EQ(Selected(first)->kind, kPointKind);
}

TEST_F(ActivationPressTest, ADocumentOpenedWithTheButtonDownTakesTheNextClickInItsView) {
  Use(kPointTool);
  // The pointer rests where the new document's view comes; the dialog's
  // press is delivered to the dialog, and the document opens once it is
  // gone, the button still down.
  QWidget* area = frame_->Workspace()->viewport();
  PointAt(area, area->rect().center());
  AnsweredByPress dialog(frame_.get());
  dialog.resize(200, 150);
  QTimer::singleShot(0, &dialog, [&dialog] {
    if (!QTest::qWaitForWindowExposed(&dialog)) {
      dialog.reject();
      return;
    }
    QTest::mousePress(WindowOf(&dialog), Qt::LeftButton, {}, QPoint(100, 75));
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton);
  CChildFrame* opened = frame_->OnFileNew();
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(frame_->ActiveChildFrame(), opened);
  CVGPView* view = opened->View();
  // Else the frame has no cause to hold back a press, and the test none to
  // tell whether one is held back too long.
  ASSERT_TRUE(view->rect().contains(view->mapFromGlobal(QCursor::pos())));

  // The release lands outside the new view.
  QStatusBar* bar = frame_->statusBar();
  QTest::mouseRelease(WindowOf(bar), Qt::LeftButton, {}, InWindow(bar, bar->rect().center()));
  QApplication::setActiveWindow(frame_.get());
  Settle();
  EXPECT_EQ(Count(opened), 0u) << "opening makes nothing";

  const QPoint at = view->mapFromGlobal(QCursor::pos());
  ClickOn(view, at);
  ASSERT_EQ(Count(opened), 1u) << "the user's first click in the new view makes its point";
  ASSERT_NE(Selected(opened), nullptr);
  EXPECT_EQ(Selected(opened)->kind, kPointKind);
}

}  // namespace
}  // namespace vgp::testing
