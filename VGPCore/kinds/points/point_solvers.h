#pragma once
// The solvers of the point rows that are not intersections: midpoints,
// points on paths, copies, points at a value on a path and unit points.
// Solvers never fail: a missing parent value leaves the point undefined.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Row 1: the middle of a segment's two defining points.
void Point_SolveMidpoint(GObj* point, GObj* const* parents, size_t count);
// Row 15: defined, then placed from its block by the path's class, which may
// clear the defined flag.
void Point_SolveOnPath(GObj* point, GObj* const* parents, size_t count);
// Row 19: the position and defined flag of a point parent.
void Point_SolveCopy(GObj* point, GObj* const* parents, size_t count);
// Rows 110 (a value parent, then the path) and 111 (the path; the value in
// the block): the point of the path at the value on its normalised scale.
void Point_SolveAtValue(GObj* point, GObj* const* parents, size_t count);
// Rows 60 and 61: the block's distance to the right of or above the origin.
void UnitPoint_SolveFree(GObj* point, GObj* const* parents, size_t count);
// Rows 62 to 65: the second unit point, across from the first direction.
void UnitPoint_SolveTied(GObj* point, GObj* const* parents, size_t count);

// The value of a value object as the point rows read it: false while the
// value is undefined. The value code installs its reader; without one no
// value can be read.
using ObjectValueReader = bool (*)(const GObj* object, double& value);
void SetObjectValueReader(ObjectValueReader reader);
bool ReadObjectValue(const GObj* object, double& value);

// Why a point at a value (rows 110 and 111) has no position: the item of the
// undefined-reason string list.
inline constexpr int32_t kReasonValueOutOfRange = 16;
inline constexpr int32_t kReasonPathNotContinuous = 17;
inline constexpr int32_t kReasonValueNotReal = 18;
int32_t PointAtValue_InRange(const GObj* point);

}  // namespace vgp
