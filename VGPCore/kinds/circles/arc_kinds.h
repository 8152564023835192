#pragma once
// Arcs (kind 12) and their interiors, sectors and circular segments (kind
// 13): one record, a circular arc by centre, radius and two screen angles or,
// when the three defining points are collinear, a straight segment.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_geometry.h"
#include "VGPCore/kinds/circles/arc_path.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

struct ArcObject {
  GObj header;
  ArcGeometry arc;
  ArcOutlineCache outline;
};

ArcObject* ArcOf(GObj* object);
const ArcObject* ArcOf(const GObj* object);

// What the object's outline encloses, by its genus: a sector (26), a
// circular segment (27) or the arc alone.
ArcOutlineKind Arc_OutlineKindOf(const GObj* object);
// The outline as a path (its length cache is the object's).
ArcPathGeometry Arc_PathGeometry(const GObj* object);

int Arc_Init(GObj* object, void* creationData);
// The screen geometry of the record, end points taken from the angles when
// asked; an arc that does not fit the sketch's coordinates becomes undefined.
void Arc_UpdateObjectScreen(GObj* object, bool recomputeEndPoints);

void Arc_SolveCentreTwoPoints(GObj* object, GObj* const* parents, size_t count);
void Arc_SolveThreePoints(GObj* object, GObj* const* parents, size_t count);
void ArcInterior_Solve(GObj* object, GObj* const* parents, size_t count);

int Arc_HitTest(SketchPoint point, const GObj* object);
int ArcInterior_HitTest(SketchPoint point, const GObj* object);
// The boundary of a sector or circular segment, for the arrow tool.
int ArcInterior_HitTestBoundary(const GObj* object, SketchPoint point);
int Arc_IntersectsRect(const Rect16& rect, const GObj* object);
// The 42-byte record (file records 2212 and 2213).
int32_t Arc_TransferGeometry(GObj* object, GeometryTransfer& transfer);
void Arc_Transform(const GObj* source, GObj* destination, const TransformParams* parameters, PointTransform transform);

// The object's sample when it is the template of a locus or iterated image.
// Samples are drawn and hit from the record itself, so nothing ever turns the
// template back into one.
void Arc_PackSample(const GObj* object, ArcSample& sample);

// Printing and export: centre and radius (or a straight arc's two points)
// mapped by the pass's output transform while the kind's draw slot draws,
// the end points of a circular arc following from its angles; every field is
// put back afterwards.
void Arc_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
