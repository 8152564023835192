#pragma once
// The three points of an angle given by two straight objects that share an
// end: the angle commands and the angle mark take points, and a user who
// selected the two sides means the angle between them.

#include <cstdint>

namespace vgp {

// The two selected rays or segments (and an optional selected point) leave
// the selection and their three points (far end, shared vertex, far end) are
// selected in that order. 0, or 1 when the selection holds no two straight
// objects that share an end point (nothing changes then).
int32_t StraightsToAnglePoints();

}  // namespace vgp
