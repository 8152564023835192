// The screen geometry of arcs, the arcs that points define, and their hit and rectangle tests.

#include "VGPCore/kinds/circles/arc_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VGPCore/kinds/shapes/hit_tests.h"

namespace vgp {

namespace {

// Builds arcs from points, derives their rounded screen values and bounds, and answers hit and
// rectangle queries on the result. The constructors fill in centre, radius, angles and end points,
// then pass the record to Arc_UpdateScreen, which sets the pseudo-angles and may still mark the
// arc undefined. Queries on circular arcs read the screen fields, so Arc_UpdateScreen has to run
// after a geometry change and before a query. Orientation 0 marks a straight arc, which reuses
// some fields as coordinates, so it must be checked before centre and radius are read as a circle.
constexpr double kTwoPi = 6.283185307179586;

// Coordinates and radii of an arc must stay within the sketch coordinates.
constexpr double kArcCoordinateLimit = 30000;
// Ends of an arc about a centre that lie this close (in both coordinates) to
// each other or to the centre leave no arc.
constexpr double kArcPointTolerance = 1e-7;
// Below this (squared, or as a cross product) points coincide or are collinear.
constexpr double kCollinearTolerance = 0.0004;
// Directions are measured against this offset from the centre.
constexpr double kDirectionReference = 100;
// A collinear middle point this close in x to the first is tested by y.
constexpr double kVerticalTolerance = 0.5;

// Both limits are included. A NaN fails both comparisons and so counts as out of range, which
// keeps it from reaching the rounding.
bool InRange(double v) { return v >= -kArcCoordinateLimit && v <= kArcCoordinateLimit; }
bool InRange(PointD p) { return InRange(p.x) && InRange(p.y); }

SketchPoint Rounded(PointD p) { return {RoundToSketch(p.x), RoundToSketch(p.y)}; }

PointD AsPoint(SketchPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The screen angle of p about c, in (-pi, pi].
double Direction(PointD p, PointD c) {
  // The reference point lies to the right of c at the same height, so the angle is measured from
  // +x.
  double angle = 0;
  ProjectPointOnLine(p, c, {c.x + kDirectionReference, c.y}, nullptr, nullptr, nullptr, &angle);
  return angle;
}

// The tolerance applies to each coordinate separately, so the region is a square around b and not
// a disc.
bool Within(PointD a, PointD b, double tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

Rect16 BoxOf(SketchPoint a, SketchPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ArcGeometry Undefined() {
  ArcGeometry arc;
  arc.defined = false;
  return arc;
}

// cross(start - end, q - end) of the chord from the screen end to the screen
// start: positive on the side of the arc.
double ChordSide(const ArcGeometry& arc, PointD q) {
  const PointD s = AsPoint(arc.screenStart), e = AsPoint(arc.screenEnd);
  // With the screen start at (10, 0) and the end at (0, 10), the point (7, 7) gives 10 * (7 - 10)
  // + 10 * 7 = 40, on the arc's side, while the centre (0, 0) gives -100.
  return (s.x - e.x) * (q.y - e.y) - (s.y - e.y) * (q.x - e.x);
}

bool OnArcDirection(const ArcGeometry& arc, PointD q) {
  return Arc_ContainsDirection(arc.startPseudoAngle, arc.endPseudoAngle, q, AsPoint(arc.screenCentre));
}

// The centre of the circle through A, B and C, from the perpendicular
// bisectors of AB and BC; a horizontal chord's bisector is vertical.
bool Circumcentre(PointD a, PointD b, PointD c, PointD& centre) {
  const PointD m1{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const PointD m2{(b.x + c.x) / 2, (b.y + c.y) / 2};
  const bool vertical1 = a.y == b.y, vertical2 = b.y == c.y;
  // Two horizontal chords have parallel vertical bisectors, which do not meet in one point.
  if (vertical1 && vertical2) return false;
  const double s1 = vertical1 ? 0 : -(b.x - a.x) / (b.y - a.y);
  const double s2 = vertical2 ? 0 : -(c.x - b.x) / (c.y - b.y);
  if (vertical1) {
    centre = {m1.x, m2.y + s2 * (m1.x - m2.x)};
  } else if (vertical2) {
    centre = {m2.x, m1.y + s1 * (m2.x - m1.x)};
  } else {
    // Equal slopes make this division yield an infinity or NaN, which the finite check at the end
    // turns into a failure.
    const double x = (m2.y - m1.y + s1 * m1.x - s2 * m2.x) / (s1 - s2);
    centre = {x, m1.y + s1 * (x - m1.x)};
  }
  return std::isfinite(centre.x) && std::isfinite(centre.y);
}

}  // namespace

PointD StraightArc_First(const ArcGeometry& arc) { return arc.centre; }
// For a straight arc the radius is an x coordinate and may be negative, so it must not be used as
// a length.
PointD StraightArc_Second(const ArcGeometry& arc) { return {arc.radius, arc.startAngle}; }

// A straight arc gets its screen ends, bounds and length here and returns early; its screen
// centre, screen radius, pseudo-angles and sweep are not touched. When a check fails, values
// written before it stay in the record, so callers must look at the defined flag first.
void Arc_UpdateScreen(ArcGeometry& arc, bool recomputeEndPoints, ArcOutlineKind kind) {
  if (!arc.defined) return;
  if (arc.orientation == 0) {
    const PointD first = StraightArc_First(arc), second = StraightArc_Second(arc);
    if (!InRange(first) || !InRange(second)) {
      arc.defined = false;
      return;
    }
    arc.screenStart = Rounded(first);
    arc.screenEnd = Rounded(second);
    arc.bounds = BoxOf(arc.screenStart, arc.screenEnd);
    arc.arcLength = std::hypot(second.x - first.x, second.y - first.y);
    return;
  }
  const double cx = arc.centre.x, cy = arc.centre.y, r = arc.radius;
  // The range check precedes the rounding because the screen radius is a 16-bit value, which holds
  // 30000 but nothing above 32767.
  if (!InRange(arc.centre) || !InRange(r)) {
    arc.defined = false;
    return;
  }
  arc.screenCentre = Rounded(arc.centre);
  arc.screenRadius = RoundToSketch(r);
  if (recomputeEndPoints) arc.startPoint = {cx + r * std::cos(arc.startAngle), cy + r * std::sin(arc.startAngle)};
  // A point on the centre has no direction, so no pseudo-angle could be formed from it.
  if (!InRange(arc.startPoint) || PointsEqual(arc.startPoint, arc.centre)) {
    arc.defined = false;
    return;
  }
  arc.screenStart = Rounded(arc.startPoint);
  if (recomputeEndPoints) arc.endPoint = {cx + r * std::cos(arc.endAngle), cy + r * std::sin(arc.endAngle)};
  if (!InRange(arc.endPoint) || PointsEqual(arc.endPoint, arc.centre)) {
    arc.defined = false;
    return;
  }
  arc.screenEnd = Rounded(arc.endPoint);
  const double m = PseudoAngle(arc.startPoint, arc.centre);
  double n = PseudoAngle(arc.endPoint, arc.centre);
  // A full turn is 8 units. Raising the end keeps it from falling below the start, so an arc
  // across the +x direction stays one interval: start 7 and end 1 become 7 to 9.
  if (n < m) n += 8;
  arc.startPseudoAngle = m;
  arc.endPseudoAngle = n;
  // Where the arc passes the leftmost, rightmost, lowest or highest point of
  // its circle, the bounds reach the circle; elsewhere the end points decide.
  Rect16 box = BoxOf(arc.screenStart, arc.screenEnd);
  // The extremes lie at 0 (right), 2 (bottom), 4 (left) and 6 (top), and again 8 later for a
  // raised end. An arc from 1 to 5 passes 2 and 4, so only its bottom and left edges move out to
  // the circle. The right and bottom edges are placed one unit further out.
  if ((m < 4 && n > 4) || n > 12) box.left = RoundToSketch(cx - r);
  if (n > 8) box.right = RoundToSketch(cx + r + 1);
  if ((m < 2 && n > 2) || n > 10) box.bottom = RoundToSketch(cy + r + 1);
  if ((m < 6 && n > 6) || n > 14) box.top = RoundToSketch(cy - r);
  // A sector also covers its two radii, so the box must take in the centre. The chord of a
  // circular segment already lies within the box of the end points.
  if (kind == ArcOutlineKind::kSector) {
    box.left = std::min(box.left, arc.screenCentre.x);
    box.top = std::min(box.top, arc.screenCentre.y);
    box.right = std::max(box.right, arc.screenCentre.x);
    box.bottom = std::max(box.bottom, arc.screenCentre.y);
  }
  arc.bounds = box;
  arc.sweep = arc.endAngle - arc.startAngle;
  // The angles can lie on either side of the jump at pi: a start of 3 and an end of -3 give -6,
  // which becomes about 0.283.
  if (arc.sweep < 0) arc.sweep += kTwoPi;
  arc.arcLength = arc.sweep * r;
}

ArcGeometry Arc_FromCentreTwoPoints(PointD c, PointD b, PointD d, ArcOutlineKind kind) {
  const double r = std::hypot(b.x - c.x, b.y - c.y);
  const double toD = std::hypot(d.x - c.x, d.y - c.y);
  // This has to come before the scaling below, which divides by the distance to d.
  if (toD == 0 || r == 0) return Undefined();
  // Only the direction of d counts; its distance is scaled to the radius. With c at (0, 0), b at
  // (10, 0) and d at (0, 5), the start e is (0, 10).
  const PointD e{c.x + (d.x - c.x) * r / toD, c.y + (d.y - c.y) * r / toD};
  if (Within(e, b, kArcPointTolerance) || Within(e, c, kArcPointTolerance) || Within(b, c, kArcPointTolerance)) {
    return Undefined();
  }
  ArcGeometry arc;
  arc.centre = c;
  arc.radius = r;
  arc.startAngle = Direction(e, c);
  arc.endAngle = Direction(b, c);
  arc.orientation = -1;
  arc.startPoint = e;
  arc.endPoint = b;
  Arc_UpdateScreen(arc, false, kind);
  return arc;
}

// The side of b relative to the line through a and c gives the orientation. A zero side, a failed
// circumcentre or an oversized circle all fall through to the straight form. The angles and,
// further down, the end points are swapped together for orientation -1, since the record runs with
// growing angle.
ArcGeometry Arc_FromThreePoints(PointD a, PointD b, PointD c, ArcOutlineKind kind) {
  const double acx = a.x - c.x, acy = a.y - c.y;
  if (acx * acx + acy * acy < kCollinearTolerance) return Undefined();
  int side = 0;
  ProjectPointOnLine(b, c, a, &side, nullptr, nullptr, nullptr);
  ArcGeometry arc;
  arc.orientation = side;
  PointD centre;
  if (arc.orientation != 0 && Circumcentre(a, b, c, centre)) {
    const double r = std::hypot(a.x - centre.x, a.y - centre.y);
    if (r > kArcCoordinateLimit || std::fabs(centre.x) > kArcCoordinateLimit ||
        std::fabs(centre.y) > kArcCoordinateLimit) {
      arc.orientation = 0;
    } else {
      arc.centre = centre;
      arc.radius = r;
      arc.startAngle = Direction(a, centre);
      arc.endAngle = Direction(c, centre);
      if (arc.orientation == -1) std::swap(arc.startAngle, arc.endAngle);
    }
  } else {
    arc.orientation = 0;
  }
  if (arc.orientation == 0) {
    // Both differences must have the same sign for b to lie between the ends. For x values 0, 5,
    // 10 the product is 25 and the arc is kept; for 0, 15, 10 it is -75 and the arc is undefined.
    // Steep lines may use y instead, because their x differences can be zero.
    const bool between =
        (a.x - b.x) * (b.x - c.x) > 0 || (std::fabs(a.x - b.x) < kVerticalTolerance && (a.y - b.y) * (b.y - c.y) > 0);
    if (!between) return Undefined();
    arc.centre = a;
    arc.radius = c.x;
    arc.startAngle = c.y;
  }
  arc.startPoint = a;
  arc.endPoint = c;
  if (arc.orientation == -1) std::swap(arc.startPoint, arc.endPoint);
  Arc_UpdateScreen(arc, false, kind);
  return arc;
}

ArcGeometry ArcInterior_FromArc(const ArcGeometry& arc, ArcOutlineKind kind) {
  if (!arc.defined || arc.orientation == 0) return Undefined();
  // The bounds are computed again in the copy because they depend on the outline kind: a sector's
  // box includes the centre, the parent arc's need not.
  ArcGeometry interior = arc;
  Arc_UpdateScreen(interior, false, kind);
  return interior;
}

bool Arc_HitTestGeometry(SketchPoint q, const ArcGeometry& arc, int32_t width, int32_t tolerance) {
  if (arc.orientation == 0) return IsPointNearLine(width, StraightArc_LineRecord(arc), q, tolerance);
  return HitTest_CircleOutline(width, q, arc.screenCentre, arc.screenRadius, tolerance) &&
         OnArcDirection(arc, AsPoint(q));
}

bool ArcInterior_HitTestGeometry(SketchPoint q, const ArcGeometry& arc, ArcOutlineKind kind) {
  // The squares are formed in 64 bits because differences of screen coordinates can exceed what a
  // 32-bit square holds.
  const int64_t dx = q.x - arc.screenCentre.x, dy = q.y - arc.screenCentre.y;
  if (dx * dx + dy * dy > int64_t{arc.screenRadius} * arc.screenRadius) return false;
  // The centre is accepted separately because it has no direction to compare with the arc's range.
  if (kind == ArcOutlineKind::kSector) return q == arc.screenCentre || OnArcDirection(arc, AsPoint(q));
  if (kind == ArcOutlineKind::kCircularSegment) return ChordSide(arc, AsPoint(q)) >= kCollinearTolerance;
  return true;
}

bool ArcInterior_HitTestBoundaryGeometry(SketchPoint q, const ArcGeometry& arc, ArcOutlineKind kind,
                                         int32_t tolerance) {
  if (Arc_HitTestGeometry(q, arc, 1, tolerance)) return true;
  if (kind == ArcOutlineKind::kSector) {
    return IsPointNearSegment16(1, arc.screenCentre, arc.screenStart, q, tolerance) ||
           IsPointNearSegment16(1, arc.screenEnd, arc.screenCentre, q, tolerance);
  }
  if (kind == ArcOutlineKind::kCircularSegment) {
    return IsPointNearSegment16(1, arc.screenEnd, arc.screenStart, q, tolerance);
  }
  return false;
}

bool ArcMeetsRect(const Rect16& rect, const ArcGeometry& arc, ArcOutlineKind kind) {
  if (RectIsEmpty(rect)) return false;
  const int64_t cx = arc.screenCentre.x, cy = arc.screenCentre.y;
  const int64_t left = rect.left - cx, right = rect.right - cx, top = rect.top - cy, bottom = rect.bottom - cy;
  const int64_t r2 = int64_t{arc.screenRadius} * arc.screenRadius;
  // This is the rectangle's point nearest to the centre, in coordinates relative to the centre.
  // For x from 20 to 30, y from -5 to 5 and radius 10 it is (20, 0), and 400 >= 100 means no
  // contact. std::clamp needs ordered bounds, so the empty check must stay ahead of it.
  const int64_t nx = std::clamp<int64_t>(0, left, right), ny = std::clamp<int64_t>(0, top, bottom);
  if (nx * nx + ny * ny >= r2) return false;
  if (Rect16_ContainsPoint(rect, arc.screenStart) || Rect16_ContainsPoint(rect, arc.screenEnd)) return true;
  const int64_t xs[] = {left, right}, ys[] = {top, bottom};
  // A disc is convex, so four corners inside it put the whole rectangle inside, away from the
  // drawn curve. Filled kinds skip this exit because their interior counts as well.
  if (kind == ArcOutlineKind::kArc) {
    bool allInside = true;
    for (int64_t x : xs) {
      for (int64_t y : ys) allInside = allInside && x * x + y * y <= r2;
    }
    if (allInside) return false;
  }
  const PointD origin{0, 0};
  auto onArc = [&](double x, double y) {
    return Arc_ContainsDirection(arc.startPseudoAngle, arc.endPseudoAngle, {x, y}, origin);
  };
  // Each vertical side's line cuts the circle at plus and minus h; with radius 10 and x = 6 that
  // is y = -8 and 8. A cut counts only if it lies on the side itself and in a direction the arc
  // covers. The next loop does the same for the horizontal sides.
  for (int64_t x : xs) {
    if (x * x > r2) continue;
    const double h = std::sqrt(static_cast<double>(r2 - x * x));
    for (double y : {-h, h}) {
      if (y >= top && y <= bottom && onArc(static_cast<double>(x), y)) return true;
    }
  }
  for (int64_t y : ys) {
    if (y * y > r2) continue;
    const double h = std::sqrt(static_cast<double>(r2 - y * y));
    for (double x : {-h, h}) {
      if (x >= left && x <= right && onArc(x, static_cast<double>(y))) return true;
    }
  }
  // The curve alone is settled here. For filled kinds the rectangle may still cross a radius or
  // the chord, or lie wholly inside.
  if (kind == ArcOutlineKind::kArc) return false;
  const SketchPoint corners[] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  auto crossesSide = [&](SketchPoint p, SketchPoint q) {
    for (int i = 0; i < 4; ++i) {
      if (SegmentsIntersect16(p, q, corners[i], corners[(i + 1) % 4])) return true;
    }
    return false;
  };
  const PointD topLeft = AsPoint(corners[0]);
  if (kind == ArcOutlineKind::kSector) {
    if (crossesSide(arc.screenCentre, arc.screenStart) || crossesSide(arc.screenCentre, arc.screenEnd)) return true;
    // With no boundary crossed and no arc end inside the rectangle, a single corner is enough to
    // tell inside from outside.
    return left * left + top * top <= r2 && onArc(static_cast<double>(left), static_cast<double>(top));
  }
  if (crossesSide(arc.screenEnd, arc.screenStart)) return true;
  return ChordSide(arc, topLeft) >= kCollinearTolerance;
}

bool Arc_IntersectsRectGeometry(const Rect16& rect, const ArcGeometry& arc, ArcOutlineKind kind) {
  // Straight arcs must branch off first, since ArcMeetsRect reads the screen centre, radius and
  // pseudo-angles, which are not computed for them. A straight arc has no interior, so the filled
  // kinds report no contact.
  if (arc.orientation == 0) {
    return kind == ArcOutlineKind::kArc && SegmentHitsRect(rect, arc.screenStart, arc.screenEnd);
  }
  return ArcMeetsRect(rect, arc, kind);
}

CircleLike Arc_AsCircleLike(const ArcGeometry& arc, bool interior) {
  CircleLike circle;
  circle.centre = arc.centre;
  circle.radius = arc.radius;
  circle.kind = interior ? CircleLikeKind::kArcInterior : CircleLikeKind::kArc;
  // The orientation goes along because, when it is 0, the copied centre and radius hold
  // coordinates of a segment and not a circle.
  circle.orientation = arc.orientation;
  circle.startPseudoAngle = arc.startPseudoAngle;
  circle.endPseudoAngle = arc.endPseudoAngle;
  return circle;
}

LineRecord StraightArc_LineRecord(const ArcGeometry& arc) {
  return MakeLineRecord(StraightArc_First(arc), StraightArc_Second(arc));
}

}  // namespace vgp
