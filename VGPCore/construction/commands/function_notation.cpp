// Switching a function and its derivatives between f(x) = ... and f: y = ... as one undo step.

#include "VGPCore/construction/commands/function_notation.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

struct NotationStep {
  uint16_t nameCode;
  GObj* object;
};

int32_t NotationCallback(void* data, int32_t mode, void* out) {
  auto* step = static_cast<NotationStep*>(data);
  switch (mode) {
    case 2:
    case 3:
      ToggleFunctionNotationStep(step->object);
      return 0;
    case 4:
      if (out) static_cast<UndoNameArguments*>(out)->texts[0] = nullptr;
      return step->nameCode;
    default:
      // Released: the step is forgotten, whichever way it stands.
      CoreFree(step);
      return 0;
  }
}

}  // namespace

void ToggleFunctionNotationStep(GObj* value) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  int32_t* flag = kinds.FunctionNotationFlag(value);
  if (!flag) return;
  *flag = *flag == 0 ? 1 : 0;
  if (value->givenIndex == -1) {
    kinds.ClearTextReferences(value);
    InvalidateObject(value);
    RecomputeObject(value, nullptr, true);
    InvalidateObject(value);
  }
  // Each derivative flips on its own, so a derivative that agreed with its
  // function agrees after every undo and redo.
  for (size_t i = PointerList_Count(value->children); i-- > 0;) {
    auto* child = static_cast<GObj*>(PointerList_At(value->children, i));
    if (child->constraint == kDerivativeRow && PointerList_At(child->parents, 0) == value) {
      ToggleFunctionNotationStep(child);
    }
  }
}

int32_t RecordFunctionNotationUndo(GObj* value) {
  auto* step = static_cast<NotationStep*>(CoreAlloc(sizeof(NotationStep)));
  if (!step) return 0;
  *step = NotationStep{kFunctionNotationUndoName, value};
  return RecordCallbackUndo(&NotationCallback, true, step);
}

}  // namespace vgp
