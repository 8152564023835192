#pragma once
// Points placed by coordinates in a coordinate system (rows 77 to 84), and
// the snapping of free points to the current coordinate system's grid.

#include <cstddef>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// Two numbers from the block (in order) or from value parents (in parent
// order), the last parent the coordinate system: rectangular (x, y) for rows
// 77 to 80, polar (radius, angle) for rows 81 to 84. An angle from a value is
// in the sketch's angle unit, one from the block in radians.
void Point_SolvePlotted(GObj* point, GObj* const* parents, size_t count);

// The node of the sketch's marked coordinate system's grid nearest to the
// position; false when the sketch has no defined marked system.
bool NearestMarkedGridNode(const Sketch* sketch, PointD from, PointD& node);

// A free point (not a unit point) moves to the nearest grid position of the
// current coordinate system when that lies within 100 in both directions.
// Answers whether the point moved.
bool Point_SnapToGrid(GObj* point);

}  // namespace vgp
