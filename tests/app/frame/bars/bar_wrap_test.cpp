// A floating bar folds its groups into rows and takes the narrowest shape
// that is no taller than its own layout.

#include "app/frame/bars/bar_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vgp {
namespace {

BarItem Sep(int width) { return {width, true, false, false}; }
BarItem Placeholder(int width) { return {width, true, true, false}; }
BarItem Button() { return {0, false, true, false}; }
BarItem Hidden() { return {0, false, true, true}; }

// The motion controller: the target button's placeholder, then groups of two
// buttons, two buttons and the label, field and spin placeholders.
std::vector<BarItem> MotionBar() {
  return {Placeholder(201), Sep(8), Button(),        Button(),         Sep(8),         Button(),
          Button(),         Sep(8), Placeholder(40), Placeholder(145), Placeholder(16)};
}

TEST(BarWrapTest, GroupsWrapWholeAndDropTheirLeadingSeparator) {
  const std::vector<BarItem> bar = MotionBar();
  const struct {
    int wrapWidth;
    int width;
    int height;
  } cases[] = {
      // Everything in one row: 201 + 8+96 + 8+96 + 8+201.
      {1000, 618, 28},
      {618, 618, 28},
      // The last group (8 + 201) goes to a second row without its separator.
      {617, 409, 62},
      // 201 + 104 | 96 + 209: the third group opens the second row.
      {408, 305, 62},
      // 201 | 96 + 104 | 201.
      {300, 201, 96},
      // Narrower than the widest group: every group takes a row of its own.
      {100, 201, 130},
  };
  for (const auto& c : cases) {
    const BarWrap wrap = WrapBarItems(bar, 48, 28, c.wrapWidth);
    EXPECT_EQ(wrap.width, c.width) << c.wrapWidth;
    EXPECT_EQ(wrap.height, c.height) << c.wrapWidth;
  }
}

TEST(BarWrapTest, HiddenButtonsTakeNoRoomAndPlaceholdersStayInTheirGroup) {
  const std::vector<BarItem> bar = {Button(), Hidden(), Button(), Sep(6), Placeholder(100), Button(), Sep(6), Button()};
  EXPECT_EQ(WrapBarItems(bar, 30, 20, 1000).width, 60 + 6 + 130 + 6 + 30);
  // 60 | 100 + 30 | 30: the placeholder and the button after it never part.
  const BarWrap wrap = WrapBarItems(bar, 30, 20, 135);
  EXPECT_EQ(wrap.width, 130);
  EXPECT_EQ(wrap.height, 20 + 2 * 26);
  EXPECT_EQ(WrapBarItems({}, 30, 20, 100).width, 0);
}

TEST(BarWrapTest, TheFloatingShapeIsTheNarrowestOfItsHeight) {
  const std::vector<BarItem> bar = MotionBar();
  // Laid out in one row, the bar keeps its one row at the narrowest width that holds it.
  BarWrap size = CalcDynamicLayoutSize(bar, 48, 28, 618, 28, 4, 4);
  EXPECT_EQ(size.width, 618 - 4);
  EXPECT_EQ(size.height, 28);
  // Given the height of three rows, it folds to the width of its widest group.
  size = CalcDynamicLayoutSize(bar, 48, 28, 618, 96, 0, 0);
  EXPECT_EQ(size.width, 201);
  EXPECT_EQ(size.height, 96);
  // Two rows' height: the narrowest two-row shape is 305 wide.
  size = CalcDynamicLayoutSize(bar, 48, 28, 618, 62, 0, 0);
  EXPECT_EQ(size.width, 305);
  EXPECT_EQ(size.height, 62);
}

TEST(BarWrapTest, PlacesFollowTheWrapAndDropALeadingSeparator) {
  const std::vector<BarItem> bar = MotionBar();
  // Two rows at 408: 201 + 8 + 48 + 48 | 48 + 48 + 8 + 40 + 145 + 16.
  const std::vector<BarPlace> places = PlaceBarItems(bar, 48, 408);
  ASSERT_EQ(places.size(), bar.size());
  const BarPlace expected[] = {{0, 0, true},   {0, 201, true}, {0, 209, true}, {0, 257, true},
                               {1, 0, false},  {1, 0, true},   {1, 48, true},  {1, 96, true},
                               {1, 104, true}, {1, 144, true}, {1, 289, true}};
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].row, expected[i].row) << i;
    EXPECT_EQ(places[i].x, expected[i].x) << i;
    EXPECT_EQ(places[i].shown, expected[i].shown) << i;
  }
  // Every row ends where the wrap says the widest one does.
  int widest = 0;
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].shown) widest = std::max(widest, places[i].x + (bar[i].separator ? bar[i].width : 48));
  EXPECT_EQ(widest, WrapBarItems(bar, 48, 28, 408).width);
  // A hidden button keeps no place.
  const std::vector<BarItem> withHidden = {Button(), Hidden(), Button()};
  const std::vector<BarPlace> hidden = PlaceBarItems(withHidden, 30, 1000);
  EXPECT_FALSE(hidden[1].shown);
  EXPECT_EQ(hidden[2].x, 30);
}

TEST(BarWrapTest, DraggedEdgesAskForTheNarrowestShapeOfAWidthOrHeight) {
  const std::vector<BarItem> bar = MotionBar();
  const struct {
    bool byWidth;
    int asked;
    int width;
    int height;
  } cases[] = {
      {true, 2000, 618, 28}, {true, 500, 305, 62}, {true, 350, 305, 62}, {true, 250, 201, 96},  {true, 0, 201, 130},
      {false, 10, 618, 28},  {false, 28, 618, 28}, {false, 70, 305, 62}, {false, 100, 201, 96}, {false, 500, 201, 96},
  };
  for (const auto& c : cases) {
    const BarWrap size = c.byWidth ? WrapBarToWidth(bar, 48, 28, c.asked) : WrapBarToHeight(bar, 48, 28, c.asked);
    EXPECT_EQ(size.width, c.width) << c.byWidth << " " << c.asked;
    EXPECT_EQ(size.height, c.height) << c.byWidth << " " << c.asked;
  }
}

}  // namespace
}  // namespace vgp
