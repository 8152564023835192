// The progress window in its four forms, its Cancel, and the Qt host that
// opens it after a second, disables the active window meanwhile and takes it
// down at the end.

#include "dialogs/widgets/delay_dialog.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "platform/bridge/qt_long_operation.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// Checks the progress window by itself and then as the Qt host runs it. The first two tests create
// DelayDialog directly and look at its layout and at the continue flag that Cancel clears. The
// other two install a dialog factory and the host, then go through LongOperation_Begin, Progress
// and End while moving the recording platform's clock by hand, so no real time is waited for.
// Factory and host are set before Begin and put back to null after End, because they outlive the
// test that set them.
class DelayDialogTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is constructed.
  void SetUp() override { testing::EnsureWidgetApplication(); }
};

TEST_F(DelayDialogTest, TheFourFormsShowBarAndCancelAsTheWorkAllows) {
  struct Case {
    int32_t range;
    bool cancellable;
    bool barShown;
    bool cancelShown;
    bool cancelCentred;
  };
  // In these cases the bar appears for a positive range and is missing for 0 and -1. Cancel moves
  // to the centre when there is no bar to sit beneath.
  const Case cases[] = {
      {10, true, true, true, false},
      {10, false, true, false, false},
      {0, true, false, true, true},
      {-1, false, false, false, false},
  };
  // This form has both bar and Cancel and gives the full height the others are compared with.
  std::unique_ptr<DelayDialog> full(DelayDialog::Create(u"x", 10, true));
  ASSERT_NE(full, nullptr);
  const int fullHeight = full->height();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "range " << c.range << " cancel " << c.cancellable);
    std::unique_ptr<DelayDialog> dialog(DelayDialog::Create(u"正在打开…", c.range, c.cancellable));
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("正在打开…"));
    EXPECT_EQ(dialog->ProgressBar()->isVisible(), c.barShown);
    EXPECT_EQ(dialog->CancelButton()->isVisible(), c.cancelShown);
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("取消"));
    // Height depends on Cancel alone: range 0 with Cancel keeps the full height although its bar
    // is missing, while both forms without Cancel lose kDelayNoCancelShrink.
    EXPECT_EQ(dialog->height(), c.cancellable ? fullHeight : fullHeight - kDelayNoCancelShrink);
    EXPECT_EQ(static_cast<bool>(dialog->windowFlags() & Qt::WindowCloseButtonHint), c.cancellable);
    const QRect button = dialog->CancelButton()->geometry();
    if (c.cancelCentred) {
      // One pixel is allowed because QRect::center rounds down: a button 50 wide at x 75 in a
      // window 200 wide spans 75 to 124, so its centre is 99 and not 100.
      EXPECT_LE(std::abs(button.center().x() - dialog->width() / 2), 1);
      EXPECT_LE(std::abs(button.center().y() - dialog->height() / 2), 1);
    } else if (c.cancelShown) {
      // Beside the bar's right end, below it.
      EXPECT_GT(button.top(), dialog->ProgressBar()->geometry().bottom());
      EXPECT_GT(button.left(), dialog->width() / 2);
    }
    if (c.barShown) {
      EXPECT_EQ(dialog->ProgressBar()->maximum(), c.range);
      EXPECT_EQ(dialog->ProgressBar()->value(), 0);
      // Matters most for the form without Cancel, where the window is shorter and could cut the
      // bar off.
      EXPECT_LT(dialog->ProgressBar()->geometry().bottom(), dialog->height());
    }
  }
}

TEST_F(DelayDialogTest, CancelAndEscapeAskTheWorkToStopAndTheWindowStays) {
  for (bool byKey : {false, true}) {
    std::unique_ptr<DelayDialog> dialog(DelayDialog::Create(u"t", 4, true));
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // Set again in each round, since the round before left it at 0.
    LongOperationContinueFlag() = 1;
    if (byKey)
      QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(LongOperationContinueFlag(), 0);
    // A plain QDialog would close on Escape. Here the request goes into the flag and the window
    // remains.
    EXPECT_TRUE(dialog->isVisible());
  }
  // Without Cancel, Escape asks nothing.
  std::unique_ptr<DelayDialog> fixed(DelayDialog::Create(u"t", 4, false));
  fixed->show();
  // The loop above ended with the flag at 0, which would hide whether Escape changed it.
  LongOperationContinueFlag() = 1;
  QTest::keyClick(fixed.get(), Qt::Key_Escape);
  EXPECT_EQ(LongOperationContinueFlag(), 1);
  EXPECT_TRUE(fixed->isVisible());
}

TEST_F(DelayDialogTest, TheHostOpensTheWindowAfterASecondAndDisablesTheMainWindowUntilTheEnd) {
  testing::ScopedRecordingPlatform platform;
  testing::ScopedRecordingHost bridge;
  QMainWindow main;
  main.show();
  main.activateWindow();
  SetDelayDialogFactory(&DelayDialog::ForOperation);
  InstallLongOperationHost(&QtLongOperations());
  LongOperation operation;
  LongOperation_Begin(1, 100, true, operation);
  // 600 ms is short of the second, so this poll finds the wait cursor but no window yet.
  platform.AdvanceMilliseconds(600);
  EXPECT_TRUE(LongOperation_Progress(operation, 10));
  // With no override cursor the arrow stands in, so the check fails instead of reading through
  // null.
  EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor, Qt::WaitCursor);
  // 600 + 400 = 1000 ms, the moment the next poll opens the window.
  platform.AdvanceMilliseconds(400);
  EXPECT_TRUE(LongOperation_Progress(operation, 20));
  // The cast relies on the factory installed above, which supplies a DelayDialog.
  auto* dialog = static_cast<DelayDialog*>(operation.hostData);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(main.isEnabled());
  // The poll that opened the window passed 20, yet the bar still stands at 0; a later poll moves
  // it.
  EXPECT_EQ(dialog->ProgressBar()->value(), 0);
  platform.AdvanceMilliseconds(100);
  EXPECT_TRUE(LongOperation_Progress(operation, 30));
  EXPECT_EQ(dialog->ProgressBar()->value(), 30);
  // Polls between two lettings-through of events leave the bar alone; the
  // next one shows where the work has got to.
  platform.AdvanceMilliseconds(20);
  EXPECT_TRUE(LongOperation_Progress(operation, 35));
  EXPECT_EQ(dialog->ProgressBar()->value(), 30);
  // 20 + 40 = 60 ms since the bar moved to 30, which is long enough for it to move again.
  platform.AdvanceMilliseconds(40);
  EXPECT_TRUE(LongOperation_Progress(operation, 38));
  EXPECT_EQ(dialog->ProgressBar()->value(), 38);
  QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
  // The click does not end the work by itself: the next poll answers false, and the caller then
  // has to call End.
  EXPECT_FALSE(LongOperation_Progress(operation, 40));
  LongOperation_End(operation);
  EXPECT_EQ(operation.hostData, nullptr);
  EXPECT_TRUE(main.isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  InstallLongOperationHost(nullptr);
  SetDelayDialogFactory(nullptr);
}

TEST_F(DelayDialogTest, WithoutAWindowTheHostKeepsTheWaitCursorAndDoesNotAskAgain) {
  testing::ScopedRecordingPlatform platform;
  testing::ScopedRecordingHost bridge;
  int asked = 0;
  // Returning null plays a program that cannot offer a window; the counter shows how often the
  // host tried.
  SetDelayDialogFactory([&asked](const LongOperation&) -> QDialog* {
    ++asked;
    return nullptr;
  });
  InstallLongOperationHost(&QtLongOperations());
  LongOperation operation;
  LongOperation_Begin(2, 0, true, operation);
  // The full second has passed before the first poll, so that poll already asks for the window and
  // the two after it must not.
  platform.AdvanceMilliseconds(1000);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(LongOperation_Progress(operation, i));
  EXPECT_EQ(asked, 1);
  // Stops the test here if there is no cursor, before the next line reads its shape.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  LongOperation_End(operation);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  InstallLongOperationHost(nullptr);
  // The factory holds a reference to the local counter, so it must be gone before this function
  // returns.
  SetDelayDialogFactory(nullptr);
}

}  // namespace
}  // namespace vgp
