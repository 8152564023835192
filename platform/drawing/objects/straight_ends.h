#pragma once
// Where a line or ray leaves the view: the two ends a straight object is drawn
// between.

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/port_geometry.h"

namespace vgp {

// The point where the line from `from` toward `through` meets the rectangle's
// border; false when the points are equal or the point lies outside the
// rectangle (edges count as inside).
bool ExtendToClipRect(PointD from, PointD through, double slope, const PortRect& clip, PointD& out);

struct StraightEnds {
  PointD nearEnd;
  PointD farEnd;
};
StraightEnds StraightDrawEnds(const GObj& object, const PortRect& clip);

}  // namespace vgp
