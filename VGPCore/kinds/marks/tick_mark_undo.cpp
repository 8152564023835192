// The undo steps of tick marks: swapping the parameter block, taking a
// created mark out and back, and hiding a reused mark again.

#include <utility>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"

namespace vgp {

namespace {

struct TickMarkStep {
  GObj* mark;
  TickMarkParameters block;
  uint16_t value;
};

// Callback modes of RecordCallbackUndo.
constexpr int32_t kReleasedUndone = 0;
constexpr int32_t kUndo = 2;
constexpr int32_t kRedo = 3;
constexpr int32_t kDescribe = 4;
// DetachDeletedObject's mark for an object taken out by an undo.
constexpr int32_t kTakenOutByUndo = 2;

void SwapBlock(TickMarkStep& step) {
  if (TickMarkObject* tick = TickMarkOf(step.mark)) std::swap(tick->parameters, step.block);
}

void ApplyChange(TickMarkStep& step, bool undo) {
  GObj* mark = step.mark;
  if (step.value & kTickMarkReshownBit) {
    const bool hidden = mark->visibility != kObjectShown;
    if (undo && !hidden) SetObjectHidden(mark, kObjectHiddenByUser, false);
    if (!undo && hidden) SetObjectHidden(mark, kObjectShown, false);
  }
  RecomputeDependents(mark);
  if (mark->visibility == kObjectShown && mark->nextSelected == kNoLink) Selection_Add(mark);
}

int32_t TickMark_UndoStep(void* data, int32_t mode, void* out) {
  auto* step = static_cast<TickMarkStep*>(data);
  switch (mode) {
    case kUndo:
    case kRedo:
      SwapBlock(*step);
      if (step->value == kTickMarkCreationStep) {
        if (mode == kUndo) {
          DetachDeletedObject(step->mark, kTakenOutByUndo);
        } else {
          RestoreDeletedObject(step->mark);
          RecomputeDependents(step->mark);
        }
      } else {
        ApplyChange(*step, mode == kUndo);
      }
      return 0;
    case kDescribe:
      if (out) static_cast<UndoNameArguments*>(out)->texts[0] = nullptr;
      return step->value == kTickMarkCreationStep ? kTickMarkCreatedName : kTickMarkChangedName;
    default:
      // A created mark whose creation stays undone is the step's to destroy.
      if (mode == kReleasedUndone && step->value == kTickMarkCreationStep) {
        PointerList_Free(&step->mark->parents);
        DestroyObject(step->mark, false, true);
      }
      CoreFree(step);
      return 0;
  }
}

}  // namespace

bool TickMark_RecordUndo(GObj* mark, const TickMarkParameters* block, uint16_t value, bool apply) {
  TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return false;
  const TickMarkParameters wanted = block ? *block : tick->parameters;
  auto* step = static_cast<TickMarkStep*>(CoreAlloc(sizeof(TickMarkStep)));
  if (step) {
    *step = TickMarkStep{mark, wanted, value};
    // Without room for the record the step is released unapplied.
    if (RecordCallbackUndo(&TickMark_UndoStep, apply, step)) return true;
  }
  if (apply) {
    // No step to undo it by, but the change is made all the same.
    tick->parameters = wanted;
    RecomputeDependents(mark);
  }
  return false;
}

}  // namespace vgp
