// A changed document marks its window's title, in a cascaded window and in a
// maximised one, without Qt complaining about the title on every change.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTest>

#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

QStringList& Warnings() {
  static QStringList warnings;
  return warnings;
}

void Capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) Warnings().append(message);
}

class WindowModifiedMarkTest : public ShellTest {
 protected:
  void DrawSegment(QPoint from, QPoint to) {
    Use(kSegmentTool);
    Click(from);
    Click(to);
    Use(kMoveArrowTool);
  }
};

TEST_F(WindowModifiedMarkTest, ChangesMarkTheTitleWithoutWarnings) {
  Warnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(&Capture);
  DrawSegment({100, 100}, {200, 120});
  Settle();
  QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  const bool cascadedModified = window->isWindowModified();
  window->showMaximized();
  Settle();
  DrawSegment({100, 200}, {200, 220});
  Settle();
  const bool maximisedModified = window->isWindowModified();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(Document()->IsModified());
  EXPECT_TRUE(cascadedModified);
  EXPECT_TRUE(maximisedModified);
  EXPECT_FALSE(window->windowTitle().isEmpty());
  for (const QString& warning : Warnings())
    EXPECT_FALSE(warning.contains(QStringLiteral("setWindowModified"))) << warning.toStdString();
}

// Another document made with Ctrl+N and closed with Ctrl+W leaves the changed
// one's mark in place, in its maximised window's title and so in the main
// window's.
TEST_F(WindowModifiedMarkTest, AnotherDocumentMadeAndClosedLeavesTheMark) {
  QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  window->showMaximized();
  Settle();
  DrawSegment({100, 100}, {200, 120});
  Settle();
  ASSERT_TRUE(window->isWindowModified());
  ASSERT_TRUE(frame_->isWindowModified());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  view_->setFocus();
  QTest::keyClick(view_, Qt::Key_N, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(frame_->Workspace()->subWindowList().size(), 2);
  QMdiSubWindow* second = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(second, window);
  auto* secondFrame = qobject_cast<CChildFrame*>(second->widget());
  ASSERT_NE(secondFrame, nullptr);
  secondFrame->View()->setFocus();
  QTest::keyClick(secondFrame->View(), Qt::Key_W, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(frame_->Workspace()->subWindowList().size(), 1);
  EXPECT_TRUE(Document()->IsModified());
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_TRUE(child_->isWindowModified());
  EXPECT_TRUE(child_->windowTitle().endsWith(QStringLiteral("[*]"))) << child_->windowTitle().toStdString();
  EXPECT_TRUE(frame_->isWindowModified()) << "the main window's title shows the maximised window's mark";
}

}  // namespace
}  // namespace vgp::testing
