// Path classes 0 to 3: points, nearest parameters, ranges and samples along segments, rays, lines and axes.

#include "VGPCore/kinds/lines/straight_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "VGPCore/construction/sketch/random_generator.h"

namespace vgp {

namespace {

// A constrained segment point is drawn from [0.1, 0.9] and never from the
// middle (0.4, 0.6), so that it does not look like a midpoint.
constexpr double kSegmentMargin = 0.1;
// Added to the margin of 0.1 this ends the range at 0.9.
constexpr double kSegmentSpan = 0.8;
constexpr double kMiddleLow = 0.4;
constexpr double kMiddleHigh = 0.6;
constexpr int kSegmentTriesOverlapping = 15;

// Ray and line candidates stay this far (in t) from both defining points.
constexpr double kDefiningPointMargin = 0.1;
constexpr int kStraightCandidates = 4;
// Short lines of a tool step in progress get a wider range than their clip.
constexpr double kShortDirection = 28;

bool IsSegment(const StraightPathGeometry& path) { return path.type == kLineTypeSegment; }
bool IsRay(const StraightPathGeometry& path) { return path.type == kLineTypeRay; }

// Clipping divides by a direction that may be negative, which swaps the two ends; callers rely on
// low being the smaller one.
PathInterval Sorted(double a, double b) { return a <= b ? PathInterval{a, b} : PathInterval{b, a}; }

// Parameter, block and point are all made from the same t, so they cannot disagree.
RandomPathPoint At(const StraightPathGeometry& path, double t) {
  RandomPathPoint result;
  result.t = t;
  result.block = MakeSingleParameterBlock(t);
  result.point = StraightPath_PointAt(path, t);
  return result;
}

RandomPathPoint SegmentRandomPoint(const StraightPathGeometry& path, bool constrained, const Rect16* rect) {
  if (!constrained || !path.defined) return At(path, Random_NextFraction());
  // Further tries pay only if some point of the segment may lie in the rectangle. Without a
  // rectangle the count has to be 1, as the loop below depends on it.
  const int tries = rect && RectsOverlap(*rect, path.bounds) ? kSegmentTriesOverlapping : 1;
  RandomPathPoint candidate;
  for (int i = 0; i < tries; ++i) {
    double t;
    // A value in the middle gap is drawn again without using up a try: half of kRandomMax gives
    // 0.5 and is rejected.
    do {
      t = kSegmentMargin + kSegmentSpan * Random_Next() / kRandomMax;
    } while (t > kMiddleLow && t < kMiddleHigh);
    candidate = At(path, t);
    // The last try is accepted wherever it lies. Testing for it first also keeps a null rect from
    // being read, since there is then just one try.
    if (i == tries - 1 || CandidateInside(*rect, candidate.point)) break;
  }
  return candidate;
}

RandomPathPoint LineRandomPoint(const StraightPathGeometry& path, bool constrained, const Rect16* rect) {
  PathInterval range = StraightPath_ParameterRange(path, rect);
  if (constrained && rect && path.defined && path.toolStepMark && std::fabs(path.line.dx) < kShortDirection &&
      std::fabs(path.line.dy) < kShortDirection) {
    // With so short a direction the clip can span very many multiples of it. A range of -30 to 40
    // becomes -1 to 2, while 5 to 40 stays, because cutting it would leave nothing visible.
    if (range.low < -1 && range.high > 1) range.low = -1;
    if (range.high > 2 && range.low <= 0) range.high = 2;
  }
  double t = 0;
  // A constrained candidate near a defining point is dropped, such as t = 0.95, which is 0.05 from
  // the second one. The fourth is kept even so, which bounds the loop.
  for (int i = 0; i < kStraightCandidates; ++i) {
    t = range.low + (range.high - range.low) * Random_Next() / kRandomMax;
    if (!constrained) break;
    if (std::fabs(t) >= kDefiningPointMargin && std::fabs(t - 1) >= kDefiningPointMargin) break;
  }
  return At(path, t);
}

}  // namespace

// The direction is not normalized: t = 1 gives the second point only while dx and dy are in step
// with p0 and p1.
PointD StraightPath_PointAt(const StraightPathGeometry& path, double t) {
  return {path.line.p0.x + t * path.line.dx, path.line.p0.y + t * path.line.dy};
}

double StraightPath_NearestParameter(const StraightPathGeometry& path, PointD p, PointD& onPath) {
  // A segment is clamped at both ends, a ray only at its origin, a line at neither.
  const bool clampStart = IsSegment(path) || IsRay(path);
  return ProjectPointOnSegment(p, onPath, path.line.p0, clampStart, IsSegment(path), {path.line.dx, path.line.dy});
}

// Finds the stretch of t for which the endless line lies in the rectangle; limits of a ray or
// segment are left to the caller. From (0, 0) along (10, 5), x from 20 to 40 gives t 2 to 4 and y
// from 0 to 15 gives 0 to 3, so the result is 2 to 3.
bool StraightPath_ClipToRect(const LineRecord& line, const Rect16& rect, PathInterval& out) {
  const double x1 = line.p0.x, y1 = line.p0.y;
  if (line.dx == 0 && line.dy == 0) return false;
  PathInterval clip;
  if (line.dx == 0) {
    // An upright line has no t for its x, so x is compared directly; the left edge counts as
    // outside, the right edge as inside.
    if (!(rect.left < x1 && x1 <= rect.right)) return false;
    clip = Sorted((rect.top - y1) / line.dy, (rect.bottom - y1) / line.dy);
  } else if (line.dy == 0) {
    if (!(rect.top < y1 && y1 <= rect.bottom)) return false;
    clip = Sorted((rect.left - x1) / line.dx, (rect.right - x1) / line.dx);
  } else {
    const PathInterval byX = Sorted((rect.left - x1) / line.dx, (rect.right - x1) / line.dx);
    const PathInterval byY = Sorted((rect.top - y1) / line.dy, (rect.bottom - y1) / line.dy);
    clip = {std::max(byX.low, byY.low), std::min(byX.high, byY.high)};
  }
  // Rejects a line that misses the rectangle or only touches a corner, and leaves out unchanged.
  if (!(clip.low < clip.high)) return false;
  out = clip;
  return true;
}

PathInterval StraightPath_ParameterRange(const StraightPathGeometry& path, const Rect16* rect) {
  if (IsSegment(path)) return {0, 1};
  PathInterval clip;
  const bool clipped = path.defined && rect && StraightPath_ClipToRect(path.line, *rect, clip);
  if (IsRay(path)) {
    if (clipped) {
      // Cuts off what lies before the origin: -3 to 0.5 becomes 0 to 0.5. A clip of -5 to -1
      // leaves nothing, and the default range is used.
      const PathInterval beyond{std::max(0.0, clip.low), clip.high};
      if (beyond.low < beyond.high) return beyond;
    }
    return {0, 2};
  }
  return clipped ? clip : PathInterval{-1, 2};
}

void StraightPath_Sample(const StraightPathGeometry& path, int n, PathInterval interval, PathSampleCallback callback,
                         void* user) {
  if (n <= 0) return;
  // n samples have n - 1 gaps. For n = 1 the division is avoided, the loop does not run, and the
  // single sample is the high end.
  const double step = n > 1 ? (interval.high - interval.low) / (n - 1) : 0;
  double t = interval.low;
  PointD p = StraightPath_PointAt(path, t);
  const PointD advance{step * path.line.dx, step * path.line.dy};
  for (int i = 0; i < n - 1; ++i) {
    callback(user, t, p, 1);
    t += step;
    p = {p.x + advance.x, p.y + advance.y};
  }
  // Computed afresh from interval.high, so rounding errors summed up in the loop do not move the
  // last sample off the end.
  callback(user, interval.high, StraightPath_PointAt(path, interval.high), 1);
}

double StraightPath_LengthBetween(const StraightPathGeometry& path, double t1, double t2) {
  return std::fabs(t2 - t1) * std::sqrt(path.line.dx * path.line.dx + path.line.dy * path.line.dy);
}

PathInterval StraightPath_NormalizedDomain(const StraightPathGeometry& path) {
  if (IsSegment(path)) return kUnitDomain;
  if (IsRay(path)) return {0, kInfiniteParameter};
  return {-kInfiniteParameter, kInfiniteParameter};
}

NormalizedPoint StraightPath_PointAtNormalized(const StraightPathGeometry& path, double u) {
  if (IsSegment(path)) {
    return PathDefault_PointAtNormalizedBounded(u, [&](double t, PointD& p) {
      p = StraightPath_PointAt(path, t);
      return true;
    });
  }
  NormalizedPoint result;
  // A ray has nothing before its origin, so the point is left at its default and only the status
  // tells the caller.
  if (IsRay(path) && u < 0) {
    result.status = kNormalizedOutOfDomain;
    return result;
  }
  // For rays and lines the normalized parameter is t itself, with no rescaling.
  result.point = StraightPath_PointAt(path, u);
  return result;
}

RandomPathPoint StraightPath_RandomPoint(const StraightPathGeometry& path, bool constrained, const Rect16* rect) {
  return IsSegment(path) ? SegmentRandomPoint(path, constrained, rect) : LineRandomPoint(path, constrained, rect);
}

void StraightPath_RangeOrRandom(const StraightPathGeometry& path, double* t, PathInterval* range,
                                const Rect16& visible) {
  if (IsSegment(path)) {
    PathDefault_RangeOrRandom(StraightPath_ParameterRange(path, nullptr), t, range,
                              [&] { return StraightPath_RandomPoint(path, true, &visible).t; });
    return;
  }
  // A line accepts every t, so the values of the caller stay as they are.
  if (!IsRay(path)) return;
  // Either pointer may be null. A negative t is replaced by a random one, and a range that starts
  // before the origin is replaced as a whole, not trimmed.
  if (t && *t < 0) *t = StraightPath_RandomPoint(path, true, &visible).t;
  if (range && range->low < 0) *range = StraightPath_ParameterRange(path, &visible);
}

bool StraightPath_PointAndDirection(const StraightPathGeometry& path, double t, PointD& point, PointD& direction) {
  // Point and direction are filled in even when the result is false; the point then lies on the
  // extension beyond the path.
  point = StraightPath_PointAt(path, t);
  direction = {path.line.dx, path.line.dy};
  if (IsSegment(path)) return t >= 0 && t <= 1;
  if (IsRay(path)) return t >= 0;
  return true;
}

void StraightPath_IntersectSegment(const StraightPathGeometry& path, const LineRecord& segment, PathHits& hits) {
  PointD point;
  ParameterPair pair;
  // Adds at most one hit, and leaves hits alone when no intersection is reported.
  if (IntersectLines(path.line, path.type, segment, kLineTypeSegment, &point, &pair)) {
    hits.Add(point, pair.first, pair.second);
  }
}

}  // namespace vgp
