// The drag the press now held would begin, lent to the sketch ahead of it.

#include "VGPCore/interaction/drag/foreseen_drag.h"

#include <new>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/drag/interactive_drag.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

ForeseenDrag::ForeseenDrag() {
  Sketch* sketch = CurrentSketch();
  const PointerInteraction& p = Pointer();
  // A handle of an axis drags what its unit makes, not the press's object.
  if (!sketch || !CurrentIsFront() || p.state != kPointerPressedOnObject || !p.pressedObject || p.axisObject) return;
  if (IsDragMoveActive() || ActivityRunning(activity::kMotionsRunning)) return;
  const MovingSet& set = sketch->movingSet;
  if (set.stale == 0 && set.count > 0) return;
  sketch_ = sketch;
  GObj* chain = nullptr;
  try {
    if (p.extend || p.otherObject) {
      // The drag moves the selection as it stands.
      chain = SelectionToChain(nullptr);
    } else {
      // The drag leaves the pressed object alone selected and moves it.
      for (GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
        selection_.push_back(object);
      }
      selectionLent_ = true;
      for (GObj* object : selection_) object->nextSelected = kNoLink;
      p.pressedObject->nextSelected = nullptr;
      sketch->selectionHead = p.pressedObject;
      p.pressedObject->workLink = nullptr;
      chain = p.pressedObject;
    }
  } catch (const std::bad_alloc&) {
    PutBack();
    return;
  }
  DragRecordsPtr records = BuildDragRecords(GetArrowToolMode(), chain);
  if (!records || !MarkMovingSetOf(*records, objects_, states_)) {
    PutBack();
    return;
  }
  active_ = true;
}

ForeseenDrag::~ForeseenDrag() { PutBack(); }

void ForeseenDrag::PutBack() {
  // From the last change to the first: an object changed twice ends with
  // the state it had before either.
  for (auto it = states_.rbegin(); it != states_.rend(); ++it) it->object->motionState = it->state;
  states_.clear();
  if (selectionLent_) {
    Sketch* sketch = sketch_;
    if (sketch->selectionHead && sketch->selectionHead != kNoLink) sketch->selectionHead->nextSelected = kNoLink;
    GObj* next = nullptr;
    for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
      (*it)->nextSelected = next;
      next = *it;
    }
    sketch->selectionHead = next;
    selectionLent_ = false;
  }
  active_ = false;
}

}  // namespace vgp
