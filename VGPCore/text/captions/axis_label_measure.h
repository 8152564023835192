#pragma once
// Measuring an axis's numbers on the measuring port, for its label band.

namespace vgp {

struct GObj;

// Stores the largest width and height of the axis's numbers; leaves them as
// they are without a measuring port or label templates.
void MeasureAxisLabels(GObj* axis);

}  // namespace vgp
