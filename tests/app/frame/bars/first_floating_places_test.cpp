// The main frame's floating windows as a user first meets them: the motion
// controller floats near the frame's lower-left corner (43 pixels in from its
// left edge, 45 above its bottom), the script view near its upper-right corner
// (27 pixels in from its right edge, 47 below its top), measured against the
// frame's outer rectangle wherever the frame stands; a window the user moved
// shows again where it was left; and the notation bar shown beside them keeps
// every button on its bar.

#include "app/frame/bars/first_floating_places.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "app/frame/bars/floating_bar_frame.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/bars/motion_bar.h"
#include "app/frame/frame_bars.h"
#include "app/script/script_view.h"
#include "app/shell_fixture.h"
#include "platform/bridge/host_bridge.h"

namespace vgp::testing {
namespace {

// The gaps between a window and the frame's outer edges, as a ruler on the
// screen measures them.
struct Gaps {
  int left, right, top, bottom;
};
Gaps GapsWithin(const QRect& frame, const QRect& window) {
  return {window.left() - frame.left(), (frame.left() + frame.width()) - (window.left() + window.width()),
          window.top() - frame.top(), (frame.top() + frame.height()) - (window.top() + window.height())};
}

class FirstFloatingPlacesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    bars_ = FrameBarsOf(frame_.get());
    ASSERT_NE(bars_, nullptr);
    // Away from the screen's corner, so that a place taken from the screen
    // instead of the frame shows.
    frame_->setGeometry(70, 40, 1000, 700);
    Settle();
  }
  void TearDown() override {
    SetScriptViewShown(false);
    ShellTest::TearDown();
  }
  static void ShowMotionBar(bool shown) {
    Host().ShowMotionBar(!shown);
    Settle();
  }

  FrameBars* bars_ = nullptr;
};

TEST_F(FirstFloatingPlacesTest, TheMotionControllerFloatsNearTheLowerLeftCornerAndStaysWhereItIsMoved) {
  CMotionBar* motion = bars_->MotionBar();
  ASSERT_NE(motion, nullptr);
  EXPECT_FALSE(motion->isVisible()) << "hidden until the Display menu shows it";
  ShowMotionBar(true);
  ASSERT_TRUE(motion->isVisible());
  FloatingBarFrame* floating = bars_->FloatingFrameOf(motion);
  ASSERT_NE(floating, nullptr) << "the motion controller is docked";
  ASSERT_TRUE(floating->isVisible());
  const Gaps gaps = GapsWithin(frame_->frameGeometry(), floating->frameGeometry());
  EXPECT_EQ(gaps.left, 43);
  EXPECT_EQ(gaps.bottom, 45);
  EXPECT_EQ(frame_->toolBarArea(motion), Qt::NoToolBarArea);

  // The user drags it by its caption; hidden and shown again, it stays there.
  const QPoint caption(30, FloatingBarFrame::kBorder + 5);
  const QPoint start = floating->mapToGlobal(caption);
  const QPoint by(150, -220);
  QTest::mousePress(floating, Qt::LeftButton, Qt::NoModifier, caption);
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(floating, floating->mapFromGlobal(start + by * i / 4));
  QTest::mouseRelease(floating, Qt::LeftButton, Qt::NoModifier, floating->mapFromGlobal(start + by));
  Settle();
  const QPoint moved = floating->pos();
  ASSERT_NE(moved, start - caption) << "the drag did not move the window";
  ShowMotionBar(false);
  EXPECT_FALSE(floating->isVisible());
  ShowMotionBar(true);
  ASSERT_EQ(bars_->FloatingFrameOf(motion), floating);
  EXPECT_EQ(floating->pos(), moved);
  // It docks only along the top and the bottom.
  EXPECT_EQ(motion->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
}

TEST_F(FirstFloatingPlacesTest, TheScriptViewFloatsNearTheUpperRightCornerAndStaysWhereItIsMoved) {
  CScriptView* view = frame_->ScriptView();
  ASSERT_NE(view, nullptr);
  SetScriptViewShown(true);
  Settle();
  ASSERT_TRUE(view->isVisible());
  ASSERT_TRUE(view->isFloating());
  const Gaps gaps = GapsWithin(frame_->frameGeometry(), view->frameGeometry());
  EXPECT_EQ(gaps.right, 27);
  EXPECT_EQ(gaps.top, 47);

  SetScriptViewShown(false);
  const QPoint moved = view->pos() + QPoint(-300, 200);
  view->move(moved);
  SetScriptViewShown(true);
  Settle();
  EXPECT_EQ(view->pos(), moved);
}

// The notation bar docks beside the text bar's place; the motion controller,
// shown as well, floats and takes none of that row.
TEST_F(FirstFloatingPlacesTest, TheNotationBarKeepsEveryButtonWithTheMotionControllerShown) {
  CMfsEditBar* math = bars_->MathBar();
  ASSERT_NE(math, nullptr);
  bars_->ToggleMathBar();
  Settle();
  ShowMotionBar(true);
  ASSERT_TRUE(math->isVisible());
  ASSERT_NE(bars_->FloatingFrameOf(bars_->MotionBar()), nullptr);
  EXPECT_GE(math->width(), math->sizeHint().width());
  EXPECT_LE(math->geometry().right(), frame_->width());
  for (QAction* action : math->actions()) {
    if (!action->isVisible()) continue;
    const QWidget* widget = math->widgetForAction(action);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible()) << action->text().toStdString() << " is behind the overflow button";
  }
  const auto* overflow =
      math->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
  EXPECT_TRUE(overflow == nullptr || !overflow->isVisible());
}

}  // namespace
}  // namespace vgp::testing
