#pragma once
// Clipping a segment of sketch geometry to a rectangle before it is drawn,
// so that far-away endpoints never reach the float coordinates of the port.

#include "VGPCore/base/geometry_utils.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// Clips the segment in place (Liang-Barsky). A segment of zero length is
// visible when its point lies inside or on the rectangle. Both clipped ends
// are computed from the first point as it was.
bool ClipSegmentToRect(const PortRect& clip, PointD& first, PointD& second);
// The same with the port's clip rectangle, answering the ends as floats.
bool ClipSegmentToPort(PointD first, PointD second, const GraphicsPort& port, PointF& clippedFirst,
                       PointF& clippedSecond);

}  // namespace vgp
