#pragma once
// What the calculator shows under the expression: the completion lines
// while a name is typed, otherwise the longest acceptable beginning of the
// expression as mathematics, with the value of a finished calculation.

#include <cstddef>

namespace vgp {

struct MfsNode;

// At most this many brackets are supplied to show an unfinished expression.
inline constexpr size_t kCalculatorSuppliedBrackets = 10;

// A new caption (the caller frees it), or null when none can be made; clears
// the preview's refresh flag and starts its watch over the parents.
MfsNode* BuildCalculatorResult();

}  // namespace vgp
