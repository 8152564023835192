// The arc and arc-interior kinds: their solvers, table routines and registration.

#include "VGPCore/kinds/circles/arc_kinds.h"

#include <cmath>

#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/records/geometry_transfer.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

namespace {

// Connects the arc geometry to sketch objects of the arc and arc-interior kinds. Solvers check
// their parents, compute a record and pass it to TakeGeometry, which stores it, copies the bounds
// and makes the cached outline stale by setting its stamp to one less than the recompute count.
// Hit and rectangle tests read the stored record, with the genus choosing between arc, sector and
// circular segment. The object and its record each carry a defined flag; the object's decides, and
// Arc_UpdateObjectScreen brings the two into line. RegisterArcKinds enters these routines in the
// kind and solver tables.
void Invalidate(ArcObject* arc) { arc->outline.stamp = arc->header.recomputeCount - 1; }

// Takes a solved record into the object; an undefined one leaves the old
// geometry (and bounds) in place.
void TakeGeometry(GObj* object, const ArcGeometry& arc) {
  if (!arc.defined) {
    object->defined = 0;
    return;
  }
  ArcObject* record = ArcOf(object);
  // The whole record is replaced, its defined flag included. The object's own flag is only ever
  // cleared in this function, so a successful solve does not set it.
  record->arc = arc;
  object->bounds = arc.bounds;
  Invalidate(record);
}

// Finds the type number for a transform routine by comparing it with the routine of each type in
// turn, because Arc_TransformGeometry takes the number. A routine that matches none is treated as
// a copy.
uint32_t TransformTypeOf(PointTransform transform) {
  for (uint32_t type = kTransformTranslate; type <= kTransformCopy; ++type) {
    if (PointTransformFor(type) == transform) return type;
  }
  return kTransformCopy;
}

}  // namespace

// The cast relies on header being the first member of ArcObject and on the object having been
// allocated with that size. The kind is not checked here, so callers must know they hold an arc or
// an arc interior.
ArcObject* ArcOf(GObj* object) { return reinterpret_cast<ArcObject*>(object); }
const ArcObject* ArcOf(const GObj* object) { return reinterpret_cast<const ArcObject*>(object); }

ArcOutlineKind Arc_OutlineKindOf(const GObj* object) {
  const GenusRecord* record = GenusRecordAt(GenusRow{object->genus});
  // A genus without a record yields 0, which falls to the default and counts as a plain arc.
  switch (record ? RawValue(record->representative) : 0) {
    case kSectorGenus:
      return ArcOutlineKind::kSector;
    case kCircularSegmentGenus:
      return ArcOutlineKind::kCircularSegment;
    default:
      return ArcOutlineKind::kArc;
  }
}

ArcPathGeometry Arc_PathGeometry(const GObj* object) {
  // The outline cache is the object's scratch: filling it changes no geometry.
  auto* record = const_cast<ArcObject*>(ArcOf(object));
  // The path borrows pointers to the object's record and cache, so it must not outlive the object.
  // The recompute count goes with them because the cache stamp is set relative to it.
  ArcPathGeometry path;
  path.arc = &record->arc;
  path.kind = Arc_OutlineKindOf(object);
  path.cache = &record->outline;
  path.recomputeCount = object->recomputeCount;
  return path;
}

int Arc_Init(GObj* object, void*) {
  if (!object) return 0;
  Invalidate(ArcOf(object));
  return 1;
}

void Arc_UpdateObjectScreen(GObj* object, bool recomputeEndPoints) {
  ArcObject* record = ArcOf(object);
  ArcGeometry& arc = record->arc;
  // The object's flag is copied in first because Arc_UpdateScreen leaves an undefined record
  // alone. The outline is made stale before the early return, so an undefined object does not keep
  // a current one. If the arc no longer fits, the object is marked undefined and its old bounds
  // stay.
  arc.defined = object->defined != 0;
  Invalidate(record);
  if (!arc.defined) return;
  Arc_UpdateScreen(arc, recomputeEndPoints, Arc_OutlineKindOf(object));
  if (!arc.defined) {
    object->defined = 0;
    return;
  }
  object->bounds = arc.bounds;
}

// The parents are the centre (or a circle), the point where the arc ends, and a point that gives
// only the direction of the start. The count is tested before any parent is read.
void Arc_SolveCentreTwoPoints(GObj* object, GObj* const* parents, size_t count) {
  if (count < 3 || parents[1]->kind != kPointKind || parents[2]->kind != kPointKind) {
    object->defined = 0;
    return;
  }
  PointD centre;
  if (object->constraint == kArcOnCircleRow) {
    if (parents[0]->kind != kCircleKind) {
      object->defined = 0;
      return;
    }
    // Only the circle's centre is used; the radius comes from the distance to the second parent.
    centre = CircleOf(parents[0])->centre;
  } else {
    if (parents[0]->kind != kPointKind) {
      object->defined = 0;
      return;
    }
    centre = ParentPointPosition(parents[0]);
  }
  TakeGeometry(object, Arc_FromCentreTwoPoints(centre, ParentPointPosition(parents[1]), ParentPointPosition(parents[2]),
                                               Arc_OutlineKindOf(object)));
}

void Arc_SolveThreePoints(GObj* object, GObj* const* parents, size_t count) {
  if (count < 3 || parents[0]->kind != kPointKind || parents[1]->kind != kPointKind || parents[2]->kind != kPointKind) {
    object->defined = 0;
    return;
  }
  // The order of the parents matters: the arc runs from the first through the second to the third.
  TakeGeometry(object, Arc_FromThreePoints(ParentPointPosition(parents[0]), ParentPointPosition(parents[1]),
                                           ParentPointPosition(parents[2]), Arc_OutlineKindOf(object)));
}

void ArcInterior_Solve(GObj* object, GObj* const* parents, size_t count) {
  if (count < 1 || parents[0]->kind != kArcKind) {
    object->defined = 0;
    return;
  }
  // A straight parent arc encloses nothing, so the interior becomes undefined although the arc
  // itself is still drawn.
  TakeGeometry(object, ArcInterior_FromArc(ArcOf(parents[0])->arc, Arc_OutlineKindOf(object)));
}

int Arc_HitTest(SketchPoint point, const GObj* object) {
  // Rounding up keeps a fractional line width from shrinking the area that can be hit: 1.2 is
  // tested as 2.
  const auto width = static_cast<int32_t>(std::ceil(ObjectLineWidth(object)));
  return Arc_HitTestGeometry(point, ArcOf(object)->arc, width, GetHitTolerance()) ? 1 : 0;
}

int ArcInterior_HitTest(SketchPoint point, const GObj* object) {
  return ArcInterior_HitTestGeometry(point, ArcOf(object)->arc, Arc_OutlineKindOf(object)) ? 1 : 0;
}

int ArcInterior_HitTestBoundary(const GObj* object, SketchPoint point) {
  return ArcInterior_HitTestBoundaryGeometry(point, ArcOf(object)->arc, Arc_OutlineKindOf(object), GetHitTolerance())
             ? 1
             : 0;
}

int Arc_IntersectsRect(const Rect16& rect, const GObj* object) {
  return Arc_IntersectsRectGeometry(rect, ArcOf(object)->arc, Arc_OutlineKindOf(object)) ? 1 : 0;
}

int32_t Arc_TransferGeometry(GObj* object, GeometryTransfer& transfer) {
  ArcGeometry& arc = ArcOf(object)->arc;
  return TransferGeometryRecord<kArcGeometryBytes>(
      transfer, kArcGeometryBytes, [&](std::span<uint8_t> out) { return Arc_EncodeGeometry(arc, out); },
      [&](std::span<const uint8_t> body) {
        // The body is decoded straight into the object's record. Results other than malformed
        // still count as read, so the screen values are rebuilt for them too.
        const int32_t result = Arc_DecodeGeometry(body, arc);
        // The record holds no end points: they come from the stored angles,
        // or a read or swapped-in arc would keep the ends of another one.
        if (result != kGeometryRecordMalformed) Arc_UpdateObjectScreen(object, true);
        return result;
      });
}

void Arc_Transform(const GObj* source, GObj* destination, const TransformParams* parameters, PointTransform transform) {
  const ArcOutlineKind kind = Arc_OutlineKindOf(destination);
  // Working on a copy leaves the source unchanged and allows source and destination to be the same
  // object. The copy's flag is set because it may be out of date, and Arc_UpdateScreen would skip
  // a record marked undefined.
  ArcGeometry arc = ArcOf(source)->arc;
  arc.defined = true;
  if (parameters && transform) {
    arc = Arc_TransformGeometry(arc, TransformTypeOf(transform), *parameters, kind);
  } else {
    Arc_UpdateScreen(arc, false, kind);
  }
  TakeGeometry(destination, arc);
}

void Arc_PackSample(const GObj* object, ArcSample& sample) {
  // The record's own flag is not kept up to date for objects left undefined
  // before their solver ran; the object's flag decides.
  ArcGeometry arc = ArcOf(object)->arc;
  arc.defined = object->defined != 0;
  ArcShape_Pack(arc, sample);
}

void Arc_DrawScaled(GObj* object, GraphicsPort* port) {
  ArcObject* record = ArcOf(object);
  // The scaled geometry is written into the live object because the draw routine reads it from
  // there. The record, outline cache, bounds and defined flag are all saved, since the update
  // below can change each of them.
  const ArcGeometry savedArc = record->arc;
  const ArcOutlineCache savedOutline = record->outline;
  const Rect16 bounds = object->bounds;
  const int32_t defined = object->defined;
  const OutputTransform output = CurrentOutputTransform(port);
  ArcGeometry& arc = record->arc;
  if (arc.orientation == 0) {
    // Both stored points need the full mapping, offset included, as the radius and start angle
    // hold coordinates here. Scaling them like a length would misplace the second end.
    const PointD second = OutputTransform_Apply(output, StraightArc_Second(savedArc));
    arc.centre = OutputTransform_Apply(output, StraightArc_First(savedArc));
    arc.radius = second.x;
    arc.startAngle = second.y;
  } else {
    arc.centre = OutputTransform_Apply(output, savedArc.centre);
    // The radius is a length, so it takes only the scale; the angles stay as they are.
    arc.radius = savedArc.radius * output.scale;
  }
  // An arc can leave the coordinate range through scaling alone: a radius of 2000 at scale 20
  // becomes 40000, above the limit of 30000. The object is then undefined for this pass and is not
  // drawn.
  Arc_UpdateObjectScreen(object, arc.orientation != 0);
  if (object->defined) DrawWithKindRoutine(object, port);
  // Putting the flag back matters as much as the geometry, or an arc too large for the output
  // would stay undefined in the sketch. The outline returns with its old stamp, so it is as
  // current as before the pass.
  record->arc = savedArc;
  record->outline = savedOutline;
  object->bounds = bounds;
  object->defined = defined;
}

void RegisterArcKinds() {
  KindOperations arc;
  arc.instanceSize = sizeof(ArcObject);
  arc.hitTest = &Arc_HitTest;
  arc.drawScaled = &Arc_DrawScaled;
  arc.intersectsRect = &Arc_IntersectsRect;
  arc.init = &Arc_Init;
  arc.transferGeometry = &Arc_TransferGeometry;
  arc.transform = &Arc_Transform;
  arc.anchorPoint = &Path_AnchorPoint;
  RegisterKindOperations(KindId{kArcKind}, arc);
  // The interior starts as a copy of the finished arc table and replaces only the hit test, so a
  // routine added to the arc above this line also applies to interiors. They can share the rest
  // because both kinds use ArcObject and look up the outline kind by genus.
  KindOperations interior = arc;
  interior.hitTest = &ArcInterior_HitTest;
  RegisterKindOperations(KindId{kArcInteriorKind}, interior);
  RegisterSolver(SolverId::Arc_SolveCentreTwoPoints, &Arc_SolveCentreTwoPoints);
  RegisterSolver(SolverId::Arc_SolveThreePoints, &Arc_SolveThreePoints);
  RegisterSolver(SolverId::ArcInterior_Solve, &ArcInterior_Solve);
}

}  // namespace vgp
