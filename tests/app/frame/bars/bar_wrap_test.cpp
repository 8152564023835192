// A floating bar folds its groups into rows and takes the narrowest shape
// that is no taller than its own layout.

#include "app/frame/bars/bar_wrap.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vgp
