#pragma once
// Path classes 0 to 3: segments, rays, lines and axes, parametrised along the
// line (t = 0 at the first point, 1 at the second). Points on them, motions,
// loci and random construction points use these operations through the path
// table.

#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

struct StraightPathGeometry {
  LineRecord line;
  LineType type = kLineTypeSegment;
  bool defined = true;
  Rect16 bounds;              // screen bounds of the object
  bool toolStepMark = false;  // a construction-tool step is in progress on it
};

PointD StraightPath_PointAt(const StraightPathGeometry& path, double t);

// The parameter of the path point nearest p: rays and segments clamp t below
// 0, segments also above 1.
double StraightPath_NearestParameter(const StraightPathGeometry& path, PointD p, PointD& onPath);

// The parameter interval of the line's part inside the rectangle; false when
// the line misses it or only touches it.
bool StraightPath_ClipToRect(const LineRecord& line, const Rect16& rect, PathInterval& out);

// Segment (0, 1); a ray's visible part beyond its origin, else (0, 2); a
// line's or axis's visible part, else (-1, 2).
PathInterval StraightPath_ParameterRange(const StraightPathGeometry& path, const Rect16* rect);

// n points from low to high in equal steps, the last exactly at high.
void StraightPath_Sample(const StraightPathGeometry& path, int n, PathInterval interval, PathSampleCallback callback,
                         void* user);

double StraightPath_LengthBetween(const StraightPathGeometry& path, double t1, double t2);

// Segment (0, 1); ray (0, +infinity); line and axis (-infinity, +infinity).
PathInterval StraightPath_NormalizedDomain(const StraightPathGeometry& path);
NormalizedPoint StraightPath_PointAtNormalized(const StraightPathGeometry& path, double u);

// A random position. A constrained segment point keeps to [0.1, 0.9] outside
// the middle fifth and tries to lie in the rectangle; a constrained ray or line
// point keeps 0.1 away from both defining points.
RandomPathPoint StraightPath_RandomPoint(const StraightPathGeometry& path, bool constrained, const Rect16* rect);

// Segments use the shared default; rays replace a parameter behind their
// origin by a random one and a range reaching behind it by the visible one;
// lines and axes change nothing.
void StraightPath_RangeOrRandom(const StraightPathGeometry& path, double* t, PathInterval* range,
                                const Rect16& visible);

// Intersection operations. The point and direction at t; whether t lies on the
// path (always for lines and axes).
bool StraightPath_PointAndDirection(const StraightPathGeometry& path, double t, PointD& point, PointD& direction);
// The meeting point with a segment, if any.
void StraightPath_IntersectSegment(const StraightPathGeometry& path, const LineRecord& segment, PathHits& hits);

}  // namespace vgp
