// The divider between the result group and the formula box: the zones under
// the pointer and the limits of a move, as a table over one arrangement.

#include "dialogs/calculator/calculator_divider.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// A result group 60 high over a formula box 80 high, 10 pixels apart.
CalculatorDividerRects Arrangement(int resultHeight = 60, int formulaHeight = 80) {
  CalculatorDividerRects r;
  r.resultGroup = QRect(10, 10, 200, resultHeight);
  r.result = QRect(16, 24, 188, resultHeight - 20);
  r.message = QRect(16, 24, 188, resultHeight - 20);
  const int formulaTop = r.resultGroup.bottom() + 11;
  r.formulaGroup = QRect(10, formulaTop - 14, 200, formulaHeight + 20);
  r.formula = QRect(16, formulaTop, 188, formulaHeight);
  return r;
}

TEST(CalculatorDividerTest, MovesStopWhereEitherSideWouldBeLowerThan36Pixels) {
  struct Case {
    int resultHeight;
    int formulaHeight;
    int asked;
    int moved;
  };
  const Case cases[] = {
      {60, 80, -10, -10},                                         // within the room
      {60, 80, -24, -24},                                         // down to 36 exactly
      {60, 80, -100, -24},                                        // stopped at 36
      {60, 80, 30, 30},    {60, 80, 44, 44}, {60, 80, 1000, 44},  // the formula box keeps 36
      {36, 80, -5, 0},                                            // no room upwards
      {60, 36, 5, 0},                                             // none downwards
      {30, 80, -5, 0},                                            // already below: an upward move cannot go on
      {60, 80, 0, 0},                                             // nothing to put right
      {30, 80, 0, 6},                                             // a resize left the result too low: it comes back
      {60, 30, 0, -6},                                            // likewise the formula box
      {30, 38, 0, 2},                                             // only as far as the formula box can give
  };
  for (const Case& c : cases) {
    CalculatorDividerRects r = Arrangement(c.resultHeight, c.formulaHeight);
    const CalculatorDividerRects before = r;
    EXPECT_EQ(MoveDivider(r, c.asked), c.moved) << c.resultHeight << "/" << c.formulaHeight << " by " << c.asked;
    EXPECT_EQ(r.resultGroup.height(), before.resultGroup.height() + c.moved);
    EXPECT_EQ(r.result.height(), before.result.height() + c.moved);
    EXPECT_EQ(r.message.height(), before.message.height() + c.moved);
    EXPECT_EQ(r.formulaGroup.top(), before.formulaGroup.top() + c.moved);
    EXPECT_EQ(r.formula.top(), before.formula.top() + c.moved);
    EXPECT_EQ(r.formula.bottom(), before.formula.bottom()) << "the formula box keeps its bottom";
    EXPECT_EQ(r.resultGroup.top(), before.resultGroup.top()) << "the result group keeps its top";
  }
}

TEST(CalculatorDividerTest, ThePointerIsOverTheGapTheFormulaOrElsewhere) {
  const CalculatorDividerRects r = Arrangement();
  // The result group ends at y 69, the formula box starts at y 80.
  EXPECT_EQ(DividerZoneAt(r, QPoint(100, 70)), DividerZone::kGap);
  EXPECT_EQ(DividerZoneAt(r, QPoint(100, 79)), DividerZone::kGap);
  EXPECT_EQ(DividerZoneAt(r, QPoint(12, 75)), DividerZone::kGap);
  EXPECT_EQ(DividerZoneAt(r, QPoint(100, 80)), DividerZone::kFormula);
  EXPECT_EQ(DividerZoneAt(r, QPoint(100, 69)), DividerZone::kElsewhere);
  EXPECT_EQ(DividerZoneAt(r, QPoint(300, 75)), DividerZone::kElsewhere);
  EXPECT_EQ(DividerZoneAt(r, QPoint(100, 200)), DividerZone::kElsewhere);
}

}  // namespace
}  // namespace vgp
