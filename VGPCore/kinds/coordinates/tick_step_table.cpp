// The tick step tables and the walk through their cyclic steps.

#include "VGPCore/kinds/coordinates/tick_step_table.h"

#include <cmath>

namespace vgp {

namespace {

constexpr TickStepRow kDecimalVertical[] = {
    {2.0, 2.0, 5, 2},
    {2.5, 2.0, 5, 2},
    {2.0, 2.5, 2, 5},
};
constexpr TickStepRow kDecimalHorizontal[] = {
    {2.0, 2.0, 5, 4},
    {2.5, 2.0, 5, 5},
    {2.0, 2.5, 2, 10},
};
constexpr TickStepRow kTrigonometric[] = {
    {2.0, 2.0, 6, 2}, {1.5, 2.0, 6, 2}, {4.0 / 3.0, 1.5, 6, 2}, {1.5, 4.0 / 3.0, 6, 2}, {2.0, 1.5, 6, 2},
};

}  // namespace

std::span<const TickStepRow> TickStepTable(TickStepTableId id) {
  switch (id) {
    case TickStepTableId::kDecimalVertical:
      return kDecimalVertical;
    case TickStepTableId::kDecimalHorizontal:
      return kDecimalHorizontal;
    default:
      return kTrigonometric;
  }
}

TickStepTableId TickStepTableFor(bool horizontal, bool trigonometric) {
  if (trigonometric) return TickStepTableId::kTrigonometric;
  return horizontal ? TickStepTableId::kDecimalHorizontal : TickStepTableId::kDecimalVertical;
}

int32_t TickStep_Walk(std::span<const TickStepRow> table, double& step, double lower, double upper) {
  const auto rows = static_cast<int32_t>(table.size());
  // An infinite step would be divided forever without getting smaller, and
  // NaN compares false everywhere; both stay as they are.
  if (rows == 0 || !std::isfinite(step) || !(step > 0)) return 0;
  int32_t r = 0;
  while (step < lower) {
    step *= table[static_cast<size_t>(r)].up;
    r = (r + 1) % rows;
  }
  while (step > upper) {
    step /= table[static_cast<size_t>(r)].down;
    r = r == 0 ? rows - 1 : r - 1;
  }
  return r;
}

}  // namespace vgp
