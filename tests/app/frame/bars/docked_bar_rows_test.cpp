// Bars docked together wrap into rows no wider than the window: with the text
// bar and the motion controller (docked by the user: it starts floating) shown
// in a 1024-pixel window, the speed field stays on the bar instead of behind
// the overflow button, and the rows join again when there is room.

#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include "app/frame/bars/floating_bar_frame.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/bars/motion_bar.h"
#include "app/frame/frame_bars.h"
#include "app/shell_fixture.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp::testing {
namespace {

class DockedBarRowsTest : public ShellTest {
 protected:
  // The motion controller docked at the bottom as a double click on its
  // floating window's caption docks it.
  void DockMotionBar() {
    FrameBars* bars = FrameBarsOf(frame_.get());
    FloatingBarFrame* floating = bars->FloatingFrameOf(bars->MotionBar());
    ASSERT_NE(floating, nullptr);
    QTest::mouseDClick(floating, Qt::LeftButton, Qt::NoModifier, QPoint(30, FloatingBarFrame::kBorder + 5));
    Settle();
    ASSERT_EQ(frame_->toolBarArea(bars->MotionBar()), Qt::BottomToolBarArea);
  }
};

TEST_F(DockedBarRowsTest, TheMotionControllerWrapsBelowTheTextBarInANarrowWindow) {
  FrameBars* bars = FrameBarsOf(frame_.get());
  ASSERT_NE(bars, nullptr);
  CFormatBar* format = bars->FormatBar();
  CMotionBar* motion = bars->MotionBar();
  ASSERT_NE(format, nullptr);
  ASSERT_NE(motion, nullptr);
  frame_->resize(1024, 720);
  format->show();
  motion->show();
  Settle();
  DockMotionBar();
  ASSERT_GT(format->sizeHint().width() + motion->sizeHint().width(), frame_->width())
      << "the two bars fit one row: the case is not shown";
  EXPECT_TRUE(frame_->toolBarBreak(motion));
  ASSERT_NE(motion->SpeedField(), nullptr);
  EXPECT_TRUE(motion->SpeedField()->isVisible());
  EXPECT_TRUE(
      frame_->rect().contains(motion->SpeedField()->mapTo(frame_.get(), motion->SpeedField()->rect().bottomRight())));
  // Wide enough for both: one row again.
  frame_->resize(format->sizeHint().width() + motion->sizeHint().width() + 200, 720);
  Settle();
  EXPECT_FALSE(frame_->toolBarBreak(motion));
}

// The notation bar shown beside the text bar's place and the motion
// controller after it: each keeps every button on the bar, whichever of
// them the dock holds first.
TEST_F(DockedBarRowsTest, TheMotionControllerLeavesTheNotationBarItsButtons) {
  FrameBars* bars = FrameBarsOf(frame_.get());
  ASSERT_NE(bars, nullptr);
  CMfsEditBar* math = bars->MathBar();
  CMotionBar* motion = bars->MotionBar();
  ASSERT_NE(math, nullptr);
  ASSERT_NE(motion, nullptr);
  frame_->resize(1024, 720);
  Settle();
  bars->ToggleMathBar();
  Settle();
  ASSERT_TRUE(math->isVisible());
  motion->show();
  Settle();
  DockMotionBar();
  ASSERT_GT(math->sizeHint().width() + motion->sizeHint().width(), frame_->width())
      << "the two bars fit one row: the case is not shown";
  for (QToolBar* bar : std::initializer_list<QToolBar*>{math, motion}) {
    EXPECT_GE(bar->width(), bar->sizeHint().width()) << bar->objectName().toStdString() << " is squeezed";
    EXPECT_LE(bar->geometry().right(), frame_->width()) << bar->objectName().toStdString();
  }
}

}  // namespace
}  // namespace vgp::testing
