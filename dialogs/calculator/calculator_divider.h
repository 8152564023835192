#pragma once
// The movable divider between the calculator's result group and its formula
// box: where the pointer is in relation to it, and how far it may move so
// that neither side becomes lower than a usable height.

#include <QPoint>
#include <QRect>

namespace vgp {

inline constexpr int kCalculatorDividerMinimum = 36;

// The five controls the divider moves, in the dialog's coordinates.
struct CalculatorDividerRects {
  QRect resultGroup;   // grows at its bottom
  QRect result;        // grows with it
  QRect message;       // likewise
  QRect formulaGroup;  // its top moves
  QRect formula;       // its top moves, so it shrinks as the result grows
};

enum class DividerZone { kElsewhere, kGap, kFormula };
// Over the formula box, in the gap from the bottom of the result group to
// one pixel above the formula box, or elsewhere.
DividerZone DividerZoneAt(const CalculatorDividerRects& rects, QPoint point);

// How far a move by d may go: upwards until the result group is 36 pixels
// high, downwards until the formula box is. A move by 0 brings back a side
// that a resize left lower than that, as far as the other side allows.
int LimitDividerMove(const CalculatorDividerRects& rects, int d);
// Applies a limited move and answers the distance moved.
int MoveDivider(CalculatorDividerRects& rects, int d);

}  // namespace vgp
