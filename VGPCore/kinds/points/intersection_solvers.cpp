// Solvers of the intersection rows, the test for an existing intersection, and the generic object hit test.

#include "VGPCore/kinds/points/intersection_solvers.h"

#include <cmath>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/kinds/shapes/hit_tests.h"

namespace vgp {

namespace {

// Turns the parents of an intersection point into a position, tests whether an intersection
// exists, and hit-tests objects. Each solver reads its parents as line or circle-like records, and
// the curve rows go through LineMeetsCurve or CurvesMeet with the root their row names. Finish
// then writes the outcome into the point. The existence tests reuse these helpers, but differ in
// whether the other root may stand in for a missing one. Nothing is kept between calls: the
// parents' present geometry is read, so they must be up to date first.
constexpr int32_t kCircles = 3;
constexpr int32_t kPolygons = 4;

// An existing point is the intersection when it lies this close (squared).
constexpr double kSamePointSquared = 1e-8;

// On failure the old coordinates and bounds stay and just the flag drops, so readers must check
// defined before using the position.
void Finish(GObj* point, bool found, PointD at) {
  point->defined = found ? 1 : 0;
  if (!found) return;
  PointObject* record = AsPoint(point);
  record->x = at.x;
  record->y = at.y;
  Point_UpdateScreenBounds(point, at);
}

struct Straight {
  LineRecord line;
  LineType type = kLineTypeLine;
};

bool ReadStraight(const GObj* object, Straight& out) { return GetLineRecord(object, &out.line, &out.type, nullptr); }

// A curve that is no circle but has a line record (a straight arc) is met as
// a line.
bool IsLineLike(const GObj* object, Straight& out) { return object->kind != kCircles && ReadStraight(object, out); }

// Any row other than the two first-root rows gives -1, so callers must have settled that the row
// is a curve row.
int RootOfRow(int32_t row) { return row == kLineCircleFirstRow || row == kCircleCircleFirstRow ? 1 : -1; }

// The root matters just for a circle-like curve; a straight one has a single meeting point. With
// fallback the opposite root is tried second, which keeps a solved point defined when, say, a
// segment reaches one side of the circle. The existence tests pass false to learn about the named
// root itself.
bool LineMeetsCurve(const GObj* straight, const GObj* curve, int root, bool fallback, PointD& at) {
  Straight line;
  if (!ReadStraight(straight, line)) return false;
  Straight other;
  if (curve->kind != kCircles && ReadStraight(curve, other)) {
    return IntersectLines(line.line, line.type, other.line, other.type, &at, nullptr);
  }
  CircleLike circle;
  if (!GetCircleLike(curve, circle)) return false;
  if (IntersectLineCircle(line.line, circle, line.type, root, &at, nullptr)) return true;
  return fallback && IntersectLineCircle(line.line, circle, line.type, -root, &at, nullptr);
}

bool CurvesMeet(const GObj* first, const GObj* second, int s, PointD& at) {
  Straight l1, l2;
  const bool firstStraight = IsLineLike(first, l1);
  const bool secondStraight = IsLineLike(second, l2);
  if (firstStraight && secondStraight) return IntersectLines(l1.line, l1.type, l2.line, l2.type, &at, nullptr);
  if (firstStraight || secondStraight) {
    // The root is named for the curves in their order; seen from the line it
    // turns round when the line comes first.
    if (firstStraight) s = -s;
    const Straight& line = firstStraight ? l1 : l2;
    CircleLike circle;
    if (!GetCircleLike(firstStraight ? second : first, circle)) return false;
    // With the line first and s = 1, s is now -1, so root +1 is tried before -1; with the line
    // second, -1 comes first. Swapping these calls would move existing points to the other
    // crossing.
    return IntersectLineCircle(line.line, circle, line.type, -s, &at, nullptr) ||
           IntersectLineCircle(line.line, circle, line.type, s, &at, nullptr);
  }
  CircleLike a, b;
  if (!GetCircleLike(first, a) || !GetCircleLike(second, b)) return false;
  return IntersectCircles(a, b, s, &at) || IntersectCircles(a, b, -s, &at);
}

bool NearPoint(PointD a, PointD b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < kSamePointSquared;
}

}  // namespace

void Point_SolveLineLine(GObj* point, GObj* const* parents, size_t count) {
  Straight l1, l2;
  PointD at;
  const bool found = count >= 2 && ReadStraight(parents[0], l1) && ReadStraight(parents[1], l2) &&
                     IntersectLines(l1.line, l1.type, l2.line, l2.type, &at, nullptr);
  Finish(point, found, at);
}

void Point_SolveLineCircle(GObj* point, GObj* const* parents, size_t count) {
  PointD at;
  const bool found = count >= 2 && LineMeetsCurve(parents[0], parents[1], RootOfRow(point->constraint), true, at);
  Finish(point, found, at);
}

void Point_SolveCircleCircle(GObj* point, GObj* const* parents, size_t count) {
  PointD at;
  const bool found = count >= 2 && CurvesMeet(parents[0], parents[1], RootOfRow(point->constraint), at);
  Finish(point, found, at);
}

void Point_SolveLinePolygon(GObj* point, GObj* const* parents, size_t count) {
  Straight line;
  PathObjectGeometry polygon;
  PointD at;
  // The line's type is not passed on, so a segment also acts as a ray from p0 through p1 and may
  // meet the boundary beyond its end.
  const bool found = count >= 2 && ReadStraight(parents[0], line) && parents[1]->kind == kPolygons &&
                     ReadPathObjectGeometry(parents[1], polygon) &&
                     IntersectLineWithPolyline(line.line, polygon.vertices, parents[1]->bounds, &at);
  Finish(point, found, at);
}

int Intersection_Exists(int32_t row, const GObj* first, const GObj* existing, const GObj* second) {
  if (!first || !existing || !second || !first->defined || !existing->defined || !second->defined) return 0;
  const PointD held = PointPosition(existing);
  PointD at;
  switch (row) {
    case kLineLineRow:
      // Two straight objects have no second root to tell apart, so the held position is not
      // compared.
      return 1;
    case kLineCircleFirstRow:
    case kLineCircleSecondRow: {
      if (GetLineRecord(second, nullptr, nullptr, nullptr)) return 1;
      return LineMeetsCurve(first, second, RootOfRow(row), false, at) && NearPoint(at, held) ? 1 : 0;
    }
    case kCircleCircleFirstRow:
    case kCircleCircleSecondRow: {
      Straight unused;
      if (IsLineLike(first, unused) && IsLineLike(second, unused)) return 1;
      // CurvesMeet falls back to the other root as the solver does, so the held position is
      // compared with the place a new point of this row would take.
      return CurvesMeet(first, second, RootOfRow(row), at) && NearPoint(at, held) ? 1 : 0;
    }
    default:
      return 0;
  }
}

bool Intersection_RootExists(int32_t row, const GObj* first, const GObj* second) {
  if (!first || !second || !first->defined || !second->defined) return false;
  PointD at;
  switch (row) {
    case kLineCircleFirstRow:
    case kLineCircleSecondRow:
      return LineMeetsCurve(first, second, RootOfRow(row), false, at);
    case kCircleCircleFirstRow:
    case kCircleCircleSecondRow: {
      // A straight arc has one meeting point, which both rows find.
      Straight unused;
      // Root 1 is passed whatever the row, so both rows get the same answer.
      if (IsLineLike(first, unused) || IsLineLike(second, unused)) return CurvesMeet(first, second, 1, at);
      CircleLike a, b;
      if (!GetCircleLike(first, a) || !GetCircleLike(second, b)) return false;
      // Calls IntersectCircles directly, because CurvesMeet would report the other root as a
      // success.
      return IntersectCircles(a, b, RootOfRow(row), &at);
    }
    default:
      return false;
  }
}

bool HitTestObject(SketchPoint q, const GObj* object) {
  if (!object || object->visibility != kObjectShown || !object->defined) return false;
  // The cheap box test comes first, so an object with outdated bounds is missed even where its
  // kind's test would hit.
  if (!RectsOverlap(ToleranceSquare(q), object->bounds)) return false;
  const ClassDescriptor* kind = KindDescriptorOf(object);
  return kind && kind->hitTest && kind->hitTest(q, object) != 0;
}

}  // namespace vgp
