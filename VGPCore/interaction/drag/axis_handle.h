#pragma once
// Dragging an axis by its numbers: the grabbed number stays under the pointer,
// so the axis's unit point moves by the pointer's way along the axis divided
// by the grabbed value.

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The number of the axis nearest the point: its value and the point's offset
// from the origin along the axis. False when the axis is undefined, has no
// number there, or the nearest number is the origin's (whose value 0 could not
// scale anything).
bool AxisHandleHit(GObj* axis, PointD at, double& value, double& offset);
// Where the unit point moves for the pointer at the position: the start plus
// the pointer's way along the axis since the press, divided by the grabbed
// value (in the axis's own unit). An undefined axis converts nothing.
PointD AxisHandlePosition(GObj* axis, double value, double offset, PointD position, PointD start);

}  // namespace vgp
