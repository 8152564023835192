#pragma once
// The areas a view repaints each on its own after an edit: the dirty pieces
// widened by the paint's margin, where they overlap joined into one whenever
// that draws no more ground than the two apart would.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

// Joins any two areas whose union, widened by the reach of strokes (the
// ground whose objects a paint of it draws), covers no more than the two do
// apart (what they share counted twice, as two paints would draw it twice),
// again and again until no such pair is left. What they covered stays
// covered, and the ground drawn does not grow.
void JoinRepaintAreas(std::vector<Rect16>& areas, int32_t reach);

}  // namespace vgp
