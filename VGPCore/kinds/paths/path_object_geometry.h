#pragma once
// What the path classes and the intersection solvers read of the objects that
// a point can lie on or be the meeting point of: the line record of straight
// objects and axes, the centre and radius of circles and their interiors, the
// vertices of polygons, the arc record of arcs and arc interiors.
//
// Each of those kinds keeps its data in its own record, so the kind installs a
// reader for its objects when it registers, the way it installs its solvers.
// An object whose kind has no reader has no geometry to read: a point built on
// it stays undefined, and nothing pretends it has a value.

#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_ids.h"
#include "VGPCore/kinds/circles/arc_path.h"
#include "VGPCore/kinds/circles/circle_path.h"
#include "VGPCore/kinds/lines/straight_path.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/polygons/polygon_path.h"

namespace vgp {

// The kind data a reader hands out. A reader fills the members of its kind
// only; the pointers refer into the object and stay valid while it lives.
struct PathObjectGeometry {
  LineRecord line;  // straight objects and axes
  PointD centre;    // circles and circle interiors
  double radius = 0;
  std::span<const PointD> vertices;  // polygons
  PolygonEdgeCache* polygonCache = nullptr;
  const ArcGeometry* arc = nullptr;  // arcs and arc interiors
  ArcOutlineKind arcKind = ArcOutlineKind::kArc;
  ArcOutlineCache* arcCache = nullptr;
};

// False when the object has no geometry to give.
using PathGeometryReader = bool (*)(const GObj* object, PathObjectGeometry& out);

// Installs the reader of a kind; false for a kind outside the table.
bool RegisterPathGeometryReader(KindId kind, PathGeometryReader reader);
// Forgets every reader, and the sampled curves' path operations.
void ResetPathGeometryReaders();
bool ReadPathObjectGeometry(const GObj* object, PathObjectGeometry& out);

// The line type of a straight object or axis: the representative genus of
// its genus row (12 line, 13 ray, 14 segment, 33 axis); a line for a genus
// that names none of them.
LineType LineTypeOfGenus(int32_t genus);

// The path-class views of an object; false when its kind has no reader. The
// header supplies what the views need besides the kind data: the defined
// flag, the screen bounds, the tool-step mark and the recompute count.
bool ReadStraightPath(const GObj* object, StraightPathGeometry& out);
bool ReadCirclePath(const GObj* object, CirclePathGeometry& out);
bool ReadPolygonPath(const GObj* object, PolygonPathGeometry& out);
bool ReadArcPath(const GObj* object, ArcPathGeometry& out);

// The line record of an object with its line type: straight objects (kind 2)
// and axes (kind 9) give their own; an arc (kind 12) that is straight gives
// the segment between its two points, type segment, and sets isArc. Every
// other object answers false.
bool GetLineRecord(const GObj* object, LineRecord* line, LineType* type, bool* isArc);
// The line record a straight object keeps, read in place; null for any other
// object (GetLineRecord answers for those).
const LineRecord* StraightLineRecordOf(const GObj* object);

// Circles (kind 3), circle interiors (5), arcs (12) and arc interiors (13)
// as the intersection routines read them; false for anything else.
bool GetCircleLike(const GObj* object, CircleLike& out);

}  // namespace vgp
