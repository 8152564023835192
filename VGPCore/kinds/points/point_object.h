#pragma once
// Points (kind 1): two coordinates after the header. Every construction that
// starts from points reads them here, and every move of a point goes through
// Point_SetPosition, so that a point on a path keeps its stored parameter in
// step with where it is. The kind-table routines are in
// point_kind_routines.h.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

struct PointObject {
  GObj header;
  double x;
  double y;
};

// The point record of a point object; null for an object of another kind.
// Inline: every recompute of a point reads and writes through these.
inline PointObject* AsPoint(GObj* object) {
  return object && object->kind == kPointKind ? reinterpret_cast<PointObject*>(object) : nullptr;
}
inline const PointObject* AsPoint(const GObj* object) {
  return object && object->kind == kPointKind ? reinterpret_cast<const PointObject*>(object) : nullptr;
}
// The position of a point object; (0, 0) for an object of another kind.
inline PointD PointPosition(const GObj* object) {
  const PointObject* record = AsPoint(object);
  return record ? PointD{record->x, record->y} : PointD{};
}

// The screen size of a point style: the radius of the drawn point and the
// width of its pen. The drawing code installs the table of the output scale;
// until it does, each point-size code c (0..3, others read as the nearest)
// draws a radius of 2 + c with a pen of width 1.
struct PointStyleSize {
  double radius = 0;
  double penWidth = 0;
};
struct StyleSizeSource {
  PointStyleSize (*pointSize)(int32_t pointStyle) = nullptr;
  // The widest reach of any style beyond an object's geometry.
  double (*largestExtent)() = nullptr;
};
void SetStyleSizeSource(const StyleSizeSource& source);
PointStyleSize PointStyleSizeOf(int32_t pointStyle);
double LargestStyleExtent();

// The one way to move a point. Stores the position and the defined flag; a
// point on a path becomes undefined with its path, and otherwise takes the
// parameter's block (the position stays as passed) or, without one, is moved
// onto the path with the nearest parameter. A unit point recomputes its
// distance from the new position. A defined point gets its bounds refreshed,
// and with relabel its shown label is placed again.
void Point_SetPosition(GObj* point, double x, double y, int32_t defined, const double* parameter, bool relabel);

// Brings the stored parameter in line with the position: a point on a path is
// moved onto it (the nearest place) and its block rewritten; a unit point
// keeps to its axis direction at a distance of at least 0.1 from the origin.
// An undefined first parent leaves the point undefined.
void Point_ParameterFromPosition(GObj* point);

// For a free point: the other end of the shown, defined segments, lines and
// rays through two points that it is an end of, when they all agree; null
// when there are none, they disagree, or the point is not free.
GObj* Point_SoleSegmentPartner(const GObj* point);

// Takes the position a transformation mapped the point to: a point with a
// free parameter brings its parameter in line, a defined one its bounds.
void Point_TakeMappedPosition(GObj* point, PointD mapped);

// The bounds of a point at its position, rounded into sketch coordinates.
void Point_RefreshBounds(GObj* point);

}  // namespace vgp
