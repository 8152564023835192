#pragma once
// The cyclic step sequences shared by axis ticks and grid spacing. A row
// stands for the mantissa of a step: the decimal tables step through 1, 2, 5
// (times a power of ten), the trigonometric one through 1, 2, 3, 4, 6 (times
// pi and a power of twelve). Multiplying a step of row r by its "up" factor
// gives the step of row r + 1; dividing by its "down" factor the step of row
// r - 1 (both wrap around).

#include <cstdint>
#include <span>

namespace vgp {

struct TickStepRow {
  double up;
  double down;
  int32_t fineStepsPerTick;
  int32_t ticksPerLabel;
};

enum class TickStepTableId : int32_t { kDecimalVertical = 0, kDecimalHorizontal = 1, kTrigonometric = 2 };

std::span<const TickStepRow> TickStepTable(TickStepTableId id);
// The table an axis counts with: the trigonometric one for a trigonometric
// axis, else the decimal table of its orientation.
TickStepTableId TickStepTableFor(bool horizontal, bool trigonometric);

// Walks a step along the table until it lies within [lower, upper]: up from
// row 0 while it is positive and below lower, then down while above upper.
// Answers the row reached. A step that is not a finite positive number is left
// as it is (row 0): no walk could bring it into range.
int32_t TickStep_Walk(std::span<const TickStepRow> table, double& step, double lower, double upper);

}  // namespace vgp
