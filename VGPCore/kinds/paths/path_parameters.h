#pragma once
// What every path class shares: the stored parameter of a point on a path, the
// parameter interval, the end types, the fixed traits of the eight classes, and
// the shared default operations (path distance, range or random, the point at a
// normalised parameter, the callout anchor). The defaults are written over the
// class's own operations, passed in as callables, so that one algorithm serves
// every class that uses it.

#include <cstdint>
#include <cstring>
#include <limits>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/number_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/tables/genus_table.h"

namespace vgp {

// The parameter of a point on a path as the words of its list block: one
// double t; or cos t and sin t of a circle angle; or a polygon's fraction along
// one edge followed by the 16-bit edge index.
struct ParameterBlock {
  uint32_t words[4] = {};
};

double ParameterBlock_Double(const ParameterBlock& block, int index);
void ParameterBlock_SetDouble(ParameterBlock& block, int index, double value);
uint16_t ParameterBlock_EdgeIndex(const ParameterBlock& block);
void ParameterBlock_SetEdgeIndex(ParameterBlock& block, uint16_t edge);

ParameterBlock MakeSingleParameterBlock(double t);
ParameterBlock MakeCircleParameterBlock(double cosine, double sine);
ParameterBlock MakePolygonParameterBlock(double fraction, uint16_t edge);

struct PathInterval {
  double low = 0;
  double high = 0;
  friend bool operator==(const PathInterval&, const PathInterval&) = default;
};

enum PathEndType : int32_t {
  kPathEndClosed = 0,
  kPathEndSegment = 1,
  kPathEndRay = 2,
  kPathEndLine = 3,
};

// The constant part of a path class: the block's size in 4-byte words, the end
// type (-1 where the object decides: arcs by their genus, sampled curves by
// their own data) and the parameter range without a rectangle.
struct PathClassTraits {
  int32_t parameterWords;
  int32_t endType;
  PathInterval range;
  bool rangeFixed;  // false where the range comes from the object (rays, lines, axes clip; sampled curves)
};

// The traits of classes 0..7; null for kNone and values outside the table.
const PathClassTraits* PathClassTraitsOf(PathClass pathClass);

// The result of a random position on a path.
struct RandomPathPoint {
  PointD point;
  double t = 0;
  ParameterBlock block;
};

// Sample calls back once per point: (user data, t, point, valid).
using PathSampleCallback = void (*)(void* user, double t, PointD point, int valid);

// A meeting point of a path with a segment, with the parameter on each.
struct PathHit {
  PointD point;
  double pathT = 0;
  double segmentT = 0;
};

// The meeting points one path class finds with one segment: at most two on an
// arc and one on each straight part of an interior's outline.
struct PathHits {
  static constexpr int kCapacity = 4;
  int count = 0;
  PathHit hits[kCapacity];
  void Add(PointD point, double pathT, double segmentT) {
    if (count < kCapacity) hits[count++] = {point, pathT, segmentT};
  }
};

// The status of a point at a normalised parameter.
enum NormalizedStatus : int32_t {
  kNormalizedDone = 0,
  kNormalizedInvalid = 1,      // the path has no point there
  kNormalizedOutOfDomain = 2,  // beyond the ends of a bounded path
};

struct NormalizedPoint {
  int32_t status = kNormalizedDone;
  PointD point;
};

// The path distance between two parameters.
struct PathDistance {
  PathInterval domain;
  double length = 0;
  bool ascending = false;
};

// Shared IntervalBetween. unitLength is the length of the parameter interval
// [0, 1] (LengthBetween of the classes that use this default is linear): the
// shorter way round a closed path wins, a tie keeps the direct way.
PathDistance PathDefault_IntervalBetween(int32_t endType, double t1, double t2, double unitLength);

// Shared RangeOrRandom: a given parameter outside the range is replaced by a
// constrained random position (drawn by the callable, which answers the new t);
// the range goes to *range when wanted.
template <class RandomT>
void PathDefault_RangeOrRandom(PathInterval range, double* t, PathInterval* rangeOut, RandomT&& randomT) {
  if (t && (*t < range.low || *t > range.high)) *t = randomT();
  if (rangeOut) *rangeOut = range;
}

// The normalised domains of the shared defaults.
inline constexpr PathInterval kUnitDomain{0, 1};

// Bounded default (segments, open arcs): u outside [0, 1] is out of the
// domain; otherwise the class's PointAt decides, its validity giving the
// status. pointAt(t, PointD&) answers the validity.
template <class PointAtFn>
NormalizedPoint PathDefault_PointAtNormalizedBounded(double u, PointAtFn&& pointAt) {
  NormalizedPoint result;
  if (u < 0 || u > 1) {
    result.status = kNormalizedOutOfDomain;
    return result;
  }
  result.status = pointAt(u, result.point) ? kNormalizedDone : kNormalizedInvalid;
  return result;
}

// Wrapping default (polygons, closed arc outlines): u is wrapped into [0, 1).
template <class PointAtFn>
NormalizedPoint PathDefault_PointAtNormalizedClosed(double u, PointAtFn&& pointAt) {
  NormalizedPoint result;
  result.status = pointAt(FractionalPart(u), result.point) ? kNormalizedDone : kNormalizedInvalid;
  return result;
}

inline constexpr double kInfiniteParameter = std::numeric_limits<double>::infinity();

// Tries of the anchor point before it falls back to the rectangle's centre.
inline constexpr int kAnchorRandomTries = 10;

// Path_AnchorPoint over the class's operations: the point at a sixth step
// (k + 1) / 6 through the range within the visible rectangle; when it is
// invalid or outside, up to ten constrained random points; then the
// rectangle's centre. range(const Rect16&) answers the interval;
// pointAt(t, PointD&) the validity; randomPoint(const Rect16&) a point.
template <class RangeFn, class PointAtFn, class RandomFn>
SketchPoint Path_AnchorPointOver(const Rect16& visible, int k, RangeFn&& range, PointAtFn&& pointAt,
                                 RandomFn&& randomPoint) {
  const PathInterval interval = range(visible);
  const double t = interval.low + (k + 1) / 6.0 * (interval.high - interval.low);
  PointD p;
  const bool valid = pointAt(t, p);
  SketchPoint rounded{RoundToSketch(p.x), RoundToSketch(p.y)};
  if (valid && Rect16_ContainsPoint(visible, rounded)) return rounded;
  for (int i = 0; i < kAnchorRandomTries; ++i) {
    const PointD q = randomPoint(visible);
    rounded = {RoundToSketch(q.x), RoundToSketch(q.y)};
    // The first point's validity decides for the random tries as well: a path
    // without a point at the step anchors at the centre after the tries.
    if (valid && Rect16_ContainsPoint(visible, rounded)) return rounded;
  }
  return {static_cast<int16_t>((visible.left + visible.right) / 2),
          static_cast<int16_t>((visible.top + visible.bottom) / 2)};
}

// Whether a candidate rounded into sketch coordinates lies in the rectangle
// (edges included): the test of the random-point rules.
bool CandidateInside(const Rect16& rect, PointD candidate);

}  // namespace vgp
