#pragma once
// The construction rows of points that the point code tells apart, and the
// frame of a unit point: the origin it keeps its distance from and the
// direction it lies in.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kFreePointRow = 0;
inline constexpr int32_t kMidpointRow = 1;
inline constexpr int32_t kLineLineRow = 9;
inline constexpr int32_t kLineCircleFirstRow = 11;
inline constexpr int32_t kLineCircleSecondRow = 12;
inline constexpr int32_t kCircleCircleFirstRow = 13;
inline constexpr int32_t kCircleCircleSecondRow = 14;
inline constexpr int32_t kPointOnPathRow = 15;
inline constexpr int32_t kPointCopyRow = 19;
inline constexpr int32_t kUnitPointXRow = 60;         // free, to the right of the origin
inline constexpr int32_t kUnitPointYRow = 61;         // free, above the origin
inline constexpr int32_t kUnitPointTiedRow = 62;      // as far from the origin as the other unit point
inline constexpr int32_t kUnitPointTiedFreeRow = 63;  // beside the other unit point, its own distance
inline constexpr int32_t kUnitPointAxisRow = 64;
inline constexpr int32_t kUnitPointAxisFreeRow = 65;
inline constexpr int32_t kColorByValueRow = 89;
inline constexpr int32_t kLinePolygonRow = 107;
inline constexpr int32_t kPointAtValueRow = 110;
inline constexpr int32_t kPointAtStoredValueRow = 111;

// A unit point never comes nearer to its origin than this.
inline constexpr double kUnitPointMinimumDistance = 0.1;

// Segments, lines and rays through two points.
constexpr bool IsStraightThroughTwoPointsRow(int32_t row) { return row == 2 || row == 71 || row == 72; }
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
