#pragma once
// The three points of an angle given by two straight objects that share an
// end: the angle commands and the angle mark take points, and a user who
// selected the two sides means the angle between them.

#include <cstdint>

namespace vgp {

// The two selected rays or segments (and an optional selected point) leave
// the selection and their three points (far end, shared vertex, far end) are
// selected in that order. Sides built through points give those points;
// other sides (images, sides through intersections) are matched by where
// their ends lie: a shown point standing there is taken, else a point is made
// on the side, the new points as one undo step. 0, or 1 when the selection
// holds no two straight objects that share an end point or the points cannot
// be made (nothing changes then).
int32_t StraightsToAnglePoints();

}  // namespace vgp
