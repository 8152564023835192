// The straight-object kind: its solvers, table routines and registration.

#include "VGPCore/kinds/lines/straight_kinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/lines/straight_geometry.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/records/geometry_transfer.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

namespace {

// Guards the casts of its callers: StraightOf checks nothing itself, so only these two kinds may
// reach the line record through them. Null answers false.
bool IsStraightLike(const GObj* object) {
  return object && (object->kind == kStraightKind || object->kind == kAxisKind);
}

// Looks only at the first needed parents and ignores further ones. The count is tested before the
// loop, so no entry past the array is read; the entries themselves must not be null.
bool AllPoints(GObj* const* parents, size_t count, size_t needed) {
  if (count < needed) return false;
  for (size_t i = 0; i < needed; ++i) {
    if (parents[i]->kind != kPointKind) return false;
  }
  return true;
}

// Sets the two points and brings the rest of the object up to date.
void SetPoints(GObj* object, PointD first, PointD second) {
  StraightObject* straight = StraightOf(object);
  straight->line.p0 = first;
  straight->line.p1 = second;
  // Has to follow both assignments: direction, slope and drawn segment are all derived from p0 and
  // p1.
  StraightObject_UpdateScreen(object);
}

// The direction of the straight parent that a perpendicular or parallel
// follows; false when the parent is no straight object.
bool ParentDirection(const GObj* parent, double& dx, double& dy) {
  if (!IsStraightLike(parent)) return false;
  const LineRecord& line = StraightOf(parent)->line;
  // The direction is handed on at its full length, not as a unit vector, so the child's two points
  // lie as far apart as the parent's.
  dx = line.dx;
  dy = line.dy;
  return true;
}

// Parent 0 is the point, parent 1 the straight object. With the point at (10, 10) and the
// direction (4, 0), the perpendicular runs from (10, 8) to (10, 12) and the parallel from (8, 10)
// to (12, 10); the point sits at t = 0.5 either way.
void SolveAlongParent(GObj* object, GObj* const* parents, size_t count, bool perpendicular) {
  double dx = 0, dy = 0;
  // The count comes first because the other tests read both parents; the last test also fills dx
  // and dy.
  if (count < 2 || parents[0]->kind != kPointKind || !ParentDirection(parents[1], dx, dy)) {
    object->defined = 0;
    return;
  }
  PointD first, second;
  const PointD p = ParentPointPosition(parents[0]);
  if (perpendicular) {
    Straight_PerpendicularPoints(p, dx, dy, first, second);
  } else {
    Straight_ParallelPoints(p, dx, dy, first, second);
  }
  // A parent direction of (0, 0) puts both points on the parent point; the update then finds them
  // equal and marks the object undefined.
  SetPoints(object, first, second);
}

int32_t StraightColorClass(const GObj*) { return 1; }

}  // namespace

// Only null is refused. The kind is not tested, so the caller must pass an object that starts with
// a line record; in the result only the line is filled in.
bool Straight_ReadPathGeometry(const GObj* object, PathObjectGeometry& out) {
  if (object == nullptr) return false;
  out.line = StraightOf(object)->line;
  return true;
}

// Representatives other than ray, segment and axis read as a line, so the caller gets a type for
// whatever object it passes and has to check the kind beforehand, as Straight_LineRecordOf does.
LineType Straight_LineTypeOf(const GObj* object) {
  const GenusRecord* record = GenusRecordAt(GenusRow{object->genus});
  switch (record ? RawValue(record->representative) : 0) {
    case kLineTypeRay:
      return kLineTypeRay;
    case kLineTypeSegment:
      return kLineTypeSegment;
    case kLineTypeAxis:
      return kLineTypeAxis;
    default:
      return kLineTypeLine;
  }
}

bool Straight_LineRecordOf(const GObj* object, LineRecord& line, LineType& type) {
  if (!IsStraightLike(object)) return false;
  line = StraightOf(object)->line;
  type = Straight_LineTypeOf(object);
  return true;
}

void StraightObject_UpdateScreen(GObj* object) {
  StraightObject* straight = StraightOf(object);
  LineRecord& line = straight->line;
  // The line is updated in place, but the screen fields are worked on in a copy and stored only
  // once the geometry is known to be good.
  StraightScreen screen{straight->screenStart, straight->screenEnd, object->bounds, object->extent};
  if (!StraightObject_UpdateScreenGeometry(line, Straight_LineTypeOf(object), screen)) {
    object->defined = 0;
    return;
  }
  // Nothing here sets defined back to 1. An object that comes in undefined gets its new direction
  // and slope but no new screen fields, so the flag must be set before a solver runs.
  if (!object->defined) return;
  straight->screenStart = screen.start;
  straight->screenEnd = screen.end;
  object->bounds = screen.bounds;
  object->extent = screen.extent;
  // Comes after the bounds are stored, since that assignment would overwrite whatever is added to
  // them here.
  if (object->kind == kAxisKind) Axis_GrowByLabelBand(object);
}

void Straight_SolveThroughPoints(GObj* object, GObj* const* parents, size_t count) {
  if (!AllPoints(parents, count, 2)) {
    object->defined = 0;
    return;
  }
  // Two points at the same place pass the test above and are caught in the screen update.
  SetPoints(object, ParentPointPosition(parents[0]), ParentPointPosition(parents[1]));
}

void Straight_SolvePerpendicular(GObj* object, GObj* const* parents, size_t count) {
  SolveAlongParent(object, parents, count, true);
}

void Straight_SolveParallel(GObj* object, GObj* const* parents, size_t count) {
  SolveAlongParent(object, parents, count, false);
}

// The vertex is parent 1. For A (10, 0), B (0, 0) and C (0, 10) both arms are scaled to a length
// of about 94.87, so the ray starts at (0, 0) and its second point is about (47.43, 47.43).
void Straight_SolveBisector(GObj* object, GObj* const* parents, size_t count) {
  PointD first, second;
  if (!AllPoints(parents, count, 3) ||
      !Straight_BisectorPoints(ParentPointPosition(parents[0]), ParentPointPosition(parents[1]),
                               ParentPointPosition(parents[2]), first, second)) {
    object->defined = 0;
    return;
  }
  SetPoints(object, first, second);
}

int Straight_HitTest(SketchPoint point, const GObj* object) {
  return Straight_HitTestGeometry(point, object->bounds, StraightOf(object)->line, ObjectLineWidth(object)) ? 1 : 0;
}

int Straight_IntersectsRect(const Rect16& rect, const GObj* object) {
  const StraightObject* straight = StraightOf(object);
  // Tests the clipped and rounded segment, so a line or ray counts only as far as it is drawn.
  return SegmentHitsRect(rect, straight->screenStart, straight->screenEnd) ? 1 : 0;
}

int32_t Straight_AreaPieces(const GObj* object, Rect16* out, int32_t room) {
  const StraightObject* straight = StraightOf(object);
  const SketchPoint start = straight->screenStart, end = straight->screenEnd;
  // Only where the bounds are the drawn segment's box: the pieces stand for
  // them, in the same margins.
  const Rect16 box{std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                   std::max(start.y, end.y)};
  if (!object->defined || !(box == object->bounds)) return 0;
  // A segment from (0, 0) to (100, 60) has a shorter side of 60, which holds 24 twice: the pieces
  // are (0, 0) to (50, 30) and (50, 30) to (100, 60).
  return Straight_ScreenPieces(start, end, kStraightPieceSide, out, room);
}

int32_t Straight_TransferGeometry(GObj* object, GeometryTransfer& transfer) {
  LineRecord& line = StraightOf(object)->line;
  return TransferGeometryRecord<kStraightGeometryBytes>(
      transfer, kStraightGeometryBytes, [&](std::span<uint8_t> out) { return Straight_EncodeGeometry(line, out); },
      [&](std::span<const uint8_t> body) {
        const int32_t result = Straight_DecodeGeometry(body, line);
        // The record carries only the four coordinates, so everything derived from them is worked
        // out again after reading. A malformed record skips this.
        if (result != kGeometryRecordMalformed) StraightObject_UpdateScreen(object);
        return result;
      });
}

void Straight_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                        PointTransform transform) {
  // Copied by value before the destination is written, so source and destination may be the same
  // object.
  const LineRecord from = StraightOf(source)->line;
  LineRecord& to = StraightOf(destination)->line;
  if (parameters && transform) {
    Straight_TransformGeometry(from, to, *parameters, transform);
  } else {
    // Without parameters or a point function the image is a plain copy of the two points; the
    // update below derives the rest.
    to.p0 = from.p0;
    to.p1 = from.p1;
  }
  StraightObject_UpdateScreen(destination);
}

void Straight_PackSample(const GObj* object, StraightSample& sample) {
  const StraightObject* straight = StraightOf(object);
  const StraightScreen screen{straight->screenStart, straight->screenEnd, object->bounds, object->extent};
  StraightShape_Pack(straight->line, Straight_LineTypeOf(object), screen, object->defined != 0, sample);
}

void Straight_DrawScaled(GObj* object, GraphicsPort* port) {
  StraightObject* straight = StraightOf(object);
  // Everything the screen update may change is saved here, the defined flag included: at a small
  // output scale the mapped points can coincide, which would otherwise leave the object undefined
  // after the pass.
  const LineRecord line = straight->line;
  const SketchPoint start = straight->screenStart, end = straight->screenEnd;
  const Rect16 bounds = object->bounds, extent = object->extent;
  const int32_t defined = object->defined;
  const OutputTransform output = CurrentOutputTransform(port);
  straight->line.p0 = OutputTransform_Apply(output, line.p0);
  straight->line.p1 = OutputTransform_Apply(output, line.p1);
  // Clips again in output coordinates, so that lines and rays reach the edges of the clip square
  // there too.
  StraightObject_UpdateScreen(object);
  if (object->defined) DrawWithKindRoutine(object, port);
  straight->line = line;
  straight->screenStart = start;
  straight->screenEnd = end;
  object->bounds = bounds;
  object->extent = extent;
  object->defined = defined;
}

void RegisterStraightKinds() {
  // Only the row of kind 2 is filled here; axes get none from this function. Slots not assigned
  // below keep the defaults of KindOperations.
  KindOperations ops;
  ops.instanceSize = sizeof(StraightObject);
  ops.hitTest = &Straight_HitTest;
  ops.drawScaled = &Straight_DrawScaled;
  ops.intersectsRect = &Straight_IntersectsRect;
  ops.areaPieces = &Straight_AreaPieces;
  ops.transferGeometry = &Straight_TransferGeometry;
  ops.transform = &Straight_Transform;
  ops.colorClass = &StraightColorClass;
  ops.anchorPoint = &Path_AnchorPoint;
  RegisterKindOperations(KindId{kStraightKind}, ops);
  RegisterSolver(SolverId::Straight_SolveThroughPoints, &Straight_SolveThroughPoints);
  RegisterSolver(SolverId::Straight_SolvePerpendicular, &Straight_SolvePerpendicular);
  RegisterSolver(SolverId::Straight_SolveParallel, &Straight_SolveParallel);
  RegisterSolver(SolverId::Straight_SolveBisector, &Straight_SolveBisector);
}

}  // namespace vgp
