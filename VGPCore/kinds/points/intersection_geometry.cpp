// The meeting points of lines, circles, arcs and polylines.

#include "VGPCore/kinds/points/intersection_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vgp {

namespace {

// Computes where two lines, a line and a circle, two circles, or a ray and a closed polyline meet,
// and tests directions against arcs. Lines travel as a LineRecord whose parameter runs from 0 at
// p0 to 1 at p1, and the line type limits it. Where two roots exist the caller picks one by
// number. Arcs are tested once the point is found, by pseudo-angles, which order directions
// without trigonometry. The intersection routines write their results only on success and accept
// null result pointers.
constexpr double kTwoPi = 6.283185307179586;

// Parameters this close outside a segment or ray still count as on it: two
// segments that touch end to end must meet although rounding may put the
// parameter at 1.0000000000000002.
constexpr double kBelowStart = -5e-16;
constexpr double kBeyondEnd = 1.0000000000000004;

// A line parameter within 0.00005 along the free coordinate of an end still
// counts for a root of a line and a circle.
constexpr double kRootEndTolerance = 0.00005;

// Crossings of a polyline nearer than this to the ray's start are the start.
constexpr double kPolylineStartTolerance = 1e-14;

// Limits u by a line type; false when it lies outside.
bool LimitParameter(LineType type, double& u) {
  if (type == kLineTypeSegment) {
    if (u < kBelowStart || u > kBeyondEnd) return false;
    u = std::clamp(u, 0.0, 1.0);
  } else if (type == kLineTypeRay) {
    if (u < kBelowStart) return false;
    if (u < 0) u = 0;
  }
  return true;
}

bool IsArc(const CircleLike& c) { return c.kind == CircleLikeKind::kArc || c.kind == CircleLikeKind::kArcInterior; }

bool OnArc(const CircleLike& c, PointD p) {
  return Arc_ContainsDirection(c.startPseudoAngle, c.endPseudoAngle, p, c.centre);
}

}  // namespace

void MakeLineRecord(PointD start, PointD end, LineRecord& out) {
  out.p0 = start;
  out.p1 = end;
  out.dx = end.x - start.x;
  out.dy = end.y - start.y;
  out.slope = out.dx != 0 ? out.dy / out.dx : std::numeric_limits<double>::infinity();
}

LineRecord MakeLineRecord(PointD start, PointD end) {
  LineRecord record;
  MakeLineRecord(start, end, record);
  return record;
}

bool IntersectLines(const LineRecord& l1, LineType type1, const LineRecord& l2, LineType type2, PointD* point,
                    ParameterPair* pair) {
  // The cross product of the two directions. It grows with the lengths as well as the angle, so
  // the tolerance is not a pure angle. For (0,0)-(10,0) and (5,-5)-(5,5) it is -100, u and v are
  // both 0.5 and the point is (5,0).
  const double det = l2.dx * l1.dy - l1.dx * l2.dy;
  if (std::fabs(det) < kParallelTolerance) return false;
  const double x0 = l1.p0.x, y0 = l1.p0.y, x1 = l1.p1.x, y1 = l1.p1.y;
  const double x0b = l2.p0.x, y0b = l2.p0.y, x1b = l2.p1.x, y1b = l2.p1.y;
  double u = (x0 * l2.dy + x0b * (y0 - y1b) + x1b * (y0b - y0)) / det;
  if (!LimitParameter(type1, u)) return false;
  double v = -((x0 * (y0b - y1) + x1 * (y0 - y0b) + l1.dy * x0b) / det);
  if (!LimitParameter(type2, v)) return false;
  if (point) *point = {x0 + u * l1.dx, y0 + u * l1.dy};
  if (pair) *pair = {u, v};
  return true;
}

bool IntersectLineCircle(const LineRecord& line, const CircleLike& circle, LineType type, int root, PointD* point,
                         ParameterPair* pair) {
  const double cx = circle.centre.x, cy = circle.centre.y, r = circle.radius;
  // A miss by less than the tolerance counts as touching: between the inner and outer radius both
  // roots fall together at the line's point nearest the centre.
  const double outer = r + kTangentTolerance;
  const double inner = r - kTangentTolerance;
  // Roots in the free coordinate u; the other coordinate is m u + k.
  double u1, u2;
  double m = 0, k = 0;
  bool freeIsX;
  double divisor;
  if (line.dx != 0) {
    // Solving along the longer axis keeps |m| at most 1, so steep lines do not blow up the
    // coefficients.
    freeIsX = std::fabs(line.slope) <= 1;
    double cu, cw;
    if (freeIsX) {
      m = line.slope;
      k = line.p0.y - m * line.p0.x;
      cu = cx;
      cw = cy;
    } else {
      m = line.dx / line.dy;
      k = line.p0.x - m * line.p0.y;
      cu = cy;
      cw = cx;
    }
    // (u - cu)^2 + (m u + k - cw)^2 = R^2 as a u^2 + b u + c = 0.
    const double a = 1 + m * m;
    const double b = 2 * (m * (k - cw) - cu);
    const double c0 = cu * cu + (k - cw) * (k - cw);
    auto discriminant = [&](double radius) { return b * b - 4 * a * (c0 - radius * radius); };
    if (discriminant(outer) < 0) return false;
    // A radius under the tolerance makes inner negative, and squaring would turn it positive
    // again, hence the floor at 0.
    if (discriminant(std::max(inner, 0.0)) <= 0) {
      u1 = u2 = -b / (2 * a);
    } else {
      // For the line (0,0)-(10,0) and a circle of radius 3 about (5,0): a = 1, b = -10, c0 = 25
      // and s = 6, giving u = 2 and 8.
      const double s = std::sqrt(discriminant(r));
      u1 = (-b - s) / (2 * a);
      u2 = (-b + s) / (2 * a);
    }
    divisor = freeIsX ? line.dx : line.dy;
  } else {
    freeIsX = false;
    const double offset = cx - line.p0.x;
    const double offsetSquared = offset * offset;
    if (offsetSquared > outer * outer) return false;
    if (offsetSquared > inner * inner) {
      u1 = u2 = cy;
    } else {
      const double s = std::sqrt(r * r - offsetSquared);
      u1 = cy - s;
      u2 = cy + s;
    }
    divisor = line.dy;
  }
  // Only a line of zero length arrives here with 0.
  if (divisor == 0) divisor = 1;
  const double start = freeIsX ? line.p0.x : line.p0.y;
  double t1 = (u1 - start) / divisor;
  double t2 = (u2 - start) / divisor;
  // Roots are numbered along the line, not along the axis: a line from (10,0) to (0,0) meeting a
  // circle at x = 2 and 8 has t = 0.8 and 0.2 and needs the swap.
  if (t2 < t1) {
    std::swap(t1, t2);
    std::swap(u1, u2);
  }
  // An arc of orientation -1 exchanges the roots, so root 1 is then the later one along the line.
  const int direction = circle.kind == CircleLikeKind::kArc ? circle.orientation : 1;
  const bool smaller = root * direction == 1;
  const double t = smaller ? t1 : t2;
  const double u = smaller ? u1 : u2;
  const double tolerance = std::fabs(kRootEndTolerance / divisor);
  if ((type == kLineTypeRay || type == kLineTypeSegment) && t < -tolerance) return false;
  if (type == kLineTypeSegment && t > 1 + tolerance) return false;
  PointD p;
  if (line.dx == 0) {
    p = {line.p0.x, u};
  } else if (freeIsX) {
    p = {u, m * u + k};
  } else {
    p = {m * u + k, u};
  }
  if (IsArc(circle) && !OnArc(circle, p)) return false;
  if (point) *point = p;
  if (pair) {
    // y is negated so that the angle grows counterclockwise with y pointing down the screen.
    double angle = std::atan2(-(p.y - cy), p.x - cx);
    if (angle < 0) angle += kTwoPi;
    // A tiny negative angle plus 2 pi rounds to 2 pi itself; setting it to 0 keeps the range
    // half-open.
    if (angle >= kTwoPi) angle = 0;
    *pair = {t, angle};
  }
  return true;
}

bool IntersectCircles(const CircleLike& a, const CircleLike& b, int root, PointD* point) {
  const double dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y;
  const double d = dx * dx + dy * dy;
  if (d == 0) return false;
  const double sum = a.radius + b.radius, difference = a.radius - b.radius;
  // Negative when the circles lie apart or one lies inside the other, 0 when they touch. Centres
  // (0,0) and (6,0) with radii 5 give d = 36, e = 2304, k = 36 and h = 48; root 1 is (3,-4), the
  // other (3,4). Exchanging a and b exchanges the roots.
  const double e = -((sum * sum - d) * (difference * difference - d));
  if (e < 0) return false;
  const double k = d + a.radius * a.radius - b.radius * b.radius;
  const double h = std::sqrt(e);
  PointD p;
  if (root == 1) {
    p = {a.centre.x + (k * dx + h * dy) / (2 * d), a.centre.y + (k * dy - h * dx) / (2 * d)};
  } else {
    p = {a.centre.x + (k * dx - h * dy) / (2 * d), a.centre.y + (k * dy + h * dx) / (2 * d)};
  }
  // Overflowing or invalid arithmetic leaves no usable point.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  if (a.kind == CircleLikeKind::kArc && !OnArc(a, p)) return false;
  if (b.kind == CircleLikeKind::kArc && !OnArc(b, p)) return false;
  if (point) *point = p;
  return true;
}

bool IntersectLineWithPolyline(const LineRecord& line, std::span<const PointD> vertices, const Rect16& bounds,
                               PointD* point) {
  if (vertices.empty()) return false;
  SketchPoint exit;
  if (!ClipLineToRect(line.slope, bounds, line.p0, line.p1, exit)) return false;
  // Dividing by the larger component keeps the distance accurate. A line of zero length never
  // reaches the division, as its determinant with an edge is 0.
  const bool byX = std::fabs(line.dy) < std::fabs(line.dx);
  bool found = false;
  double nearest = 0;
  PointD best;
  const size_t n = vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const LineRecord edge = MakeLineRecord(vertices[i], vertices[i + 1 < n ? i + 1 : 0]);
    PointD hit;
    if (!IntersectLines(line, kLineTypeRay, edge, kLineTypeSegment, &hit, nullptr)) continue;
    const double distance = byX ? (hit.x - line.p0.x) / line.dx : (hit.y - line.p0.y) / line.dy;
    if (!(distance > kPolylineStartTolerance)) continue;
    if (!found || distance < nearest) {
      found = true;
      nearest = distance;
      best = hit;
    }
  }
  if (found && point) *point = best;
  return found;
}

bool FindSharedEndpoint(const LineRecord& l1, int32_t genus1, const LineRecord& l2, int32_t genus2, PointD* otherEnd2,
                        PointD* shared, PointD* otherEnd1) {
  const bool segment1 = genus1 == kSegmentGenus, segment2 = genus2 == kSegmentGenus;
  struct Trial {
    bool allowed;
    PointD end1, other1, end2, other2;
  };
  // p1 counts as an end only for a segment. The order matters when more than one pair coincides,
  // since the first match wins.
  const Trial trials[] = {
      {true, l1.p0, l1.p1, l2.p0, l2.p1},
      {segment1, l1.p1, l1.p0, l2.p0, l2.p1},
      {segment2, l1.p0, l1.p1, l2.p1, l2.p0},
      {segment1 && segment2, l1.p1, l1.p0, l2.p1, l2.p0},
  };
  for (const Trial& trial : trials) {
    if (!trial.allowed || !PointsEqual(trial.end1, trial.end2)) continue;
    if (otherEnd2) *otherEnd2 = trial.other2;
    if (shared) *shared = trial.end1;
    if (otherEnd1) *otherEnd1 = trial.other1;
    return true;
  }
  return false;
}

double PseudoAngle(PointD p, PointD centre) {
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  if (ax == 0 && ay == 0) return 0;  // 0 / 0 would spread a NaN into every comparison
  // q runs from 0 to 2 over a quadrant, with 1 on the diagonal; the returns below mirror or shift
  // it, so the direction (1,0) gives 0, (0,1) gives 2, (-1,0) gives 4 and (0,-1) gives 6.
  const double q = ay < ax ? ay / ax : 2 - ax / ay;
  if (dx >= 0 && dy >= 0) return q;
  if (dx < 0 && dy > 0) return 4 - q;
  if (dx < 0 && dy <= 0) return 4 + q;
  return 8 - q;
}

bool Arc_ContainsPseudoAngle(double startPseudoAngle, double endPseudoAngle, double p) {
  // An arc that crosses direction 0 needs its end stored past 8: with start 7 and end 9, p = 0.5
  // becomes 8.5 and lies on the arc, while p = 2 becomes 10 and does not.
  if (p < startPseudoAngle) p += 8;
  return endPseudoAngle >= p;
}

bool Arc_ContainsDirection(double startPseudoAngle, double endPseudoAngle, PointD p, PointD centre) {
  return Arc_ContainsPseudoAngle(startPseudoAngle, endPseudoAngle, PseudoAngle(p, centre));
}

}  // namespace vgp
