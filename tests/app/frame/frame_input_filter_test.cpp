// What the main window does with input of its own: the middle button walks
// the toolbox, the keyboard's application-command keys run their commands,
// and losing the desktop's activation ends a construction under way.

#include "app/frame/frame_input_filter.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QTest>
#include <set>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class FrameInputFilterTest : public ShellTest {
 protected:
  // Keys that have no character: QTest cannot type them, the keyboard sends them as they are.
  void Press(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view_, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view_, &release);
    Settle();
  }
};

TEST_F(FrameInputFilterTest, TheMiddleButtonWalksTheToolboxRoundToTheFirstTool) {
  Use(kMoveArrowTool);
  std::set<int32_t> seen;
  int clicks = 0;
  do {
    QTest::mouseClick(view_, Qt::MiddleButton, {}, QPoint(200, 200));
    Settle();
    seen.insert(CurrentTool());
    ++clicks;
  } while (CurrentTool() != kMoveArrowTool && clicks < 30);
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  // Every top-level entry of the toolbox came round once.
  EXPECT_GE(seen.size(), 5u);
  EXPECT_EQ(static_cast<size_t>(clicks), seen.size());
}

TEST_F(FrameInputFilterTest, ApplicationCommandKeysRunTheirCommands) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 100});
  Use(kMoveArrowTool);
  ASSERT_EQ(Objects(kStraightKind).size(), 1u);
  Press(Qt::Key_Undo);
  EXPECT_TRUE(Objects(kStraightKind).empty());
  Press(Qt::Key_Redo);
  EXPECT_EQ(Objects(kStraightKind).size(), 1u);
  const qsizetype windows = frame_->Workspace()->subWindowList().size();
  Press(Qt::Key_New);
  EXPECT_EQ(frame_->Workspace()->subWindowList().size(), windows + 1);
}

TEST(AppCommandKeys, EachKeyStandsForItsCommandAndOtherKeysForNone) {
  EXPECT_EQ(AppCommandOfKey(Qt::Key_Help), 27);
  EXPECT_EQ(AppCommandOfKey(Qt::Key_Save), 32);
  EXPECT_EQ(AppCommandOfKey(Qt::Key_Paste), 38);
  EXPECT_EQ(AppCommandOfKey(Qt::Key_A), -1);
  EXPECT_EQ(AppCommandOfKey(Qt::Key_Print), -1);  // print screen is no command
}

TEST_F(FrameInputFilterTest, LosingTheDesktopEndsAConstructionUnderWay) {
  Use(kSegmentTool);
  Click({100, 100});
  Move({200, 150});
  Settle();
  ASSERT_TRUE(ActivityRunning(activity::kConstruction));
  FrameInputFilter* filter = nullptr;
  for (QObject* child : frame_->children())
    if (auto* found = dynamic_cast<FrameInputFilter*>(child)) filter = found;
  ASSERT_NE(filter, nullptr);
  filter->OnActivation(false);
  Settle();
  EXPECT_FALSE(ActivityRunning(activity::kConstruction));
  filter->OnActivation(true);
}

}  // namespace
}  // namespace vgp::testing
