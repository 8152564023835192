#pragma once
// Stand-ins of the kinds that points are built on — straight objects through
// two points, circles by centre and point, polygons through points and arcs
// through three points — registered through the kind table and the path
// geometry readers exactly as the real kinds are, so that the point rows are
// tested through the core's own creation and recompute. They keep the first
// fields of the real records and solve their rows with the shared geometry
// functions; drawing, hit tests and files are the real kinds' business.

#include <algorithm>
#include <span>

#include "VGPCore/construction/kind_defaults.h"
#include "VGPCore/construction/kind_table.h"
#include "VGPCore/kinds/arc_geometry.h"
#include "VGPCore/kinds/circle_path.h"
#include "VGPCore/kinds/path_object_geometry.h"
#include "VGPCore/kinds/point_object.h"
#include "VGPCore/kinds/polygon_geometry.h"

namespace vgp::testing {

struct StandInStraight {
  GObj header;
  LineRecord line;
};

struct StandInCircle {
  GObj header;
  PointD centre;
  double radius;
};

struct StandInPolygon {
  static constexpr size_t kMaxVertices = 8;
  GObj header;
  uint16_t count;
  PointD vertices[kMaxVertices];
  SketchPoint screen[kMaxVertices];
  PolygonEdge edges[kMaxVertices];
  PolygonEdgeCache cache;
};

struct StandInArc {
  GObj header;
  ArcGeometry arc;
  ArcOutlineCache outline;
};

template <class T>
T* StandIn(GObj* object) {
  return reinterpret_cast<T*>(object);
}
template <class T>
const T* StandIn(const GObj* object) {
  return reinterpret_cast<const T*>(object);
}

inline bool AllPoints(GObj* const* parents, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!AsPoint(parents[i])) return false;
  }
  return count > 0;
}

inline void SolveStraight(GObj* object, GObj* const* parents, size_t count) {
  if (count != 2 || !AllPoints(parents, count)) {
    object->defined = 0;
    return;
  }
  const PointD a = PointPosition(parents[0]), b = PointPosition(parents[1]);
  MakeLineRecord(a, b, StandIn<StandInStraight>(object)->line);
  object->defined = PointsEqual(a, b) ? 0 : 1;
  const int16_t ax = RoundToSketch(a.x), ay = RoundToSketch(a.y), bx = RoundToSketch(b.x), by = RoundToSketch(b.y);
  object->bounds = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

inline void SolveCircle(GObj* object, GObj* const* parents, size_t count) {
  StandInCircle* circle = StandIn<StandInCircle>(object);
  if (count != 2 || !AllPoints(parents, count) ||
      !Circle_RadiusThroughPoint(PointPosition(parents[0]), PointPosition(parents[1]), circle->radius)) {
    object->defined = 0;
    return;
  }
  circle->centre = PointPosition(parents[0]);
  object->bounds = Circle_ScreenGeometry(circle->centre, circle->radius).bounds;
}

inline void SolvePolygon(GObj* object, GObj* const* parents, size_t count) {
  StandInPolygon* polygon = StandIn<StandInPolygon>(object);
  if (count < 3 || count > StandInPolygon::kMaxVertices || !AllPoints(parents, count)) {
    object->defined = 0;
    return;
  }
  polygon->count = static_cast<uint16_t>(count);
  for (size_t i = 0; i < count; ++i) polygon->vertices[i] = PointPosition(parents[i]);
  polygon->cache.edges = polygon->edges;
  polygon->cache.stamp = -1;
  object->defined = Polygon_UpdateScreenGeometry({polygon->vertices, count}, {polygon->screen, count}, object->bounds);
}

inline void SolveArc(GObj* object, GObj* const* parents, size_t count) {
  StandInArc* arc = StandIn<StandInArc>(object);
  if (count != 3 || !AllPoints(parents, count)) {
    object->defined = 0;
    return;
  }
  arc->arc = Arc_FromThreePoints(PointPosition(parents[0]), PointPosition(parents[1]), PointPosition(parents[2]),
                                 ArcOutlineKind::kArc);
  arc->outline.stamp = -1;
  object->defined = arc->arc.defined ? 1 : 0;
  object->bounds = arc->arc.bounds;
}

inline bool ReadStraight(const GObj* object, PathObjectGeometry& out) {
  out.line = StandIn<StandInStraight>(object)->line;
  return true;
}
inline bool ReadCircle(const GObj* object, PathObjectGeometry& out) {
  out.centre = StandIn<StandInCircle>(object)->centre;
  out.radius = StandIn<StandInCircle>(object)->radius;
  return true;
}
inline bool ReadPolygon(const GObj* object, PathObjectGeometry& out) {
  // The cache is the polygon's own: the path classes keep their lengths there.
  auto* polygon = const_cast<StandInPolygon*>(StandIn<StandInPolygon>(object));
  out.vertices = {polygon->vertices, polygon->count};
  out.polygonCache = &polygon->cache;
  return polygon->count > 0;
}
inline bool ReadArc(const GObj* object, PathObjectGeometry& out) {
  auto* arc = const_cast<StandInArc*>(StandIn<StandInArc>(object));
  out.arc = &arc->arc;
  out.arcKind = ArcOutlineKind::kArc;
  out.arcCache = &arc->outline;
  return true;
}

// Fills the rows of kinds 2, 3, 4 and 12 with the stand-ins.
inline void RegisterStandInPathKinds() {
  KindOperations straight;
  straight.instanceSize = sizeof(StandInStraight);
  RegisterKindOperations(KindId{2}, straight);
  RegisterSolver(SolverId::Straight_SolveThroughPoints, &SolveStraight);
  RegisterPathGeometryReader(KindId{2}, &ReadStraight);

  KindOperations circle;
  circle.instanceSize = sizeof(StandInCircle);
  RegisterKindOperations(KindId{3}, circle);
  RegisterSolver(SolverId::Circle_SolveCentrePoint, &SolveCircle);
  RegisterPathGeometryReader(KindId{3}, &ReadCircle);

  KindOperations polygon;
  polygon.instanceSize = sizeof(StandInPolygon);
  RegisterKindOperations(KindId{4}, polygon);
  RegisterSolver(SolverId::Polygon_Solve, &SolvePolygon);
  RegisterPathGeometryReader(KindId{4}, &ReadPolygon);

  KindOperations arc;
  arc.instanceSize = sizeof(StandInArc);
  RegisterKindOperations(KindId{12}, arc);
  RegisterSolver(SolverId::Arc_SolveThreePoints, &SolveArc);
  RegisterPathGeometryReader(KindId{12}, &ReadArc);
}

}  // namespace vgp::testing
