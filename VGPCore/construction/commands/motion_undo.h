#pragma once
// Recording a move for undo: the moving states of objects and the writer of the moved-objects record.
//
// A drag, a nudge with the arrow keys, an animation or a move button records
// its undo step before the first object moves: the objects that move
// directly with their geometry, the points that ride along a moving path
// with their parameters, and the parameters whose value a motion changes
// with their values. Undoing the step exchanges all of that with what the
// objects hold then, and recomputes everything that depends on them.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// How an object takes part in a move (GObj::motionState), as the
// moving-object set marks it.
enum MovingState : int32_t {
  kNotMoving = 0,
  kMovingFunctionDefinition = 1,  // recomputed; redrawn only when its defined state changes
  kMovingDependent = 2,
  kMovingDriven = 3,  // every parent moves
  kMovedBox = 4,
  kMovedFreeParameter = 5,  // rides along a moving parent: its parameter is kept
  kMovedDirectly = 6,
  kValueChanged = 7,
  kMovedAndValueChanged = 8,
  kSteppedParameter = 9,
};

// The moving-object set belongs to the drag and motion code: before a move is
// recorded it is built for the new drag and the new motions only, and it is
// invalidated again afterwards. Until that code installs its routines, the
// moving states stand as the caller set them.
// The set's objects in construction order, when they carry every moving
// state of the sketch (null when they do not), spare the record a walk over
// the whole sketch.
struct MovingSetRoutines {
  void (*buildForNew)() = nullptr;
  void (*invalidate)() = nullptr;
  GObj* const* (*members)(size_t* count) = nullptr;
};
void SetMovingSetRoutines(const MovingSetRoutines& routines);

// Records one undo step of the objects about to move, from their moving
// states, and commits it: the objects moved directly (states 4, 6, 7, 8) with
// their geometry records, the parameter block of each object in state 5, the
// values of the parameters in states 7 and 8, and the chain's shown, defined
// objects (linked through the work link) to select after undo and redo.
// 0, or 100 when memory is short (nothing is recorded).
int32_t RecordMotionUndo(const UndoDescription& description, GObj* chain);

}  // namespace vgp
