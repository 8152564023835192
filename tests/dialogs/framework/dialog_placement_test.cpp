// Where dialogs open: centred across the main window a third of the way down,
// and kept on the desktop.

#include "dialogs/framework/dialog_placement.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

TEST(DialogPlacementTest, FirstPlaceIsCentredAcrossAndAThirdDown) {
  struct Case {
    QRect dialog, main;
    QPoint expected;
  } cases[] = {
      {{0, 0, 200, 100}, {0, 0, 800, 600}, {300, 166}},
      // Halves truncate toward zero, also below zero.
      {{0, 0, 201, 101}, {0, 0, 800, 600}, {299, 166}},
      {{0, 0, 300, 200}, {-400, -300, 200, 200}, {-450, -200}},
      {{0, 0, 100, 50}, {100, 50, 401, 301}, {250, 117}},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultDialogPlacement(c.dialog, c.main), c.expected);
}

TEST(DialogPlacementTest, ADialogStickingOutIsPushedBackOntoTheDesktop) {
  const QRect desktop(0, 0, 1024, 768);
  const QRect dialog(0, 0, 200, 100);
  struct Case {
    QPoint at, expected;
  } cases[] = {
      {{10, 10}, {10, 10}}, {{-30, 10}, {0, 10}},   {{900, 10}, {824, 10}},
      {{10, -5}, {10, 0}},  {{10, 700}, {10, 668}}, {{-1, 769}, {0, 668}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClampRectToDesktop(dialog, c.at, desktop), c.expected);
  // Wider than the desktop: the left edge wins.
  EXPECT_EQ(ClampRectToDesktop(QRect(0, 0, 2000, 100), QPoint(-50, 0), desktop), QPoint(0, 0));
}

TEST(DialogPlacementTest, AStoreRemembersOnlyOnceSomethingWasStored) {
  PlacementStore store;
  QPoint point(1, 2);
  EXPECT_FALSE(UsePlacementStore(store, false, point));
  point = QPoint(40, 50);
  EXPECT_TRUE(UsePlacementStore(store, true, point));
  QPoint back;
  EXPECT_TRUE(UsePlacementStore(store, false, back));
  EXPECT_EQ(back, QPoint(40, 50));
}

// A dialog that waits for clicks in the sketch stays where it is when it
// covers none of the objects, else moves beside them, on the desktop, to
// the side that covers least: right, left, below, above, in that order of
// preference.
TEST(DialogPlacementTest, ADialogThatCoversTheObjectsToClickMovesBesideThem) {
  const QRect desktop(0, 0, 1400, 1000);
  const QRect dialog(0, 0, 300, 200);
  struct Case {
    const char* what;
    QPoint at;
    QRect area;
    QPoint expected;
  };
  const Case cases[] = {
      {"nothing covered", {50, 50}, {600, 400, 200, 200}, {50, 50}},
      {"no area", {500, 300}, {}, {500, 300}},
      {"room on the right", {550, 300}, {500, 250, 400, 300}, {908, 300}},
      {"the right edge is too near: left", {550, 300}, {600, 250, 700, 300}, {292, 300}},
      {"wide area: below", {550, 300}, {100, 250, 1200, 300}, {550, 558}},
      {"wide area low on the desktop: above", {550, 600}, {100, 500, 1200, 400}, {550, 292}},
  };
  for (const Case& c : cases) {
    const QPoint placed = PlaceOffArea(dialog, c.at, c.area, desktop);
    EXPECT_EQ(placed, c.expected) << c.what;
    EXPECT_TRUE(desktop.contains(QRect(placed, dialog.size()))) << c.what;
  }
  // An area that fills the desktop leaves the dialog where it was.
  EXPECT_EQ(PlaceOffArea(dialog, {550, 300}, desktop, desktop), QPoint(550, 300));
}

}  // namespace
}  // namespace vgp
