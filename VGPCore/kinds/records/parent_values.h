#pragma once
// What the geometric kinds read of their parents of other kinds: a point's
// position, the number of a value (a calculation, parameter or measurement)
// and the signed sweep of an angle mark, and the sketch's units that turn
// values into pixels and radians. A point's position is its kind data; values
// and angle marks are read through routines that their kinds install, so a
// construction on a value works as soon as the value kind is linked in and
// is undefined until then.

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_stream.h"

namespace vgp {

// The position a point keeps right after its header.
inline PointD ParentPointPosition(const GObj* point) {
  const auto* p = reinterpret_cast<const PointObject*>(point);
  return {p->x, p->y};
}

// (object, out value): true when the object is defined and holds a number;
// the value is in the units it is shown in.
using ParentValueReader = bool (*)(const GObj* object, double& value);
// (angle mark, out sweep): its signed sweep in radians, screen orientation.
using AngleMarkSweepReader = bool (*)(const GObj* mark, double& sweep);

void SetParentValueReader(ParentValueReader reader);
void SetAngleMarkSweepReader(AngleMarkSweepReader reader);

// False without an installed reader, for an undefined parent, or for one
// that holds no number.
bool ReadParentValue(const GObj* object, double& value);
bool ReadAngleMarkSweep(const GObj* mark, double& sweep);

// The current sketch's angle and distance units with the pixels per
// distance unit (the global preferences' table when no sketch is current).
TransformUnits CurrentTransformUnits();
// A distance in the sketch's distance unit, in pixels (unit 0 is pixels).
double DistanceValueToPixels(double value, const TransformUnits& units);
// The units and the screen's pixels per inch that stored parameters need.
TransformStreamContext CurrentTransformStreamContext();

}  // namespace vgp
