#pragma once
// Intersection points: the solvers of the intersection rows over their
// parents, the test that decides whether an existing point already is the
// intersection a new construction asks for, and the generic hit test of an
// object. The meeting points themselves come from the intersection
// geometry, so that a point and the tool that previews it agree.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Row 9: two straight objects, each limited by its line type.
void Point_SolveLineLine(GObj* point, GObj* const* parents, size_t count);
// Rows 11 (root +1) and 12 (root -1): a straight object and a curve; the
// other root when the row's does not exist. A straight arc is met as a line.
void Point_SolveLineCircle(GObj* point, GObj* const* parents, size_t count);
// Rows 13 (+1) and 14 (-1): two curves, either of which may be straight.
void Point_SolveCircleCircle(GObj* point, GObj* const* parents, size_t count);
// Row 107: where the ray along a straight object first crosses a polygon's
// boundary.
void Point_SolveLinePolygon(GObj* point, GObj* const* parents, size_t count);

// 1 when the existing point is the intersection of the two parents that the
// row describes (within 1e-4), 0 when it is not, when no such intersection
// exists, or when any of the three is undefined.
int Intersection_Exists(int32_t row, const GObj* first, const GObj* existing, const GObj* second);

// Whether the intersection that the row names (11 to 14) exists now, taken
// without the solvers' fallback to the other root: a command that makes
// intersection points makes only those that exist when not all of them do.
bool Intersection_RootExists(int32_t row, const GObj* first, const GObj* second);

// A shown, defined object whose bounds meet the click's tolerance square, and
// whose kind's hit test agrees.
bool HitTestObject(SketchPoint q, const GObj* object);

}  // namespace vgp
