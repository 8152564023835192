// The status bar in the running shell: the core's deferred prompt reaches its
// pane on an idle pass, no prompt shows the idle text, every menu item's
// prompt is laid over the pane while the pointer is on it, and nothing of the core's shows
// before the frame has finished making itself.

#include "app/frame/frame_status_bar.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "VGPCore/construction/sketch/selection.h"
#include "app/frame/command_prompts.h"
#include "app/frame/help_link_items.h"
#include "app/frame/toolbox/custom_tools_popup.h"
#include "app/frame/toolbox_bar.h"

#include "VGPCore/interaction/status_prompt.h"
#include "app/frame/resource_text.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int kToolPromptList = 16;
constexpr int kHelpNameList = 24;
constexpr uint32_t kFirstRecentFile = 57616;
constexpr uint32_t kLastRecentFile = 57631;

class FrameStatusBarTest : public ShellTest {
 protected:
  // The prompt the core last computed outlives a frame; each test's frame
  // starts from none, as the program's one frame does.
  void SetUp() override {
    ResetStatusProvider();
    ShellTest::SetUp();
  }
  void TearDown() override {
    ShellTest::TearDown();
    ResetStatusProvider();
  }
  FrameStatusBar* Bar() const { return FrameStatusBarOf(frame_.get()); }
  static QString IdleText() { return ResourceQString(57345); }
};

TEST_F(FrameStatusBarTest, TheCoresPromptReachesThePaneOnTheNextIdlePass) {
  ASSERT_NE(Bar(), nullptr);
  for (int code : {1, 3, 0}) {
    SCOPED_TRACE(code);
    RequestStatusText(code);
    Settle();
    EXPECT_EQ(Bar()->PaneText(), ListQString(kToolPromptList, code));
    EXPECT_FALSE(Bar()->PaneText().isEmpty());
  }
  ClearStatusProvider(true);
  EXPECT_EQ(Bar()->PaneText(), IdleText());
  EXPECT_FALSE(IdleText().isEmpty());
}

// Every item of every menu of the window carries the prompt its command
// has; the one under the pointer shows it over the pane.
TEST_F(FrameStatusBarTest, EveryMenuItemCarriesItsCommandsPrompt) {
  int links = 0;
  int prompted = 0;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      if (action->menu()) {
        walk(action->menu());
        continue;
      }
      // Fonts carry their name, and recent files prompt with their path.
      bool isCommand = false;
      const uint32_t command = action->data().toUInt(&isCommand);
      if (action->isSeparator() || action->data().typeId() == QMetaType::QString || !isCommand) continue;
      if (command >= kFirstRecentFile && command <= kLastRecentFile) continue;
      EXPECT_EQ(action->statusTip(), CommandPromptText(command)) << command << " " << action->text().toStdString();
      links += command >= 45056 && command <= 45119 ? 1 : 0;
      prompted += action->statusTip().isEmpty() ? 0 : 1;
    }
  };
  for (QAction* top : frame_->menuBar()->actions()) {
    if (top->menu()) walk(top->menu());
  }
  EXPECT_EQ(links, 13);
  EXPECT_GT(prompted, 100);
}

TEST_F(FrameStatusBarTest, TheItemUnderThePointerShowsItsPromptOverThePane) {
  RequestStatusText(1);
  Settle();
  QMenu* help = FindHelpSubmenu(frame_->menuBar()->actions());
  ASSERT_NE(help, nullptr);
  QAction* link = help->actions().value(0);
  ASSERT_NE(link, nullptr);
  frame_->menuBar()->setActiveAction(help->menuAction());
  Settle();
  ASSERT_TRUE(help->isVisible());
  QTest::mouseMove(help, help->actionGeometry(link).center());
  Settle();
  EXPECT_EQ(Bar()->currentMessage(), ListQString(kHelpNameList, 1));
  EXPECT_FALSE(Bar()->currentMessage().isEmpty());
  help->close();
  frame_->menuBar()->setActiveAction(nullptr);
  Settle();
  EXPECT_EQ(Bar()->PaneText(), ListQString(kToolPromptList, 1));
}

// The custom-tools menu opens on its own, away from the menu bar; its items'
// prompts still reach the window's status bar, and go when it closes.
TEST_F(FrameStatusBarTest, TheCustomToolsMenusItemsPromptInTheStatusBar) {
  VGPToolBar* toolbox = frame_->findChild<VGPToolBar*>();
  ASSERT_NE(toolbox, nullptr);
  // A selected point: the first item, a new tool from the selection, is on.
  Use(kPointTool);
  Click(QPoint(200, 200));
  Use(kMoveArrowTool);
  {
    FrontSketchScope scope;
    Selection_Clear();
    for (GObj* o : Objects()) Selection_Add(o);
  }
  QString shown;
  ShowCustomToolsPopup(false, toolbox->mapToGlobal(QPoint(10, 10)), toolbox, [&](QMenu* menu) {
    QAction* first = menu->actions().value(0);
    if (first == nullptr) {
      menu->close();
      return;
    }
    QTest::mouseMove(menu, menu->actionGeometry(first).center());
    QApplication::processEvents();
    shown = Bar()->currentMessage();
    menu->close();
  });
  EXPECT_EQ(shown, QStringLiteral("由选定对象新建一个自定义工具"));
  EXPECT_TRUE(Bar()->currentMessage().isEmpty());
}

TEST_F(FrameStatusBarTest, ABarThatIsNotReadyShowsNothingOfTheCores) {
  FrameStatusBar bar;
  EXPECT_FALSE(bar.IsReady());
  bar.SetCorePrompt(u"单击");
  EXPECT_EQ(bar.PaneText(), IdleText());
  bar.MarkReady();
  bar.SetCorePrompt(u"单击");
  EXPECT_EQ(bar.PaneText(), QStringLiteral("单击"));
  bar.SetCorePrompt(u"");
  EXPECT_EQ(bar.PaneText(), IdleText());
}

TEST_F(FrameStatusBarTest, HoveringWithTheSegmentToolShowsTheToolsPrompt) {
  Use(kSegmentTool);
  Settle();
  Move({200, 200});
  Settle();
  // The construction tool's own prompt, not the idle text.
  EXPECT_NE(Bar()->PaneText(), IdleText());
  EXPECT_FALSE(Bar()->PaneText().isEmpty());
}

// An object's prompt goes when the pointer leaves it, and when the page changes.
TEST_F(FrameStatusBarTest, AnObjectsPromptGoesWithThePointerAndWithThePage) {
  Use(kPointTool);
  Click({300, 200});
  Use(kMoveArrowTool);
  Move({300, 200});
  Settle();
  const QString overPoint = Bar()->PaneText();
  ASSERT_NE(overPoint, IdleText());
  ASSERT_NE(overPoint, ListQString(kToolPromptList, 0));
  Move({500, 400});
  Settle();
  EXPECT_EQ(Bar()->PaneText(), ListQString(kToolPromptList, 0));
  Move({300, 200});
  Settle();
  ASSERT_EQ(Bar()->PaneText(), overPoint);
  ASSERT_TRUE(Document()->AddNewPage());
  Document()->RebuildPageTabs();
  Document()->GoToPage(1);
  Settle();
  EXPECT_EQ(Bar()->PaneText(), IdleText());
}

}  // namespace
}  // namespace vgp::testing
