// Circles' rounded screen values and path class 5: points, tangents and lengths along a circle.

#include "VGPCore/kinds/circles/circle_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

namespace {

// The random angle and the normalised parameter use this rounding of 2 pi.
constexpr double kTwoPiShort = 6.2831853071796;
// Very slightly above pi, so a difference of exactly pi still counts as the direct way in
// CirclePath_IntervalBetween.
constexpr double kHalfTurn = 3.1415926535898;

// A point this close (squared) to the centre has no direction.
constexpr double kCentreTolerance = 0.0004;
// The reference point that measures directions lies this far right of the centre.
constexpr double kReferenceOffset = 10;

constexpr int kCircleCandidates = 26;

// Clamps before narrowing, so a large value stops at the limit instead of wrapping: 33000 becomes
// 32767.
int16_t Saturate16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

CircleScreen Circle_ScreenGeometry(PointD centre, double radius) {
  CircleScreen screen;
  screen.centre = {RoundToSketch(centre.x), RoundToSketch(centre.y)};
  screen.radius = RoundToSketch(radius);
  // Held in 32 bits so that the sums for the box cannot overflow before Saturate16 limits them.
  // The box is built from the rounded values and so matches the screen disk, not the exact circle.
  const int32_t r = screen.radius;
  screen.bounds = {Saturate16(screen.centre.x - r), Saturate16(screen.centre.y - r), Saturate16(screen.centre.x + r),
                   Saturate16(screen.centre.y + r)};
  return screen;
}

bool Circle_RadiusThroughPoint(PointD c, PointD p, double& radius) {
  // On this path radius is left unwritten, so callers must check the answer first.
  if (PointsEqual(c, p)) return false;
  radius = std::hypot(p.x - c.x, p.y - c.y);
  return true;
}

PointD CirclePath_PointAt(const CirclePathGeometry& path, double t) {
  // Screen y grows downwards, hence the minus: with centre (50, 50) and radius 10, a quarter turn
  // gives (50, 40).
  return {path.centre.x + path.radius * std::cos(t), path.centre.y - path.radius * std::sin(t)};
}

PointD CirclePath_TangentAt(const CirclePathGeometry& path, double t) {
  return {-path.radius * std::sin(t), -path.radius * std::cos(t)};
}

PointD CirclePath_PlacePoint(const CirclePathGeometry& path, const ParameterBlock& block) {
  // Needs no angle: the block (0.6, 0.8) on a circle of radius 10 about (50, 50) gives (56, 42).
  // The order cosine, then sine must match the blocks made below.
  return {path.centre.x + path.radius * ParameterBlock_Double(block, 0),
          path.centre.y - path.radius * ParameterBlock_Double(block, 1)};
}

ParameterBlock CirclePath_EncodeParameter(double t) { return MakeCircleParameterBlock(std::cos(t), std::sin(t)); }

CircleNearest CirclePath_NearestParameter(const CirclePathGeometry& path, PointD p) {
  CircleNearest result;
  const double dx = p.x - path.centre.x, dy = p.y - path.centre.y;
  PointD unit;
  double angle;
  const PointD reference{path.centre.x + kReferenceOffset, path.centre.y};
  // The limit is on the squared distance, so points within 0.02 of the centre take angle 0, as
  // does a failed projection.
  if (dx * dx + dy * dy < kCentreTolerance ||
      !ProjectPointOnLine(reference, path.centre, p, nullptr, nullptr, &unit, &angle)) {
    result.point = {path.centre.x + path.radius, path.centre.y};
    result.t = 0;
    result.block = MakeCircleParameterBlock(1, 0);
    return result;
  }
  // Moves negative angles into the range from 0 up: -1 becomes 5.283. The unit vector needs no
  // such change.
  if (angle < 0) angle += kCircleRangeHigh;
  result.t = angle;
  result.block = MakeCircleParameterBlock(unit.x, unit.y);
  result.point = {path.centre.x + path.radius * unit.x, path.centre.y - path.radius * unit.y};
  return result;
}

double CirclePath_NearestNormalized(const CirclePathGeometry& path, PointD p, PointD& onPath) {
  const CircleNearest nearest = CirclePath_NearestParameter(path, p);
  onPath = nearest.point;
  // The divisor is a trace larger than 2 pi, so an angle just short of a full turn still gives a
  // result below 1.
  return nearest.t / kTwoPiShort;
}

NormalizedPoint CirclePath_PointAtNormalized(const CirclePathGeometry& path, double u) {
  NormalizedPoint result;
  result.point = CirclePath_PointAt(path, kCircleRangeHigh * FractionalPart(u));
  return result;
}

double CirclePath_LengthBetween(const CirclePathGeometry& path, double t1, double t2) {
  // Arc length is angle times radius; it is negative when t2 is below t1, and nothing is wrapped.
  return (t2 - t1) * path.radius;
}

PathDistance CirclePath_IntervalBetween(const CirclePathGeometry& path, double t1, double t2) {
  PathDistance result;
  result.ascending = t1 < t2;
  double d = std::max(t1, t2) - std::min(t1, t2);
  // From 0.5 to 6 the difference 5.5 exceeds half a turn, so the way becomes descending with d =
  // 0.783. The two angles must lie within one turn of each other, or d would turn negative here.
  if (d > kHalfTurn) {
    result.ascending = !result.ascending;
    d = kCircleRangeHigh - d;
  }
  result.length = d * path.radius;
  result.domain = {0, kCircleRangeHigh};
  return result;
}

void CirclePath_Sample(const CirclePathGeometry& path, int n, PathSampleCallback callback, void* user) {
  if (n <= 0) return;
  const double step = kCircleRangeHigh / n;
  // One sine and cosine serve the whole loop, and the angle-sum formulas then turn (c, s) by one
  // step at a time.
  const double stepCos = std::cos(step), stepSin = std::sin(step);
  double c = 1, s = 0, t = 0;
  for (int i = 0; i < n; ++i) {
    callback(user, t, {path.centre.x + path.radius * c, path.centre.y - path.radius * s}, 1);
    // Kept aside because the new s still needs the old c.
    const double nextC = c * stepCos - s * stepSin;
    s = s * stepCos + c * stepSin;
    c = nextC;
    t += step;
  }
}

RandomPathPoint CirclePath_RandomPoint(const CirclePathGeometry& path, bool constrained, const Rect16* rect) {
  const bool tested = constrained && path.defined && rect && RectsOverlap(*rect, path.bounds);
  const int candidates = tested ? kCircleCandidates : 1;
  RandomPathPoint result;
  for (int i = 0; i < candidates; ++i) {
    // Multiplying by the floating-point constant first keeps the division by kRandomMax from being
    // an integer one.
    const double angle = kTwoPiShort * Random_Next() / kRandomMax;
    result.t = angle;
    result.block = CirclePath_EncodeParameter(angle);
    result.point = CirclePath_PointAt(path, angle);
    // The final candidate stops the loop before rect is read, so it may lie outside the rectangle,
    // and an untested call works with a null rect.
    if (i == candidates - 1 || CandidateInside(*rect, result.point)) break;
  }
  return result;
}

void CirclePath_IntersectSegment(const CirclePathGeometry& path, const LineRecord& segment, PathHits& hits) {
  const CircleLike circle{path.centre, path.radius};
  for (const int root : {1, -1}) {
    PointD point;
    ParameterPair pair;
    if (IntersectLineCircle(segment, circle, kLineTypeSegment, root, &point, &pair)) {
      // The circle angle comes second in the pair and is already this path's parameter, so unlike
      // on arcs it goes in unconverted.
      hits.Add(point, pair.second, pair.first);
    }
  }
}

}  // namespace vgp
