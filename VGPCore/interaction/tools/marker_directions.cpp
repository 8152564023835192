// The directions of straight objects and polygon sides through a point.

#include "VGPCore/interaction/tools/marker_directions.h"

#include <cmath>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"

namespace vgp {

namespace {

// A point lies on a straight when its foot is this close (squared pixels).
constexpr double kOnStraightSquared = 0.01;
// An end of a segment or the origin of a ray nearer than this (squared
// pixels) gives no direction towards it.
constexpr double kNearEndSquared = 16;
// A plain distance in pixels, unlike the two squared limits above, so it is squared where it is
// compared.
constexpr double kVertexDistance = 0.1;

void Visit(MarkerDirectionVisit visit, void* context, double dx, double dy, GObj* straight, GObj* point,
           int32_t& count) {
  ++count;
  if (visit) visit(MarkerDirection{std::atan2(dy, dx), straight, point}, context);
}

}  // namespace

// The foot is found by projecting p on the direction: 0 is p0 and 1 is p0 plus the whole
// direction. With p0 (0,0), direction (10,0) and p (25,3) the answer is 2.5.
double LineParameterOf(const LineRecord& line, PointD p) {
  const double d2 = line.dx * line.dx + line.dy * line.dy;
  // A line without length has no direction to project on, so the division is avoided and p0 itself
  // serves as the foot.
  if (!(d2 > 0)) return 0;
  return ((p.x - line.p0.x) * line.dx + (p.y - line.p0.y) * line.dy) / d2;
}

bool PointOnStraight(const LineRecord& line, LineType type, PointD q, double* t) {
  const double tq = LineParameterOf(line, q);
  // t is written before the tests, so a caller gets the parameter even when the answer is false.
  if (t) *t = tq;
  const PointD foot{line.p0.x + tq * line.dx, line.p0.y + tq * line.dy};
  return !(SquaredDistance(foot, q) > kOnStraightSquared) && ParameterOnStraight(type, tq, 1e-9);
}

bool ParameterOnStraight(LineType type, double t, double tolerance) {
  switch (type) {
    case kLineTypeSegment:
      return t >= -tolerance && t <= 1 + tolerance;
    case kLineTypeRay:
      return t >= -tolerance;
    default:
      return true;
  }
}

int32_t VisitStraightDirections(const LineRecord& line, LineType type, GObj* straight, PointD v,
                                MarkerDirectionVisit visit, void* context) {
  int32_t count = 0;
  // PointOnStraight can accept a point on a line without length, so the case has to be caught here
  // before atan2 gets a zero vector.
  if (!(line.dx * line.dx + line.dy * line.dy > 0)) return 0;
  switch (type) {
    case kLineTypeSegment:
      // A segment with v 3 pixels from p0 and far from p1 gives one direction, towards p1; exactly
      // 4 pixels is still too near.
      if (SquaredDistance(v, line.p0) > kNearEndSquared) {
        Visit(visit, context, line.p0.x - v.x, line.p0.y - v.y, straight, nullptr, count);
      }
      if (SquaredDistance(v, line.p1) > kNearEndSquared) {
        Visit(visit, context, line.p1.x - v.x, line.p1.y - v.y, straight, nullptr, count);
      }
      break;
    case kLineTypeRay:
      // A ray has no far end, so the forward direction needs no distance test.
      Visit(visit, context, line.dx, line.dy, straight, nullptr, count);
      if (SquaredDistance(v, line.p0) > kNearEndSquared) {
        Visit(visit, context, -line.dx, -line.dy, straight, nullptr, count);
      }
      break;
    default:
      Visit(visit, context, line.dx, line.dy, straight, nullptr, count);
      Visit(visit, context, -line.dx, -line.dy, straight, nullptr, count);
      break;
  }
  return count;
}

int32_t VisitDirectionsThrough(PointD p, MarkerDirectionVisit visit, void* context) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return 0;
  // The rounded point serves only the quick test against the bounds; the exact test below uses p
  // itself.
  const SketchPoint rounded{RoundToSketch(p.x), RoundToSketch(p.y)};
  int32_t count = 0;
  for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
    if (!o->defined || o->visibility != kObjectShown) continue;
    if (o->kind == kPolygonKind) {
      const PolygonObject* polygon = PolygonOf(o);
      const int32_t n = polygon->vertexCount;
      size_t parentCount = 0;
      GObj* const* parents = ParentsOf(o, &parentCount);
      for (int32_t i = 0; i < n; ++i) {
        if (SquaredDistance(polygon->vertices[i], p) > kVertexDistance * kVertexDistance) continue;
        // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: with n =
        // 5 and i = 0 the neighbours are 4 and 1.
        for (const int32_t j : {(i + n - 1) % n, (i + 1) % n}) {
          const PointD q = polygon->vertices[j];
          // A single vertex would be its own neighbour, and a neighbour lying exactly on p has no
          // direction.
          if (j == i || SquaredDistance(q, p) == 0) continue;
          // Parents are matched to vertices by index; a vertex beyond the parent list is visited
          // with a null point.
          GObj* vertex = static_cast<size_t>(j) < parentCount ? parents[j] : nullptr;
          Visit(visit, context, q.x - p.x, q.y - p.y, nullptr, vertex, count);
        }
      }
      continue;
    }
    LineRecord line;
    LineType type = kLineTypeSegment;
    if (!Straight_LineRecordOf(o, line, type) || !Rect16_ContainsPoint(o->bounds, rounded)) continue;
    if (!PointOnStraight(line, type, p)) continue;
    count += VisitStraightDirections(line, type, o, p, visit, context);
  }
  return count;
}

}  // namespace vgp
