// Geometric helpers of the kinds: segment and polygon tests, projections, ray clipping and the 15-degree snap.

#include "VGPCore/base/geometry_utils.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace vgp {

namespace {

// Below this a length, a cross product or a dot product counts as zero.
constexpr double kProjectionTolerance = 0.0004;

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

// num / den within [0, 1], without dividing (den is not 0).
bool RatioInUnitRange(int64_t num, int64_t den) { return den > 0 ? num >= 0 && num <= den : num <= 0 && num >= den; }

}  // namespace

// Exact comparison without a tolerance; a NaN coordinate makes the points unequal.
bool PointsEqual(PointD a, PointD b) { return a.x == b.x && a.y == b.y; }

bool SegmentsIntersect16(SketchPoint a1, SketchPoint a2, SketchPoint b1, SketchPoint b2) {
  // Exact in 64-bit integers: the parameters are compared as fractions.
  const int64_t rx = a2.x - a1.x, ry = a2.y - a1.y;
  const int64_t sx = b2.x - b1.x, sy = b2.y - b1.y;
  // Solves a1 + t*r = b1 + u*s, where t and u are cross products over d. For (0,0)-(4,4) and
  // (0,4)-(4,0), d is -32 and both numerators are -16, so t = u = 1/2 and they meet. Touching end
  // points count, as 0 and 1 are in range.
  const int64_t d = Cross(rx, ry, sx, sy);
  // Parallel segments give no hit, even when they overlap on one line, and neither does a segment
  // of zero length.
  if (d == 0) return false;
  const int64_t qx = b1.x - a1.x, qy = b1.y - a1.y;
  return RatioInUnitRange(Cross(qx, qy, sx, sy), d) && RatioInUnitRange(Cross(qx, qy, rx, ry), d);
}

bool SegmentHitsRect(const Rect16& r, SketchPoint p, SketchPoint q) {
  // A segment wholly inside crosses no edge, so the end points have to be tested as well.
  if (Rect16_ContainsPoint(r, p) || Rect16_ContainsPoint(r, q)) return true;
  const SketchPoint tl{r.left, r.top}, tr{r.right, r.top}, br{r.right, r.bottom}, bl{r.left, r.bottom};
  return SegmentsIntersect16(p, q, tl, tr) || SegmentsIntersect16(p, q, tr, br) || SegmentsIntersect16(p, q, br, bl) ||
         SegmentsIntersect16(p, q, bl, tl);
}

bool PointInPolygon(SketchPoint p, const SketchPoint* vertices, size_t n) {
  if (vertices == nullptr || n == 0) return false;
  bool inside = false;
  for (size_t i = 0; i < n; ++i) {
    // The first vertex is paired with the last, so the polygon closes itself and the caller need
    // not repeat a vertex.
    const SketchPoint r = vertices[i == 0 ? n - 1 : i - 1];
    const SketchPoint s = vertices[i];
    const int lo = r.y < s.y ? r.y : s.y;
    const int hi = r.y < s.y ? s.y : r.y;
    // Half-open in y, so a vertex on the ray counts once; horizontal edges never count.
    if (p.y < lo || p.y >= hi) continue;
    // The division is sound because horizontal edges were skipped above. Crossings to the right of
    // p toggle the state: in the square (0,0)-(4,4), the point (2,2) has one at x = 4 and is
    // inside.
    const double crossing = s.x + static_cast<double>(r.x - s.x) * (p.y - s.y) / static_cast<double>(r.y - s.y);
    if (crossing > p.x) inside = !inside;
  }
  return inside;
}

bool ProjectPointOnLine(PointD p, PointD a, PointD b, int* side, double* parameter, PointD* unit, double* angle) {
  const double ux = b.x - a.x, uy = b.y - a.y;
  const double vx = p.x - a.x, vy = p.y - a.y;
  const double dot = ux * vx + uy * vy;
  const double cross = ux * vy - uy * vx;
  // The side is written even when the call then fails because a and b are too close.
  if (side) *side = std::fabs(cross) < kProjectionTolerance ? 0 : (cross > 0 ? 1 : -1);
  const double lengthSquared = ux * ux + uy * uy;
  // The tolerance meets a squared length here, so lines shorter than 0.02 are refused and the
  // remaining outputs stay untouched.
  if (lengthSquared < kProjectionTolerance) return false;
  bool result = true;
  if (parameter) *parameter = dot / lengthSquared;
  if (unit) {
    // This root equals |b - a| times |p - a|, so the quotients are the cosine and sine of the
    // angle from the line to p. With a (0,0), b (2,0) and p (1,1), dot and cross are both 2, the
    // parameter is 0.5 and the angle is pi/4.
    const double length = std::sqrt(dot * dot + cross * cross);
    if (length < kProjectionTolerance) {
      result = false;
    } else {
      *unit = {dot / length, cross / length};
    }
  }
  if (angle) {
    // Near-zero products snap to an exact axis angle, so a point a hair to either side of the line
    // behind a gives pi, not -pi.
    const bool dotZero = std::fabs(dot) < kProjectionTolerance;
    const bool crossZero = std::fabs(cross) < kProjectionTolerance;
    if (dotZero && crossZero) {
      result = false;
    } else if (dotZero) {
      *angle = cross > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    } else if (crossZero) {
      *angle = dot > 0 ? 0.0 : std::numbers::pi;
    } else {
      *angle = std::atan2(cross, dot);
    }
  }
  return result;
}

double ProjectPointOnSegment(PointD p, PointD& foot, PointD start, bool clampStart, bool clampEnd, PointD direction) {
  const double lengthSquared = direction.x * direction.x + direction.y * direction.y;
  if (lengthSquared == 0) {
    // A point has no direction to project along; dividing would give NaN.
    foot = start;
    return 0;
  }
  // t counts in lengths of direction, which need not be a unit vector. From (0,0) along (4,0), p
  // (6,3) gives 24/16 = 1.5; clamping the end yields foot (4,0) and 1, otherwise the foot is
  // (6,0).
  double t = ((p.x - start.x) * direction.x + (p.y - start.y) * direction.y) / lengthSquared;
  if (clampStart && t < 0) {
    foot = start;
    return 0;
  }
  if (clampEnd && t > 1) {
    foot = {start.x + direction.x, start.y + direction.y};
    return 1;
  }
  foot = {start.x + t * direction.x, start.y + t * direction.y};
  return t;
}

bool ClipLineToRect(double slope, const Rect16& r, PointD a, PointD b, SketchPoint& out) {
  double x, y;
  if (a.x == b.x) {
    if (a.y == b.y) return false;
    x = a.x;
    y = b.y < a.y ? r.top : r.bottom;
  } else if (a.y == b.y) {
    y = a.y;
    x = b.x < a.x ? r.left : r.right;
  } else {
    const double intercept = a.y - slope * a.x;
    // The side wall the ray heads for is tried first, then the top or bottom if y misses. In a
    // 0..10 square, from (5,5) towards (6,7) with slope 2, x = 10 gives y = 15, so y becomes 10
    // and x 7.5.
    x = b.x < a.x ? r.left : r.right;
    y = intercept + slope * x;
    if (y < r.top || y > r.bottom) {
      y = b.y < a.y ? r.top : r.bottom;
      x = (y - intercept) / slope;
    }
  }
  // A slope of 0 for a sloping ray, or one that is not finite, gives no point.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out = {RoundToSketch(x), RoundToSketch(y)};
  // A ray starting outside may yield a point off the rectangle, so this test decides; out has been
  // written even when the answer is false.
  return Rect16_ContainsPoint(r, out);
}

void SnapDirection15(PointD& p, PointD centre) {
  if (PointsEqual(p, centre)) return;
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;  // no direction to snap to
  constexpr double kStep = std::numbers::pi / 12;
  // Rounds to the nearest multiple of 15 degrees, with k from -12 to 12.
  const int k = static_cast<int>(std::floor(std::atan2(dy, dx) / kStep + 0.5));
  // On the axes only one coordinate moves, so the result is exactly aligned and the other
  // coordinate is kept: offset (10,1) becomes (10,0). Other directions keep the distance from the
  // centre instead.
  if (k == 6 || k == -6) {
    p.x = centre.x;
  } else if (k == 0 || k == 12 || k == -12) {
    p.y = centre.y;
  } else {
    const double radius = std::hypot(dx, dy);
    p = {centre.x + radius * std::cos(k * kStep), centre.y + radius * std::sin(k * kStep)};
  }
}

}  // namespace vgp
