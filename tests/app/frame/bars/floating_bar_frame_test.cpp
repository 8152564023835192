// A bar torn out of its dock lives in a window of its own: dragging that
// window's edges folds the bar's groups into rows (and back), its caption's
// double click docks the bar again, and its close box hides the bar.

#include "app/frame/bars/floating_bar_frame.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <cstdlib>

#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/bars/motion_bar.h"
#include "app/frame/frame_bars.h"
#include "app/shell_fixture.h"
#include "dialogs/widgets/menu_button.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp::testing {
namespace {

// Floats the motion bar in a window of its own, works that window with synthetic mouse and key
// events, and checks the row count, the geometry and where the bar ends up. Drag turns a press
// point and a screen offset into a press, four moves and a release, and
// ExpectControlsLaidOutInside checks the arrangement that results. SetUp fills bars_, motion_ and
// floating_; a fatal failure there makes googletest skip the test body, so the tests use the
// pointers unchecked. Docking the bar destroys the window, after which floating_ must not be used.
class FloatingBarFrameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    bars_ = FrameBarsOf(frame_.get());
    ASSERT_NE(bars_, nullptr);
    motion_ = bars_->MotionBar();
    ASSERT_NE(motion_, nullptr);
    motion_->show();
    Settle();
    floating_ = bars_->FloatBar(motion_, QPoint(60, 80));
    ASSERT_NE(floating_, nullptr);
    Settle();
  }

  // Drags from a point of the floating window by an offset on the screen, as
  // the pointer would while the window moves under it.
  void Drag(QPoint from, QPoint by) {
    const QPoint start = floating_->mapToGlobal(from);
    QTest::mousePress(floating_, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 4;
    // Each target is fixed on the screen and mapped into the window just before it is sent,
    // because the previous move may have shifted the window under the pointer. With by = (0, 400)
    // the targets lie 100, 200, 300 and 400 pixels below start.
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(floating_, floating_->mapFromGlobal(start + by * i / steps));
    QTest::mouseRelease(floating_, Qt::LeftButton, Qt::NoModifier, floating_->mapFromGlobal(start + by));
    Settle();
  }

  // Every shown control of the bar lies inside the bar, and no two overlap.
  void ExpectControlsLaidOutInside() {
    std::vector<QRect> taken;
    for (QAction* action : motion_->actions()) {
      QWidget* widget = motion_->widgetForAction(action);
      if (widget == nullptr || widget->isHidden() || action->isSeparator()) continue;
      const QRect place = widget->geometry();
      EXPECT_TRUE(motion_->rect().contains(place)) << widget->objectName().toStdString();
      // Comparing with the controls already taken covers each pair once. Controls that stand edge
      // to edge pass, since QRect::intersects() needs a shared pixel.
      for (const QRect& other : taken) EXPECT_FALSE(other.intersects(place)) << widget->objectName().toStdString();
      taken.push_back(place);
    }
    // geometry() is in the parent's coordinates, so this check relies on the bar being a direct
    // child of the floating window.
    EXPECT_TRUE(floating_->rect().contains(motion_->geometry()));
  }

  FrameBars* bars_ = nullptr;
  CMotionBar* motion_ = nullptr;
  FloatingBarFrame* floating_ = nullptr;
};

TEST_F(FloatingBarFrameTest, TheTornOutBarShowsInOneRowInItsOwnWindow) {
  EXPECT_EQ(bars_->FloatingFrameOf(motion_), floating_);
  EXPECT_TRUE(floating_->isWindow());
  EXPECT_TRUE(floating_->isVisible());
  EXPECT_EQ(floating_->windowTitle(), motion_->windowTitle());
  EXPECT_EQ(floating_->Rows(), 1);
  ASSERT_NE(motion_->SpeedField(), nullptr);
  EXPECT_TRUE(motion_->SpeedField()->isVisible());
  ExpectControlsLaidOutInside();
}

TEST_F(FloatingBarFrameTest, DraggingTheRightEdgeInFoldsTheGroupsAndOutUnfoldsThem) {
  const int wide = floating_->width();
  const QPoint rightEdge(floating_->width() - 2, floating_->height() / 2);
  Drag(rightEdge, QPoint(-(wide / 2), 0));
  EXPECT_GE(floating_->Rows(), 2);
  EXPECT_LT(floating_->width(), wide);
  // For a width of 400 the drag asks for 200, and the folded window may be at most 210 wide.
  EXPECT_LE(floating_->width(), wide - wide / 2 + 10);
  // The speed field and its arrows stay together on the folded bar.
  ASSERT_NE(motion_->SpeedField(), nullptr);
  EXPECT_TRUE(motion_->SpeedField()->isVisible());
  EXPECT_TRUE(motion_->TargetButton()->isVisible());
  ExpectControlsLaidOutInside();
  const int tallHeight = floating_->height();
  EXPECT_GT(tallHeight, motion_->ButtonSize().height() * 2);

  // Out again: one row, as wide as at first.
  Drag(QPoint(floating_->width() - 2, floating_->height() / 2), QPoint(wide, 0));
  EXPECT_EQ(floating_->Rows(), 1);
  // The pointer ends well beyond the one-row width, yet the window must come back to exactly its
  // first width: the layout sets the size, not the pointer.
  EXPECT_EQ(floating_->width(), wide);
  EXPECT_LT(floating_->height(), tallHeight);
  ExpectControlsLaidOutInside();
}

TEST_F(FloatingBarFrameTest, EscapeOrTheRightButtonDuringADragPutsTheWindowBack) {
  // Both passes compare with this one rectangle, so the second also relies on the first having put
  // the window back.
  const QRect before = floating_->geometry();
  for (bool escape : {true, false}) {
    const QPoint rightEdge(floating_->width() - 2, floating_->height() / 2);
    QTest::mousePress(floating_, Qt::LeftButton, Qt::NoModifier, rightEdge);
    QTest::mouseMove(floating_, rightEdge - QPoint(before.width() / 2, 0));
    // The bar has to fold while the button is still down; otherwise cancelling would have nothing
    // to undo.
    ASSERT_GE(floating_->Rows(), 2);
    if (escape)
      QTest::keyClick(floating_, Qt::Key_Escape);
    else
      QTest::mousePress(floating_, Qt::RightButton, Qt::NoModifier, rightEdge - QPoint(before.width() / 2, 0));
    EXPECT_EQ(floating_->geometry(), before) << escape;
    EXPECT_EQ(floating_->Rows(), 1) << escape;
    // The drag is over: the pointer moving on changes nothing.
    QTest::mouseMove(floating_, QPoint(10, floating_->height() / 2));
    // The left button is still held when the drag is cancelled, so its release arrives later and
    // must not resize the window either.
    QTest::mouseRelease(floating_, Qt::LeftButton, Qt::NoModifier, QPoint(10, floating_->height() / 2));
    EXPECT_EQ(floating_->geometry(), before) << escape;
  }
}

TEST_F(FloatingBarFrameTest, DraggingTheBottomEdgeDownGivesTheNarrowestShapeOfThatHeight) {
  const QRect before = floating_->geometry();
  // Asks for far more height than the bar can use, so the groups and not the pointer decide the
  // final shape.
  Drag(QPoint(floating_->width() / 2, floating_->height() - 2), QPoint(0, 400));
  // Every group on a row of its own: as narrow as the widest group, the target button.
  EXPECT_GE(floating_->Rows(), 3);
  EXPECT_LT(floating_->width(), before.width() / 2);
  EXPECT_GE(floating_->width(), motion_->TargetButton()->width());
  // The top and left edges stay where they were.
  EXPECT_EQ(floating_->geometry().topLeft(), before.topLeft());
  ExpectControlsLaidOutInside();
}

TEST_F(FloatingBarFrameTest, DraggingTheLeftEdgeKeepsTheRightEdge) {
  const QRect before = floating_->geometry();
  Drag(QPoint(1, floating_->height() / 2), QPoint(before.width() / 2, 0));
  EXPECT_GE(floating_->Rows(), 2);
  // The left edge has to move by exactly the width lost. A window at 60 that is 400 wide and folds
  // to 200 must end at 260, with right() still 459.
  EXPECT_EQ(floating_->geometry().right(), before.right());
  ExpectControlsLaidOutInside();
}

TEST_F(FloatingBarFrameTest, TheCaptionMovesTheWindowWithoutFoldingTheBar) {
  const QRect before = floating_->geometry();
  // The press is just below the top border, inside the caption, and far from the close box at the
  // other end.
  Drag(QPoint(30, FloatingBarFrame::kBorder + 5), QPoint(40, 30));
  EXPECT_EQ(floating_->geometry(), before.translated(40, 30));
  EXPECT_EQ(floating_->Rows(), 1);
}

TEST_F(FloatingBarFrameTest, ADoubleClickOnTheCaptionDocksTheBarAgain) {
  // The QPointer turns null when the window is destroyed, while floating_ would keep the old
  // address.
  QPointer<FloatingBarFrame> window = floating_;
  QTest::mouseDClick(floating_, Qt::LeftButton, Qt::NoModifier, QPoint(30, FloatingBarFrame::kBorder + 5));
  Settle();
  // Sends the pending deferred deletions now, so that a window given up with deleteLater() is gone
  // before the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(motion_->parentWidget(), frame_.get());
  EXPECT_EQ(frame_->toolBarArea(motion_), Qt::BottomToolBarArea);
  EXPECT_TRUE(motion_->isVisible());
  EXPECT_EQ(bars_->FloatingFrameOf(motion_), nullptr);
  // Its own layout is back: the controls are in one row again.
  ASSERT_NE(motion_->SpeedField(), nullptr);
  EXPECT_TRUE(motion_->SpeedField()->isVisible());
  // mapTo() puts both centres in the bar's coordinates, however deeply each control is nested. The
  // 4 pixels allowed below cover unequal control heights, not a second row.
  const int fieldMiddle = motion_->SpeedField()->mapTo(motion_, motion_->SpeedField()->rect().center()).y();
  const int targetMiddle = motion_->TargetButton()->mapTo(motion_, motion_->TargetButton()->rect().center()).y();
  EXPECT_LE(std::abs(fieldMiddle - targetMiddle), 4);
}

TEST_F(FloatingBarFrameTest, DroppedOnTheWindowsTopOrBottomEdgeTheBarDocksThere) {
  const struct {
    bool bottom;
    Qt::ToolBarArea area;
  } cases[] = {{true, Qt::BottomToolBarArea}, {false, Qt::TopToolBarArea}};
  for (const auto& c : cases) {
    // The pass before docked the bar and lost its window, so the bar is torn out again.
    if (floating_ == nullptr) floating_ = bars_->FloatBar(motion_, QPoint(60, 80));
    Settle();
    QPointer<FloatingBarFrame> window = floating_;
    // First a drop in the middle of the sketch: it only moves.
    QWidget* centre = frame_->centralWidget();
    const QPoint caption(30, FloatingBarFrame::kBorder + 5);
    const QPoint middle = centre->mapToGlobal(centre->rect().center());
    // The offset runs from the grabbed caption point to the target, so the pointer itself, not the
    // window's corner, ends at the middle.
    Drag(caption, middle - floating_->mapToGlobal(caption));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(bars_->FloatingFrameOf(motion_), floating_);
    // Then onto the edge.
    const QPoint edge = centre->mapToGlobal(c.bottom ? centre->rect().bottomLeft() + QPoint(200, -4)
                                                     : centre->rect().topLeft() + QPoint(200, 4));
    // Here the pointer is released 4 pixels inside the central widget's top or bottom edge, 200
    // from its left.
    Drag(caption, edge - floating_->mapToGlobal(caption));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << c.bottom;
    EXPECT_EQ(motion_->parentWidget(), frame_.get());
    EXPECT_EQ(frame_->toolBarArea(motion_), c.area);
    EXPECT_TRUE(motion_->isVisible());
    floating_ = nullptr;
  }
}

TEST_F(FloatingBarFrameTest, TheCloseBoxHidesTheBarAndShowingTheBarShowsTheWindow) {
  const int side = FloatingBarFrame::kCaption - 4;
  // The box is inset 2 pixels within the caption, and this is its centre. With a caption of 20 the
  // side would be 16 and the centre 2 + 8 = 10 below the border, half way down the caption.
  const QPoint closeBox(floating_->width() - FloatingBarFrame::kBorder - 2 - side / 2,
                        FloatingBarFrame::kBorder + 2 + side / 2);
  QTest::mouseClick(floating_, Qt::LeftButton, Qt::NoModifier, closeBox);
  Settle();
  // isHidden() asks whether the bar itself was hidden; a false isVisible() could come from its
  // hidden window alone.
  EXPECT_TRUE(motion_->isHidden());
  EXPECT_FALSE(floating_->isVisible());
  motion_->show();
  Settle();
  EXPECT_TRUE(floating_->isVisible());
  EXPECT_TRUE(motion_->isVisible());
}

TEST_F(FloatingBarFrameTest, TheMathBarShownAgainStaysInItsFloatingWindow) {
  CMfsEditBar* math = bars_->MathBar();
  ASSERT_NE(math, nullptr);
  bars_->ToggleMathBar();
  Settle();
  ASSERT_TRUE(math->isVisible());
  FloatingBarFrame* window = bars_->FloatBar(math, QPoint(300, 300));
  Settle();
  bars_->ToggleMathBar();
  Settle();
  EXPECT_TRUE(math->isHidden());
  EXPECT_FALSE(window->isVisible());
  bars_->ToggleMathBar();
  Settle();
  // The same window must come back: a new one would lose the place, and a docked bar would give
  // null here.
  EXPECT_EQ(bars_->FloatingFrameOf(math), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(math->isVisible());
}

}  // namespace
}  // namespace vgp::testing
