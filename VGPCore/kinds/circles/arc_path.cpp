// Path class 7: points, nearest parameters, lengths and samples along an arc's outline.

#include "VGPCore/kinds/circles/arc_path.h"

#include <cmath>

#include "VGPCore/construction/sketch/random_generator.h"

namespace vgp {

namespace {

// Turns a fraction u of an outline's length into points, tangents and distances, and turns points,
// circle angles and segment crossings back into u. Curved outlines are worked out in c, which
// follows the arc's own sweep and equals u, or 1 - u when the orientation is -1. With s the length
// share of one straight part, c covers the first straight part up to s, the arc up to 1 - s, and
// the second straight part after that. The share s sits in a cache shared through the path, so
// ArcPath_UpdateLengths has to run before startShare is read.
constexpr double kTwoPi = 6.283185307179586;
// Outline parameters this close outside the arc's band still lie on the arc.
constexpr double kBandTolerance = 1e-10;
constexpr int kArcCandidates = 26;

const ArcGeometry& Arc(const ArcPathGeometry& path) { return *path.arc; }
// Orientation 0 marks an arc that has become a straight segment. The point, nearest-parameter and
// intersection routines branch on it before they use the centre, radius or angles.
bool IsStraight(const ArcPathGeometry& path) { return Arc(path).orientation == 0; }

// The hub of the straight parts: the centre of a sector, the chord's midpoint
// of a circular segment.
PointD Hub(const ArcPathGeometry& path) {
  const ArcGeometry& arc = Arc(path);
  if (path.kind == ArcOutlineKind::kSector) return arc.centre;
  return {(arc.startPoint.x + arc.endPoint.x) / 2, (arc.startPoint.y + arc.endPoint.y) / 2};
}

// The outline parameter in the arc's own direction.
double Directed(const ArcGeometry& arc, double x) { return arc.orientation == -1 ? 1 - x : x; }

// Foot of p on the part from a to b, clamped; answers the squared distance.
double ProjectOnPart(PointD p, PointD a, PointD b, double& m, PointD& foot) {
  m = ProjectPointOnSegment(p, foot, a, true, true, {b.x - a.x, b.y - a.y});
  return (p.x - foot.x) * (p.x - foot.x) + (p.y - foot.y) * (p.y - foot.y);
}

}  // namespace

void ArcPath_UpdateLengths(const ArcPathGeometry& path) {
  ArcOutlineCache& cache = *path.cache;
  // The cached lengths are reused while the counts match, so a change to the arc or the kind needs
  // a new recomputeCount or the old shares stay in use.
  if (cache.stamp == path.recomputeCount) return;
  const ArcGeometry& arc = Arc(path);
  double straight = 0;
  if (!IsStraight(path)) {
    if (path.kind == ArcOutlineKind::kSector) {
      straight = arc.radius;
    } else if (path.kind == ArcOutlineKind::kCircularSegment) {
      // Half the chord, because the hub is the chord's midpoint and each straight part covers one
      // half.
      straight = std::hypot(arc.endPoint.x - arc.startPoint.x, arc.endPoint.y - arc.startPoint.y) / 2;
    }
  }
  cache.straightPart = straight;
  cache.outlineLength = arc.arcLength + 2 * straight;
  // A sector of radius 10 with an arc length of 20 has outline length 40, so s is 0.25 and the arc
  // fills c from 0.25 to 0.75. An outline of length zero gets share 0 instead of a division by
  // zero.
  cache.startShare = cache.outlineLength != 0 ? straight / cache.outlineLength : 0;
  cache.endShare = 1 - cache.startShare;
  cache.stamp = path.recomputeCount;
}

int32_t ArcPath_EndType(const ArcPathGeometry& path) {
  return path.kind == ArcOutlineKind::kArc ? kPathEndSegment : kPathEndClosed;
}

void ArcPath_OutlinePoint(const ArcPathGeometry& path, double u, PointD& point, PointD* tangent) {
  const ArcGeometry& arc = Arc(path);
  if (IsStraight(path)) {
    const PointD a = StraightArc_First(arc), b = StraightArc_Second(arc);
    point = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
    if (tangent) *tangent = {b.x - a.x, b.y - a.y};
    return;
  }
  ArcPath_UpdateLengths(path);
  const double s = path.cache->startShare;
  const double c = Directed(arc, u);
  const double dc = arc.orientation == -1 ? -1 : 1;  // dc / du
  const bool inBand = c >= s - kBandTolerance && c <= 1 - s + kBandTolerance;
  // With s = 0 there are no straight parts to extend, so u outside [0, 1] also comes here and
  // stops at an end point. This also keeps the divisions by s further down from meeting zero.
  if (inBand || s == 0) {
    // The change of the arc angle per unit of u. The orientation factor supplies the sign, since c
    // falls as u rises when the orientation is -1.
    const double k = arc.sweep * arc.orientation / (1 - 2 * s);
    // Values at or just past the band's edges take the stored end points exactly instead of a
    // recomputed cosine and sine.
    if (c <= s) {
      point = arc.startPoint;
    } else if (c >= 1 - s) {
      point = arc.endPoint;
    } else {
      const double angle = arc.startAngle + arc.sweep * (c - s) / (1 - 2 * s);
      point = {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
    }
    // The derivative of centre + radius * (cos, sin), written with the radius vector turned a
    // quarter and scaled by k.
    if (tangent) *tangent = {-k * (point.y - arc.centre.y), k * (point.x - arc.centre.x)};
    return;
  }
  const PointD hub = Hub(path);
  if (c < s) {
    // Linear from the hub at c = 0 to the start point at c = s: with s = 0.25, c = 0.125 lies
    // halfway. A negative c continues the line beyond the hub.
    point = {hub.x + (arc.startPoint.x - hub.x) * c / s, hub.y + (arc.startPoint.y - hub.y) * c / s};
    if (tangent) *tangent = {(arc.startPoint.x - hub.x) / s * dc, (arc.startPoint.y - hub.y) / s * dc};
  } else {
    point = {hub.x + (arc.endPoint.x - hub.x) * (1 - c) / s, hub.y + (arc.endPoint.y - hub.y) * (1 - c) / s};
    if (tangent) *tangent = {-(arc.endPoint.x - hub.x) / s * dc, -(arc.endPoint.y - hub.y) / s * dc};
  }
}

bool ArcPath_PointAt(const ArcPathGeometry& path, double u, PointD& point) {
  // The negated test refuses NaN as well as values outside the range.
  if (!(u >= 0 && u <= 1)) return false;
  ArcPath_OutlinePoint(path, u, point, nullptr);
  return true;
}

double ArcPath_NearestParameter(const ArcPathGeometry& path, PointD p, PointD& onPath) {
  const ArcGeometry& arc = Arc(path);
  if (IsStraight(path)) {
    const PointD a = StraightArc_First(arc), b = StraightArc_Second(arc);
    // For a straight arc the segment parameter already is u, from the first to the second point,
    // so no change of direction follows.
    return ProjectPointOnSegment(p, onPath, a, true, true, {b.x - a.x, b.y - a.y});
  }
  ArcPath_UpdateLengths(path);
  const double s = path.cache->startShare;
  // Set beforehand so that b holds a usable angle even if the projection writes none.
  double b = arc.startAngle;
  ProjectPointOnLine(p, arc.centre, {arc.centre.x + 100, arc.centre.y}, nullptr, nullptr, nullptr, &b);
  const double a0 = arc.startAngle;
  double a1 = arc.endAngle;
  // Lifts the end and the point's angle into the turn that begins at the start angle. With a0 = 3
  // and an end angle of -3, a1 becomes 3.283, and b = -3.1 becomes 3.183, which lies on the arc.
  if (a1 < a0) a1 += kTwoPi;
  if (b < a0) b += kTwoPi;
  double c;
  if (b <= a1) {
    c = a1 > a0 ? s + (b - a0) / (a1 - a0) * (1 - 2 * s) : s;
    onPath = {arc.centre.x + arc.radius * std::cos(b), arc.centre.y + arc.radius * std::sin(b)};
  } else if (a0 - (b - kTwoPi) > b - a1) {
    c = 1 - s;
    onPath = arc.endPoint;
  } else {
    c = s;
    onPath = arc.startPoint;
  }
  // The arc's candidate must now beat both straight parts. The comparisons are strict, so on equal
  // distances the earlier candidate stays.
  if (path.kind != ArcOutlineKind::kArc && s > 0) {
    const double dx = p.x - onPath.x, dy = p.y - onPath.y;
    double best = dx * dx + dy * dy;
    const PointD hub = Hub(path);
    double m;
    PointD foot;
    const double toStart = ProjectOnPart(p, hub, arc.startPoint, m, foot);
    if (toStart < best) {
      best = toStart;
      c = m * s;
      onPath = foot;
    }
    const double toEnd = ProjectOnPart(p, hub, arc.endPoint, m, foot);
    if (toEnd < best) {
      // Both projections run outward from the hub, so m = 0 is the hub, which is c = 1 on this
      // part, and m = 1 is the end point at c = 1 - s.
      c = 1 - m * s;
      onPath = foot;
    }
  }
  // Directed undoes itself, as 1 - (1 - x) = x, so the same call converts c back to u.
  return Directed(arc, c);
}

void ArcPath_Sample(const ArcPathGeometry& path, int n, PathSampleCallback callback, void* user) {
  if (n <= 0) return;
  const bool closed = ArcPath_EndType(path) == kPathEndClosed;
  for (int i = 0; i < n; ++i) {
    double u;
    if (closed) {
      // Stops short of u = 1, which would repeat the point at u = 0: four samples lie at 0, 0.25,
      // 0.5 and 0.75.
      u = static_cast<double>(i) / n;
    } else {
      // A single sample on an open outline sits at u = 0, which also avoids dividing by n - 1 = 0.
      u = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
      if (i == n - 1 && n > 1) u = 1;
    }
    PointD point;
    ArcPath_OutlinePoint(path, u, point, nullptr);
    callback(user, u, point, 1);
  }
}

double ArcPath_LengthBetween(const ArcPathGeometry& path, double u1, double u2) {
  ArcPath_UpdateLengths(path);
  // Signed: the result is negative when u2 is below u1. No wrapping is done here.
  return (u2 - u1) * path.cache->outlineLength;
}

PathDistance ArcPath_IntervalBetween(const ArcPathGeometry& path, double u1, double u2) {
  PathDistance result;
  // On closed outlines d is brought into (-0.5, 0.5]. From 0.9 to 0.1, d = -0.8 becomes 0.2, so
  // the way is ascending across u = 0 and covers a fifth of the outline. Exactly half way round
  // counts as ascending.
  double d = u2 - u1;
  if (ArcPath_EndType(path) == kPathEndClosed) {
    while (d > 0.5) d -= 1;
    while (d <= -0.5) d += 1;
    result.ascending = d >= 0;
  } else {
    result.ascending = u1 < u2;
  }
  result.length = ArcPath_LengthBetween(path, 0, std::fabs(d));
  result.domain = kUnitDomain;
  return result;
}

NormalizedPoint ArcPath_PointAtNormalized(const ArcPathGeometry& path, double u) {
  auto pointAt = [&](double t, PointD& p) { return ArcPath_PointAt(path, t, p); };
  if (ArcPath_EndType(path) == kPathEndClosed) return PathDefault_PointAtNormalizedClosed(u, pointAt);
  return PathDefault_PointAtNormalizedBounded(u, pointAt);
}

RandomPathPoint ArcPath_RandomPoint(const ArcPathGeometry& path, bool constrained, const Rect16* rect) {
  const bool tested = constrained && Arc(path).defined && rect && RectsOverlap(*rect, Arc(path).bounds);
  const int candidates = tested ? kArcCandidates : 1;
  RandomPathPoint result;
  for (int i = 0; i < candidates; ++i) {
    result.t = Random_NextFraction();
    PointD point;
    ArcPath_OutlinePoint(path, result.t, point, nullptr);
    result.point = {static_cast<double>(RoundToSketch(point.x)), static_cast<double>(RoundToSketch(point.y))};
    // The last candidate is accepted before the rectangle is looked at. Without a usable rectangle
    // there is only one candidate, so a null rect is never dereferenced.
    if (i == candidates - 1 || CandidateInside(*rect, result.point)) break;
  }
  result.block = MakeSingleParameterBlock(result.t);
  return result;
}

double ArcPath_FractionOfAngle(const ArcPathGeometry& path, double upwardAngle) {
  const ArcGeometry& arc = Arc(path);
  ArcPath_UpdateLengths(path);
  const double s = path.cache->startShare;
  const double a0 = arc.startAngle;
  double a1 = arc.endAngle;
  if (a1 < a0) a1 += kTwoPi;
  // The screen angle, taken in the turn that begins at the start angle; beyond
  // the end it is nearer one end or the other.
  double c = a0 + std::fmod(kTwoPi - upwardAngle - a0, kTwoPi);
  if (c < a0) c += kTwoPi;
  double x;
  if (c <= a1) {
    x = a1 > a0 ? s + (c - a0) / (a1 - a0) * (1 - 2 * s) : s;
  } else {
    x = a0 - (c - kTwoPi) > c - a1 ? 1 - s : s;
  }
  return Directed(arc, x);
}

bool ArcPath_PointAndTangent(const ArcPathGeometry& path, double u, PointD& point, PointD& tangent) {
  if (ArcPath_EndType(path) == kPathEndClosed) {
    u = FractionalPart(u);
  } else if (!(u >= 0 && u <= 1)) {
    return false;
  }
  ArcPath_OutlinePoint(path, u, point, &tangent);
  return true;
}

void ArcPath_IntersectSegment(const ArcPathGeometry& path, const LineRecord& segment, PathHits& hits) {
  const ArcGeometry& arc = Arc(path);
  PointD point;
  ParameterPair pair;
  if (IsStraight(path)) {
    if (IntersectLines(StraightArc_LineRecord(arc), kLineTypeSegment, segment, kLineTypeSegment, &point, &pair)) {
      hits.Add(point, pair.first, pair.second);
    }
    return;
  }
  const CircleLike circle = Arc_AsCircleLike(arc, path.kind != ArcOutlineKind::kArc);
  for (const int root : {1, -1}) {
    if (IntersectLineCircle(segment, circle, kLineTypeSegment, root, &point, &pair)) {
      // The circle routine reports the segment's parameter first and the circle angle second,
      // while the line calls here report the outline's part first. The arguments to Add are
      // swapped to suit.
      hits.Add(point, ArcPath_FractionOfAngle(path, pair.second), pair.first);
    }
  }
  if (path.kind == ArcOutlineKind::kArc) return;
  ArcPath_UpdateLengths(path);
  const double s = path.cache->startShare;
  const PointD hub = Hub(path);
  // The first straight part runs from the hub (c = 0) to the start point
  // (c = s), the second from the end point (c = 1 - s) back to the hub.
  if (IntersectLines(MakeLineRecord(hub, arc.startPoint), kLineTypeSegment, segment, kLineTypeSegment, &point, &pair)) {
    hits.Add(point, Directed(arc, pair.first * s), pair.second);
  }
  if (IntersectLines(MakeLineRecord(arc.endPoint, hub), kLineTypeSegment, segment, kLineTypeSegment, &point, &pair)) {
    // This part is laid from the end point to the hub, so the parameter adds to 1 - s: with s =
    // 0.25, its middle is c = 0.875.
    hits.Add(point, Directed(arc, 1 - s + pair.first * s), pair.second);
  }
}

}  // namespace vgp
