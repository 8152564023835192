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
  // A row of its own, below the text bar's.
  EXPECT_GE(motion->geometry().top(), format->geometry().bottom());
  ASSERT_NE(motion->SpeedField(), nullptr);
  EXPECT_TRUE(motion->SpeedField()->isVisible());
  EXPECT_TRUE(
      frame_->rect().contains(motion->SpeedField()->mapTo(frame_.get(), motion->SpeedField()->rect().bottomRight())));
  // Wide enough for both: one row again.
  frame_->resize(format->sizeHint().width() + motion->sizeHint().width() + 200, 720);
  Settle();
  EXPECT_EQ(motion->geometry().top(), format->geometry().top());
  EXPECT_GE(motion->geometry().left(), format->geometry().right());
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

// The notation bar shown while the text bar is docked: beside it when the
// two fit the window's width, else at the dock's left edge on the row below
// it, never above.
TEST_F(DockedBarRowsTest, TheNotationBarDocksBesideTheTextBarOrBelowIt) {
  FrameBars* bars = FrameBarsOf(frame_.get());
  ASSERT_NE(bars, nullptr);
  CFormatBar* format = bars->FormatBar();
  CMfsEditBar* math = bars->MathBar();
  ASSERT_NE(format, nullptr);
  ASSERT_NE(math, nullptr);
  const int both = format->sizeHint().width() + math->sizeHint().width();
  for (const bool room : {false, true}) {
    SCOPED_TRACE(room ? "wide window" : "narrow window");
    frame_->resize(room ? both + 200 : 1024, 720);
    format->show();
    Settle();
    bars->ToggleMathBar();
    Settle();
    ASSERT_TRUE(math->isVisible());
    ASSERT_EQ(frame_->toolBarArea(math), Qt::BottomToolBarArea);
    if (!room) {
      ASSERT_GT(both, frame_->width()) << "the two bars fit one row: the case is not shown";
    }
    const QRect text = format->geometry();
    const QRect notation = math->geometry();
    if (room) {
      EXPECT_EQ(notation.top(), text.top());
      EXPECT_GE(notation.left(), text.right());
    } else {
      EXPECT_GE(notation.top(), text.bottom()) << "the notation bar lies above the text bar";
      EXPECT_LE(notation.left(), text.left());
    }
    bars->ToggleMathBar();
    Settle();
    ASSERT_FALSE(math->isVisible());
  }
}

}  // namespace
}  // namespace vgp::testing
