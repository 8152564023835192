#pragma once
// Path class 7: the outline of an arc, sector or circular segment,
// parametrised by the fraction u of the outline length. An arc's outline is the
// arc alone; a sector's runs from the centre to the start point, along the
// arc, and back from the end point to the centre; a circular segment's the
// same way through the chord's midpoint. u runs with the arc's orientation:
// u = 0 is always the first of the three defining points.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/circles/arc_geometry.h"
#include "VGPCore/kinds/paths/path_parameters.h"

namespace vgp {

// The outline's lengths, kept until the arc's recompute count moves past the
// stamp. s is the share of each straight part, 1 - s where the second begins.
struct ArcOutlineCache {
  int32_t stamp = 0;
  double straightPart = 0;
  double outlineLength = 0;
  double startShare = 0;
  double endShare = 1;
};

struct ArcPathGeometry {
  const ArcGeometry* arc = nullptr;
  ArcOutlineKind kind = ArcOutlineKind::kArc;
  ArcOutlineCache* cache = nullptr;
  int32_t recomputeCount = 0;
};

void ArcPath_UpdateLengths(const ArcPathGeometry& path);

// 0 (closed) for sectors and circular segments, 1 for arcs.
int32_t ArcPath_EndType(const ArcPathGeometry& path);

// The point and tangent at outline parameter u, for any u (the straight parts
// extend beyond the ends).
void ArcPath_OutlinePoint(const ArcPathGeometry& path, double u, PointD& point, PointD* tangent);
// Valid only for u in [0, 1]; the point is left alone otherwise.
bool ArcPath_PointAt(const ArcPathGeometry& path, double u, PointD& point);

// The outline parameter of the outline point nearest p.
double ArcPath_NearestParameter(const ArcPathGeometry& path, PointD p, PointD& onPath);

// Closed outlines give n points at i / n, open ones n points at i / (n - 1).
void ArcPath_Sample(const ArcPathGeometry& path, int n, PathSampleCallback callback, void* user);

double ArcPath_LengthBetween(const ArcPathGeometry& path, double u1, double u2);
// Open outlines go directly; closed ones the shorter way round.
PathDistance ArcPath_IntervalBetween(const ArcPathGeometry& path, double u1, double u2);
// The wrapping default for closed outlines, the bounded one for arcs.
NormalizedPoint ArcPath_PointAtNormalized(const ArcPathGeometry& path, double u);

// A random u; constrained, with a rectangle that meets the arc's bounds, up to
// 26 candidates of which 25 must lie in the rectangle. The point comes back
// rounded to whole sketch coordinates.
RandomPathPoint ArcPath_RandomPoint(const ArcPathGeometry& path, bool constrained, const Rect16* rect);

// The outline parameter of a circle angle measured upwards (as the line and
// circle intersection reports it); angles off the arc go to the nearer end.
double ArcPath_FractionOfAngle(const ArcPathGeometry& path, double upwardAngle);

// Intersection operations: the point and tangent at u (an open outline answers
// false outside [0, 1], a closed one wraps u), and the meeting points with a
// segment.
bool ArcPath_PointAndTangent(const ArcPathGeometry& path, double u, PointD& point, PointD& tangent);
void ArcPath_IntersectSegment(const ArcPathGeometry& path, const LineRecord& segment, PathHits& hits);

}  // namespace vgp
