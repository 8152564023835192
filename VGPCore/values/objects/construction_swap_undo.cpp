// Exchanging value objects' definitions with a kept copy, for expression edits
// and re-derived derivatives.

#include "VGPCore/values/objects/construction_swap_undo.h"

#include <utility>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/values/objects/value_records.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {
namespace {

constexpr int32_t kOutOfMemory = 100;

bool SwapEntry(ConstructionSwapEntry& e) {
  GObj* object = e.object;
  ValueObject* value = ValueObjectOf(object);
  if (!value) return true;
  DetachFromParents(object);
  const ListHandle oldParents = object->parents;
  object->parents = 0;
  ListHandle incoming = e.parents;
  e.parents = 0;
  if (!AttachToParents(object, incoming)) {
    // AttachToParents freed the incoming list; the object gets its own back.
    object->parents = oldParents;
    AttachToParentLists(object);
    return false;
  }
  e.parents = oldParents;
  std::swap(object->constraint, e.row);
  std::swap(value->expressionClass, e.form);
  std::swap(value->tokenCount, e.tokenCount);
  std::swap(value->tokens, e.tokens);
  std::swap(value->compiled, e.compiled);
  std::swap(value->units, e.units);
  std::swap(value->functionNotation, e.functionNotation);
  std::swap(object->genus, e.genus);
  std::swap(value->value.precision, e.precision);
  // Programs built from the old expression must not be reused.
  ++value->cacheStamp;
  return true;
}

void Refresh(ConstructionSwapEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) MoveAfterParents(entries[i].object);
  if (Sketch* sketch = CurrentSketch()) NumberObjects(sketch);
  for (size_t i = 0; i < count; ++i) {
    GObj* object = entries[i].object;
    // Everything built on the definition goes with it: the samples of a
    // plot, a calculation over the value, a point placed on the plot. Each
    // is invalidated where it was and where it now is.
    RecomputeDependents(object);
    // The caption shows the definition.
    RebuildValueCaptionOf(object);
    SketchServicesInUse().InvalidateObject(object);
  }
}

int32_t ApplySection(uint8_t* data, size_t, bool undo) {
  return SwapConstructionUndo(reinterpret_cast<ConstructionSwapSection*>(data), undo);
}

void ReleaseSection(uint8_t* data, size_t, int32_t) {
  FreeConstructionUndo(reinterpret_cast<ConstructionSwapSection*>(data));
}

}  // namespace

int32_t SwapConstructionUndo(ConstructionSwapSection* section, bool undo) {
  ConstructionSwapEntry* entries = ConstructionSwapEntries(section);
  const size_t n = section->count;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = undo ? n - 1 - k : k;
    if (SwapEntry(entries[i])) continue;
    for (size_t j = k; j-- > 0;) SwapEntry(entries[undo ? n - 1 - j : j]);
    return kOutOfMemory;
  }
  Refresh(entries, n);
  return 0;
}

void FreeConstructionUndo(ConstructionSwapSection* section) {
  ConstructionSwapEntry* entries = ConstructionSwapEntries(section);
  for (size_t i = 0; i < section->count; ++i) {
    ConstructionSwapEntry& e = entries[i];
    PointerList_Free(&e.parents);
    delete[] e.tokens;
    e.tokens = nullptr;
    e.tokenCount = 0;
    delete e.compiled;
    e.compiled = nullptr;
  }
  PointerList_Free(&section->newOperands);
  section->count = 0;
}

void RegisterConstructionSwapUndo() {
  RegisterUndoSectionHandler(kUndoConstructionSwap, &ApplySection, &ReleaseSection);
}

}  // namespace vgp
