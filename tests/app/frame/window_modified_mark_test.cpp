// A changed document marks its window's title, in a cascaded window and in a
// maximised one, without Qt complaining about the title on every change.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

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

}  // namespace
}  // namespace vgp::testing
