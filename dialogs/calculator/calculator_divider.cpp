// The divider's zones and limits.

#include "dialogs/calculator/calculator_divider.h"

#include <algorithm>

namespace vgp {

// Does the divider's arithmetic on plain rectangles: one function places the pointer, another
// limits a move, and MoveDivider applies the limited move to the caller's rectangles, leaving it
// to the caller to move the controls.
DividerZone DividerZoneAt(const CalculatorDividerRects& rects, QPoint point) {
  if (rects.formula.contains(point)) return DividerZone::kFormula;
  const int left = std::min(rects.resultGroup.left(), rects.formula.left());
  const int right = std::max(rects.resultGroup.right(), rects.formula.right());
  // QRect::bottom() is the last row inside, so a group ending at 99 and a box starting at 105
  // leave the gap 100 to 104.
  const int top = rects.resultGroup.bottom() + 1;
  const int bottom = rects.formula.top() - 1;
  if (point.x() >= left && point.x() <= right && point.y() >= top && point.y() <= bottom) return DividerZone::kGap;
  return DividerZone::kElsewhere;
}

int LimitDividerMove(const CalculatorDividerRects& rects, int d) {
  const int resultRoom = rects.resultGroup.height() - kCalculatorDividerMinimum;
  const int formulaRoom = rects.formula.height() - kCalculatorDividerMinimum;
  // A group 50 high has 14 to give, so -20 becomes -14; one already below 36 gives nothing.
  if (d < 0) return std::max(d, std::min(0, -resultRoom));
  if (d > 0) return std::min(d, std::max(0, formulaRoom));
  // A group 30 high over a box 50 high moves down by min(6, 14) = 6.
  if (resultRoom < 0) return std::min(-resultRoom, std::max(0, formulaRoom));
  if (formulaRoom < 0) return -std::min(-formulaRoom, std::max(0, resultRoom));
  return 0;
}

int MoveDivider(CalculatorDividerRects& rects, int d) {
  d = LimitDividerMove(rects, d);
  if (d == 0) return 0;
  rects.resultGroup.setBottom(rects.resultGroup.bottom() + d);
  rects.result.setBottom(rects.result.bottom() + d);
  rects.message.setBottom(rects.message.bottom() + d);
  rects.formulaGroup.setTop(rects.formulaGroup.top() + d);
  rects.formula.setTop(rects.formula.top() + d);
  return d;
}

}  // namespace vgp
