// Moving between document windows as a desktop user does: the Window menu
// lists every open document and checks the active one, an entry clicked
// brings its window to the front, Ctrl+Tab and F6 go round all of them, and
// after a message box the keyboard reaches the main window without a click.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/frame/frame_menus.h"
#include "app/shell_fixture.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "platform/bridge/host_bridge.h"

namespace vgp::testing {
namespace {

constexpr uint32_t kCascadeCommand = 57650;

class WindowSwitchingTest : public ShellTest {
 protected:
  QMenu* WindowMenu() const {
    for (QAction* top : frame_->menuBar()->actions()) {
      QMenu* menu = top->menu();
      if (menu == nullptr) continue;
      for (QAction* item : menu->actions())
        if (item->data().toUInt() == kCascadeCommand) return menu;
    }
    return nullptr;
  }
  QMdiSubWindow* Active() const { return frame_->Workspace()->activeSubWindow(); }
  QList<QMdiSubWindow*> Windows() const { return frame_->Workspace()->subWindowList(QMdiArea::CreationOrder); }
  // Keys go where the keyboard is, as a user's would.
  static void Type(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    Settle();
  }
};

TEST_F(WindowSwitchingTest, TheWindowMenuListsEveryDocumentAndBringsTheClickedOneToTheFront) {
  frame_->OnFileNew();
  frame_->OnFileNew();
  Settle();
  const QList<QMdiSubWindow*> windows = Windows();
  ASSERT_EQ(windows.size(), 3);
  QMenu* menu = WindowMenu();
  ASSERT_NE(menu, nullptr);
  menu->popup(frame_->mapToGlobal(QPoint(20, 20)));
  Settle();
  QList<QAction*> entries;
  for (QAction* item : menu->actions())
    if (item->isCheckable()) entries.append(item);
  ASSERT_EQ(entries.size(), 3);
  for (int i = 0; i < 3; ++i) {
    QString title = windows[i]->windowTitle();
    title.remove(QStringLiteral("[*]"));
    EXPECT_EQ(entries[i]->text(), QStringLiteral("&%1 ").arg(i + 1) + title);
    EXPECT_EQ(entries[i]->isChecked(), windows[i] == Active());
  }
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entries[0]).center());
  Settle();
  EXPECT_EQ(Active(), windows[0]);
  // Opened again, the list is not doubled.
  menu->popup(frame_->mapToGlobal(QPoint(20, 20)));
  Settle();
  int checkable = 0;
  for (QAction* item : menu->actions()) checkable += item->isCheckable() ? 1 : 0;
  EXPECT_EQ(checkable, 3);
  menu->close();
}

TEST_F(WindowSwitchingTest, CtrlTabAndF6GoRoundEveryWindow) {
  frame_->OnFileNew();
  frame_->OnFileNew();
  Settle();
  const QList<QMdiSubWindow*> windows = Windows();
  ASSERT_EQ(windows.size(), 3);
  frame_->Workspace()->setActiveSubWindow(windows[0]);
  Settle();
  for (int step = 1; step <= 3; ++step) {
    Type(Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    Settle();
    EXPECT_EQ(windows.indexOf(Active()), step % 3) << "Ctrl+Tab " << step;
  }
  Type(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(windows.indexOf(Active()), 2);
  for (int step = 1; step <= 3; ++step) {
    Type(Qt::Key_F6, Qt::NoModifier);
    EXPECT_EQ(windows.indexOf(Active()), (2 + step) % 3) << "F6 " << step;
  }
  Type(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(windows.indexOf(Active()), 1);
}

// A drag in a sketch keeps its window: the keys that go round the windows
// do nothing until the button is released.
TEST_F(WindowSwitchingTest, NoWindowSwitchWhileTheButtonIsHeldInASketch) {
  frame_->OnFileNew();
  Settle();
  const QList<QMdiSubWindow*> windows = Windows();
  ASSERT_EQ(windows.size(), 2);
  frame_->Workspace()->setActiveSubWindow(windows[0]);
  Settle();
  CVGPView* view = frame_->ActiveChildFrame()->View();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  Settle();
  Type(Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
  EXPECT_EQ(Active(), windows[0]);
  Type(Qt::Key_F6, Qt::NoModifier);
  EXPECT_EQ(Active(), windows[0]);
  Type(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(Active(), windows[0]);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  Settle();
  Type(Qt::Key_F6, Qt::NoModifier);
  EXPECT_EQ(Active(), windows[1]);
}

TEST_F(WindowSwitchingTest, AfterAMessageBoxTheKeyboardReachesTheMainWindowAtOnce) {
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
  });
  Host().ShowMessageBox(0, u"消息", false, u"Quillory");
  Settle();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->window(), frame_.get());
  const qsizetype before = Windows().size();
  Type(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Windows().size(), before + 1);
}

// Closing a document brings back the one used before it, not the one opened
// first.
TEST_F(WindowSwitchingTest, ClosingADocumentFrontsTheOneUsedBeforeIt) {
  frame_->OnFileNew();
  frame_->OnFileNew();
  frame_->OnFileNew();
  Settle();
  const QList<QMdiSubWindow*> windows = Windows();
  ASSERT_EQ(windows.size(), 4);
  // Used in the order 3, 2, 4: closing 4 fronts 2; closing 2 then fronts 3.
  for (int used : {2, 1, 3}) {
    frame_->Workspace()->setActiveSubWindow(windows[used]);
    Settle();
  }
  ASSERT_EQ(Active(), windows[3]);
  ASSERT_TRUE(windows[3]->close());
  Settle();
  EXPECT_EQ(Active(), windows[1]);
  EXPECT_EQ(frame_->ActiveDocument(), qobject_cast<CChildFrame*>(windows[1]->widget())->Document());
  ASSERT_TRUE(windows[1]->close());
  Settle();
  EXPECT_EQ(Active(), windows[2]);
}

// A document opened while none is open takes the state the user last gave a
// document window, maximised or not.
TEST_F(WindowSwitchingTest, TheMaximisedStateOfDocumentsCarriesToTheNextOpenedAlone) {
  QMdiSubWindow* first = Active();
  ASSERT_NE(first, nullptr);
  frame_->SetMaximizesDocuments(false);
  first->showMaximized();
  Settle();
  EXPECT_TRUE(frame_->MaximizesDocuments());
  first->showNormal();
  Settle();
  EXPECT_FALSE(frame_->MaximizesDocuments());
  first->showMaximized();
  Settle();
  ASSERT_TRUE(first->close());
  Settle();
  ASSERT_EQ(Active(), nullptr);
  frame_->OnFileNew();
  Settle();
  ASSERT_NE(Active(), nullptr);
  EXPECT_TRUE(Active()->isMaximized());
  Active()->showNormal();
  Settle();
  ASSERT_TRUE(Active()->close());
  Settle();
  frame_->OnFileNew();
  Settle();
  ASSERT_NE(Active(), nullptr);
  EXPECT_FALSE(Active()->isMaximized());
}

}  // namespace
}  // namespace vgp::testing
