#pragma once
// Showing and hiding a coordinate system together with what belongs to it:
// its axes, its origin and its unit points, as one undoable step.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The grid is shown, or both axes are.
bool IsCoordinateSystemShown(const GObj* system);

// Whether everything that depends on the point, apart from the axes, is
// hidden or is itself a unit point: then hiding the system may hide it too.
bool OnlyUnitPointsDepend(const GObj* point);

// Shows or hides the system, its axes, the origin of axes that stand on one
// and the unit points of axes scaled by them, as one undo step; the selection
// is kept apart from the objects that change. 0 when done or nothing changes,
// else the undo step's error.
int32_t SetCoordinateSystemShown(GObj* system, bool show);

}  // namespace vgp
