// Registering every built-in kind, its path readers and the parameter-block code tables.

#include "VGPCore/kinds/builtin_kinds.h"

#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/kind_object_services.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/pictures/picture_kind.h"
#include "VGPCore/kinds/points/point_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/texts/text_object.h"

namespace vgp {

namespace {

// How each path kind's record reads as a path, for the points built on it.
bool ReadCirclePath(const GObj* object, PathObjectGeometry& out) {
  const CircleObject* circle = CircleOf(object);
  if (circle == nullptr) return false;
  out.centre = circle->centre;
  out.radius = circle->radius;
  return true;
}

bool ReadPolygonPath(const GObj* object, PathObjectGeometry& out) {
  // The edge table is a cache that reading the path brings up to date.
  PolygonObject* polygon = PolygonOf(const_cast<GObj*>(object));
  if (polygon == nullptr || polygon->vertices == nullptr) return false;
  out.vertices = {polygon->vertices, polygon->vertexCount};
  out.polygonCache = &polygon->edges;
  return true;
}

bool ReadArcPath(const GObj* object, PathObjectGeometry& out) {
  ArcObject* arc = ArcOf(const_cast<GObj*>(object));
  if (arc == nullptr) return false;
  out.arc = &arc->arc;
  out.arcKind = Arc_OutlineKindOf(object);
  out.arcCache = &arc->outline;
  return true;
}

}  // namespace

void RegisterBuiltInKinds() {
  // The kinds' parameter blocks are stored with the external codes of their
  // constructions and path genera.
  InstallParameterBlockCodeTables();
  RegisterTextKind();
  RegisterPointKinds();
  RegisterStraightKinds();
  RegisterCircleKinds();
  RegisterPolygonKind();
  RegisterArcKinds();
  RegisterCoordinateKinds();
  RegisterAngleMarkKind();
  RegisterTickMarkKind();
  RegisterTransformSolvers();
  RegisterLocusKind();
  RegisterPlotSolver();
  RegisterPictureLocusSolver();
  RegisterIterationKinds();
  RegisterTableKind();
  RegisterButtonKind();
  RegisterPictureKind();

  RegisterPathGeometryReader(KindId{kStraightKind}, &Straight_ReadPathGeometry);
  RegisterPathGeometryReader(KindId{kCircleKind}, &ReadCirclePath);
  RegisterPathGeometryReader(KindId{kCircleInteriorKind}, &ReadCirclePath);
  RegisterPathGeometryReader(KindId{kPolygonKind}, &ReadPolygonPath);
  RegisterPathGeometryReader(KindId{kArcKind}, &ReadArcPath);
  RegisterPathGeometryReader(KindId{kArcInteriorKind}, &ReadArcPath);
  // What names, labels, marks and merges ask of points and paths.
  InstallKindObjectServices();
}

}  // namespace vgp
