#pragma once
// The intersection commands of the menu: the meeting points of a straight
// object or circle with a circle, and every crossing of two paths of which
// one is a plot or locus, each made as one undo step and selected.

#include <cstdint>

namespace vgp {

// Execute 2: the intersections of the two selected objects of which at least
// one is a circle or arc. Both points are made when both exist now or neither
// does (so that they appear when the objects come to meet); otherwise only
// the one that exists. Two straight objects make their one meeting point.
void Command_Intersect(int32_t argument);

// Execute 68: one point at each crossing of the two selected paths, by its
// index in the pair's sorted crossings; nothing when they do not cross.
void Command_IntersectPaths(int32_t argument);

}  // namespace vgp
