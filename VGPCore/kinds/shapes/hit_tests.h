#pragma once
// Whether a click lands on a point, a line, a circle outline or a disk. Every
// test works on the rounded screen geometry and widens the drawn width by the
// pick tolerance, so thin objects stay easy to grab.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

// The pick radius of the preferences, 1 to 9 pixels (values outside are read
// as the nearest limit), plus 4 while an interactive whiteboard is connected.
int32_t GetHitTolerance();

// The largest half pen width of the line styles at the current scale, rounded up.
int32_t HitMargin();
// The square about the point whose half side is the pick radius plus the
// widest reach of any style beyond an object's geometry (saturating at the
// 16-bit limits). Every test of whether a click lands on an object meets the
// object's bounds with this one square before the kind's own test decides,
// so that the walk over the sketch and a test of one object answer alike.
Rect16 ToleranceSquare(SketchPoint point);

// A point drawn with radius r and pen width w at p is hit when
// |p - q|^2 <= (w / 2 + r + tolerance + 1)^2.
bool Point_HitTestAt(PointD p, double radius, double penWidth, SketchPoint q, int32_t tolerance = GetHitTolerance());

// Within tolerance + (w + 1) / 2 of the whole line through p0 and p1; callers
// limit the test to the object's bounds.
bool IsPointNearLine(int32_t width, const LineRecord& line, SketchPoint q, int32_t tolerance = GetHitTolerance());

// Within tolerance + (w + 1) / 2 of the segment PQ: the line test inside the
// box spanned by P and Q grown by that distance. A segment of length 0 is
// never hit.
bool IsPointNearSegment16(int32_t width, SketchPoint p, SketchPoint q, SketchPoint click,
                          int32_t tolerance = GetHitTolerance());

// A straight object: the click must lie in its bounds grown by
// tolerance + trunc(w) / 2, then within reach of its whole line with the width
// rounded up.
bool Straight_HitTestGeometry(SketchPoint q, const Rect16& bounds, const LineRecord& line, double lineWidth,
                              int32_t tolerance = GetHitTolerance());

// On the outline of the screen circle: inner^2 <= d^2 <= outer^2 with
// inner = R - a - tolerance, outer = R + a + tolerance, a = (w + 1) / 2.
bool HitTest_CircleOutline(int32_t width, SketchPoint q, SketchPoint centre, int32_t radius,
                           int32_t tolerance = GetHitTolerance());

// Strictly inside the screen disk.
bool CircleInterior_HitTestGeometry(SketchPoint q, SketchPoint centre, int32_t radius);

// The disk meets the rectangle when the rectangle's point nearest the centre
// lies at a distance below the radius. An outline is not met by a rectangle
// whose four corners all lie within the circle.
bool Circle_IntersectsRectGeometry(const Rect16& rect, SketchPoint centre, int32_t radius, bool outlineOnly);

}  // namespace vgp
