#pragma once
// The intersection point of a path with a sampled curve (construction 112):
// it stores the index of its crossing among the pair's sorted intersections
// and, on every recompute, refines that entry on both paths.

#include <cstddef>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The one-word parameter block of a new point: the index of the crossing of
// the ordered pair nearest the click (0 when there is none); 0 when the block
// cannot be allocated.
ListHandle PathIntersection_CreateParams(GObj* first, GObj* second, PointD click);

// The solver of construction 112 (parents: the two paths, in the order of
// Intersection_OrderPair).
void PathIntersection_Solve(GObj* point, GObj* const* parents, size_t count);

}  // namespace vgp
