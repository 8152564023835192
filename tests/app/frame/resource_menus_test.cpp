// The main window's menu bar and shortcuts come from the compiled menu and accelerator
// resources: pop-ups, separators, texts with access keys and shortcut texts, command
// ids, and keys as Qt names them.

#include "app/frame/resource_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/frame/main_frame.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// Checks the menu bar and keyboard shortcuts that a fresh main frame builds from its resources,
// then the two functions beneath them. The fixture's tests build their own frame or bar, so no
// menu state carries over from one to the next. Frame tests reach an item by its place in the bar
// or by the command id held in its action data. KeySequenceOf and BuildMenuBar are also called
// directly, with inputs that must yield nothing among them.
class ResourceMenusTest : public ::testing::Test {
 protected:
  // Qt aborts when a widget is built before a QApplication exists, so this must run before any
  // test body creates its frame or bar.
  void SetUp() override { testing::EnsureWidgetApplication(); }
};

// Searches nested children too, so it finds actions inside pop-ups and those that belong to no
// menu. The isValid test matters because empty data converts to 0 and would otherwise match
// command 0. Answers null when nothing carries the id.
QAction* ActionOf(QWidget* owner, uint32_t command) {
  for (QAction* action : owner->findChildren<QAction*>())
    if (action->data().isValid() && action->data().toUInt() == command) return action;
  return nullptr;
}

TEST_F(ResourceMenusTest, TheFrameShowsTheMenuBarWithoutADocument) {
  CMainFrame frame;
  QList<QAction*> top = frame.menuBar()->actions();
  // Stops the test here on a wrong count, since the indexing below would run past the list.
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->text(), QStringLiteral("文件(&F)"));
  EXPECT_EQ(top[1]->text(), QStringLiteral("编辑(&E)"));
  EXPECT_EQ(top[2]->text(), QStringLiteral("帮助(&H)"));
  QList<QAction*> file = top[0]->menu()->actions();
  ASSERT_EQ(file.size(), 4);
  EXPECT_EQ(file[0]->text(), QStringLiteral("新建文件(&N)\tCtrl+N"));
  EXPECT_EQ(file[0]->data().toUInt(), 57600u);
  EXPECT_EQ(file[1]->data().toUInt(), 57601u);
  EXPECT_TRUE(file[2]->isSeparator());
  EXPECT_EQ(file[3]->text(), QStringLiteral("退出(&Q)"));
  // The 16 link items of the Help menu come before its own two.
  QList<QAction*> help = top[2]->menu()->actions();
  ASSERT_EQ(help.size(), 18);
  EXPECT_EQ(help[0]->data().toUInt(), 45056u);
  EXPECT_TRUE(help[16]->isSeparator());
  EXPECT_EQ(help[17]->data().toUInt(), 57664u);
}

TEST_F(ResourceMenusTest, ShortcutsGoToTheItemsAndToActionsOfTheirOwn) {
  CMainFrame frame;
  QAction* open = ActionOf(&frame, 57601);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+O"))});
  // Undo has no item in this bar but keeps both of its keys.
  QAction* undo = ActionOf(&frame, 57643);
  ASSERT_NE(undo, nullptr);
  // List comparison is ordered, so Alt+Backspace must come first; Qt treats the first key as the
  // primary shortcut.
  EXPECT_EQ(undo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Alt+Backspace")),
                                                    QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
  QAction* smaller = ActionOf(&frame, 32893);
  ASSERT_NE(smaller, nullptr);
  EXPECT_EQ(smaller->shortcuts().size(), 2);
}

TEST_F(ResourceMenusTest, ChoosingExitClosesTheFrame) {
  CMainFrame frame;
  frame.show();
  ASSERT_TRUE(frame.isVisible());
  QAction* exit = ActionOf(&frame, 57665);
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  EXPECT_FALSE(frame.isVisible());
}

TEST(ResourceMenus, KeysAsQtNamesThem) {
  struct Case {
    AcceleratorEntry entry;
    const char* keys;
  };
  // With the virtual key flag the code names a key: 0x70 is F1, so 0x75 is F6. Without it the code
  // is a character, and a control character stands for Ctrl plus the character 64 higher: 28 + 64
  // = 92, the backslash.
  const Case cases[] = {
      {{kAcceleratorVirtualKey | kAcceleratorControl, 'N', 0}, "Ctrl+N"},
      {{kAcceleratorVirtualKey | kAcceleratorControl | kAcceleratorShift, 'Z', 0}, "Ctrl+Shift+Z"},
      {{kAcceleratorVirtualKey | kAcceleratorShift, 0x70, 0}, "Shift+F1"},
      {{kAcceleratorVirtualKey, 0x75, 0}, "F6"},
      {{kAcceleratorVirtualKey, 0x2E, 0}, "Del"},
      {{kAcceleratorVirtualKey | kAcceleratorAlt, 0x08, 0}, "Alt+Backspace"},
      {{kAcceleratorVirtualKey | kAcceleratorControl, '7', 0}, "Ctrl+7"},
      {{kAcceleratorAlt, '>', 0}, "Alt+>"},
      {{kAcceleratorAlt, ',', 0}, "Alt+,"},
      {{0, 28, 0}, "Ctrl+\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(KeySequenceOf(c.entry), QKeySequence(QString::fromLatin1(c.keys)));
  }
  EXPECT_TRUE(KeySequenceOf({kAcceleratorVirtualKey, 0x99, 0}).isEmpty());
}

TEST_F(ResourceMenusTest, AMissingMenuBuildsNothing) {
  QMenuBar bar;
  EXPECT_FALSE(BuildMenuBar(&bar, 127, nullptr));
  // The failed build must leave the bar empty, because the same bar is filled next and its first
  // action is triggered.
  EXPECT_TRUE(bar.actions().isEmpty());
  std::vector<uint32_t> chosen;
  ASSERT_TRUE(BuildMenuBar(&bar, 213, [&](uint32_t c) { chosen.push_back(c); }));
  ASSERT_FALSE(bar.actions().isEmpty());
  bar.actions().front()->trigger();
  EXPECT_EQ(chosen, std::vector<uint32_t>{32882});
}

}  // namespace
}  // namespace vgp
