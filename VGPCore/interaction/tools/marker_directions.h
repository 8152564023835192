#pragma once
// The directions in which straight objects leave a point: what the marker's
// angle gesture chooses its two rays from. A line or an axis through the
// point leaves it both ways; a segment towards each end that is more than
// 4 pixels away; a ray forwards, and backwards when the point is more than 4
// pixels from its origin; a polygon with a vertex at the point towards the
// two neighbouring vertices.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

struct MarkerDirection {
  double angle = 0;          // radians, screen orientation (y down)
  GObj* straight = nullptr;  // the straight object it runs along, or null
  GObj* point = nullptr;     // for a polygon's side: the neighbouring vertex
};

using MarkerDirectionVisit = void (*)(const MarkerDirection& direction, void* context);

// Visits every direction that leaves p along a defined, shown straight object
// on which p lies (within 0.1 pixel) or a side of a polygon with a vertex at
// p. Answers the number visited.
int32_t VisitDirectionsThrough(PointD p, MarkerDirectionVisit visit, void* context);

// The directions that leave the point v of the straight along it, by the
// rules above (v is taken to lie on it); null visit only counts them.
int32_t VisitStraightDirections(const LineRecord& line, LineType type, GObj* straight, PointD v,
                                MarkerDirectionVisit visit, void* context);

// The parameter of p's foot on the line, unclamped.
double LineParameterOf(const LineRecord& line, PointD p);
// Whether the parameter lies on the straight of the type (segments 0..1,
// rays from 0; lines and axes everywhere), with a tolerance in parameter units.
bool ParameterOnStraight(LineType type, double t, double tolerance);
// Whether q lies on the straight (its foot within 0.1 pixel, its parameter on
// the straight's part of the line); t receives the parameter when given.
bool PointOnStraight(const LineRecord& line, LineType type, PointD q, double* t = nullptr);

}  // namespace vgp
