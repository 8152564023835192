#pragma once
// Groups of construction rows that the point code tells apart, and the frame
// of a unit point: the origin it keeps its distance from and the direction it
// lies in.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

// A unit point never comes nearer to its origin than this.
inline constexpr double kUnitPointMinimumDistance = 0.1;

// Segments, lines and rays through two points.
constexpr bool IsStraightThroughTwoPointsRow(int32_t row) {
  return row == kSegmentRow || row == kLineRow || row == kRayRow;
}
// The unit points that store their distance from the origin.
constexpr bool IsUnitPointWithDistance(int32_t row) {
  return row == kUnitPointXRow || row == kUnitPointYRow || row == kUnitPointTiedFreeRow || row == kUnitPointAxisFreeRow;
}

struct UnitPointFrame {
  PointD origin;
  bool alongHorizontal = true;  // lies to the right of the origin, else above it
};

// The frame of a unit point of rows 60 to 65 from its parents; false when a
// parent is missing or undefined, or not a point (an axis for rows 64 and 65).
bool UnitPoint_Frame(const GObj* point, UnitPointFrame& frame);

}  // namespace vgp
