// The objects the calculator made and the undo step that keeps them.

#include "VGPCore/interaction/calculate/pending_changes.h"

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// Marked objects wait in the current sketch until they are either recorded for undo or destroyed.
// Both ways first gather them into one chain through workLink, so nothing else may use that link
// until the chain has been consumed.
void MarkPendingChange(GObj* object) {
  if (object) SetFlagMark(object, kFlagMarkPendingChange);
}

GObj* PendingChangeChain(size_t* count) {
  size_t n = 0;
  GObj* first = nullptr;
  GObj* last = nullptr;
  const Sketch* sketch = CurrentSketch();
  if (sketch && FlagMarkCount(kFlagMarkPendingChange) > 0) {
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (!HasFlagMark(o, kFlagMarkPendingChange)) continue;
      // Clearing the link drops whatever an earlier use left there and makes the last object end
      // the chain.
      o->workLink = nullptr;
      if (last) {
        last->workLink = o;
      } else {
        first = o;
      }
      last = o;
      ++n;
    }
  }
  if (count) *count = n;
  return first;
}

int32_t RecordPendingChanges() {
  size_t count = 0;
  GObj* chain = PendingChangeChain(&count);
  if (!chain) return 0;
  // One object gives 0x7E, two or more give 0x7F.
  const auto display = static_cast<int16_t>(kParameterDisplayCode + (count > 1 ? 1 : 0));
  const int32_t result =
      RecordObjectChainUndo(UndoDescription{kUndoCreated, display, false, nullptr}, kUndoCreated, chain, false);
  // The marks go only after success, so that after a failed record DiscardPendingChanges can still
  // find the objects.
  if (result == 0) ClearPendingChanges();
  return result;
}

void ClearPendingChanges() {
  const Sketch* sketch = CurrentSketch();
  if (!sketch || FlagMarkCount(kFlagMarkPendingChange) == 0) return;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) ClearFlagMark(o, kFlagMarkPendingChange);
}

void DiscardPendingChanges() {
  size_t count = 0;
  GObj* chain = PendingChangeChain(&count);
  while (chain) {
    // The link lives in the object, so it is read before the object is destroyed.
    GObj* next = chain->workLink;
    ClearFlagMark(chain, kFlagMarkPendingChange);
    Selection_RemoveObject(chain);
    DestroyObject(chain, true, true);
    chain = next;
  }
}

}  // namespace vgp
