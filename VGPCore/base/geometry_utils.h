#pragma once
// Small geometric helpers shared by the object kinds: rounding into sketch
// coordinates, segment and polygon tests on 16-bit points, projections onto
// lines and segments, clipping a ray to a rectangle and the 15-degree snap.

#include <cmath>
#include <cstddef>

#include "VGPCore/base/rect16.h"

namespace vgp {

// Object geometry is held in screen pixels as doubles, y growing downwards.
struct PointD {
  double x = 0;
  double y = 0;
};

// Sketch coordinates of points stay within -30000..30000.
inline constexpr int kSketchCoordinateLimit = 30000;

inline double SquaredDistance(PointD a, PointD b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// A double as a sketch coordinate: floor(v + 0.5), limited to -30000..30000.
// A NaN becomes 0.
// Inline: every recompute of a point or a path rounds a few of them.
inline int16_t RoundToSketch(double v) {
  // One test keeps the common case short; a NaN fails it too.
  if (!(std::fabs(v) < kSketchCoordinateLimit)) {
    if (std::isnan(v)) return 0;
    return v > 0 ? kSketchCoordinateLimit : -kSketchCoordinateLimit;
  }
  // The floor of t, well inside the int32 range here: the truncation, one
  // lower for a negative fraction. The library floor costs several times as
  // much without SSE4.1.
  const double t = v + 0.5;
  const auto truncated = static_cast<int32_t>(t);
  return static_cast<int16_t>(t < truncated ? truncated - 1 : truncated);
}

// Exact comparison of both coordinates.
bool PointsEqual(PointD a, PointD b);

// True when the segments a1-a2 and b1-b2 meet, ends included; parallel segments
// (and zero-length ones) never meet.
bool SegmentsIntersect16(SketchPoint a1, SketchPoint a2, SketchPoint b1, SketchPoint b2);
// True when an end point lies in r (edges included) or the segment crosses a side.
bool SegmentHitsRect(const Rect16& r, SketchPoint p, SketchPoint q);
// Even-odd rule over the n edges, the last vertex joined to the first.
bool PointInPolygon(SketchPoint p, const SketchPoint* vertices, size_t n);

// The projection of P onto the line through A and B. Each output is optional:
//   side      0 when P lies on the line (within 0.0004), else the sign of
//             cross(B - A, P - A);
//   parameter the foot of the perpendicular as a multiple of B - A;
//   unit      (dot, cross) normalised: the direction of P seen from A, in the
//             frame of the line;
//   angle     that direction as an angle from B - A.
// Answers false when the line is degenerate (|B - A|^2 < 0.0004) or a requested
// unit vector or angle is; outputs that can be had are written all the same.
bool ProjectPointOnLine(PointD p, PointD a, PointD b, int* side, double* parameter, PointD* unit, double* angle);

// The foot of P on the segment from S along D, with the parameter t. With the
// clamp flags the foot stays on the start or end side. A zero direction gives
// the start and t = 0.
double ProjectPointOnSegment(PointD p, PointD& foot, PointD start, bool clampStart, bool clampEnd, PointD direction);

// The point where the ray from A towards B leaves the rectangle, for a line of
// slope m (ignored for vertical and horizontal rays). Answers true when that point
// lies inside the rectangle (the ray starts outside otherwise), false for A = B.
bool ClipLineToRect(double slope, const Rect16& r, PointD a, PointD b, SketchPoint& out);

// Turns P about the centre C to the nearest multiple of 15 degrees, keeping its
// distance; vertical and horizontal directions are snapped exactly.
void SnapDirection15(PointD& p, PointD centre);

}  // namespace vgp
