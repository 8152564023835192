// Press-and-hold on the toolbox in the running shell: a quick click chooses
// the tool, a hold of 400 ms opens the group's flyout beside the button (or
// the custom-tools menu), dragging off and back re-arms the delay, a button
// whose group is current opens at once; the tool commands' states; the
// marker tool commits ink in progress; the flyout itself as a window.

#include "app/frame/toolbox/tool_drop_down.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/ink/ink_layer_control.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/frame/toolbox/custom_tools_popup.h"
#include "app/frame/toolbox/tool_commands.h"
#include "app/frame/toolbox/tool_flyout.h"
#include "app/frame/toolbox_bar.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int kArrowsButton = 0;
constexpr int kStraightButton = 3;
constexpr int kCustomToolsButton = 8;

class ToolDropDownTest : public ShellTest {
 protected:
  struct FlyoutCall {
    QPoint anchor;
    int group;
    int orientation;
  };
  void SetUp() override {
    ShellTest::SetUp();
    ToolDropDown* dropDown = Bar()->DropDown();
    dropDown->flyout = [this](VGPToolBar*, QPoint anchor, int group, int orientation) {
      flyouts_.push_back({anchor, group, orientation});
      return flyoutAnswer_;
    };
    dropDown->customMenu = [this](bool alignRight, QPoint at, QWidget*) {
      menus_.push_back(at);
      menuAlignedRight_ = alignRight;
      return 0;
    };
  }
  VGPToolBar* Bar() const { return frame_->findChild<VGPToolBar*>(); }
  QToolButton* Button(int index) const { return Bar()->Button(index); }
  void SendToButton(QEvent::Type type, int index, QPoint at) {
    QToolButton* button = Button(index);
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(button->mapToGlobal(at)), which, held, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
  }
  QPoint ButtonTopLeft(int index) const { return Button(index)->mapToGlobal(QPoint(0, 0)); }
  // The hold's timer fires in the event loop, as it would under a held button.
  void WaitForFlyouts(size_t count) {
    for (int i = 0; i < 100 && flyouts_.size() < count; ++i) QTest::qWait(10);
  }

  std::vector<FlyoutCall> flyouts_;
  std::vector<QPoint> menus_;
  bool menuAlignedRight_ = false;
  int flyoutAnswer_ = -1;
};

TEST_F(ToolDropDownTest, AQuickClickChoosesTheToolWithoutAPopup) {
  SendToButton(QEvent::MouseButtonPress, kStraightButton, QPoint(20, 20));
  EXPECT_TRUE(Bar()->DropDown()->Holding());
  EXPECT_TRUE(Button(kStraightButton)->isDown());
  EXPECT_TRUE(Bar()->DropDown()->Timer().isActive());
  EXPECT_EQ(Bar()->DropDown()->Timer().interval(), 400);
  SendToButton(QEvent::MouseButtonRelease, kStraightButton, QPoint(20, 20));
  Settle();
  EXPECT_FALSE(Bar()->DropDown()->Holding());
  EXPECT_FALSE(Button(kStraightButton)->isDown());
  EXPECT_EQ(CurrentTool(), kSegmentTool);
  EXPECT_TRUE(flyouts_.empty());
}

TEST_F(ToolDropDownTest, HoldingOpensTheFlyoutBesideTheButtonAndItsChoiceBecomesTheTool) {
  flyoutAnswer_ = 2;
  SendToButton(QEvent::MouseButtonPress, kStraightButton, QPoint(20, 20));
  // The sketches keep their idle work while the button is held: the loop runs.
  QTest::qWait(150);
  EXPECT_TRUE(flyouts_.empty());
  WaitForFlyouts(1);
  ASSERT_EQ(flyouts_.size(), 1u);
  EXPECT_EQ(flyouts_[0].group, 4);
  EXPECT_EQ(flyouts_[0].orientation, kFlyoutRight);  // the bar is docked on the left
  EXPECT_EQ(flyouts_[0].anchor, ButtonTopLeft(kStraightButton));
  EXPECT_FALSE(Button(kStraightButton)->isDown());
  Settle();
  EXPECT_EQ(CurrentTool(), kRayTool);
  EXPECT_EQ(Bar()->ButtonTool(kStraightButton), kRayTool);
  // The release that follows the pop-up chooses nothing more.
  SendToButton(QEvent::MouseButtonRelease, kStraightButton, QPoint(20, 20));
  Settle();
  EXPECT_EQ(CurrentTool(), kRayTool);
}

TEST_F(ToolDropDownTest, DraggingOffReleasesTheButtonAndComingBackArmsTheDelayAgain) {
  SendToButton(QEvent::MouseButtonPress, kStraightButton, QPoint(20, 20));
  SendToButton(QEvent::MouseMove, kStraightButton, QPoint(80, 20));
  EXPECT_FALSE(Button(kStraightButton)->isDown());
  EXPECT_FALSE(Bar()->DropDown()->Timer().isActive());
  SendToButton(QEvent::MouseMove, kStraightButton, QPoint(30, 30));
  EXPECT_TRUE(Button(kStraightButton)->isDown());
  EXPECT_TRUE(Bar()->DropDown()->Timer().isActive());
  SendToButton(QEvent::MouseMove, kStraightButton, QPoint(-5, 30));
  // Released outside: no tool is chosen.
  SendToButton(QEvent::MouseButtonRelease, kStraightButton, QPoint(-5, 30));
  Settle();
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  EXPECT_TRUE(flyouts_.empty());
  EXPECT_FALSE(Bar()->DropDown()->Holding());
}

TEST_F(ToolDropDownTest, TheButtonOfTheCurrentGroupOpensAtOnceAndItsOwnToolIsItem0) {
  SendToButton(QEvent::MouseButtonPress, kArrowsButton, QPoint(20, 20));
  ASSERT_EQ(flyouts_.size(), 1u);  // no wait: the arrows are current
  EXPECT_EQ(flyouts_[0].group, 1);
  SendToButton(QEvent::MouseButtonRelease, kArrowsButton, QPoint(20, 20));
  Settle();
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);  // cancelled: nothing chosen
  flyoutAnswer_ = 0;
  Use(kPointTool);
  SendToButton(QEvent::MouseButtonPress, kStraightButton, QPoint(20, 20));
  WaitForFlyouts(2);
  ASSERT_EQ(flyouts_.size(), 2u);
  Settle();
  EXPECT_EQ(CurrentTool(), kSegmentTool);  // the button's own tool
}

TEST_F(ToolDropDownTest, TheCustomToolsButtonWithoutAToolOpensItsMenuAtOnceBesideTheButton) {
  SendToButton(QEvent::MouseButtonPress, kCustomToolsButton, QPoint(20, 20));
  ASSERT_EQ(menus_.size(), 1u);
  const QPoint topLeft = ButtonTopLeft(kCustomToolsButton);
  EXPECT_EQ(menus_[0], QPoint(topLeft.x() + Button(kCustomToolsButton)->width(), topLeft.y()));
  EXPECT_FALSE(menuAlignedRight_);
  SendToButton(QEvent::MouseButtonRelease, kCustomToolsButton, QPoint(20, 20));
  EXPECT_FALSE(Bar()->DropDown()->Holding());
}

TEST_F(ToolDropDownTest, ToolCommandsCheckTheCurrentToolAndNeedAButton) {
  struct Case {
    uint32_t command;
    bool checked;
    bool enabled;
  };
  const Case cases[] = {
      {34008, true, true},    // the move arrow, current
      {34013, false, true},   // the segment
      {34014, false, true},   // the ray, in the segment's group
      {34021, false, true},   // the custom tools: checked only while a custom tool applies
      {34022, false, false},  // tool 15 does not exist
      {34007, false, false},  // not a tool command
  };
  for (const Case& c : cases) {
    const ToolCommandState state = OnUpdateSelectTool(Bar(), c.command);
    EXPECT_EQ(state.checked, c.checked) << c.command;
    EXPECT_EQ(state.enabled, c.enabled) << c.command;
  }
  // The command reaches the tool through the frame.
  frame_->OnCommand(34014);
  Settle();
  EXPECT_EQ(CurrentTool(), kRayTool);
  EXPECT_EQ(Bar()->ButtonTool(kStraightButton), kRayTool);
  EXPECT_TRUE(OnUpdateSelectTool(Bar(), 34014).checked);
}

TEST_F(ToolDropDownTest, ChoosingTheMarkerCommitsInkInProgress) {
  // Ink shown with a stroke under way.
  SetActivity(activity::kMarkerInk);
  TheInkState().active = true;
  OnSelectTool(Bar(), kToolCommandBase + kMarkerTool);
  EXPECT_FALSE(TheInkState().active);
  EXPECT_FALSE(ActivityRunning(activity::kMarkerInk));
  EXPECT_EQ(CurrentTool(), kMarkerTool);
}

TEST_F(ToolDropDownTest, TheFlyoutShowsTheGroupAndAnswersTheButtonUnderThePointer) {
  struct Case {
    QPoint at;
    bool key;
    int expected;
  };
  const Case cases[] = {{{2 * 47 + 10, 20}, true, 2}, {{10, 20}, false, 0}, {{20, 200}, false, -1}};
  for (const Case& c : cases) {
    int count = 0;
    int32_t thirdTool = 0;
    const int chosen = ShowToolGroupFlyout(Bar(), QPoint(100, 100), 4, kFlyoutRight, [&](CToolMenuWnd* flyout) {
      count = flyout->EntryCount();
      thirdTool = flyout->ToolAt(3);
      QMouseEvent move(QEvent::MouseMove, QPointF(c.at), QPointF(flyout->mapToGlobal(c.at)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(flyout, &move);
      if (c.key) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(flyout, &key);
      } else {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.at), QPointF(flyout->mapToGlobal(c.at)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(flyout, &release);
      }
    });
    EXPECT_EQ(chosen, c.expected) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(thirdTool, kLineTool);
  }
}

TEST_F(ToolDropDownTest, TheCustomToolsMenuOpensAtItsPointWithPromptsForItsCommands) {
  const QPoint at = frame_->mapToGlobal(QPoint(300, 200));
  QString prompt;
  QRect shown;
  const int32_t chosen = ShowCustomToolsPopup(false, at, frame_.get(), [&](QMenu* menu) {
    shown = menu->geometry();
    for (QAction* action : menu->actions()) {
      if (action->data().toInt() == 3000) prompt = action->statusTip();
    }
    menu->close();
  });
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(shown.topLeft(), at);
  EXPECT_EQ(prompt, QStringLiteral("由选定对象新建一个自定义工具"));
  // Aligned right, the menu ends at the point.
  ShowCustomToolsPopup(true, at, frame_.get(), [&](QMenu* menu) {
    shown = menu->geometry();
    menu->close();
  });
  EXPECT_EQ(shown.right() + 1, at.x());
}

}  // namespace
}  // namespace vgp::testing
