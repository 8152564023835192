// The marker tool's operations on tick marks and the mark-style command.

#include "VGPCore/kinds/marks/tick_mark_operations.h"

#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

namespace {

// Turns clicks, drags and style commands into changes of a mark's parameter block. A screen point
// becomes a t through the path's own nearestParameter, and each change is tied to a step made by
// TickMark_RecordUndo. Cycling and styling hand over a new block to be applied at once, while
// creating and pressing record the block as it stands. A drag then writes t directly and records
// nothing, so the press has to come first. TickMarkDefaults is the shared state that new marks
// copy.
constexpr int32_t kTickMarkRow = 120;
constexpr int32_t kTickMarkGenus = 75;
constexpr int32_t kStyleCommandGroup = 1;
constexpr int32_t kLastStyleArgument = kTickMarkFilledArrow;
constexpr int32_t kForwardArgument = 4;
constexpr int32_t kBackwardArgument = 5;

// The validity test comes first so that an invalid genus never reaches the two lookups after it.
bool IsTickMarkGenus(const GObj* object) {
  const GenusRow genus{object->genus};
  return IsValidGenusRow(genus) && !IsUnionGenus(genus) && GenusIsA(genus, GenusRow{kTickMarkGenus});
}

}  // namespace

bool TickMark_NearestParameter(SketchPoint point, const GObj* path, double& t) {
  const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
  if (!methods || !methods->nearestParameter) return false;
  // t is written only on success; a caller's value survives a false answer.
  t = methods->nearestParameter(path, PointD{static_cast<double>(point.x), static_cast<double>(point.y)}).t;
  return true;
}

GObj* TickMark_Create(GObj* path, SketchPoint point, uint32_t modifiers) {
  double t = 0;
  if (!TickMark_NearestParameter(point, path, t)) return nullptr;
  ListHandle parents = 0;
  if (!PointerList_Append(&parents, path)) return nullptr;
  // This is a copy, so setting t below doesn't alter the remembered defaults.
  TickMarkParameters block = TickMarkDefaults();
  block.t = t;
  uint16_t outcome = kCreatedNew;
  GObj* mark = CreateConstrainedObject(0, ConstraintRow{kTickMarkRow}, parents, &block, 0, true, false, &outcome);
  if (!mark) return nullptr;
  // The creation outcome is passed on unchanged as the step value, so both must use the same
  // numbering: TickMark_UndoStep takes 0 as a creation and tests bit 2 for a reshown mark.
  TickMark_RecordUndo(mark, nullptr, outcome, false);
  if (!(modifiers & kPointerShift)) Selection_Clear();
  // With Shift held, a reused mark may already be in the selection; the link test keeps it from
  // being added twice.
  if (mark->nextSelected == kNoLink) Selection_Add(mark);
  // Invalidated on both sides of the recompute because the bounds may change in it: first the old
  // area, then the new one.
  InvalidateObject(mark);
  RecomputeObject(mark, nullptr, true);
  InvalidateObject(mark);
  return mark;
}

void TickMark_TrackPointer(int32_t phase, GObj* mark, SketchPoint point) {
  TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return;
  if (phase == kTickTrackPress) {
    // The step holds the block from before the drag. Press at t 0.25 and drag to 0.7: undo swaps
    // 0.25 back into the mark and leaves 0.7 in the step for redo.
    TickMark_RecordUndo(mark, nullptr, kTickMarkChangeStep, false);
    return;
  }
  if (phase != kTickTrackDrag) return;
  double t = 0;
  if (!TickMark_NearestParameter(point, static_cast<const GObj*>(PointerList_At(mark->parents, 0)), t)) return;
  if (t == tick->parameters.t) return;
  tick->parameters.t = t;
  RecomputeDependents(mark);
}

void TickMark_CycleStrokes(GObj* mark, uint32_t modifiers) {
  const TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return;
  TickMarkParameters block = tick->parameters;
  // A count outside the range also restarts at one: with a maximum of four, 3 gives 4, while 4, 0
  // and 9 give 1.
  block.strokeCount = block.strokeCount >= 1 && block.strokeCount < kTickMarkMaxStrokes ? block.strokeCount + 1 : 1;
  if (ChangesMarkDefaults(modifiers)) TickMarkDefaults().strokeCount = block.strokeCount;
  TickMark_RecordUndo(mark, &block, kTickMarkChangeStep, true);
}

void Command_MarkStyle(int32_t argument) {
  // The low byte is the choice and the bit above it a flag: 0x104 sets direction 1 on the selected
  // marks and leaves the defaults alone.
  const int32_t choice = argument & 0xFF;
  const bool setsStyle = choice >= 0 && choice <= kLastStyleArgument;
  if (!setsStyle && choice != kForwardArgument && choice != kBackwardArgument) return;
  const int32_t direction = choice == kForwardArgument ? 1 : 0;
  if (!(argument & kMarkStyleKeepDefault)) {
    if (setsStyle) {
      TickMarkDefaults().style = choice;
    } else {
      TickMarkDefaults().direction = direction;
    }
  }
  // The selection is gathered first: each step selects the mark it changes.
  std::vector<GObj*> marks;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->selectionHead : nullptr; o; o = o->nextSelected) {
    if (IsTickMarkGenus(o) && TickMarkOf(o)) marks.push_back(o);
  }
  bool changed = false;
  for (GObj* mark : marks) {
    TickMarkParameters block = TickMarkOf(mark)->parameters;
    if (setsStyle) {
      // Marks that already have the value are skipped, so they get no undo step that changes
      // nothing.
      if (block.style == choice) continue;
      block.style = choice;
    } else {
      // Plain strokes look the same in either direction, so they are left out of a direction
      // change.
      if (block.style == kTickMarkStrokes || block.direction == direction) continue;
      block.direction = direction;
    }
    TickMark_RecordUndo(mark, &block, kTickMarkChangeStep, true);
    changed = true;
  }
  if (changed) SketchServicesInUse().MarkCommandGroupDirty(kStyleCommandGroup);
}

}  // namespace vgp
