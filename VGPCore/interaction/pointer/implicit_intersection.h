#pragma once
// The crossing of a hit path with another path near the click, which a press
// can turn into an intersection point on the spot. The hit test keeps the
// last one found until the next search.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/pointer/hit_testing.h"

namespace vgp {

// Searches the paths that cross the hit object near the point; true when one
// is found (it is then kept for GetImplicitIntersection).
bool FindImplicitIntersection(const Rect16& toleranceSquare, SketchPoint point, GObj* hit);
// The crossing of two paths near the point with its construction row; false
// when there is none within reach of the point.
bool IntersectNear(GObj* a, GObj* b, SketchPoint point, ImplicitIntersection& out);
void ForgetImplicitIntersection();

}  // namespace vgp
