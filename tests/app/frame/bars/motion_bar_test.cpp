// The motion controller on a real sketch: a point on a circle animated from
// the bar, its target named on the button, slowed, paused and stopped; the
// controls disabled while nothing moves; a typed speed that is no number
// refused with a beep.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/motion/motion_bar_commands.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "app/frame/bars/motion_bar.h"
#include "app/point_on_circle_fixture.h"

namespace vgp::testing {
namespace {

// Drives the motion bar while one selected point is animated, and compares its controls with the
// state of the motion. SetUp shows the bar and keeps the point at the head of the selection; the
// tests press buttons through OnMotionButton, let events run with Settle, and read the result
// through Running and MotionBarSpeedRange. The speed field and the target pop-up are tested only
// after an animation has been started.
class MotionBarTest : public PointOnCircleTest {
 protected:
  void SetUp() override {
    PointOnCircleTest::SetUp();
    bar_ = MotionBarOf(frame_.get());
    ASSERT_NE(bar_, nullptr);
    bar_->show();
    FrontSketchScope front;
    ASSERT_NE(Page()->selectionHead, nullptr);
    point_ = Page()->selectionHead;
  }
  CMotionBar* bar_ = nullptr;
  GObj* point_ = nullptr;
};

TEST_F(MotionBarTest, TheBarAnimatesSlowsPausesAndStopsTheSelectedPoint) {
  bar_->RefreshAll();
  EXPECT_FALSE(bar_->ButtonAction(kMotionStop)->isEnabled());
  EXPECT_FALSE(bar_->SpeedField()->isEnabled());
  EXPECT_TRUE(bar_->ButtonAction(kMotionAnimate)->isEnabled());

  bar_->OnMotionButton(kMotionAnimate);
  Settle();
  ASSERT_EQ(Running(), 1);
  EXPECT_TRUE(bar_->ButtonAction(kMotionStop)->isEnabled());
  EXPECT_TRUE(bar_->ButtonAction(kMotionAnimate)->isChecked());
  EXPECT_TRUE(bar_->SpeedField()->isEnabled());
  const QString speed = bar_->SpeedField()->text();
  EXPECT_FALSE(speed.isEmpty());
  // The selected point is the target, named on the button.
  EXPECT_TRUE(bar_->TargetButton()->isEnabled());
  EXPECT_TRUE(bar_->TargetButton()->ArrowActive());
  EXPECT_FALSE(bar_->TargetButton()->text().isEmpty());

  // Only the low ends are compared; high is passed to both calls and overwritten by the second.
  double before = 0, after = 0, high = 0;
  {
    FrontSketchScope front;
    ASSERT_TRUE(MotionBarSpeedRange(before, high));
    ASSERT_TRUE(RunMotionBarCommand(4));  // slower
    ASSERT_TRUE(MotionBarSpeedRange(after, high));
  }
  EXPECT_LT(after, before);

  bar_->OnMotionButton(kMotionPauseAll);
  EXPECT_TRUE(bar_->ButtonAction(kMotionPauseAll)->isChecked());
  // The same button resumes, so a second press has to clear the check mark.
  bar_->OnMotionButton(kMotionPauseAll);
  EXPECT_FALSE(bar_->ButtonAction(kMotionPauseAll)->isChecked());

  bar_->OnMotionButton(kMotionStop);
  Settle();
  EXPECT_EQ(Running(), 0);
  EXPECT_FALSE(bar_->ButtonAction(kMotionStop)->isEnabled());
  EXPECT_TRUE(bar_->SpeedField()->text().isEmpty());
}

TEST_F(MotionBarTest, TheHoveredTargetLightsUpAndGoesBackWhenThePopupCloses) {
  bar_->OnMotionButton(kMotionAnimate);
  Settle();
  ASSERT_EQ(Running(), 1);
  ASSERT_FALSE(HasDrawFlag(point_, kDrawFlagHighlighted));
  bool litOnItem = false;
  bool litAfterLeaving = true;
  bool seen = false;
  // The pop-up runs its own loop: the item is hovered from inside it.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    seen = true;
    const QList<QAction*> items = menu->actions();
    menu->setActiveAction(items.back());
    litOnItem = HasDrawFlag(point_, kDrawFlagHighlighted);
    // The pointer leaves the items: the target goes back.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(menu, &leave);
    // Lets anything the leave event queued run before the flag is read.
    QApplication::processEvents();
    litAfterLeaving = HasDrawFlag(point_, kDrawFlagHighlighted);
    // Lights the target once more, so that the check after the pop-up tests closing the menu and
    // not the leave event.
    menu->setActiveAction(items.back());
    menu->close();
  });
  // Does not return until the timer's function has closed the menu, so that function must be
  // queued beforehand. The flag seen tells a pop-up that never opened from one whose item never
  // lit.
  bar_->ShowTargetPopup();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(litOnItem);
  EXPECT_FALSE(litAfterLeaving);
  EXPECT_FALSE(HasDrawFlag(point_, kDrawFlagHighlighted));
}

TEST_F(MotionBarTest, ATypedSpeedIsAppliedAndOneThatIsNoNumberIsRefused) {
  bar_->OnMotionButton(kMotionAnimate);
  Settle();
  ASSERT_EQ(Running(), 1);
  bar_->SpeedField()->setText(QStringLiteral("2"));
  // setText() does not emit editingFinished() or returnPressed(), so the field is applied by hand.
  bar_->ApplySpeedField();
  double low = 0, high = 0;
  {
    FrontSketchScope front;
    ASSERT_TRUE(MotionBarSpeedRange(low, high));
  }
  EXPECT_NEAR(low, 2.0, 1e-9);
  EXPECT_EQ(bar_->SpeedField()->text(), QStringLiteral("2.0"));
  for (const char* bad : {"abc", "0", "-1"}) {
    bar_->SpeedField()->setText(QString::fromLatin1(bad));
    bar_->ApplySpeedField();
    // 0 and -1 are numbers but are refused like abc; the field goes back to the last accepted
    // speed.
    EXPECT_EQ(bar_->SpeedField()->text(), QStringLiteral("2.0")) << bad;
  }
  // Animate has the code 0 and the target button gives -1, so a caller cannot take 0 to mean no
  // code.
  EXPECT_EQ(MotionCodeOfButton(kMotionTarget), -1);
  EXPECT_EQ(MotionCodeOfButton(kMotionReverse), 7);
  EXPECT_EQ(MotionCodeOfButton(kMotionAnimate), 0);
}

}  // namespace
}  // namespace vgp::testing
