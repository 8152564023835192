// The program's message box: buttons by flags, answers, fitting to the text,
// and the host bridge showing errors through it.

#include "dialogs/messages/error_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "../framework/dialog_fixture.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/qt_host_bridge.h"

namespace vgp {
namespace {

using ErrorDialogTest = testing::DialogTest;

// Checks the message box both directly and through QtHostBridge. RunAndPress queues a step that
// notes the open dialog's state in a Shown and presses one button, then enters DoModal, which runs
// that step and gives the answer. The tests compare Shown values from dialogs with different
// flags, help topics and message lengths. The last two tests install a bridge of their own, call
// ShowErrorMessage with the main window shown or hidden, and have to reinstall host_ before the
// local bridge goes away.
struct Shown {
  bool ok, cancel, yes, no, help;
  QRect okRect, cancelRect, helpRect, message;
  QSize size;
};

// Opens the dialog, notes what it shows, and presses the button of the id.
Shown RunAndPress(ErrorDialog& dialog, int pressId, int* answer) {
  Shown shown{};
  QTimer::singleShot(0, [&] {
    // isVisible is false for a control of a closed dialog, so visibility is read before the button
    // is pressed.
    auto visible = [&](int id) { return dialog.control(id)->isVisible(); };
    shown = {visible(kIdOk),
             visible(kIdCancel),
             visible(kIdYes),
             visible(kIdNo),
             visible(kIdHelp),
             dialog.control(kIdOk)->geometry(),
             dialog.control(kIdCancel)->geometry(),
             dialog.control(kIdHelp)->geometry(),
             dialog.control(1077)->geometry(),
             dialog.size()};
    if (pressId == 0) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
      qobject_cast<QPushButton*>(dialog.control(pressId))->click();
      // Help leaves the dialog open.
      if (pressId == kIdHelp) QTest::keyClick(&dialog, Qt::Key_Escape);
    }
  });
  *answer = dialog.DoModal();
  return shown;
}

TEST_F(ErrorDialogTest, EachButtonAnswersItsFlag) {
  struct Case {
    // press is a control id, or 0 for Escape, and answer is what DoModal returns: 1 for OK, 2 for
    // Cancel or Escape, 4 for Yes and 8 for No.
    int buttons, press, answer;
  } cases[] = {
      {kErrorButtonOk, kIdOk, 1},
      {kErrorButtonCancel, kIdCancel, 2},
      {kErrorButtonYes | kErrorButtonNo, kIdYes, 4},
      {kErrorButtonYes | kErrorButtonNo, kIdNo, 8},
      {kErrorButtonOk, 0, 2},  // Escape
      {0, 0, 2},               // no button at all: Escape still closes
  };
  for (const Case& c : cases) {
    ErrorDialog dialog(QStringLiteral("标题"), nullptr, QStringLiteral("文件已损坏。"), c.buttons, 0);
    int answer = 0;
    const Shown shown = RunAndPress(dialog, c.press, &answer);
    EXPECT_EQ(answer, c.answer) << c.buttons << " " << c.press;
    EXPECT_EQ(shown.ok, (c.buttons & kErrorButtonOk) != 0);
    EXPECT_EQ(shown.yes, (c.buttons & kErrorButtonYes) != 0);
    EXPECT_EQ(shown.no, (c.buttons & kErrorButtonNo) != 0);
    // A help topic of 0 leaves the Help button hidden.
    EXPECT_FALSE(shown.help);
  }
}

TEST_F(ErrorDialogTest, CancelAloneTakesOksPlaceAndHelpShowsWithATopic) {
  ErrorDialog okOnly(QString(), nullptr, QStringLiteral("x"), kErrorButtonOk, 0);
  int answer = 0;
  const Shown withOk = RunAndPress(okOnly, kIdOk, &answer);
  ErrorDialog cancelOnly(QString(), nullptr, QStringLiteral("x"), kErrorButtonCancel, 9);
  // Help does not close the dialog, so RunAndPress follows it with Escape, and that gives the 2
  // checked below.
  const Shown withCancel = RunAndPress(cancelOnly, kIdHelp, &answer);
  EXPECT_FALSE(cancelOnly.isVisible());
  EXPECT_EQ(answer, 2);
  // The hidden OK button still has its geometry, so Cancel's place can be compared with it inside
  // the same dialog.
  EXPECT_EQ(withCancel.cancelRect, withCancel.okRect);
  EXPECT_FALSE(withCancel.ok);
  EXPECT_TRUE(withCancel.help);
  EXPECT_EQ(qobject_cast<QPushButton*>(cancelOnly.control(kIdCancel))->text(), QStringLiteral("取消(&C)"));
  // OK sits in the right-hand place, a margin from the right edge.
  EXPECT_EQ(withOk.size.width() - (withOk.okRect.right() + 1), DluToPixelsX(7, DialogFontUnits()));
  EXPECT_FALSE(withOk.cancel);
}

TEST_F(ErrorDialogTest, ALongMessageMakesTheDialogTallerAndTheButtonsFollow) {
  int answer = 0;
  ErrorDialog shortOne(QString(), nullptr, QStringLiteral("短。"), kErrorButtonOk | kErrorButtonCancel, 5);
  const Shown small = RunAndPress(shortOne, kIdOk, &answer);
  const QString longText = QString(QStringLiteral("这个文档无法打开，因为它的内容已经损坏或者不完整。")).repeated(8);
  ErrorDialog longOne(QString(), nullptr, longText, kErrorButtonOk | kErrorButtonCancel, 5);
  const Shown large = RunAndPress(longOne, kIdOk, &answer);
  // Growth must exceed two text lines, so a few pixels of rounding do not pass.
  EXPECT_GT(large.size.height(), small.size.height() + 2 * QFontMetrics(longOne.font()).height());
  // The message area holds the whole text at its width.
  const QRect needed = QFontMetrics(longOne.control(1077)->font())
                           .boundingRect(QRect(0, 0, large.message.width(), 100000), Qt::TextWordWrap, longText);
  EXPECT_GE(large.message.height(), needed.height());
  // OK keeps its distance from the right edge and the bottom; Cancel stays in the middle.
  EXPECT_EQ(large.size.width() - large.okRect.right(), small.size.width() - small.okRect.right());
  EXPECT_EQ(large.size.height() - large.okRect.bottom(), small.size.height() - small.okRect.bottom());
  // QRect::center and the halved width are whole pixels, so a difference of up to 2 is accepted.
  EXPECT_LE(std::abs(large.cancelRect.center().x() - large.size.width() / 2), 2);
  EXPECT_EQ(large.size.height() - large.helpRect.bottom(), small.size.height() - small.helpRect.bottom());
  // A short message narrows the dialog, never so far that the buttons overlap.
  EXPECT_LT(small.size.width(), large.size.width());
  // From left to right the buttons are Help, Cancel and OK, so comparing neighbours is enough to
  // rule out an overlap.
  EXPECT_GT(small.cancelRect.left(), small.helpRect.right());
  EXPECT_GT(small.okRect.left(), small.cancelRect.right());
}

TEST_F(ErrorDialogTest, TheHostBridgeShowsErrorsInTheProgramsOwnDialog) {
  QtHostBridge bridge;
  InstallHostBridge(&bridge);
  RegisterDialogs();
  QMainWindow* main = main_.get();
  bridge.SetMainWindow(main);
  QString title, text;
  bool cancelShown = false;
  // Queued first, because ShowErrorMessage returns once the dialog is closed and this step is what
  // closes it.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ErrorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    text = qobject_cast<QLabel*>(dialog->control(1077))->text();
    cancelShown = dialog->control(kIdCancel)->isVisible();
    dialog->reject();
  });
  // Read before the call, since the answer of ShowErrorMessage is compared with the value from
  // before the dialog opened.
  const int32_t suspended = IdleTasksSuspended();
  EXPECT_EQ(bridge.ShowErrorMessage(false, u"无法读取文件。", u"打开", 0, false), suspended);
  UnregisterDialogs();
  bridge.SetMainWindow(nullptr);
  // The bridge lets go of the window first, and then the fixture's window is set as the program's
  // again.
  SetProgramMainWindow(main);
  InstallHostBridge(&host_);
  EXPECT_EQ(title, QStringLiteral("打开"));
  EXPECT_EQ(text, QStringLiteral("无法读取文件。"));
  EXPECT_TRUE(cancelShown);
}

TEST_F(ErrorDialogTest, BeforeTheMainWindowShowsErrorsStillShowInAPlainBox) {
  QtHostBridge bridge;
  InstallHostBridge(&bridge);
  RegisterDialogs();
  QMainWindow* main = main_.get();
  bridge.SetMainWindow(main);
  main->hide();
  QString boxText;
  // Starts as true, so the check below fails if the timer step does not run.
  bool programDialog = true;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Noted ahead of the assertion, which leaves the lambda at once when the box is null.
    programDialog = qobject_cast<ErrorDialog*>(QApplication::activeModalWidget()) != nullptr;
    ASSERT_NE(box, nullptr);
    boxText = box->text();
    box->reject();
  });
  bridge.ShowErrorMessage(true, u"文件已损坏。", u"打开", 0, false);
  UnregisterDialogs();
  bridge.SetMainWindow(nullptr);
  SetProgramMainWindow(main);
  InstallHostBridge(&host_);
  EXPECT_FALSE(programDialog);
  EXPECT_EQ(boxText, QStringLiteral("文件已损坏。"));
  EXPECT_TRUE(main->isEnabled());
}

}  // namespace
}  // namespace vgp
