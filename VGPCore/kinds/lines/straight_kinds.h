#pragma once
// Straight objects (kind 2): segments, rays, lines, perpendiculars, parallels
// and angle bisectors. Their kind data starts with the line record that the
// intersection code copies as a unit; axes (kind 9) carry the same record
// first, so everything that reads a line reads axes alike.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/lines/straight_path.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

struct StraightObject {
  GObj header;
  LineRecord line;  // t = 0 at the first point, 1 at the second
  SketchPoint screenStart;
  SketchPoint screenEnd;
};

inline StraightObject* StraightOf(GObj* object) { return reinterpret_cast<StraightObject*>(object); }
inline const StraightObject* StraightOf(const GObj* object) { return reinterpret_cast<const StraightObject*>(object); }

// How a straight object reads as a path: its line record.
bool Straight_ReadPathGeometry(const GObj* object, PathObjectGeometry& out);

// The line type of a straight object or axis: the representative genus of its
// genus (a perpendicular is a line, a bisector a ray).
LineType Straight_LineTypeOf(const GObj* object);
// The line record and type of a straight object or axis; false for any other
// object.
bool Straight_LineRecordOf(const GObj* object, LineRecord& line, LineType& type);

// Direction, slope and the drawn segment from the two points; the object
// becomes undefined (and keeps its old screen geometry) when they coincide.
void StraightObject_UpdateScreen(GObj* object);

// Solvers of the straight construction rows.
void Straight_SolveThroughPoints(GObj* object, GObj* const* parents, size_t count);
void Straight_SolvePerpendicular(GObj* object, GObj* const* parents, size_t count);
void Straight_SolveParallel(GObj* object, GObj* const* parents, size_t count);
void Straight_SolveBisector(GObj* object, GObj* const* parents, size_t count);

// The kind's slots.
int Straight_HitTest(SketchPoint point, const GObj* object);
int Straight_IntersectsRect(const Rect16& rect, const GObj* object);
// A sloped line's boxes along it (Straight_ScreenPieces), standing for its
// bounds in a repaint of what it covers; 0 for a line nearly level or
// upright, or one whose bounds hold more than its drawn segment.
int32_t Straight_AreaPieces(const GObj* object, Rect16* out, int32_t room);
// The shorter side the pieces of a line are cut to: a dirty area's margin
// of about ten units around each makes narrower ones cover more again.
inline constexpr int32_t kStraightPieceSide = 24;
// The 32-byte record x1, y1, x2, y2.
int32_t Straight_TransferGeometry(GObj* object, GeometryTransfer& transfer);
void Straight_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                        PointTransform transform);

// The object's sample when it is the template of a locus or iterated image.
void Straight_PackSample(const GObj* object, StraightSample& sample);

// Printing and export: the two points mapped by the pass's output transform
// while the kind's draw slot draws; the geometry is put back afterwards.
void Straight_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
