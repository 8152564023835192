// The conversion of the pointer's position while an axis is dragged by its numbers.

#include "VGPCore/interaction/drag/axis_handle.h"

#include <cmath>

#include "VGPCore/kinds/coordinates/axis_object.h"

namespace vgp {

bool AxisHandleHit(GObj* axis, PointD at, double& value, double& offset) {
  const AxisObject* record = AxisOf(axis);
  if (!record || !axis->defined) return false;
  int32_t labelIndex = 0;
  if (!Axis_ValueAtPosition(axis, at, offset, value, labelIndex)) return false;
  return labelIndex != 0 && value != 0 && std::isfinite(value);
}

PointD AxisHandlePosition(GObj* axis, double value, double offset, PointD position, PointD start) {
  const AxisObject* record = AxisOf(axis);
  if (!record || !axis->defined || value == 0) return position;
  Axis_RefreshTickCache(axis);
  // The value is counted in the axis's unit (pi on a trigonometric axis).
  const double perValue = value * record->unitFactor;
  if (record->horizontal) {
    position.x = (position.x - (record->origin.x + offset)) / perValue + start.x;
  } else {
    position.y = ((record->origin.y + offset) - position.y) / perValue + start.y;
  }
  return position;
}

}  // namespace vgp
