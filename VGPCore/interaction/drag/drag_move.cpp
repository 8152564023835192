// The interactive drag move: its start, the step applied on every tick, and its end.

#include "VGPCore/interaction/drag/drag_move.h"

#include <cmath>
#include <new>

#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/drag/axis_handle.h"
#include "VGPCore/interaction/drag/box_snap.h"
#include "VGPCore/interaction/drag/interactive_drag.h"
#include "VGPCore/interaction/drag/moving_set.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "VGPCore/kinds/coordinates/plotted_points.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/transforms/transform_params.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp {

namespace {

// Below this squared length a dilation's start vector gives no ratio.
constexpr double kDegenerateLengthSquared = 0.0004;

// Moves the dragged objects by rebuilding each step from their start geometry, so a long drag
// gathers no rounding drift. BeginDragMove fills the one shared InteractiveDrag, takes the
// snapshot, records undo and starts the ticker. The pointer code then only stores positions, and
// each tick runs ApplyDragStep, which restores, transforms and snaps the moved objects before what
// depends on them is recomputed. EndDragMove applies a position still waiting and clears the
// shared state. TranslateDragRecords stands apart: it shifts objects from where they are now and
// uses neither snapshot nor shared drag.
GObj* const* ParentArray(const GObj* object, size_t* count) { return ParentsOf(object, count); }

// Measures every moved object's geometry record, then writes them one after
// another in drag-record order. False when memory is short.
bool TakeSnapshot(InteractiveDrag& drag) {
  size_t total = 0;
  for (DragRecord& record : drag.records->records) {
    if (!record.object || !DragRecordMovesObject(record)) continue;
    const ClassDescriptor* kind = KindDescriptorOf(record.object);
    // Offsets are running totals: records of 40, 0 and 24 bytes start at 0, 40 and 40, and the
    // buffer takes 64. Measuring all of them first lets the buffer be allocated once, before
    // pointers into it are handed out.
    record.snapshotOffset = total;
    record.snapshotBytes = 0;
    if (!kind || !kind->transferGeometry) continue;
    GeometryTransfer measure{GeometryTransferMode::kMeasure, nullptr, 0, 0};
    if (kind->transferGeometry(record.object, measure) != 0) continue;
    record.snapshotBytes = measure.length;
    total += measure.length;
  }
  try {
    drag.snapshot.assign(total, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (DragRecord& record : drag.records->records) {
    if (!record.object || record.snapshotBytes == 0) continue;
    GeometryTransfer store{GeometryTransferMode::kStore, drag.snapshot.data() + record.snapshotOffset,
                           record.snapshotBytes, 0};
    // A failed store sets the size back to 0, so RestoreStart skips the record instead of loading
    // half-written bytes.
    if (KindDescriptorOf(record.object)->transferGeometry(record.object, store) != 0) record.snapshotBytes = 0;
  }
  return true;
}

void RestoreStart(const InteractiveDrag& drag, const DragRecord& record) {
  if (record.snapshotBytes == 0) return;
  // The transfer takes one mutable pointer for storing and loading alike, hence the cast. A
  // nonzero size already proves that the kind has a transferGeometry.
  GeometryTransfer load{GeometryTransferMode::kLoad, const_cast<uint8_t*>(drag.snapshot.data()) + record.snapshotOffset,
                        record.snapshotBytes, record.snapshotBytes};
  KindDescriptorOf(record.object)->transferGeometry(record.object, load);
}

// The step's own transform, from the start to the current position.
TransformParams StepTransform(const InteractiveDrag& drag) {
  TransformParams params;
  params.centreX = drag.centre.x;
  params.centreY = drag.centre.y;
  const double ax = drag.start.x - drag.centre.x;
  const double ay = drag.start.y - drag.centre.y;
  const double bx = drag.current.x - drag.centre.x;
  const double by = drag.current.y - drag.centre.y;
  switch (drag.mode) {
    case kDragRotate: {
      // Cosine and sine come from the dot and cross products of the two arms from the centre. With
      // arms (10, 0) and (0, 10), lengths is 100, cos 0 and sin 1. A pointer exactly on the centre
      // gives length 0, and params then keeps its initial values.
      const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
      if (lengths > 0 && std::isfinite(lengths)) {
        params.cos = (ax * bx + ay * by) / lengths;
        params.sin = (ax * by - ay * bx) / lengths;
      }
      break;
    }
    case kDragDilate: {
      const double a2 = ax * ax + ay * ay;
      // The ratio is the current arm projected on the start arm: (10, 0) and (5, 7) give 50 / 100
      // = 0.5, and crossing to (-10, 0) gives -1. A start nearer than 0.02 to the centre keeps the
      // ratio at 1.
      params.ratio = std::fabs(a2) < kDegenerateLengthSquared ? 1.0 : (ax * bx + ay * by) / a2;
      break;
    }
    default:
      params.dx = drag.current.x - drag.start.x;
      params.dy = drag.current.y - drag.start.y;
      break;
  }
  return params;
}

// A free point dragged with the direction snap turns about its sole segment
// partner to the nearest multiple of 15 degrees.
void SnapPoint(const InteractiveDrag& drag, GObj* point) {
  Sketch* sketch = CurrentSketch();
  if (sketch && sketch->snapToGrid && !drag.axis) Point_SnapToGrid(point);
  if (!drag.directionSnap || point->constraint != kFreeRow || !point->defined) return;
  GObj* partner = Point_SoleSegmentPartner(point);
  // The partner is the pivot of the turn, so it must be defined and standing still in this drag.
  if (!partner || partner->motionState != kNotMoving || !partner->defined) return;
  // Read after the grid snap, so the direction snap starts from the snapped position and has the
  // last word.
  PointD p = PointPosition(point);
  SnapDirection15(p, PointPosition(partner));
  Point_SetPosition(point, p.x, p.y, 1, nullptr, false);
}

// Each record's parameters: the step's own, or those of the record it hangs
// on; when that record is an image of this one, its source moves by the drag
// seen through the inverse of the image's transformation.
std::vector<TransformParams> RecordParameters(const std::vector<DragRecord>& records, const TransformParams& own,
                                              int32_t mode) {
  std::vector<TransformParams> params(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const DragRecord& record = records[i];
    if (!record.object) break;
    // A reference counts only when it points to an earlier record, whose parameters this single
    // forward pass has already worked out.
    if (record.reference < 0 || static_cast<size_t>(record.reference) >= i) {
      params[i] = own;
      continue;
    }
    // Parameters pass down a chain of references. If record 1 is the source of the image in record
    // 0, it starts with a copy of record 0's parameters, which is then inverted through that
    // image's parents.
    params[i] = params[static_cast<size_t>(record.reference)];
    if (record.groupsDiffer) {
      GObj* image = records[static_cast<size_t>(record.reference)].object;
      size_t count = 0;
      GObj* const* parents = ParentArray(image, &count);
      Transform_InvertOnPoint(parents, count, image, mode, params[i]);
    }
  }
  return params;
}

void MoveDraggedObjects(InteractiveDrag& drag) {
  std::vector<DragRecord>& records = drag.records->records;
  // All parameters are worked out before the first object moves, so an inverse reads its image's
  // parents as they stood before this step.
  std::vector<TransformParams> params = RecordParameters(records, StepTransform(drag), drag.mode);
  const PointTransform transform = PointTransformFor(static_cast<uint32_t>(drag.mode));
  for (size_t i = 0; i < records.size(); ++i) {
    DragRecord& record = records[i];
    if (!record.object) break;
    if (!DragRecordMovesObject(record)) continue;
    GObj* object = record.object;
    // Called while the object still has the last step's geometry, so the area it is about to leave
    // is the one marked.
    InvalidateObject(object);
    // The parameters measure from the drag's start, not from the last step. With the pointer 10
    // and then 15 away, the object stands at 10 and then 15; without the restore it would reach
    // 25.
    RestoreStart(drag, record);
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (kind && kind->transform && transform) kind->transform(object, object, &params[i], transform);
    if (object->kind == kPointKind) SnapPoint(drag, object);
    ++object->recomputeCount;
  }
  ApplyBoxSnap(drag);
}

}  // namespace

// Nothing is restored here, so calls add up: two with dx 3 shift the objects by 6.
void TranslateDragRecords(DragRecords& records, double dx, double dy, const std::function<bool(GObj*)>& placeOwn) {
  std::vector<DragRecord>& list = records.records;
  TransformParams own;
  own.dx = dx;
  own.dy = dy;
  std::vector<TransformParams> params = RecordParameters(list, own, kDragTranslate);
  const PointTransform transform = PointTransformFor(static_cast<uint32_t>(kDragTranslate));
  for (size_t i = 0; i < list.size(); ++i) {
    DragRecord& record = list[i];
    if (!record.object) break;
    if (!DragRecordMovesObject(record)) continue;
    GObj* object = record.object;
    InvalidateObject(object);
    // An object the caller placed still counts as recomputed, but the transform must not move it a
    // second time.
    if (placeOwn && placeOwn(object)) {
      ++object->recomputeCount;
      continue;
    }
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (!kind || !kind->transform || !transform) continue;
    kind->transform(object, object, &params[i], transform);
    ++object->recomputeCount;
  }
}

namespace {

// Applies the step on every tick of the front sketch, even when no new position has come in since
// the last one.
int32_t TickDragStep() {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !CurrentIsFront() || !DragActiveIn(sketch)) return 0;
  ApplyDragStep();
  return 1;
}

void ReleaseDragState(InteractiveDrag& drag) {
  drag.active = false;
  drag.recordsChanged = false;
  drag.positionApplied = true;
  drag.sketch = nullptr;
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  std::vector<uint8_t>().swap(drag.snapshot);
  drag.records.reset();
  std::vector<GObj*>().swap(drag.boxCandidates);
  drag.underPointer = nullptr;
  drag.axis = nullptr;
  drag.axisValue = 0;
  drag.axisOffset = 0;
  drag.mode = kDragTranslate;
  drag.directionSnap = false;
}

}  // namespace

InteractiveDrag& TheInteractiveDrag() {
  static InteractiveDrag drag;
  return drag;
}

int32_t BeginDragMove(GObj* underPointer, GObj* axis, DragRecordsPtr records, SketchPoint pointer,
                      const UndoDescription& undo) {
  InteractiveDrag& drag = TheInteractiveDrag();
  Sketch* sketch = CurrentSketch();
  // A drag still under way is ended properly first, including its waiting position, before its
  // state is overwritten.
  if (drag.active) EndDragMove();
  ReleaseDragState(drag);
  if (!sketch || !records) return 0;
  InstallMovingSetRoutines();
  SetSketchDragStep(&TickDragStep);

  const PointD at{static_cast<double>(pointer.x), static_cast<double>(pointer.y)};
  drag.underPointer = underPointer;
  drag.axis = axis;
  if (axis) {
    // The hit test also fills in the grabbed value and offset that DragMoveTo needs later. An axis
    // handle drags as a translation whatever tool is current.
    if (!AxisHandleHit(axis, at, drag.axisValue, drag.axisOffset)) {
      ReleaseDragState(drag);
      return 0;
    }
    drag.mode = kDragTranslate;
  } else {
    const ToolId tool = CurrentTool();
    drag.mode = tool == kRotateArrowTool ? kDragRotate : tool == kDilateArrowTool ? kDragDilate : kDragTranslate;
    if (drag.mode != kDragTranslate) {
      GObj* centre = Marks_FindCentre(drag.mode == kDragRotate ? kCentreForRotation : kCentreForDilation);
      if (!centre || centre->kind != kPointKind) {
        ReleaseDragState(drag);
        return 0;
      }
      // The centre is read once and stays fixed for the whole drag, even if the centre point
      // itself moves.
      drag.centre = PointPosition(centre);
    }
  }

  drag.records = std::move(records);
  drag.sketch = sketch;
  // Set before the steps that can fail, so that EndDragMove can undo a partial start. Since
  // positionApplied is true, it applies no step then.
  drag.active = true;
  drag.recordsChanged = true;
  drag.start = at;
  drag.current = at;
  drag.positionApplied = true;
  drag.directionSnap = false;

  // Drops a set built before this drag, so that the next EnsureMovingSet takes the new records
  // into account.
  InvalidateMovingSet();
  if (!TakeSnapshot(drag)) {
    EndDragMove();
    return 0;
  }
  GObj* chain = SelectionToChain(nullptr);
  // Undo is recorded before the first step, while the objects still have their start geometry. A
  // nonzero answer is a failure and ends the drag.
  if (RecordMotionUndo(undo, chain) != 0) {
    EndDragMove();
    return 0;
  }
  if (drag.mode == kDragTranslate) CollectBoxSnapCandidates(drag);
  // Motions of what the user now moves wait until the drop.
  HoldMotionsOfDragged(*drag.records);
  StartSketchTicker(sketch);
  return 1;
}

void SetDragCurrentPosition(double x, double y, bool directionSnap) {
  InteractiveDrag& drag = TheInteractiveDrag();
  if (!drag.active) return;
  // Only the latest position is kept: several arriving between two ticks lead to one step.
  drag.current = {x, y};
  drag.directionSnap = directionSnap;
  drag.positionApplied = false;
}

void DragMoveTo(bool directionSnap) {
  InteractiveDrag& drag = TheInteractiveDrag();
  if (!drag.active) return;
  // Converts drag.current in place, so SetDragCurrentPosition must have stored the raw pointer
  // position just before.
  if (drag.axis)
    drag.current = AxisHandlePosition(drag.axis, drag.axisValue, drag.axisOffset, drag.current, drag.start);
  drag.directionSnap = directionSnap;
  drag.positionApplied = false;
}

void ApplyDragStep() {
  InteractiveDrag& drag = TheInteractiveDrag();
  Sketch* sketch = CurrentSketch();
  if (!drag.active || drag.sketch != sketch || !drag.records) return;
  // The set must exist before objects move, because SnapPoint reads the partner's motionState,
  // which the build assigns. Recomputing comes last, so that dependents see the final positions.
  EnsureMovingSet();
  MoveDraggedObjects(drag);
  RecomputeMovingSet();
  drag.positionApplied = true;
}

bool IsDragMoveActive() { return TheInteractiveDrag().active; }

void EndDragMove() {
  InteractiveDrag& drag = TheInteractiveDrag();
  const bool wasActive = drag.active;
  Sketch* sketch = drag.sketch;
  if (sketch) {
    Sketch* previous = nullptr;
    // ApplyDragStep and InvalidateMovingSet work on the current sketch, so the drag's own sketch
    // is made current for the time being.
    SetCurrentSketch(sketch, &previous);
    // A release that came before the next tick must not lose the last
    // position the pointer reached.
    if (wasActive && !drag.positionApplied) ApplyDragStep();
    // Cleared before the set is invalidated, so that a later build no longer marks this drag's
    // objects as moving.
    drag.active = false;
    InvalidateMovingSet();
    if (wasActive) ReleaseHeldMotions();
    SetCurrentSketch(previous);
  }
  // A drag need not carry the whole selection along rigidly (an end held on
  // a path): the selection's rules are asked again with the moving ones.
  if (wasActive && sketch && sketch == FrontSketch()) MarkCommandGroupsDirty(kCommandGroupsAfterMoving);
  // Comes last because the final step above still needs the records and the snapshot.
  ReleaseDragState(drag);
}

}  // namespace vgp
