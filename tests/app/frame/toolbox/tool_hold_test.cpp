// Press-and-hold on a toolbox button as events and effects, and where its
// pop-up opens.

#include "app/frame/toolbox/tool_hold.h"

#include <gtest/gtest.h>

namespace vgp::testing {
namespace {

// The hold runs no timer of its own: each call returns the effects as flags, so the test plays the
// clock by calling DeadlinePassed itself.
TEST(ToolHoldTest, AQuickReleaseInsideChoosesTheToolWithoutAPopup) {
  ToolHold hold(false);
  EXPECT_EQ(hold.Move(true), kHoldShowPressed | kHoldArmTimer);
  EXPECT_EQ(hold.Move(true), kHoldNothing);  // still inside
  EXPECT_EQ(hold.Release(true), kHoldDisarmTimer | kHoldEnd | kHoldChooseTool);
  EXPECT_TRUE(hold.Ended());
  // A deadline that arrives after the release must not open the pop-up as well.
  EXPECT_EQ(hold.DeadlinePassed(), kHoldNothing);
}

TEST(ToolHoldTest, HoldingInsideUntilTheDeadlineOpensThePopup) {
  ToolHold hold(false);
  hold.Move(true);
  // The exact match also rules out kHoldChooseTool: a hold that opens the pop-up does not choose
  // the button's tool.
  EXPECT_EQ(hold.DeadlinePassed(), kHoldShowPopup | kHoldEnd);
  EXPECT_EQ(hold.Release(true), kHoldNothing);  // the pop-up ended the hold
}

TEST(ToolHoldTest, LeavingReleasesThePressedLookAndComingBackArmsTheDelayAgain) {
  ToolHold hold(false);
  hold.Move(true);
  EXPECT_EQ(hold.Move(false), kHoldShowReleased | kHoldDisarmTimer);
  EXPECT_EQ(hold.DeadlinePassed(), kHoldNothing);  // outside: nothing opens
  EXPECT_EQ(hold.Move(true), kHoldShowPressed | kHoldArmTimer);
  // Leaving already disarmed the timer, yet the release outside reports kHoldDisarmTimer again.
  hold.Move(false);
  // Released outside: nothing is chosen.
  EXPECT_EQ(hold.Release(false), kHoldDisarmTimer | kHoldEnd);
}

TEST(ToolHoldTest, AButtonWhoseGroupIsCurrentOpensAtOnce) {
  ToolHold hold(true);
  // No kHoldArmTimer here: the first move inside both opens the pop-up and ends the hold.
  EXPECT_EQ(hold.Move(true), kHoldShowPressed | kHoldShowPopup | kHoldEnd);
  EXPECT_TRUE(hold.Ended());
}

TEST(ToolHoldTest, ThePopupOpensBesideOrBelowTheButton) {
  const QRect button(10, 100, 47, 47);
  struct Case {
    bool vertical, leftHalf;
    QPoint point;
    bool alignRight;
    int orientation;
  };
  // The edges are origin plus size, 10 + 47 = 57 and 100 + 47 = 147, whereas QRect::right() would
  // give 56. Without vertical, leftHalf changes nothing.
  const Case cases[] = {
      {true, true, {57, 100}, false, 0},
      {true, false, {10, 100}, true, 1},
      {false, true, {10, 147}, false, 2},
      {false, false, {10, 147}, false, 2},
  };
  for (const Case& c : cases) {
    const ToolPopupPlacement place = PlaceToolPopup(button, c.vertical, c.leftHalf);
    EXPECT_EQ(place.point, c.point);
    EXPECT_EQ(place.alignRight, c.alignRight);
    EXPECT_EQ(place.orientation, c.orientation);
    EXPECT_EQ(place.flyoutAnchor, QPoint(10, 100));
  }
}

}  // namespace
}  // namespace vgp::testing
